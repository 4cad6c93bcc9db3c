// The setup dialog's banner: a teal dawn landscape with a gate and a pagoda
// in silhouette, large faded digits behind, the gift's title with the
// dedicatee's nickname, and a line from the makers.
#include <cmath>

#include "../pictures.h"
#include "../text.h"
#include "common.h"

namespace artgen {

namespace {
constexpr const char* kBigDigits = "2026";  // the year of the gift, faded behind the title
constexpr const char* kMakersLine = "from the Teal Gate crew";

float sdGate(Vec2 p, float x, float ground) {
    // A torii: two posts, a straight tie beam and a curved top beam.
    float d = std::min(sdBox(p, {x - 10, ground - 12}, {1.6f, 12}), sdBox(p, {x + 10, ground - 12}, {1.6f, 12}));
    d = std::min(d, sdBox(p, {x, ground - 19}, {14, 1.2f}));
    d = std::min(d, sdCurve(p, {x - 18, ground - 26}, {x, ground - 22.5f}, {x + 18, ground - 26}, 1.8f, 1.8f));
    d = std::min(d, sdBox(p, {x, ground - 22}, {1.2f, 3}));
    return d;
}

float sdPagoda(Vec2 p, float x, float ground) {
    float d = sdBox(p, {x, ground - 5}, {6, 5});
    for (int tier = 0; tier < 4; ++tier) {
        float y = ground - 9 - tier * 8.0f;
        float half = 12.0f - tier * 2.2f;
        d = std::min(d, sdPolygon(p, {{x - half - 2, y}, {x - half + 2, y - 3.5f}, {x + half - 2, y - 3.5f}, {x + half + 2, y}, {x, y - 1.5f}}));
        d = std::min(d, sdBox(p, {x, y - 5.5f}, {half * 0.5f, 2.5f}));
    }
    d = std::min(d, sdSegment(p, {x, ground - 42}, {x, ground - 48}, 0.7f));
    return d;
}
}  // namespace

Image paintBanner() {
    Image img(193, 50);
    paintAll(img, [](Vec2 p) {
        static const Stop sky[] = {{0.0f, mix(tone::tealDeep, tone::indigo, 0.3f)}, {0.55f, tone::teal},
                                   {0.85f, mix(tone::tealLight, tone::roseLight, 0.45f)}, {1.0f, mix(tone::roseLight, tone::dawn, 0.5f)}};
        return ramp(sky, p.y / 38.0f);
    });
    scatterStars(img, 5, 14, 18);

    // Faded digits, large, behind everything.
    Font bold("DejaVuSans-Bold.ttf");
    TextMask digits = bold.render(kBigDigits, 52, 1.0f, 2.0f);
    Mask dInk = cropToInk(digits, 0);
    fillMask(img, dInk, 96 - dInk.width() / 2, 1, [](Vec2 p) {
        return mix(tone::tealLight, tone::roseLight, std::clamp(p.y / 40, 0.0f, 1.0f));
    }, 0.3f);

    // Hills and the two silhouettes.
    const Rgb silhouette = mix(tone::tealDeep, tone::night, 0.5f);
    // The ground rises high enough to carry the makers' line in cream on dark.
    fill(img, [](Vec2 p) { return 34 + 2.5f * std::sin(p.x * 0.05f) + 1.5f * std::sin(p.x * 0.13f + 1) - p.y; },
         [](Vec2 p) { return mix(mix(tone::tealDeep, tone::teal, 0.4f), tone::tealDeep, std::clamp((p.y - 32) / 10, 0.0f, 1.0f)); });
    fill(img, [&](Vec2 p) { return sdGate(p, 22, 44); }, silhouette);
    fill(img, [&](Vec2 p) { return sdPagoda(p, 174, 47); }, silhouette);
    fill(img, [](Vec2 p) { return 46 + 1.5f * std::sin(p.x * 0.09f) - p.y; }, silhouette);

    // Title, nickname, makers.
    Lettering gold{tone::goldLight, tone::gold, tone::goldDeep};
    gold.outline = tone::ink;
    gold.outlineWidth = 1.0f;
    gold.bevel = 1.0f;
    TextMask title = bold.render("MINI-INTRO", 15, 1.0f, 0.5f, true);
    Mask tInk = cropToInk(title, 0);
    drawLettering(img, tInk, 98 - tInk.width() / 2, 5, gold);

    Font serif("DejaVuSerif-BoldItalic.ttf");
    Lettering rose{tone::cream, tone::roseLight, tone::roseLight};
    rose.outline = tone::ink;
    rose.outlineWidth = 1.0f;
    TextMask nick = serif.render("Gift for Q-Mirra", 11, 1.0f, 0.2f, true);
    Mask nInk = cropToInk(nick, 0);
    drawLettering(img, nInk, 98 - nInk.width() / 2, 21, rose);

    Font small("DejaVuSans.ttf");
    TextMask makers = small.render(kMakersLine, 8, 1.0f, 0.2f, true);
    Mask mInk = cropToInk(makers, 0);
    fillMask(img, mInk, 98 - mInk.width() / 2, 38, [](Vec2) { return tone::goldLight; }, 0.95f);
    return img;
}

}  // namespace artgen
