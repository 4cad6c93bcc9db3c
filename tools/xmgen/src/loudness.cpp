/*
 * Runs interleaved stereo samples through IIR filter chains one frame at a time and adds up their
 * squares, so every level here is a mean energy until lufs() turns it into decibels.
 * measureSound() collects K-weighted energy in 100 ms hops, windows() joins hops into overlapping
 * blocks, and gatedMean() averages the blocks that are loud enough. The filters remember earlier
 * samples, so frames must go in order and each signal needs a chain of its own.
 */
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace xmgen {
namespace {

constexpr double kPi = 3.141592653589793;
// 4800 frames. Both window lengths are whole numbers of hops, so one list of hop energies serves
// them both.
constexpr int kHop = kMeasureRate / 10;  // 100 ms: the step of gating blocks and short-term windows
constexpr int kBlockHops = 4;            // 400 ms gating block
constexpr int kShortTermHops = 30;       // 3 s short-term window
constexpr double kAbsoluteGate = -70.0;  // LUFS
constexpr double kRelativeGate = -10.0;  // LU below the absolute-gated level (integration)
constexpr double kRangeGate = -20.0;     // LU below, for the loudness range
constexpr double kButterworthQ[] = {0.54119610, 1.30656296};  // a 4th-order Butterworth as two biquads

// The coefficients are already divided by a0. Brace-initialising with five values leaves the
// history at zero, so a new filter starts from silence.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double operator()(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// Audio EQ cookbook low- and high-pass sections.
Biquad section(double hz, double q, bool highPass) {
  double w = 2 * kPi * hz / kMeasureRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
  double a0 = 1 + alpha;
  double b0 = highPass ? (1 + c) / 2 : (1 - c) / 2;
  double b1 = highPass ? -(1 + c) : 1 - c;
  return {b0 / a0, b1 / a0, b0 / a0, -2 * c / a0, (1 - alpha) / a0};
}

// The chain of sections a signal runs through, one chain per channel.
struct Chain {
  std::vector<Biquad> stages;
  double operator()(double x) {
    for (Biquad& s : stages) x = s(x);
    return x;
  }
};

// Both sections share the cutoff; their Q values multiply to about 0.707, which puts the cascade 3
// dB down at `hz`.
Chain butterworth(double hz, bool highPass) {
  return {{section(hz, kButterworthQ[0], highPass), section(hz, kButterworthQ[1], highPass)}};
}

// BS.1770's K-weighting at 48 kHz: a high shelf for the head, then the RLB high-pass.
Chain kWeighting() {
  return {{{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585},
           {1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621}}};
}

// A mean square of 1 gives -0.691 and 0.1 gives -10.691. Silence becomes minus infinity, which
// fails every gate comparison.
double lufs(double meanSquare) {
  return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -std::numeric_limits<double>::infinity();
}

// Mean square (left plus right) of each window of `hops` hops, stepping one hop.
std::vector<double> windows(const std::vector<double>& hopEnergy, int hops) {
  std::vector<double> out;
  double sum = 0;
  for (size_t i = 0; i < hopEnergy.size(); ++i) {
    sum += hopEnergy[i];
    // A running sum: with four hops, i = 3 emits hops 0 to 3, then i = 4 drops hop 0 and emits 1
    // to 4. Input shorter than one window yields an empty list.
    if (i >= static_cast<size_t>(hops)) sum -= hopEnergy[i - hops];
    if (i + 1 >= static_cast<size_t>(hops)) out.push_back(sum / (hops * kHop));
  }
  return out;
}

// Averages energies, not decibels, in two passes. Blocks at -20 and -40 LUFS average about -23, so
// a relative gate of -10 sets the threshold near -33 and only the first block remains. Returns 0
// if nothing passes the absolute gate; `kept`, when given, receives the surviving levels in LUFS.
double gatedMean(const std::vector<double>& meanSquares, double relativeGate, std::vector<double>* kept) {
  double sum = 0;
  int n = 0;
  for (double z : meanSquares)
    if (lufs(z) > kAbsoluteGate) sum += z, ++n;
  if (n == 0) return 0;
  const double threshold = lufs(sum / n) + relativeGate;
  sum = 0;
  n = 0;
  for (double z : meanSquares)
    if (lufs(z) > kAbsoluteGate && lufs(z) > threshold) {
      sum += z, ++n;
      if (kept) kept->push_back(lufs(z));
    }
  return n ? sum / n : 0;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(std::lround(p * (v.size() - 1)))];
}

}  // namespace

