// Floating-point canvas the pictures are painted on before quantisation.
// Colours are straight (not premultiplied) RGB in 0..1 with a coverage alpha,
// so a keyed sprite's edge pixels keep the sprite's own colour and never pick
// up the key colour when they are thresholded later.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace artgen {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

inline Rgb rgb(uint32_t hex) {
    return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f};
}
inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Rgb operator*(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Rgb mix(Rgb a, Rgb b, float t) { return a + (b - a) * t; }
inline Rgb clamp01(Rgb c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f)};
}

// Piecewise-linear colour ramp over t in 0..1; stops are (position, colour).
struct Stop {
    float t;
    Rgb c;
};
template <size_t N>
Rgb ramp(const Stop (&stops)[N], float t) {
    if (t <= stops[0].t) return stops[0].c;
    for (size_t i = 1; i < N; ++i)
        if (t <= stops[i].t)
            return mix(stops[i - 1].c, stops[i].c, (t - stops[i - 1].t) / (stops[i].t - stops[i - 1].t));
    return stops[N - 1].c;
}

struct Pixel {
    Rgb c;
    float a = 0;
};

class Image {
public:
    Image(int w, int h) : w_(w), h_(h), px_(size_t(w) * h) {}
    int width() const { return w_; }
    int height() const { return h_; }
    Pixel& at(int x, int y) { return px_[size_t(y) * w_ + x]; }
    const Pixel& at(int x, int y) const { return px_[size_t(y) * w_ + x]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

    // Porter-Duff "over" with straight alpha.
    void over(int x, int y, Rgb c, float a) {
        if (a <= 0 || !inside(x, y)) return;
        a = std::min(a, 1.0f);
        Pixel& d = at(x, y);
        float outA = a + d.a * (1 - a);
        if (outA <= 0) return;
        d.c = (c * a + d.c * (d.a * (1 - a))) * (1.0f / outA);
        d.a = outA;
    }
    // Adds light on top of whatever is there (glows, stars).
    void add(int x, int y, Rgb c, float a) {
        if (a <= 0 || !inside(x, y)) return;
        Pixel& d = at(x, y);
        d.c = d.c + c * a;
    }

private:
    int w_, h_;
    std::vector<Pixel> px_;
};

// Single-channel coverage map: rendered text, shape masks, blurred glows.
class Mask {
public:
    Mask() = default;
    Mask(int w, int h) : w_(w), h_(h), v_(size_t(w) * h, 0.0f) {}
    int width() const { return w_; }
    int height() const { return h_; }
    float& at(int x, int y) { return v_[size_t(y) * w_ + x]; }
    float at(int x, int y) const { return v_[size_t(y) * w_ + x]; }
    // Out-of-range reads are empty, which keeps filters simple.
    float get(int x, int y) const { return (x < 0 || y < 0 || x >= w_ || y >= h_) ? 0.0f : at(x, y); }

private:
    int w_ = 0, h_ = 0;
    std::vector<float> v_;
};

}  // namespace artgen
