/*
 * Serves the FSOUND and FMUSIC calls from one shared audio device, with libopenmpt rendering
 * modules and StreamVoice playing sampled files. FSOUND_Init opens the device and sets the number
 * of stream channels; loading and playing are refused until it succeeds. A handle is the address
 * of a Module or Stream owned by this object, looked up in its list when a call uses it. Each
 * holds a voice shared with the device's mixer, so volume, pan, song position and mixer starts and
 * stops are changed under AudioLock. A refused call leaves its reason in error_ through Fail.
 */
#include "platform/drivers/sound/device_sound_library.h"

#include <algorithm>
#include <cmath>
#include <libopenmpt/libopenmpt.hpp>
#include <span>

#include "platform/backends/audio_device.h"
#include "platform/drivers/sound/file_bytes.h"
#include "platform/drivers/sound/module_decoder.h"
#include "platform/drivers/sound/stream_voice.h"
#include "platform/engine/pcm_clip.h"

namespace {

constexpr float kLibraryVersion = 3.75f;
constexpr int kLowestOutputType = -1;             // autodetect
constexpr int kMaxChannels = 4096;                // software channels one may ask for
constexpr int kMaxModuleVolume = 256;             // the master volume's full scale
constexpr std::int32_t kSilentMillibel = -10000;  // -100 dB
constexpr double kMillibelPerDecade = 2000.0;     // 20 dB per factor ten
constexpr double kPercent = 100.0;

// Module() hands out the same object that Render advances, so the callers here hold the AudioLock
// while they use it.
class ModuleVoice : public MixerVoice {
 public:
  ModuleVoice(std::unique_ptr<openmpt::module> module, int rate) : module_(std::move(module)), rate_(rate) {}
  openmpt::module& Module() { return *module_; }
  std::size_t Render(float* out, std::size_t frames) override {
    try {
      // Returns the frames written: fewer than asked at the song's end, then 0. An exception must
      // not escape into the mixer.
      return module_->read_interleaved_stereo(rate_, frames, out);
    } catch (...) {
      return 0;  // a module that cannot render ends
    }
  }

 private:
  std::unique_ptr<openmpt::module> module_;
  int rate_;
};

std::span<const std::byte> Bytes(const void* data, std::size_t size) {
  return {static_cast<const std::byte*>(data), data == nullptr ? 0 : size};
}

}  // namespace

struct DeviceSoundLibrary::Module {
  std::shared_ptr<ModuleVoice> voice;
};

// A playing stream and its slot in channels_ name each other; StopStream clears both. A stream
// that ends by itself stays linked until it is stopped, replayed or displaced.
struct DeviceSoundLibrary::Stream {
  std::shared_ptr<StreamVoice> voice;
  int channel = -1;  // where it plays; -1 stopped
};

DeviceSoundLibrary::DeviceSoundLibrary(AudioDevice& device) : device_(device) {}

DeviceSoundLibrary::~DeviceSoundLibrary() {
  // Without FSOUND_Init no module or stream can have been made, so there is nothing to stop.
  // Otherwise the voices are stopped before the lists that hold them go.
  if (!initialized_) return;
  AudioLock lock(device_);
  for (const auto& module : modules_) device_.Mixer().Stop(*module->voice, Fade::None);
  for (const auto& stream : streams_) device_.Mixer().Stop(*stream->voice, Fade::None);
}

// The result is always false, so a check can end in || Fail(code). Successful calls leave error_
// as it was, so it holds the latest failure.
bool DeviceSoundLibrary::Fail(int error) {
  error_ = error;
  return false;
}

bool DeviceSoundLibrary::Ready() { return initialized_ || Fail(kSoundErrorNotInitialized); }

float DeviceSoundLibrary::FSOUND_GetVersion() { return kLibraryVersion; }

// There is one output, the shared device; the choices before it starts are
// accepted as long as they are in range.
bool DeviceSoundLibrary::FSOUND_SetOutput(int outputType) {
  if (initialized_) return Fail(kSoundErrorAfterInit);
  return outputType >= kLowestOutputType || Fail(kSoundErrorInvalidParameter);
}

bool DeviceSoundLibrary::FSOUND_SetDriver(int driver) {
  if (initialized_) return Fail(kSoundErrorAfterInit);
  return driver == 0 || Fail(kSoundErrorInvalidParameter);  // the default output only
}

bool DeviceSoundLibrary::FSOUND_SetMixer(int mixer) {
  if (initialized_) return Fail(kSoundErrorAfterInit);
  return mixer >= 0 || Fail(kSoundErrorInvalidParameter);
}

