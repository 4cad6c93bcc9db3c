// The program's side of the video encoder: the module is loaded on the
// first recording, from beside the program or, for an installed program,
// from its folder under the library tree.
#include "platform/drivers/video/mp4_writer.h"

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/drivers/video/video_module.h"

namespace {

constexpr std::size_t kErrorSize = 512;

// Where the module may be, in the order tried: beside the program (the build
// tree, an unpacked copy), then INTRO_VIDEO_MODULE_DIR, the installed
// layout's folder for it given relative to the program's folder, so that an
// installed tree can move as a whole.
std::vector<std::filesystem::path> ModulePlaces() {
  std::error_code failed;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) return {kVideoModuleFile};
  const std::filesystem::path folder = program.parent_path();
  std::vector<std::filesystem::path> places{folder / kVideoModuleFile};
#ifdef INTRO_VIDEO_MODULE_DIR
  places.push_back((folder / INTRO_VIDEO_MODULE_DIR / kVideoModuleFile).lexically_normal());
#endif
  return places;
}

const IntroVideoModule& LoadModule() {
  const std::vector<std::filesystem::path> places = ModulePlaces();
  std::error_code ignored;
  const auto found = std::find_if(places.begin(), places.end(), [&](const std::filesystem::path& place) {
    return std::filesystem::exists(place, ignored);
  });
  if (found == places.end()) {
    std::string missing;
    for (const std::filesystem::path& place : places) {
      missing += (missing.empty() ? "" : " nor ") + place.string();
    }
    throw VideoError("The video encoder cannot be loaded: there is no " + missing);
  }
  const std::filesystem::path& path = *found;
  // Never unloaded: the encoder's libraries stay until the program ends.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    // dlerror names the file and says why.
    throw VideoError(std::string("The video encoder cannot be loaded: ") + (why ? why : path.string()));
  }
  const auto entry = reinterpret_cast<IntroVideoModuleEntryFunction>(dlsym(handle, kVideoModuleEntry));
  const IntroVideoModule* module = entry != nullptr ? entry() : nullptr;
  if (module == nullptr || module->version != kIntroVideoModuleVersion) {
    throw VideoError("The video encoder (" + path.string() + ") belongs to another build of the program");
  }
  return *module;
}

const IntroVideoModule& Module() {
  static const IntroVideoModule& module = LoadModule();  // tried again after a failure
  return module;
}

}  // namespace

struct Mp4Writer::Streams {
  const IntroVideoModule& module;
  void* video;
  int width, height;
};

Mp4Writer::Mp4Writer(const std::string& path, const VideoSettings& settings) {
  const IntroVideoModule& module = Module();
  const IntroVideoSettings s{
      settings.width,      settings.height,  settings.scale,         settings.framesPerSecond,
      settings.sampleRate, settings.quality, settings.speed.c_str(), settings.encoderOptions.c_str()};
  std::array<char, kErrorSize> error{};
  void* video = module.open(path.c_str(), &s, error.data(), error.size());
  if (video == nullptr) throw VideoError(error.data());
  streams_ = std::make_unique<Streams>(Streams{module, video, settings.width, settings.height});
}

Mp4Writer::~Mp4Writer() {
  if (streams_) streams_->module.close(streams_->video);
}

void Mp4Writer::AddFrame(const Surface& frame) {
  Streams& s = *streams_;
  if (frame.width != s.width || frame.height != s.height || frame.format != PixelFormat::XRGB8888) {
    throw VideoError("A frame of another size or format than the video's");
  }
  std::array<char, kErrorSize> error{};
  if (s.module.addFrame(s.video, frame.pixels, frame.width, frame.height, frame.pitch, error.data(),
                        error.size()) != 0) {
    throw VideoError(error.data());
  }
}

void Mp4Writer::AddSound(std::span<const std::int16_t> stereo) {
  Streams& s = *streams_;
  std::array<char, kErrorSize> error{};
  if (s.module.addSound(s.video, stereo.data(), stereo.size(), error.data(), error.size()) != 0) {
    throw VideoError(error.data());
  }
}

void Mp4Writer::Finish() {
  Streams& s = *streams_;
  std::array<char, kErrorSize> error{};
  if (s.module.finish(s.video, error.data(), error.size()) != 0) throw VideoError(error.data());
}
