// The page carries no libsndfile: its licence asks that a user can put
// another build of it in, which a page compiled into one program cannot
// offer. There, no file opens as a stream: each is refused as of a format
// not known, with the box that says so; the modules play as everywhere.
#include "platform/backends/sound_library.h"
#include "platform/drivers/sound/stream_reader.h"

std::unique_ptr<StreamReader> StreamReader::Open(std::unique_ptr<SoundBytes> /*bytes*/, int& error) {
  error = kSoundErrorUnknownFormat;
  return nullptr;
}

StreamReader::~StreamReader() = default;

std::size_t StreamReader::ReadStereo(float* /*out*/, std::size_t /*frames*/) { return 0; }

bool StreamReader::Rewind() { return false; }