bool DeviceSoundLibrary::FSOUND_SetHWND(void* /*window: the device needs none*/) {
  return !initialized_ || Fail(kSoundErrorAfterInit);
}

bool DeviceSoundLibrary::FSOUND_Init(int mixRate, int maxSoftwareChannels, unsigned /*flags*/) {
  if (initialized_) return Fail(kSoundErrorAfterInit);
  if (mixRate <= 0 || maxSoftwareChannels <= 0 || maxSoftwareChannels > kMaxChannels) {
    return Fail(kSoundErrorInvalidParameter);
  }
  if (!device_.Open(mixRate)) return Fail(kSoundErrorOutputDevice);
  channels_.assign(static_cast<std::size_t>(maxSoftwareChannels), nullptr);
  initialized_ = true;
  return true;
}

FMUSIC_MODULE DeviceSoundLibrary::FMUSIC_LoadSong(const char* name) {
  if (!Ready()) return 0;
  const SoundFileBytes file = ReadSoundFile(name);
  if (file.error != 0) {
    Fail(file.error);
    return 0;
  }
  return LoadSongFromMemory(file.bytes.data(), file.bytes.size());
}

FMUSIC_MODULE DeviceSoundLibrary::LoadSongFromMemory(const void* data, std::size_t size) {
  if (!Ready()) return 0;
  LoadedModule loaded = LoadModule(Bytes(data, size));
  if (!loaded.module) {
    Fail(loaded.error);
    return 0;
  }
  // Each Module is allocated by itself so that its address, which becomes the handle, stays put
  // when modules_ grows. It renders at the rate the device reports, not the one asked of
  // FSOUND_Init.
  auto& module = modules_.emplace_back(std::make_unique<Module>());
  module->voice = std::make_shared<ModuleVoice>(std::move(loaded.module), device_.Rate());
  return reinterpret_cast<FMUSIC_MODULE>(module.get());
}

FSOUND_STREAM DeviceSoundLibrary::FSOUND_Stream_OpenFile(const char* name, unsigned mode, int /*size*/) {
  if (!Ready()) return 0;
  int error = 0;
  std::unique_ptr<SoundBytes> bytes = OpenSoundFile(name, kMaxStreamFileBytes, error);
  if (!bytes) {
    Fail(error);
    return 0;
  }
  return OpenStream(std::move(bytes), mode);
}

FSOUND_STREAM DeviceSoundLibrary::OpenStreamFromMemory(const void* data, std::size_t size, unsigned mode) {
  if (!Ready()) return 0;
  std::unique_ptr<SoundBytes> bytes;
  try {
    bytes = std::make_unique<MemorySoundBytes>(Bytes(data, size));
  } catch (const std::bad_alloc&) {
    Fail(kSoundErrorMemory);
    return 0;
  }
  return OpenStream(std::move(bytes), mode);
}

FSOUND_STREAM DeviceSoundLibrary::OpenStream(std::unique_ptr<SoundBytes> bytes, unsigned mode) {
  // The head of the file, in case libsndfile knows it not: a module that the
  // module loader turned away is a broken or oversized file, not an unknown
  // format, and the user is told so.
  std::vector<std::byte> head(kModuleProbeBytes);
  // A negative count from ReadAt is clamped to 0 and leaves an empty head; a short file leaves
  // only the bytes it has, so LooksLikeModule does not judge zero padding.
  head.resize(
      static_cast<std::size_t>(std::max<std::int64_t>(0, bytes->ReadAt(0, head.data(), head.size()))));
  const std::uint64_t size = bytes->Size();

  const bool looped = (mode & FSOUND_LOOP_NORMAL) != 0;
  StreamVoice::Opened opened = StreamVoice::Open(std::move(bytes), device_.Rate(), looped);
  if (!opened.voice) {
    if (opened.error == kSoundErrorUnknownFormat && LooksLikeModule(head, size)) {
      opened.error = size > kMaxSoundFileBytes ? kSoundErrorMemory : kSoundErrorLoadingFile;
    }
    Fail(opened.error);
    return 0;
  }
  auto& stream = streams_.emplace_back(std::make_unique<Stream>());
  stream->voice = std::move(opened.voice);
  return reinterpret_cast<FSOUND_STREAM>(stream.get());
}

std::optional<DeviceSoundLibrary::StreamBuffer> DeviceSoundLibrary::StreamBufferOf(FSOUND_STREAM handle) {
  Stream* stream = FindStream(handle);
  if (stream == nullptr) return std::nullopt;
  const StreamVoice& voice = *stream->voice;
  return StreamBuffer{voice.CapacityFrames(), voice.BufferedFrames(), voice.DecodedAhead(),
                      voice.DecodingDone()};
}

