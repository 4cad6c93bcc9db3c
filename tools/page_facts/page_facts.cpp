// page-facts <template> <output>
//   Writes a file of the page (its HTML, its style) with the program's own
//   words and numbers in it: the setup dialog's caption, buttons, read-me,
//   layout and colours, the intro's caption, the track files, the
//   picture's size, the key codes of the touch controls and every key the
//   intro acts on (INTRO_KEYS, the codes separated by spaces). The page then
//   shows its dialog from its first bytes, before any script or the
//   program has arrived, and names nothing twice.
//
//   A token is @@NAME@@; every one the template holds must be known, and
//   every value is written escaped for HTML text and attributes.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "app/dialog_layout.h"
#include "app/readme_text.h"
#include "intro/facts.h"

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

// Every number is written bare: the style adds its unit ("@@DIALOG_WIDTH@@px").
void AddPlace(std::map<std::string, std::string>& facts, const std::string& name,
              const dialog_layout::Place& p) {
  facts[name + "_LEFT"] = std::to_string(p.left);
  facts[name + "_TOP"] = std::to_string(p.top);
  facts[name + "_WIDTH"] = std::to_string(p.width);
  facts[name + "_HEIGHT"] = std::to_string(p.height);
}

std::string Css(const dialog_layout::Colour& c) {
  return "rgb(" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " + std::to_string(c.blue) +
         ")";
}

std::map<std::string, std::string> Facts() {
  using std::to_string;
  std::string tracks;
  for (const char* name : TrackFileNames) tracks += (tracks.empty() ? "" : " ") + std::string(name);
  std::string keys;
  for (const std::uint8_t key : kIntroKeys) keys += (keys.empty() ? "" : " ") + to_string(key);
  std::map<std::string, std::string> facts{
      {"SETUP_CAPTION", kSetupCaption},
      {"START", kStartLabel},
      {"CANCEL", kCancelLabel},
      {"README", ReadmeText()},
      {"TITLE", kApplicationTitle},
      {"PAUSE_SUFFIX", kPauseSuffix},
      {"TRACK_FILES", tracks},
      {"PICTURE_WIDTH", to_string(kIntroSurfaceMode.width)},
      {"PICTURE_HEIGHT", to_string(kIntroSurfaceMode.height)},
      {"VK_UP", to_string(kArrowKeys.up)},
      {"VK_LEFT", to_string(kArrowKeys.left)},
      {"VK_RIGHT", to_string(kArrowKeys.right)},
      {"VK_DOWN", to_string(kArrowKeys.down)},
      {"VK_ESCAPE", to_string(kCloseKey)},
      {"INTRO_KEYS", keys},
      {"DIALOG_WIDTH", to_string(dialog_layout::kClientWidth)},
      {"DIALOG_HEIGHT", to_string(dialog_layout::kClientHeight)},
      {"DIALOG_FONT_SIZE", to_string(dialog_layout::kFontSize)},
      {"DIALOG_BUTTON_FONT_SIZE", to_string(dialog_layout::kButtonFontSize)},
      {"DIALOG_COLOUR", Css(dialog_layout::kFormColour)},
      {"MEMO_COLOUR", Css(dialog_layout::kMemoColour)},
  };
  // The track keys 1 to 7, one a track.
  for (int track = 1; track <= kTrackCount; ++track)
    facts["VK_DIGIT" + to_string(track)] = to_string(kTrackKeys[static_cast<std::size_t>(track - 1)]);
  AddPlace(facts, "BANNER", dialog_layout::kBannerPlace);
  AddPlace(facts, "MEMO", dialog_layout::kMemoPlace);
  AddPlace(facts, "START", dialog_layout::kStartPlace);
  AddPlace(facts, "CANCEL", dialog_layout::kCancelPlace);
  return facts;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: page-facts <template> <output>\n");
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
