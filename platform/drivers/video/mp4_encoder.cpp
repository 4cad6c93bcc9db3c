// The video encoder, built as a module of its own (see video_module.h): the
// work is FFmpeg's.
#include <cstddef>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <span>
#include <string>

#include "platform/drivers/video/mp4_writer.h"
#include "platform/drivers/video/video_module.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int kChannels = 2;                                // stereo
constexpr std::int64_t kSoundBitRate = 192'000;             // bits per second
constexpr int kKeyFrameSeconds = 2;                         // a key frame at least this often, for seeking
constexpr AVPixelFormat kWindowFormat = AV_PIX_FMT_0RGB32;  // XRGB8888 in memory order

std::string ErrorText(int code) {
  std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
  av_strerror(code, text.data(), text.size());
  return text.data();
}

// FFmpeg reports errors as negative codes; zero and positive results, such as a count of samples,
// pass.
void Check(int code, const std::string& what) {
  if (code < 0) throw VideoError(what + ": " + ErrorText(code));
}

// For calls that return null on failure and give no code. Handing the pointer back lets a call be
// checked and assigned in one expression.
template <typename T>
T* Check(T* made, const std::string& what) {
  if (made == nullptr) throw VideoError(what);
  return made;
}

}  // namespace

// Owns the FFmpeg objects of one video file. The pointers start out null, so the destructor can
// clean up after an opening that threw halfway.
struct Streams {
  VideoSettings settings;
  AVFormatContext* file = nullptr;
  AVCodecContext* picture = nullptr;
  AVCodecContext* sound = nullptr;
  AVStream* pictureStream = nullptr;
  AVStream* soundStream = nullptr;
  SwsContext* scaler = nullptr;
  SwrContext* resampler = nullptr;
  AVAudioFifo* pending = nullptr;  // converted samples waiting for a whole encoder frame
  AVFrame* pictureFrame = nullptr;
  AVFrame* soundFrame = nullptr;
  AVPacket* packet = nullptr;
  std::int64_t picturesSent = 0;
  std::int64_t samplesSent = 0;
  bool headerWritten = false;
  bool finished = false;

  ~Streams() {
    // An unfinished file gets no index: it is thrown away.
    if (file != nullptr && file->pb != nullptr) avio_closep(&file->pb);
    // Frees the two streams too, which is why they are not freed on their own. It does not close
    // the output, so that has to happen first, while `file` is still there.
    avformat_free_context(file);
    avcodec_free_context(&picture);
    avcodec_free_context(&sound);
    sws_freeContext(scaler);
    swr_free(&resampler);
    if (pending != nullptr) av_audio_fifo_free(pending);
    av_frame_free(&pictureFrame);
    av_frame_free(&soundFrame);
    av_packet_free(&packet);
  }

  void OpenPicture() {
    const AVCodec* codec =
        Check(avcodec_find_encoder_by_name("libx264"), "The H.264 encoder (libx264) is missing");
    pictureStream = Check(avformat_new_stream(file, nullptr), "Cannot add the picture stream");
    picture = Check(avcodec_alloc_context3(codec), "Out of memory");
    // The encoder works at the enlarged size: 320x200 at scale 3 becomes 960x600.
    picture->width = settings.width * settings.scale;
    picture->height = settings.height * settings.scale;
    picture->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one picture, so a timestamp is just the picture's number: at 25 frames per
    // second, picture 50 is shown at 2 seconds.
    picture->time_base = {1, settings.framesPerSecond};
    picture->framerate = {settings.framesPerSecond, 1};
    picture->gop_size = kKeyFrameSeconds * settings.framesPerSecond;
    // Pictures for screens: BT.709 in the usual limited range, said so in
    // the stream so players convert back the same way.
    picture->colorspace = AVCOL_SPC_BT709;
    picture->color_primaries = AVCOL_PRI_BT709;
    picture->color_trc = AVCOL_TRC_BT709;
    picture->color_range = AVCOL_RANGE_MPEG;
    // MP4 keeps the codec's parameters in the container's header, not in the packets. The flag
    // must be set before the encoder opens, which is when it produces them.
    if (file->oformat->flags & AVFMT_GLOBALHEADER) picture->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(av_opt_set(picture->priv_data, "preset", settings.speed.c_str(), 0), "x264 preset");
    // Constant quality instead of a fixed bit rate: a lower number means a better picture and a
    // larger file.
    Check(av_opt_set_int(picture->priv_data, "crf", settings.quality, 0), "x264 quality");
    Check(av_opt_set(picture->priv_data, "x264-params", settings.encoderOptions.c_str(), 0), "x264 settings");
    Check(avcodec_open2(picture, codec, nullptr), "Cannot start the H.264 encoder");
    // Only after the encoder has opened, since opening fills in the header data copied here.
    Check(avcodec_parameters_from_context(pictureStream->codecpar, picture), "Picture stream");
    pictureStream->time_base = picture->time_base;
    pictureStream->avg_frame_rate = picture->framerate;

    // Nearest neighbour by a whole factor keeps each pixel a square block.
    scaler = Check(sws_getContext(settings.width, settings.height, kWindowFormat, picture->width,
                                  picture->height, AV_PIX_FMT_YUV420P, SWS_POINT, nullptr, nullptr, nullptr),
                   "Cannot set up the picture conversion");
    // The 1 marks the RGB source as full range and the 0 the output as limited, matching the tags
    // set on the encoder. Without this call swscale would convert with its BT.601 default and
    // players would show shifted colours. Brightness stays at 0; 1 << 16 is a contrast and
    // saturation of 1.0.
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    Check(sws_setColorspaceDetails(scaler, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16), "Picture colours");
    pictureFrame = Check(av_frame_alloc(), "Out of memory");
    pictureFrame->format = picture->pix_fmt;
    pictureFrame->width = picture->width;
    pictureFrame->height = picture->height;
    // The buffer's size follows from the format, width and height, so these must be set before.
    Check(av_frame_get_buffer(pictureFrame, 0), "Picture buffer");
  }

