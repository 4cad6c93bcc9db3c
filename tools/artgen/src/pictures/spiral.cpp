// The spiral of scene 2: six logarithmic arms in teal, violet and gold over
// deep indigo, turned about its centre on the screen. Arms that keep their
// shape under rotation make the turning read as motion.
#include <cmath>

#include "../pictures.h"
#include "common.h"

namespace artgen {

Image paintFonSpiral() {
    Image img(400, 400);
    constexpr int kArms = 6;           // a multiple of 3: one colour per arm, cycling
    constexpr float kTwist = 5.0f;     // turns of phase per e-fold of radius
    const Rgb armColour[3] = {tone::tealLight, tone::lilac, tone::gold};
    const Vec2 centre{200, 200};

    // 3x3 supersampling: the arms get thin near the centre.
    paintAll(img, [&](Vec2 p) {
        Rgb sum{0, 0, 0};
        for (int sy = 0; sy < 3; ++sy)
            for (int sx = 0; sx < 3; ++sx) {
                Vec2 q{p.x - 0.5f + (sx + 0.5f) / 3 - centre.x, p.y - 0.5f + (sy + 0.5f) / 3 - centre.y};
                float r = std::max(length(q), 0.5f);
                float theta = std::atan2(q.y, q.x);
                float phase = (kArms * theta + kTwist * 2 * kPi * std::log(r / 200.0f) / 2.2f) / (2 * kPi);
                float arm = std::floor(phase);
                float f = phase - arm;  // position across the arm, 0..1
                int colourIndex = ((int(arm) % 3) + 3) % 3;
                // Bright crest with a soft shoulder, darker troughs between arms.
                float crest = std::pow(0.5f - 0.5f * std::cos(2 * kPi * f), 2.5f);
                // Arms fade into a glowing core where they would become too dense.
                float density = smoothstep(8, 45, r);
                Rgb base = mix(tone::night, tone::indigo, 0.6f + 0.4f * smoothstep(0, 200, r));
                Rgb c = mix(base, armColour[colourIndex], crest * 0.85f * density);
                c = c + tone::cream * (0.25f * std::pow(crest, 6.0f) * density);  // sheen on the crest
                float core = std::exp(-r / 28.0f);
                c = mix(c, mix(tone::goldLight, tone::roseLight, 0.3f), core * 0.9f);
                sum = sum + c;
            }
        return sum * (1.0f / 9);
    });
    // Stars in the troughs give the eye something to follow while it turns.
    scatterStars(img, 23, 90, 400);
    return img;
}

}  // namespace artgen
