#include "app/recorder.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/offscreen_intro.h"
#include "app/record_progress.h"
#include "assets/embedded.h"
#include "intro/facts.h"
#include "platform/drivers/sdl/sdl_text.h"
#include "platform/drivers/video/mp4_writer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFramesPerSecond = 60;                 // the display the video stands for
constexpr int kSampleRate = 48000;                   // Hz, the pulled device's and the video's
static_assert(kSampleRate % kFramesPerSecond == 0);  // 800 samples a frame: sound never drifts from picture
// The autopilot brings the closing picture at frame 11 760 or so; the
// progress line estimates with this until it is there.
constexpr std::uint64_t kUsualClosingFrame = 11'760;
// An autopilot that never wins would record for ever; no intro runs longer.
constexpr std::uint64_t kMostFrames = 20 * 60 * kFramesPerSecond;
constexpr const char* kProgram = "mini-intro";

// Set by SIGINT or SIGTERM; the frame loop stops at the next frame.
volatile std::sig_atomic_t stopSignal = 0;
extern "C" void RequestStop(int signal) { stopSignal = signal; }

class SignalGuard {
 public:
  SignalGuard() {
    previousInt_ = std::signal(SIGINT, RequestStop);
    previousTerm_ = std::signal(SIGTERM, RequestStop);
  }
  ~SignalGuard() {
    std::signal(SIGINT, previousInt_);
    std::signal(SIGTERM, previousTerm_);
  }
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

 private:
  void (*previousInt_)(int);
  void (*previousTerm_)(int);
};

// The video is written under a name of its own beside the wanted one and
// renamed only when complete, so no half-written file ever has the name.
class PartialFile {
 public:
  explicit PartialFile(const fs::path& target) : target_(target), path_(target) { path_ += ".partial"; }
  ~PartialFile() {
    if (committed_) return;
    std::error_code ignored;
    fs::remove(path_, ignored);
  }
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;

  const fs::path& Path() const { return path_; }
  // Empty when the file can be created; else why not.
  std::string CheckWritable() const {
    std::error_code error;
    if (fs::is_directory(target_, error)) return "it is a folder";
    std::FILE* file = std::fopen(path_.c_str(), "wb");
    if (file == nullptr) return std::error_code(errno, std::generic_category()).message();
    std::fclose(file);
    return {};
  }
  void Commit() {
    fs::rename(path_, target_);
    committed_ = true;
  }

 private:
  fs::path target_, path_;
  bool committed_ = false;
};

// Which frame ends the video, once it is known.
struct VideoLength {
  std::optional<std::uint64_t> fixedFrames;  // --seconds
  std::uint64_t tailFrames = 0;
  std::optional<std::uint64_t> closingFrame;  // the first frame of the closing scene (1-based)

  std::optional<std::uint64_t> End() const {
    if (fixedFrames) return fixedFrames;
    if (closingFrame) return *closingFrame - 1 + tailFrames;
    return std::nullopt;
  }
  std::uint64_t Estimate() const { return End().value_or(kUsualClosingFrame + tailFrames); }
};

std::uint64_t SecondsToFrames(double seconds) {
  return static_cast<std::uint64_t>(seconds * kFramesPerSecond + 0.5);
}

}  // namespace

int RecordIntro(const RecordOptions& options) {
  const fs::path target = options.output;
  PartialFile partial(target);
  if (const std::string why = partial.CheckWritable(); !why.empty()) {
    std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram, options.output.c_str(), why.c_str());
    return 1;
  }

  const DisplayMode surface = kIntroSurfaceMode;
  VideoSettings settings;
  settings.width = surface.width;
  settings.height = surface.height;
  settings.scale = options.scale;
  settings.framesPerSecond = kFramesPerSecond;
  settings.sampleRate = kSampleRate;

  VideoLength length;
  if (options.seconds) length.fixedFrames = std::max<std::uint64_t>(1, SecondsToFrames(*options.seconds));
  length.tailFrames = SecondsToFrames(options.tailSeconds);

  SignalGuard signals;
  std::uint64_t frames = 0;
  RecordProgress progress(isatty(fileno(stderr)) != 0, kFramesPerSecond);
  try {
    Mp4Writer writer(partial.Path().string(), settings);
    SdlTextRenderer text(CanvasFont());
    OffscreenIntroSettings run;
    run.framesPerSecond = kFramesPerSecond;
    run.sampleRate = kSampleRate;
    run.track = options.track;
    run.boxesProgram = kProgram;
    OffscreenIntro intro(text, run);
    if (!intro.Running()) return 1;  // the window or the music could not start; its box said why

    if (!intro.Session().TrackLoaded(options.track)) {
      std::fprintf(stderr,
                   "%s: track %d (%s in the current folder) could not be loaded: the video has no music\n",
                   kProgram, options.track, TrackFileNames[static_cast<std::size_t>(options.track - 1)]);
    }

    // Each drawn frame: its picture and its 1/60 s of sound go to the file.
    std::string failure;
    for (;;) {
      const std::uint64_t end = std::min(length.End().value_or(kMostFrames), kMostFrames);
      if (frames >= end || stopSignal != 0) {
        if (frames >= kMostFrames && !length.End()) failure = "the game did not end";
        break;
      }
      const std::optional<IntroFrame> frame = intro.NextFrame();
      if (!frame) {
        failure = intro.Running() ? "the intro showed no frame" : "the intro ended by itself";
        break;
      }
      writer.AddFrame(frame->picture);
      writer.AddSound(frame->sound);
      ++frames;
      if (!length.closingFrame && intro.Session().Scene() == kSceneClosing) length.closingFrame = frames;
      progress.Update(frames, length.Estimate(), length.End().has_value());
    }
    intro.Finish();
    progress.Finish();
    if (stopSignal != 0) {
      std::fprintf(stderr, "%s: interrupted; %s not written\n", kProgram, options.output.c_str());
      return 128 + stopSignal;
    }
    if (!failure.empty()) throw VideoError(failure);
    writer.Finish();
  } catch (const std::exception& e) {
    progress.Finish();
    std::fprintf(stderr, "%s: cannot record %s: %s\n", kProgram, options.output.c_str(), e.what());
    return 1;
  }
  try {
    partial.Commit();
  } catch (const fs::filesystem_error& e) {
    std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram, options.output.c_str(),
                 e.code().message().c_str());
    return 1;
  }
  std::error_code ignored;
  const double size = static_cast<double>(fs::file_size(target, ignored));
  const double seconds = static_cast<double>(frames) / kFramesPerSecond;
  const double elapsed = progress.ElapsedSeconds();
  std::fprintf(
      stderr,
      "%s: wrote %s: %llu frames (%.1f s) at %d x %d, %.1f MB, in %.1f s (%.1fx real time, %.0f frames a "
      "second)\n",
      kProgram, options.output.c_str(), static_cast<unsigned long long>(frames), seconds,
      settings.width * settings.scale, settings.height * settings.scale, size / 1e6, elapsed,
      seconds / elapsed, static_cast<double>(frames) / elapsed);
  return 0;
}