  void OpenSound() {
    const AVCodec* codec = Check(avcodec_find_encoder_by_name("aac"), "The AAC encoder is missing");
    soundStream = Check(avformat_new_stream(file, nullptr), "Cannot add the sound stream");
    sound = Check(avcodec_alloc_context3(codec), "Out of memory");
    // Planar floats, the format FFmpeg's AAC encoder takes; the resampler below turns the
    // interleaved 16-bit input into it.
    sound->sample_fmt = AV_SAMPLE_FMT_FLTP;
    sound->sample_rate = settings.sampleRate;
    av_channel_layout_default(&sound->ch_layout, kChannels);
    sound->bit_rate = kSoundBitRate;
    sound->time_base = {1, settings.sampleRate};
    if (file->oformat->flags & AVFMT_GLOBALHEADER) sound->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The quick search of the native encoder: at 192 kbit/s it sounds the
    // same as the default one and takes a fraction of its time.
    Check(av_opt_set(sound->priv_data, "aac_coder", "fast", 0), "AAC coder");
    Check(avcodec_open2(sound, codec, nullptr), "Cannot start the AAC encoder");
    Check(avcodec_parameters_from_context(soundStream->codecpar, sound), "Sound stream");
    soundStream->time_base = sound->time_base;

    // Layout and rate are the same on both sides; only the sample format changes.
    Check(swr_alloc_set_opts2(&resampler, &sound->ch_layout, sound->sample_fmt, sound->sample_rate,
                              &sound->ch_layout, AV_SAMPLE_FMT_S16, settings.sampleRate, 0, nullptr),
          "Cannot set up the sound conversion");
    Check(swr_init(resampler), "Cannot set up the sound conversion");
    // The encoder sets its frame size when it opens, so this must come later. The size is only a
    // start: the queue grows when more is written.
    pending = Check(av_audio_fifo_alloc(sound->sample_fmt, kChannels, sound->frame_size), "Out of memory");
    soundFrame = Check(av_frame_alloc(), "Out of memory");
    soundFrame->format = sound->sample_fmt;
    soundFrame->sample_rate = sound->sample_rate;
    // Sets the room in the buffer. EncodePendingSound may lower the count for the last frame but
    // does not go above this.
    soundFrame->nb_samples = sound->frame_size;
    Check(av_channel_layout_copy(&soundFrame->ch_layout, &sound->ch_layout), "Out of memory");
    Check(av_frame_get_buffer(soundFrame, 0), "Sound buffer");
  }

  // Sends one frame (null: the end) and writes every packet that comes back.
  void Encode(AVCodecContext* encoder, AVStream* stream, const AVFrame* frame) {
    // A frame may give no packet yet, or several, because encoders hold frames back. Taking out
    // what is ready each time leaves room for the next frame.
    Check(avcodec_send_frame(encoder, frame), "Encoding failed");
    for (;;) {
      const int got = avcodec_receive_packet(encoder, packet);
      // EAGAIN means the encoder wants another frame first; EOF comes after the null frame, once
      // the last packet is out.
      if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
      Check(got, "Encoding failed");
      // The muxer may choose its own time base for the stream when the header is written. If it
      // were 1/12800, tick 3 at 1/25 would become 1536.
      av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // Holds packets back as needed to put sound and pictures in time order. It takes over the
      // packet's data and leaves the packet blank, ready for the next receive.
      Check(av_interleaved_write_frame(file, packet), "Cannot write the video file");
    }
  }

