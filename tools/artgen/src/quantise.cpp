#include "quantise.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace artgen {
namespace {

// Green matters most to the eye, blue least.
constexpr float kWr = 3, kWg = 4, kWb = 2;

struct Colour {
    float r, g, b;
};

float dist(const Colour& a, const Colour& b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return kWr * dr * dr + kWg * dg * dg + kWb * db * db;
}

Rgb8 toRgb8(const Colour& c) {
    auto q = [](float v) { return uint8_t(std::clamp(int(std::lround(v * 255.0f)), 0, 255)); };
    return {q(c.r), q(c.g), q(c.b)};
}

// The opaque colour a pixel shows: partially covered pixels of an opaque
// picture are taken over black, which is what the screen shows behind it.
Colour shown(const Pixel& p, bool keyed) {
    Rgb c = clamp01(p.c);
    float a = keyed ? 1.0f : std::clamp(p.a, 0.0f, 1.0f);
    return {c.r * a, c.g * a, c.b * a};
}

bool isArt(const Pixel& p, bool keyed) { return !keyed || p.a >= 0.5f; }

struct Bin {
    Colour sum{0, 0, 0};
    float count = 0;
    Colour mean() const { return {sum.r / count, sum.g / count, sum.b / count}; }
};

// Median cut over a histogram, splitting the box with the largest weighted
// error each time, then a few rounds of k-means to settle the centres.
std::vector<Colour> buildPalette(const std::vector<Bin>& bins, int wanted) {
    std::vector<std::vector<int>> boxes(1);
    for (int i = 0; i < int(bins.size()); ++i) boxes[0].push_back(i);

    auto boxError = [&](const std::vector<int>& box, int& axis) {
        double s[3] = {0, 0, 0}, s2[3] = {0, 0, 0}, n = 0;
        for (int i : box) {
            Colour m = bins[i].mean();
            float v[3] = {m.r, m.g, m.b};
            for (int k = 0; k < 3; ++k) {
                s[k] += v[k] * bins[i].count;
                s2[k] += v[k] * v[k] * bins[i].count;
            }
            n += bins[i].count;
        }
        const double w[3] = {kWr, kWg, kWb};
        double best = -1, total = 0;
        axis = 0;
        for (int k = 0; k < 3; ++k) {
            double var = (s2[k] - s[k] * s[k] / n) * w[k];
            total += var;
            if (var > best) best = var, axis = k;
        }
        return box.size() < 2 ? -1.0 : total;
    };

    while (int(boxes.size()) < wanted) {
        int pick = -1, axis = 0;
        double worst = 0;
        for (int b = 0; b < int(boxes.size()); ++b) {
            int a;
            double e = boxError(boxes[b], a);
            if (e > worst) worst = e, pick = b, axis = a;
        }
        if (pick < 0) break;
        std::vector<int>& box = boxes[pick];
        auto key = [&](int i) {
            Colour m = bins[i].mean();
            return axis == 0 ? m.r : axis == 1 ? m.g : m.b;
        };
        std::stable_sort(box.begin(), box.end(), [&](int a, int b) { return key(a) < key(b); });
        double half = 0, total = 0;
        for (int i : box) total += bins[i].count;
        size_t cut = 1;
        for (size_t j = 0; j + 1 < box.size(); ++j) {
            half += bins[box[j]].count;
            cut = j + 1;
            if (half >= total / 2) break;
        }
        std::vector<int> upper(box.begin() + long(cut), box.end());
        box.resize(cut);
        boxes.push_back(std::move(upper));
    }

    std::vector<Colour> centres;
    for (const auto& box : boxes) {
        Bin acc;
        for (int i : box) {
            acc.sum = {acc.sum.r + bins[i].sum.r, acc.sum.g + bins[i].sum.g, acc.sum.b + bins[i].sum.b};
            acc.count += bins[i].count;
        }
        centres.push_back(acc.mean());
    }

    for (int round = 0; round < 6; ++round) {
        std::vector<Bin> acc(centres.size());
        for (const Bin& bin : bins) {
            Colour m = bin.mean();
            size_t best = 0;
            float bd = 1e30f;
            for (size_t c = 0; c < centres.size(); ++c) {
                float d = dist(m, centres[c]);
                if (d < bd) bd = d, best = c;
            }
            acc[best].sum = {acc[best].sum.r + bin.sum.r, acc[best].sum.g + bin.sum.g, acc[best].sum.b + bin.sum.b};
            acc[best].count += bin.count;
        }
        for (size_t c = 0; c < centres.size(); ++c)
            if (acc[c].count > 0) centres[c] = acc[c].mean();
    }
    return centres;
}

// 8x8 Bayer matrix, thresholds centred on zero.
float bayer(int x, int y) {
    static const int m[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                                {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                                {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                                {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};
    return (m[y & 7][x & 7] + 0.5f) / 64.0f - 0.5f;
}

// Moves a colour off the key (and off anything a 16-bit surface would merge
// with it) by the smallest visible step.
Rgb8 avoidKey(Rgb8 c, std::optional<Rgb8> key) {
    if (!key) return c;
    while (sameAs565(c, *key)) c.g = uint8_t(c.g < 128 ? c.g + 4 : c.g - 4);
    return c;
}

}  // namespace

IndexedPicture quantise(const Image& img, const QuantiseOptions& opt) {
    const bool keyed = opt.key.has_value();
    const int entries = 1 << opt.bitsPerPixel;
    const int artSlots = entries - (keyed ? 1 : 0);

    // Histogram at 6 bits per channel; bins keep exact sums so the palette
    // colours are true averages, not bin corners.
    std::vector<Bin> grid(size_t(1) << 18);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const Pixel& p = img.at(x, y);
            if (!isArt(p, keyed)) continue;
            Colour c = shown(p, keyed);
            auto q = [](float v) { return std::clamp(int(v * 63.999f), 0, 63); };
            Bin& b = grid[size_t(q(c.r)) << 12 | size_t(q(c.g)) << 6 | size_t(q(c.b))];
            b.sum = {b.sum.r + c.r, b.sum.g + c.g, b.sum.b + c.b};
            b.count += 1;
        }
    std::vector<Bin> bins;
    for (const Bin& b : grid)
        if (b.count > 0) bins.push_back(b);

    std::vector<Colour> centres = bins.empty() ? std::vector<Colour>{} : buildPalette(bins, artSlots);
    // Dark to light makes the palette easy to read in an editor.
    std::stable_sort(centres.begin(), centres.end(), [](const Colour& a, const Colour& b) {
        return 0.3f * a.r + 0.59f * a.g + 0.11f * a.b < 0.3f * b.r + 0.59f * b.g + 0.11f * b.b;
    });

    IndexedPicture out;
    out.width = img.width();
    out.height = img.height();
    out.bitsPerPixel = opt.bitsPerPixel;
    out.palette.assign(size_t(entries), Rgb8{0, 0, 0});
    const int first = keyed ? 1 : 0;
    if (keyed) out.palette[0] = *opt.key;
    std::vector<Colour> used;  // the art colours exactly as stored
    for (size_t i = 0; i < centres.size(); ++i) {
        Rgb8 c = avoidKey(toRgb8(centres[i]), opt.key);
        out.palette[first + i] = c;
        used.push_back({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f});
    }
    // Unused entries repeat the darkest art colour rather than black, so
    // nothing in the file looks like a stray colour.
    for (size_t i = first + centres.size(); i < size_t(entries); ++i)
        out.palette[i] = centres.empty() ? Rgb8{0, 0, 0} : out.palette[first];

    out.indices.assign(size_t(out.width) * out.height, 0);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const Pixel& p = img.at(x, y);
            if (!isArt(p, keyed)) continue;  // stays index 0, the key
            Colour c = shown(p, keyed);
            float t = bayer(x, y) * opt.dither;
            c = {c.r + t, c.g + t, c.b + t};
            size_t best = 0;
            float bd = 1e30f;
            for (size_t k = 0; k < used.size(); ++k) {
                float d = dist(c, used[k]);
                if (d < bd) bd = d, best = k;
            }
            out.indices[size_t(y) * out.width + x] = uint8_t(first + best);
        }
    return out;
}

TrueColourPicture toTrueColour(const Image& img, std::optional<Rgb8> key) {
    TrueColourPicture out;
    out.width = img.width();
    out.height = img.height();
    out.pixels.resize(size_t(out.width) * out.height);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const Pixel& p = img.at(x, y);
            Rgb8& o = out.pixels[size_t(y) * out.width + x];
            o = isArt(p, key.has_value()) ? avoidKey(toRgb8(shown(p, key.has_value())), key) : *key;
        }
    return out;
}

}  // namespace artgen
