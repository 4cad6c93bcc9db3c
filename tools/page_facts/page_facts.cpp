// page-facts <template.html> <output.html>
//   Writes the page with the program's own words and numbers in it: the
//   setup dialog's caption, buttons and read-me, the intro's caption, the
//   track files, the picture's size and the key codes of the touch
//   controls. The page then shows its dialog from its first bytes, before
//   any script or the program has arrived, and names nothing twice.
//
//   A token is @@NAME@@; every one the template holds must be known, and
//   every value is written escaped for HTML text and attributes.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "app/readme_text.h"
#include "intro/main_form.h"
#include "music/music_player.h"
#include "platform/engine/virtual_keys.h"

namespace {

std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::map<std::string, std::string> Facts() {
  std::string tracks;
  for (const char* name : TrackFileNames) tracks += (tracks.empty() ? "" : " ") + std::string(name);
  const auto key = [](std::uint8_t code) { return std::to_string(code); };
  return {
      {"SETUP_CAPTION", kSetupCaption},
      {"START", kStartLabel},
      {"CANCEL", kCancelLabel},
      {"README", ReadmeText()},
      {"TITLE", kApplicationTitle},
      {"PAUSE_SUFFIX", kPauseSuffix},
      {"TRACK_FILES", tracks},
      {"PICTURE_WIDTH", std::to_string(TMainForm::kSurfaceMode.width)},
      {"PICTURE_HEIGHT", std::to_string(TMainForm::kSurfaceMode.height)},
      {"VK_UP", key(kVkUp)},
      {"VK_LEFT", key(kVkLeft)},
      {"VK_RIGHT", key(kVkRight)},
      {"VK_DOWN", key(kVkDown)},
      {"VK_ESCAPE", key(kVkEscape)},
      {"VK_DIGIT1", key(kVkDigit1)},
      {"VK_DIGIT2", key(kVkDigit2)},
      {"VK_DIGIT3", key(kVkDigit3)},
      {"VK_DIGIT4", key(kVkDigit4)},
      {"VK_DIGIT5", key(kVkDigit5)},
      {"VK_DIGIT6", key(kVkDigit6)},
      {"VK_DIGIT7", key(kVkDigit7)},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: page-facts <template.html> <output.html>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "page-facts: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::map<std::string, std::string> facts = Facts();
  std::string out;
  std::size_t at = 0;
  for (;;) {
    const std::size_t open = page.find("@@", at);
    if (open == std::string::npos) break;
    const std::size_t close = page.find("@@", open + 2);
    if (close == std::string::npos) break;
    const std::string name = page.substr(open + 2, close - open - 2);
    const auto fact = facts.find(name);
    if (fact == facts.end()) {
      std::fprintf(stderr, "page-facts: %s: unknown token @@%s@@\n", argv[1], name.c_str());
      return 1;
    }
    out.append(page, at, open - at);
    out += Escaped(fact->second);
    at = close + 2;
  }
  out.append(page, at, std::string::npos);
  std::ofstream file(argv[2], std::ios::binary);
  file << out;
  if (!file) {
    std::fprintf(stderr, "page-facts: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