  // Encodes whole encoder frames of the pending samples; with `all`, the
  // shorter rest as well.
  void EncodePendingSound(bool all) {
    // With a frame size of 1024 and 2500 samples pending, two frames go out and 452 samples stay;
    // with `all` these follow as a short third frame. The encoder accepts a short frame only as
    // the last one, so `all` belongs to Finish.
    while (av_audio_fifo_size(pending) >= sound->frame_size || (all && av_audio_fifo_size(pending) > 0)) {
      // The encoder may still hold the buffer of the previous frame; this gives the frame a new
      // one in that case, so the read below does not overwrite it.
      Check(av_frame_make_writable(soundFrame), "Sound buffer");
      const int samples = std::min(sound->frame_size, av_audio_fifo_size(pending));
      soundFrame->nb_samples = samples;
      if (av_audio_fifo_read(pending, reinterpret_cast<void**>(soundFrame->data), samples) != samples) {
        throw VideoError("Sound buffer");
      }
      // The sound's time base is one sample, so the timestamp is the number of samples sent before
      // this frame.
      soundFrame->pts = samplesSent;
      samplesSent += samples;
      Encode(sound, soundStream, soundFrame);
    }
  }
};

// What the program's Mp4Writer does, on this side of the module.
class Mp4Encoder {
 public:
  Mp4Encoder(const std::string& path, const VideoSettings& settings);
  void AddFrame(const Surface& frame);
  void AddSound(std::span<const std::int16_t> stereo);
  void Finish();

 private:
  std::unique_ptr<Streams> streams_;
};

// The container comes first because both Open calls add a stream to it and read its flags. The
// output is opened only after both encoders have started, so a missing encoder leaves the path
// untouched, and the header comes last because it describes the finished streams. If a step
// throws, `streams_` is already built and frees what was made.
Mp4Encoder::Mp4Encoder(const std::string& path, const VideoSettings& settings)
    : streams_(std::make_unique<Streams>()) {
  Streams& s = *streams_;
  s.settings = settings;
  // The encoders' own chatter (settings, statistics) is not for the user;
  // their errors reach the user through the exceptions below.
  av_log_set_level(AV_LOG_ERROR);
  Check(avformat_alloc_output_context2(&s.file, nullptr, "mp4", path.c_str()),
        "Cannot set up the MP4 container");
  s.packet = Check(av_packet_alloc(), "Out of memory");
  s.OpenPicture();
  s.OpenSound();
  Check(avio_open(&s.file->pb, path.c_str(), AVIO_FLAG_WRITE), "Cannot write " + path);
  AVDictionary* options = nullptr;
  // The index at the front, so players on the web start before the end has
  // arrived.
  av_dict_set(&options, "movflags", "+faststart", 0);
  // The result is checked only after the dictionary is freed, as a throw in between would leak it.
  const int written = avformat_write_header(s.file, &options);
  av_dict_free(&options);
  Check(written, "Cannot write " + path);
  s.headerWritten = true;
}

void Mp4Encoder::AddFrame(const Surface& frame) {
  Streams& s = *streams_;
  // The scaler was set up for exactly this size and format and would read the pixels wrongly, or
  // past their end, with another.
  if (frame.width != s.settings.width || frame.height != s.settings.height ||
      frame.format != PixelFormat::XRGB8888) {
    throw VideoError("A frame of another size or format than the video's");
  }
  // x264 looks at several pictures at a time, so earlier ones may still be in use; their buffers
  // must not be drawn over.
  Check(av_frame_make_writable(s.pictureFrame), "Picture buffer");
  // Packed pixels need a single plane. The pitch is in bytes and may be larger than a row of
  // pixels.
  const std::uint8_t* planes[1] = {frame.pixels};
  const int pitches[1] = {frame.pitch};
  sws_scale(s.scaler, planes, pitches, 0, frame.height, s.pictureFrame->data, s.pictureFrame->linesize);
  s.pictureFrame->pts = s.picturesSent++;
  s.Encode(s.picture, s.pictureStream, s.pictureFrame);
}

