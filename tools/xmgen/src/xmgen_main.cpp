// xmgen <output-dir>: writes qzmus1.xm .. qzmus7.xm. The output depends on
// nothing but this code, so the committed modules can be checked against a
// fresh run byte for byte.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "songs.h"
#include "xm_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: xmgen <output-dir>\n");
    return 2;
  }
  try {
    std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    int number = 1;
    for (xmgen::Composer compose : xmgen::kSongs) {
      std::vector<uint8_t> bytes = xmgen::writeXm(compose());
      std::filesystem::path file = dir / ("qzmus" + std::to_string(number++) + ".xm");
      std::ofstream out(file, std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      if (!out) throw std::runtime_error("cannot write " + file.string());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "xmgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