DeviceSoundLibrary::Module* DeviceSoundLibrary::ReadyModule(FMUSIC_MODULE handle) {
  return Ready() ? FindModule(handle) : nullptr;
}

DeviceSoundLibrary::Stream* DeviceSoundLibrary::ReadyStream(FSOUND_STREAM handle) {
  return Ready() ? FindStream(handle) : nullptr;
}

// Compares the handle with the addresses of live modules and does not dereference it, so 0 or an
// unknown value is refused with an error instead of being followed.
DeviceSoundLibrary::Module* DeviceSoundLibrary::FindModule(FMUSIC_MODULE handle) {
  for (const auto& module : modules_) {
    if (reinterpret_cast<FMUSIC_MODULE>(module.get()) == handle) return module.get();
  }
  Fail(kSoundErrorInvalidParameter);
  return nullptr;
}

DeviceSoundLibrary::Stream* DeviceSoundLibrary::FindStream(FSOUND_STREAM handle) {
  for (const auto& stream : streams_) {
    if (reinterpret_cast<FSOUND_STREAM>(stream.get()) == handle) return stream.get();
  }
  Fail(kSoundErrorInvalidParameter);
  return nullptr;
}

bool DeviceSoundLibrary::FMUSIC_SetMasterVolume(FMUSIC_MODULE handle, int volume) {
  Module* module = ReadyModule(handle);
  if (module == nullptr) return false;
  if (volume < 0 || volume > kMaxModuleVolume) return Fail(kSoundErrorInvalidParameter);
  // Gain is 2000 * log10(volume / 256): 256 gives 0, 128 gives -602 (about -6 dB), 1 gives -4816.
  // Zero has no finite logarithm and takes the fixed floor instead.
  const auto millibel =
      volume == 0 ? kSilentMillibel
                  : static_cast<std::int32_t>(std::lround(
                        kMillibelPerDecade * std::log10(static_cast<double>(volume) / kMaxModuleVolume)));
  AudioLock lock(device_);
  module->voice->Module().set_render_param(openmpt::module::RENDER_MASTERGAIN_MILLIBEL, millibel);
  return true;
}

int DeviceSoundLibrary::FMUSIC_GetType(FMUSIC_MODULE handle) {
  Module* module = ReadyModule(handle);
  if (module == nullptr) return 0;
  AudioLock lock(device_);
  return ModuleTypeNumber(module->voice->Module().get_metadata("type"));
}

bool DeviceSoundLibrary::FMUSIC_SetPanSeperation(FMUSIC_MODULE handle, float separation) {
  Module* module = ReadyModule(handle);
  if (module == nullptr) return false;
  // Written as a negated range so that NaN, for which both comparisons are false, is refused too.
  // A separation of 0.5 is passed on as 50 percent.
  if (!(separation >= 0.0f && separation <= 1.0f)) return Fail(kSoundErrorInvalidParameter);
  AudioLock lock(device_);
  module->voice->Module().set_render_param(openmpt::module::RENDER_STEREOSEPARATION_PERCENT,
                                           static_cast<std::int32_t>(std::lround(separation * kPercent)));
  return true;
}

bool DeviceSoundLibrary::FMUSIC_PlaySong(FMUSIC_MODULE handle) {
  Module* module = ReadyModule(handle);
  if (module == nullptr) return false;
  // A song starts from its beginning; if it still sounds, the old play fades
  // out under the new one.
  AudioLock lock(device_);
  device_.Mixer().Stop(*module->voice, Fade::Short);
  // Stop, rewind and start share one lock, so the mixer cannot render the song between them.
  module->voice->Module().set_position_order_row(0, 0);
  device_.Mixer().Start(module->voice, Fade::Short);
  return true;
}

bool DeviceSoundLibrary::FMUSIC_StopAllSongs() {
  if (!Ready()) return false;
  AudioLock lock(device_);
  for (const auto& module : modules_) device_.Mixer().Stop(*module->voice, Fade::Short);
  return true;
}

bool DeviceSoundLibrary::FMUSIC_FreeSong(FMUSIC_MODULE handle) {
  Module* module = ReadyModule(handle);
  if (module == nullptr) return false;
  {
    AudioLock lock(device_);
    device_.Mixer().Stop(*module->voice, Fade::Short);
  }
  // The handle is dead from here on. The lock is already released, so freeing does not hold up the
  // mixer; the voice is shared and lives until its last holder lets go.
  std::erase_if(modules_, [&](const auto& m) { return m.get() == module; });
  return true;
}