void Mp4Encoder::AddSound(std::span<const std::int16_t> stereo) {
  Streams& s = *streams_;
  // The span counts single values, left and right in turn: 2000 values are 1000 samples per
  // channel.
  const int samples = static_cast<int>(stereo.size() / kChannels);
  if (samples == 0) return;
  std::vector<float> left(static_cast<std::size_t>(samples)), right(static_cast<std::size_t>(samples));
  std::uint8_t* planes[kChannels] = {reinterpret_cast<std::uint8_t*>(left.data()),
                                     reinterpret_cast<std::uint8_t*>(right.data())};
  const std::uint8_t* in[1] = {reinterpret_cast<const std::uint8_t*>(stereo.data())};
  const int converted = swr_convert(s.resampler, planes, samples, in, samples);
  Check(converted, "Sound conversion");
  // Sound arrives in pieces of whatever length the caller has, so it is queued here and leaves in
  // whole encoder frames.
  if (av_audio_fifo_write(s.pending, reinterpret_cast<void**>(planes), converted) != converted) {
    throw VideoError("Sound buffer");
  }
  s.EncodePendingSound(false);
}

// The order matters: the remaining samples go in before the null frames that drain the encoders,
// and the trailer, which holds the index, needs the packets written before it. A drained encoder
// takes no more frames, so nothing can be added afterwards.
void Mp4Encoder::Finish() {
  Streams& s = *streams_;
  if (s.finished) return;
  s.EncodePendingSound(true);
  s.Encode(s.sound, s.soundStream, nullptr);
  s.Encode(s.picture, s.pictureStream, nullptr);
  s.finished = true;
  Check(av_write_trailer(s.file), "Cannot finish the video file");
  // Closing writes out what is still buffered, so a full disk may show only here. It also sets the
  // pointer to null, which keeps the destructor from closing it again.
  Check(avio_closep(&s.file->pb), "Cannot finish the video file");
}

// The module's side of the boundary: C calls, errors as text.
namespace {

// Runs `work`, turning an exception into its text; 0 on success, -1 on failure.
template <typename Work>
int Guarded(char* error, std::size_t errorSize, Work&& work) {
  const char* what = nullptr;
  try {
    work();
    return 0;
  } catch (const std::bad_alloc&) {
    // Caught ahead of std::exception, its base class, which would otherwise take it.
    what = "Out of memory";
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
    what = "The video encoder failed";
  }
  if (errorSize > 0) std::snprintf(error, errorSize, "%s", what);
  return -1;
}

// `made` is set only once the constructor has returned, so null tells the caller of a failure and
// the text is in `error`. The strings are copied into the settings and need not outlive the call.
void* Open(const char* path, const IntroVideoSettings* s, char* error, std::size_t errorSize) {
  Mp4Encoder* made = nullptr;
  Guarded(error, errorSize, [&] {
    VideoSettings settings;
    settings.width = s->width;
    settings.height = s->height;
    settings.scale = s->scale;
    settings.framesPerSecond = s->framesPerSecond;
    settings.sampleRate = s->sampleRate;
    settings.quality = s->quality;
    settings.speed = s->speed;
    settings.encoderOptions = s->encoderOptions;
    made = new Mp4Encoder(path, settings);
  });
  return made;
}

int AddFrame(void* video, const std::uint8_t* pixels, int width, int height, int pitch, char* error,
             std::size_t errorSize) {
  return Guarded(error, errorSize, [&] {
    Surface frame;
    // Surface holds a pointer to writable pixels, but the encoder only reads them.
    frame.pixels = const_cast<std::uint8_t*>(pixels);
    frame.width = width;
    frame.height = height;
    frame.pitch = pitch;
    frame.format = PixelFormat::XRGB8888;
    static_cast<Mp4Encoder*>(video)->AddFrame(frame);
  });
}

int AddSound(void* video, const std::int16_t* stereo, std::size_t count, char* error, std::size_t errorSize) {
  return Guarded(error, errorSize, [&] {
    // `count` is the number of single 16-bit values, not of stereo pairs.
    static_cast<Mp4Encoder*>(video)->AddSound(std::span<const std::int16_t>(stereo, count));
  });
}

int Finish(void* video, char* error, std::size_t errorSize) {
  return Guarded(error, errorSize, [&] { static_cast<Mp4Encoder*>(video)->Finish(); });
}

// Without a Finish before it, this closes the output with no index written, leaving a file that
// cannot be played.
void Close(void* video) { delete static_cast<Mp4Encoder*>(video); }

// Filled by position, so the order must match the struct's fields. The program compares the
// version before it calls any of the functions.
const IntroVideoModule kModule = {kIntroVideoModuleVersion, Open, AddFrame, AddSound, Finish, Close};

}  // namespace

// C linkage keeps the name plain so dlsym can find it, and the attribute exports it even when the
// module is built with hidden symbols.
extern "C" __attribute__((visibility("default"))) const IntroVideoModule* IntroVideoModuleEntry() {
  return &kModule;
}
