// text-masks <font.ttf> <output>
//   Draws every text the intro writes on the canvas with the canvas font, as
//   the program does on the desktop, and writes the masks in the form
//   MaskTextRenderer reads: the canvas text of a build that carries no font.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "intro/facts.h"
#include "platform/drivers/offscreen/mask_text.h"
#include "platform/drivers/sdl/sdl_text.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: text-masks <font.ttf> <output>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<unsigned char> font{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    SdlTextRenderer renderer(font);
    const std::vector<unsigned char> masks = DrawMasks(renderer, kCanvasTexts);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(masks.data()), static_cast<std::streamsize>(masks.size()));
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "text-masks: %s\n", e.what());
    return 1;
  }
  return 0;
}
