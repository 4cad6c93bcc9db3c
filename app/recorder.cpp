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

#include "app/record_progress.h"
#include "assets/embedded.h"
#include "game/autopilot.h"
#include "intro/main_form.h"
#include "intro/message_loop.h"
#include "intro/program_vars.h"
#include "platform/offscreen/console_boxes.h"
#include "platform/offscreen/frame_clock.h"
#include "platform/offscreen/held_keys_input.h"
#include "platform/offscreen/offscreen_draw.h"
#include "platform/offscreen/offscreen_window.h"
#include "platform/offscreen/pulled_audio.h"
#include "platform/offscreen/starting_setup_dialog.h"
#include "platform/sdl/sdl_text.h"
#include "platform/sound/device_sound_library.h"
#include "platform/video/mp4_writer.h"
#include "platform/virtual_keys.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFramesPerSecond = 60;                              // the display the video stands for
constexpr int kSampleRate = 48000;                                // Hz, the pulled device's and the video's
constexpr int kSamplesPerFrame = kSampleRate / kFramesPerSecond;  // 800, so sound never drifts from picture
static_assert(kSampleRate % kFramesPerSecond == 0);
constexpr int kClosingScene = 4;
// The autopilot brings the closing picture at frame 11 760 or so; the
// progress line estimates with this until it is there.
constexpr std::uint64_t kUsualClosingFrame = 11'760;
// An autopilot that never wins would record for ever; no intro runs longer.
constexpr std::uint64_t kMostFrames = 20 * 60 * kFramesPerSecond;
constexpr int kWindowFrameWidth = 6, kWindowFrameHeight = 25;  // pixels around the client area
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

void HoldAutopilotKeys(HeldKeysInput& input) {
  input.ReleaseAll();
  for (int key : AutopilotKeys(Player, Gifts)) input.heldKeys.insert(key);
}

}  // namespace

int RecordIntro(const RecordOptions& options) {
  const fs::path target = options.output;
  PartialFile partial(target);
  if (const std::string why = partial.CheckWritable(); !why.empty()) {
    std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram, options.output.c_str(), why.c_str());
    return 1;
  }

  const DisplayMode surface = TMainForm::kSurfaceMode;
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
  std::string failure;
  std::uint64_t frames = 0;
  RecordProgress progress(isatty(fileno(stderr)) != 0, kFramesPerSecond);
  try {
    Mp4Writer writer(partial.Path().string(), settings);
    ConsoleMessageBoxes boxes(kProgram);
    SdlTextRenderer text(EmbeddedAsset("fonts/canvas.ttf"));
    PulledAudioDevice audio;
    // Opened before the intro asks, so everything mixes at the video's rate.
    if (!audio.Open(kSampleRate)) throw VideoError("The sound mixer cannot be set up");
    DeviceSoundLibrary sound(audio);
    HeldKeysInput input;
    OffscreenWindow window(surface.width + kWindowFrameWidth, surface.height + kWindowFrameHeight);
    StartingSetupDialog setup;
    FrameClock clock(kFramesPerSecond);
    std::vector<std::int16_t> samples(2 * kSamplesPerFrame);
    bool done = false;

    // Each presented frame: its picture and its 1/60 s of sound go to the
    // file, the clock moves on, and the autopilot picks the next frame's
    // keys. Exceptions stay here: the loop would show them and go on.
    OffscreenDraw draw(
        [&](const Surface& backBuffer) {
          if (done) return;
          try {
            writer.AddFrame(backBuffer);
            audio.Pull(samples);
            writer.AddSound(samples);
            clock.FrameShown();
            ++frames;
            if (!length.closingFrame && CurrentScene == kClosingScene) length.closingFrame = frames;
            const std::uint64_t end = std::min(length.End().value_or(kMostFrames), kMostFrames);
            progress.Update(frames, length.Estimate(), length.End().has_value());
            HoldAutopilotKeys(input);
            if (frames >= end || stopSignal != 0) {
              if (frames >= kMostFrames && !length.End()) failure = "the game did not end";
              done = true;
            }
          } catch (const std::exception& e) {
            failure = e.what();
            done = true;
          }
          if (done) clock.RequestClose();
        },
        surface.width, surface.height);

    TApplication application(boxes);
    application.Title = kApplicationTitle;
    const std::uint64_t created = clock.NowMs();
    std::unique_ptr<TMainForm> form;
    try {
      form = std::make_unique<TMainForm>(application,
                                         MainFormBackends{draw, text, window, input, audio, sound, setup});
    } catch (const std::exception& e) {
      application.ShowException(e);
      return 1;
    }
    if (application.Terminated()) return 1;  // the music could not start; its box said why

    const int track = options.track - 1;
    const TTrackSlot& slot = form->TrackSlot[static_cast<std::size_t>(track)];
    if (slot.ModuleHandle == 0 && slot.StreamHandle == 0) {
      std::fprintf(stderr,
                   "%s: track %d (%s in the current folder) could not be loaded: the video has no music\n",
                   kProgram, options.track, TrackFileNames[static_cast<std::size_t>(track)]);
    }
    // The first frame's keys, and the digit of another track held during
    // it, which is how the program itself is told to switch.
    HoldAutopilotKeys(input);
    if (track != 0) input.heldKeys.insert(kVkDigit1 + track);

    MessageLoop(application, *form, clock, created).Run();
    form.reset();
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
