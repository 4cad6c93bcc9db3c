#include "platform/drivers/sound/module_decoder.h"

#include <libopenmpt/libopenmpt.hpp>
#include <new>
#include <ostream>
#include <streambuf>

#include "platform/backends/sound_library.h"
#include "platform/drivers/sound/xm_extent.h"

namespace {

constexpr std::int32_t kLoopForever = -1;

// libopenmpt keeps the stream it was given for the module's whole life.
class DiscardBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

std::ostream& QuietLog() {
  static DiscardBuffer buffer;
  static std::ostream log(&buffer);
  return log;
}

}  // namespace

LoadedModule LoadModule(std::span<const std::byte> bytes) {
  LoadedModule result;
  const int probe = openmpt::probe_file_header(openmpt::probe_file_header_flags_default2, bytes.data(),
                                               bytes.size(), bytes.size());
  if (probe != openmpt::probe_file_header_result_success) {
    result.error = kSoundErrorUnknownFormat;
    return result;
  }
  // A cut-off FT2 module plays as far as it goes, which is most of it when
  // the cut comes late; when it comes before any sample data nothing could
  // sound, and the user is told the file is broken.
  if (const auto layout = ReadXmLayout(bytes);
      layout && layout->extent > bytes.size() && layout->samplesWithData == 0) {
    result.error = kSoundErrorLoadingFile;
    return result;
  }
  try {
    result.module = std::make_unique<openmpt::module>(bytes.data(), bytes.size(), QuietLog());
    result.module->set_repeat_count(kLoopForever);
  } catch (const std::bad_alloc&) {
    result.module.reset();
    result.error = kSoundErrorMemory;
  } catch (const std::exception&) {
    result.module.reset();
    result.error = kSoundErrorLoadingFile;
  }
  return result;
}

bool LooksLikeModule(std::span<const std::byte> head, std::uint64_t fileSize) {
  const int probe = openmpt::probe_file_header(openmpt::probe_file_header_flags_default2, head.data(),
                                               head.size(), fileSize);
  return probe == openmpt::probe_file_header_result_success || ReadXmLayout(head).has_value();
}

int ModuleTypeNumber(std::string_view type) {
  if (type == "mod") return FMUSIC_TYPE_MOD;
  if (type == "s3m") return FMUSIC_TYPE_S3M;
  if (type == "xm") return FMUSIC_TYPE_XM;
  if (type == "it" || type == "mptm") return FMUSIC_TYPE_IT;
  if (type == "mid") return FMUSIC_TYPE_MIDI;
  return 0;
}