SoundFigures measureSound(const std::vector<float>& stereo) {
  SoundFigures f;
  Chain kLeft = kWeighting(), kRight = kWeighting(), kMono = kWeighting();
  Chain highLeft = butterworth(4000, true), highRight = butterworth(4000, true);
  Chain bandLeft = butterworth(60, true), bandRight = butterworth(60, true);
  // Low-pass stages follow the 60 Hz high-pass to form the band; each channel gets copies, so no
  // filter history is shared.
  for (const Biquad& s : butterworth(250, false).stages)
    bandLeft.stages.push_back(s), bandRight.stages.push_back(s);

  std::vector<double> hopEnergy, monoHopEnergy;
  double hop = 0, monoHop = 0, ll = 0, rr = 0, lr = 0, mid = 0, side = 0, high = 0, band = 0;
  const size_t frames = stereo.size() / 2;
  for (size_t i = 0; i < frames; ++i) {
    const double l = stereo[2 * i], r = stereo[2 * i + 1];
    f.peak = std::max({f.peak, std::fabs(l), std::fabs(r)});
    ll += l * l;
    rr += r * r;
    lr += l * r;
    mid += (l + r) * (l + r) / 4;
    side += (l - r) * (l - r) / 4;
    const double kl = kLeft(l), kr = kRight(r), km = kMono((l + r) / 2);
    hop += kl * kl + kr * kr;
    monoHop += 2 * km * km;  // the mono sum played from both speakers
    const double hl = highLeft(l), hr = highRight(r), bl = bandLeft(l), br = bandRight(r);
    high += hl * hl + hr * hr;
    band += bl * bl + br * br;
    // Frames after the last full hop still count towards peak, correlation and the energy shares,
    // but not towards the windowed loudness.
    if ((i + 1) % kHop == 0) {
      hopEnergy.push_back(hop);
      monoHopEnergy.push_back(monoHop);
      hop = monoHop = 0;
    }
  }
  const double total = ll + rr;
  f.correlation = ll > 0 && rr > 0 ? lr / std::sqrt(ll * rr) : 1.0;
  f.sideBelowMidDb = side > 0 ? 10 * std::log10(mid / side) : 99.0;
  f.shareAbove4k = total > 0 ? high / total : 0;
  f.shareLowMid = total > 0 ? band / total : 0;

  f.integratedLufs = lufs(gatedMean(windows(hopEnergy, kBlockHops), kRelativeGate, nullptr));
  f.monoDropDb =
      f.integratedLufs - lufs(gatedMean(windows(monoHopEnergy, kBlockHops), kRelativeGate, nullptr));
  const std::vector<double> shortTerm = windows(hopEnergy, kShortTermHops);
  std::vector<double> kept;
  // Called only to fill `kept`; the mean itself is not needed for the range.
  gatedMean(shortTerm, kRangeGate, &kept);
  f.rangeLu = percentile(kept, 0.95) - percentile(kept, 0.10);
  if (!shortTerm.empty()) f.openingLu = lufs(shortTerm.front()) - f.integratedLufs;
  return f;
}

double loudnessOf(const std::vector<float>& stereo, size_t first, size_t frames) {
  Chain left = kWeighting(), right = kWeighting();
  double sum = 0;
  const size_t end = std::min(stereo.size() / 2, first + frames);
  // The filters start from silence at `first`, so earlier audio has no influence. A span running
  // past the end is averaged over the frames that exist, and an empty one gives minus infinity.
  for (size_t i = first; i < end; ++i) {
    const double l = left(stereo[2 * i]), r = right(stereo[2 * i + 1]);
    sum += l * l + r * r;
  }
  return end > first ? lufs(sum / (end - first)) : lufs(0);
}

}  // namespace xmgen
