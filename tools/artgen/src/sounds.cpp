#include "sounds.h"

#include <algorithm>
#include <cmath>

#include "wav.h"

namespace artgen {
namespace {

constexpr double kTwoPi = 6.283185307179586;

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A short raised-cosine ramp: no sample jumps at a note's start or end.
double ramp(double t, double len) { return t >= len ? 1.0 : 0.5 - 0.5 * std::cos(kTwoPi * 0.5 * t / len); }

// Bell-like tone: a sine with a soft octave and a slightly stretched upper
// partial, which is what makes small chimes sound glassy rather than electronic.
double chime(double t, double hz, double decay) {
    double env = std::exp(-t * decay);
    return env * (std::sin(kTwoPi * hz * t) + 0.35 * std::exp(-t * 2 * decay) * std::sin(kTwoPi * hz * 2.0 * t) +
                  0.12 * std::exp(-t * 3 * decay) * std::sin(kTwoPi * hz * 3.01 * t));
}

// Brass-like tone from a few harmonics whose brightness swells after the
// attack; a gentle delayed vibrato keeps the held chord alive.
double brass(double t, double hz) {
    double vib = 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, std::max(0.0, (t - 0.25) * 3));
    double bright = 0.55 + 0.45 * std::min(1.0, t * 12);
    double s = 0;
    for (int n = 1; n <= 6; ++n) s += std::pow(bright, n - 1) / n * std::sin(kTwoPi * hz * vib * n * t);
    return s;
}

// Ends every sound silently, whatever the tail of the envelope is.
void fadeEdges(std::vector<float>& v, int in, int out) {
    const int n = int(v.size());
    for (int i = 0; i < in && i < n; ++i) v[i] *= float(ramp(i, in));
    for (int i = 0; i < out && i < n; ++i) v[n - 1 - i] *= float(ramp(i, out));
}

}  // namespace

std::vector<float> synthHit() {
    std::vector<float> v(kHitSamples);
    const double second = 0.075;            // the second note starts here (s)
    const double lo = noteHz(88), hi = noteHz(93);  // E6 then A6: a bright rising fourth
    for (int i = 0; i < kHitSamples; ++i) {
        double t = double(i) / kSampleRate;
        double s = 0.55 * chime(t, lo, 22) * ramp(t, 0.002);
        if (t >= second) s += 0.6 * chime(t - second, hi, 11) * ramp(t - second, 0.002);
        v[i] = float(s * 0.9);
    }
    fadeEdges(v, 16, 400);
    return v;
}

std::vector<float> synthTada() {
    std::vector<float> v(kTadaSamples);
    // A quick pick-up on G, then the C major chord held and swelling.
    struct Voice {
        int midi;
        double start, stop, gain;
    };
    const Voice voices[] = {
        {67, 0.000, 0.120, 0.75},  // G4 "ta-"
        {72, 0.130, 1.245, 0.22},  // C5 "-da"
        {76, 0.145, 1.245, 0.18},  // E5
        {79, 0.160, 1.245, 0.16},  // G5
        {84, 0.175, 1.245, 0.10},  // C6
        {48, 0.130, 1.245, 0.16},  // C3 underneath for body
    };
    const double total = double(kTadaSamples) / kSampleRate;
    for (int i = 0; i < kTadaSamples; ++i) {
        double t = double(i) / kSampleRate;
        double s = 0;
        for (const Voice& vc : voices) {
            if (t < vc.start || t >= vc.stop) continue;
            double lt = t - vc.start;
            double env = ramp(lt, 0.012) * (vc.stop - vc.start < 0.2 ? std::exp(-lt * 8) : std::exp(-lt * 0.9));
            double release = std::min(1.0, (vc.stop - t) / 0.25);  // soft end of the held chord
            s += vc.gain * env * std::min(1.0, release) * brass(lt, noteHz(vc.midi));
        }
        // A sparkle of chimes on top of the chord, like a small cymbal.
        if (t > 0.13) s += 0.10 * chime(t - 0.13, noteHz(96), 6) * std::min(1.0, (total - t) / 0.25);
        v[i] = float(s);
    }
    // Normalise to a comfortable peak rather than hoping the sum fits.
    float peak = 0;
    for (float s : v) peak = std::max(peak, std::fabs(s));
    for (float& s : v) s *= 0.8f / peak;
    fadeEdges(v, 16, 600);
    return v;
}

}  // namespace artgen
