// Signed distance functions (negative inside, in pixels) for the shapes the
// pictures are built from. Painting through distances gives every edge one
// pixel of analytic anti-aliasing without supersampling.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace artgen {

constexpr float kPi = 3.14159265358979f;

struct Vec2 {
    float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
inline float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float length(Vec2 a) { return std::sqrt(dot(a, a)); }
inline Vec2 rotate(Vec2 p, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}
inline float smoothstep(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

inline float sdCircle(Vec2 p, Vec2 c, float r) { return length(p - c) - r; }

// Approximate but well-behaved near the edge, which is all the AA needs.
inline float sdEllipse(Vec2 p, Vec2 c, float rx, float ry) {
    Vec2 q{(p.x - c.x) / rx, (p.y - c.y) / ry};
    float k = length(q);
    if (k == 0) return -std::min(rx, ry);
    Vec2 grad{q.x / rx, q.y / ry};
    return (k - 1) * k / std::max(length(grad), 1e-6f);
}

// Axis-aligned box centred at c with half extents h and corner radius r.
inline float sdBox(Vec2 p, Vec2 c, Vec2 h, float r = 0) {
    Vec2 d{std::fabs(p.x - c.x) - h.x + r, std::fabs(p.y - c.y) - h.y + r};
    Vec2 o{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return length(o) + std::min(std::max(d.x, d.y), 0.0f) - r;
}

// Capsule: segment a-b thickened by radius r.
inline float sdSegment(Vec2 p, Vec2 a, Vec2 b, float r) {
    Vec2 pa = p - a, ba = b - a;
    float h = std::clamp(dot(pa, ba) / std::max(dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return length(pa - ba * h) - r;
}

// Tapered capsule: radius ra at a and rb at b (strokes, blades, flames).
inline float sdTaper(Vec2 p, Vec2 a, Vec2 b, float ra, float rb) {
    Vec2 pa = p - a, ba = b - a;
    float h = std::clamp(dot(pa, ba) / std::max(dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return length(pa - ba * h) - (ra + (rb - ra) * h);
}

// Exact distance to a simple polygon.
inline float sdPolygon(Vec2 p, const std::vector<Vec2>& v) {
    float d = dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        Vec2 b = w - e * std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
        d = std::min(d, dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Quadratic Bezier sampled into a polyline of tapered capsules.
inline float sdCurve(Vec2 p, Vec2 a, Vec2 ctrl, Vec2 b, float ra, float rb, int steps = 16) {
    float d = 1e9f;
    Vec2 prev = a;
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / steps;
        Vec2 q = a * ((1 - t) * (1 - t)) + ctrl * (2 * t * (1 - t)) + b * (t * t);
        float t0 = float(i - 1) / steps;
        d = std::min(d, sdTaper(p, prev, q, ra + (rb - ra) * t0, ra + (rb - ra) * t));
        prev = q;
    }
    return d;
}

inline float opSmoothUnion(float a, float b, float k) {
    float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1 - h);
}

}  // namespace artgen
