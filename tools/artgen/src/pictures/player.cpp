// The player's character: a girl in a party hat on a little sled, facing
// right. The rocket ("raketa", drawn over her 20 pixels left and 40 down)
// sits on the sled's rear deck, so the deck runs under that spot.
#include "../pictures.h"
#include "common.h"

namespace artgen {

Image paintQmirra() {
    Image img(144, 94);
    const Rgb coat = rgb(0x2a8c8c), coatShade = rgb(0x17566a);
    const Rgb wood = rgb(0xe0a548), woodShade = rgb(0x9a5a22);
    const Rgb runner = rgb(0xc8405e);

    // Sled: runner, struts, deck and the curled front.
    auto runnerShape = [](Vec2 p) {
        return std::min(sdCurve(p, {36, 73}, {90, 75}, {130, 71}, 1.8f, 1.8f),
                        sdCurve(p, {130, 71}, {142, 67}, {138, 55}, 1.8f, 1.6f));
    };
    fill(img, runnerShape, [&](Vec2 p) { return mix(tone::roseLight, runner, std::clamp((p.y - 69) / 4, 0.0f, 1.0f)); });
    for (float x : {48.0f, 80.0f, 112.0f}) fill(img, [x](Vec2 p) { return sdSegment(p, {x, 63}, {x, 72}, 1.4f); }, woodShade);
    fill(img, [](Vec2 p) { return sdBox(p, {80, 60}, {48, 3.6f}, 3); },
         [&](Vec2 p) { return mix(mix(wood, tone::goldLight, 0.35f), woodShade, std::clamp((p.y - 57) / 7, 0.0f, 1.0f)); });
    fill(img, [](Vec2 p) { return sdCurve(p, {124, 61}, {140, 61}, {134, 46}, 3.2f, 2.2f); }, [&](Vec2 p) {
        return mix(wood, woodShade, std::clamp((p.x - 126) / 12, 0.0f, 1.0f));
    });
    fill(img, [](Vec2 p) { return sdCircle(p, {131.5f, 46}, 2.6f); }, wood);

    // Scarf streaming back in the wind (behind her), with a fringed end.
    fill(img, [](Vec2 p) { return sdCurve(p, {98, 38}, {84, 33}, {70, 40}, 3.4f, 2.6f); },
         [&](Vec2 p) { return mix(tone::gold, tone::goldDeep, std::clamp((100 - p.x) / 34, 0.0f, 1.0f)); });
    for (int i = 0; i < 3; ++i)
        fill(img, [i](Vec2 p) { return sdSegment(p, {71, 38.0f + i * 1.6f}, {65, 40.0f + i * 2.2f}, 0.7f); }, tone::goldDeep);

    // Legs stretched along the deck, knees up, and boots.
    fill(img, [](Vec2 p) { return std::min(sdSegment(p, {96, 53}, {112, 46}, 4.6f), sdSegment(p, {112, 46}, {123, 52}, 3.8f)); },
         [&](Vec2 p) { return mix(coatShade, rgb(0x0f3040), std::clamp((p.y - 44) / 10, 0.0f, 1.0f)); });
    fill(img, [](Vec2 p) { return sdEllipse(p, {126.5f, 52.5f}, 5.2f, 3.6f); }, runner);

    // Coat: a rounded body, lighter at the front where the dawn light falls.
    fill(img, [](Vec2 p) { return opSmoothUnion(sdTaper(p, {95, 51}, {100, 40}, 9.5f, 7), sdEllipse(p, {94, 53}, 11, 4), 3); },
         [&](Vec2 p) { return mix(coatShade, coat, std::clamp((p.x - 86) / 18, 0.0f, 1.0f)); });
    fill(img, [](Vec2 p) { return sdCircle(p, {103, 46}, 1.1f); }, tone::goldLight);
    fill(img, [](Vec2 p) { return sdCircle(p, {104, 51}, 1.1f); }, tone::goldLight);

    // Arm reaching for the sled's rope.
    fill(img, [](Vec2 p) { return sdSegment(p, {134, 46}, {119, 49}, 0.6f); }, tone::cream);
    fill(img, [](Vec2 p) { return sdSegment(p, {102, 41}, {116, 48}, 3.4f); }, coat);
    fill(img, [](Vec2 p) { return sdCircle(p, {118.5f, 49}, 2.8f); }, tone::skin);

    // Head: hair behind, then the face, then bangs, ponytail and party hat.
    // Ponytail blown back, thick at the tie and curling up at the end.
    fill(img, [](Vec2 p) { return sdCurve(p, {92, 24}, {80, 22}, {72, 30}, 5.5f, 3.0f); },
         [&](Vec2 p) { return mix(tone::hairLight, tone::hair, std::clamp((p.y - 16) / 10, 0.0f, 1.0f)); });
    fill(img, [](Vec2 p) { return sdCircle(p, {100, 27}, 11.5f); },
         [&](Vec2 p) { return mix(tone::hairLight, tone::hair, std::clamp((p.y - 18) / 16, 0.0f, 1.0f)); });
    fill(img, [](Vec2 p) { return sdEllipse(p, {105.5f, 29}, 8.5f, 9.2f); },
         [&](Vec2 p) { return mix(tone::skin, tone::skinShade, std::clamp((p.y - 26) / 14, 0.0f, 1.0f) * 0.6f); });
    fill(img, [](Vec2 p) { return sdCurve(p, {95, 20}, {106, 15}, {113, 23}, 3.5f, 1.2f); }, tone::hair);
    fill(img, [](Vec2 p) { return sdEllipse(p, {110, 32}, 2.4f, 1.7f); }, tone::blush);
    fill(img, [](Vec2 p) { return sdEllipse(p, {108.5f, 27}, 1.1f, 1.6f); }, tone::ink);
    fill(img, [](Vec2 p) { return sdCurve(p, {109, 35}, {111, 36.5f}, {113, 34.5f}, 0.6f, 0.6f); }, rgb(0xa8365a));
    // Party hat with stripes and a pompom.
    auto hat = [](Vec2 p) { return sdPolygon(p, {{92, 19}, {104, 15}, {95, 2}}); };
    fill(img, hat, [&](Vec2 p) {
        float stripe = std::sin((p.x * 0.55f + p.y * 0.9f) * 1.1f);
        return stripe > 0.3f ? tone::roseLight : tone::gold;
    });
    fill(img, [](Vec2 p) { return sdCircle(p, {95, 3}, 2.6f); }, tone::cream);
    fill(img, [](Vec2 p) { return sdCurve(p, {73, 29}, {68, 33}, {66, 27}, 3.0f, 1.2f); }, tone::hair);
    fill(img, [](Vec2 p) { return std::min(sdEllipse(p, {90, 20.5f}, 2.0f, 3.0f), sdEllipse(p, {90, 27.5f}, 2.0f, 3.0f)); },
         tone::rose);  // hair bow
    fill(img, [](Vec2 p) { return sdCircle(p, {90, 24}, 1.4f); }, tone::roseLight);

    outlineBehind(img, tone::ink, 1.4f);
    return img;
}

}  // namespace artgen