// Finds the stream linked to a channel, even one that has ended; null for an empty slot or a
// number out of range. Slot and stream must agree, or the link is void.
DeviceSoundLibrary::Stream* DeviceSoundLibrary::StreamOn(int channel) {
  if (channel < 0 || channel >= static_cast<int>(channels_.size())) return nullptr;
  Stream* stream = channels_[static_cast<std::size_t>(channel)];
  return stream != nullptr && stream->channel == channel ? stream : nullptr;
}

// Takes a stream in any state; with channel -1 there is no slot to clear. Unlinking frees the
// channel and keeps channels_ from pointing at a stream about to be erased.
void DeviceSoundLibrary::StopStream(Stream& stream) {
  {
    AudioLock lock(device_);
    device_.Mixer().Stop(*stream.voice, Fade::Short);
    stream.voice->MarkStopped();
  }
  // Out of the lock: the mixer is not kept waiting for the worker.
  stream.voice->Halt();
  if (stream.channel >= 0) channels_[static_cast<std::size_t>(stream.channel)] = nullptr;
  stream.channel = -1;
}

// Returns the channel used, or -1. A channel out of range is refused before the stream is touched;
// the search for a free one comes after the stream is stopped, so its own former slot counts as
// free.
int DeviceSoundLibrary::FSOUND_Stream_Play(int channel, FSOUND_STREAM handle) {
  Stream* stream = ReadyStream(handle);
  if (stream == nullptr) return -1;
  if (channel != FSOUND_FREE && (channel < 0 || channel >= static_cast<int>(channels_.size()))) {
    Fail(kSoundErrorInvalidParameter);
    return -1;
  }
  // A stream plays once at a time, from its beginning.
  StopStream(*stream);
  if (channel == FSOUND_FREE) {
    // A channel is free when nothing was started there or its stream ended.
    const auto free = std::find_if(channels_.begin(), channels_.end(),
                                   [](const Stream* s) { return s == nullptr || !s->voice->Playing(); });
    if (free == channels_.end()) {
      Fail(kSoundErrorNoChannel);
      return -1;
    }
    channel = static_cast<int>(free - channels_.begin());
  }
  // A slot counted as free can still hold an ended stream; stopping it unlinks it, so two streams
  // do not claim one channel.
  if (Stream* previous = StreamOn(channel)) StopStream(*previous);
  stream->channel = channel;
  channels_[static_cast<std::size_t>(channel)] = stream;
  stream->voice->Start();
  AudioLock lock(device_);
  // Each play resets pan and volume, so FSOUND_SetPan and FSOUND_SetVolume have to be called after
  // it; earlier settings are lost.
  stream->voice->SetPan(kFullStereo);
  stream->voice->SetVolume(kVolumeFull);
  stream->voice->MarkPlaying();
  device_.Mixer().Start(stream->voice, Fade::Short);
  return channel;
}

bool DeviceSoundLibrary::FSOUND_SetPan(int channel, int pan) {
  if (!Ready()) return false;
  Stream* stream = StreamOn(channel);
  // FSOUND_STEREOPAN is let past the range test and turned into kFullStereo. An empty channel is
  // refused, since pan belongs to the stream, not the slot.
  if (stream == nullptr || (pan != FSOUND_STEREOPAN && (pan < 0 || pan > kPanRightmost))) {
    return Fail(kSoundErrorInvalidParameter);
  }
  AudioLock lock(device_);
  stream->voice->SetPan(pan == FSOUND_STEREOPAN ? kFullStereo : pan);
  return true;
}

bool DeviceSoundLibrary::FSOUND_SetVolume(int channel, int volume) {
  if (!Ready()) return false;
  Stream* stream = StreamOn(channel);
  if (stream == nullptr || volume < 0 || volume > kVolumeFull) return Fail(kSoundErrorInvalidParameter);
  AudioLock lock(device_);
  stream->voice->SetVolume(volume);
  return true;
}

bool DeviceSoundLibrary::FSOUND_Stream_Stop(FSOUND_STREAM handle) {
  Stream* stream = ReadyStream(handle);
  if (stream == nullptr) return false;
  StopStream(*stream);
  return true;
}

bool DeviceSoundLibrary::FSOUND_Stream_Close(FSOUND_STREAM handle) {
  Stream* stream = ReadyStream(handle);
  if (stream == nullptr) return false;
  StopStream(*stream);
  // StopStream has to come first: it clears the channel slot, which would otherwise keep a
  // dangling pointer to the erased stream.
  std::erase_if(streams_, [&](const auto& s) { return s.get() == stream; });
  return true;
}
