/*
 * Turns the program's arguments into one CommandLine that says what to do, and holds the help
 * text. ParseCommandLine walks the arguments once, filling the record settings through the two
 * ParseNumber overloads and a range check; the first bad option ends the walk with an error. The
 * action is picked only after the loop, from flags set on the way, so --scale may come before
 * --record.
 */
#include "app/command_line.h"

#include <charconv>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "intro/facts.h"

namespace {

constexpr int kMinScale = 1, kMaxScale = 6;
constexpr double kMaxSeconds = 3600;  // of video, for --tail and --seconds

// The whole text must be a number: "3x" stops before the x and fails, as do an empty text, a
// leading plus and a value too big for int.
bool ParseNumber(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

// Decimal seconds, with a point: "1.5". Not every C++ library reads
// floating point with from_chars yet, so the C library does, in the "C"
// locale's form whatever the program's locale.
bool ParseNumber(std::string_view text, double& value) {
  // Turns away blanks, which >> would skip, and words such as "nan".
  if (text.empty() || text.find_first_not_of("+-.0123456789eE") != std::string_view::npos) return false;
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  in >> value;
  // The number must reach the end of the text: "1.5" passes, while "1.5.2" stops at the second
  // point and fails.
  return in && in.peek() == std::char_traits<char>::eof();
}

}  // namespace

std::string UsageText() {
  std::string text =
      "usage: mini-intro                  the intro: the setup dialog, then its window\n"
      "       mini-intro --record FILE.mp4 [--scale N] [--tail S] [--track N] [--seconds S]\n"
      "       mini-intro --help\n"
      "\n"
      "  --record FILE  record the whole intro, with its music, to an MP4 video\n"
      "                 (H.264 and AAC), the gift game played by an autopilot;\n"
      "                 needs no window, display or sound device\n"
      "  --scale N      enlarge every pixel N times, 1 to 6 (default 3: 960 x 720)\n"
      "  --tail S       seconds of the closing picture at the end (default 8)\n"
      "  --track N      the music, 1 to 7 as on the keys (default 1); the modules\n"
      "                 qzmus1.xm ... qzmus7.xm are read from the current folder\n"
      "  --seconds S    record only the first S seconds\n"
      "  --help         this text\n";
#ifndef INTRO_RECORD
  text += "\nThis build cannot record: --record is left out of it.\n";
#endif
  return text;
}

CommandLine ParseCommandLine(std::span<const std::string_view> args) {
  CommandLine line;
  const auto fail = [&](std::string error) {
    line.action = CommandLine::Action::Error;
    line.error = std::move(error);
    return line;
  };
  bool record = false, help = false, options = false;
  std::vector<std::string_view> recordOnly;  // options that mean nothing alone
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view option = args[i];
    // Not an option: a file dropped on the program, or what a launcher
    // passes along. The intro has no use for it.
    if (option.size() < 2 || option.front() != '-') continue;
    options = true;
    if (option == "--help" || option == "-h") {
      help = true;
      continue;
    }
    if (option != "--record" && option != "--scale" && option != "--tail" && option != "--track" &&
        option != "--seconds") {
      return fail("unknown option " + std::string(option));
    }
    if (i + 1 >= args.size()) return fail(std::string(option) + " needs a value");
    // The next argument is the value whatever it looks like, so "--tail -1" fails the range check
    // instead of being read as an option. A repeated option overwrites the earlier value.
    const std::string_view value = args[++i];
    RecordOptions& r = line.record;
    if (option == "--record") {
      if (value.empty()) return fail("--record needs a file name");
      r.output = value;
      record = true;
      continue;
    }
    recordOnly.push_back(option);
    if (option == "--scale") {
      if (!ParseNumber(value, r.scale) || r.scale < kMinScale || r.scale > kMaxScale) {
        return fail("--scale takes a whole number from 1 to 6");
      }
    } else if (option == "--track") {
      if (!ParseNumber(value, r.track) || r.track < 1 || r.track > kTrackCount) {
        return fail("--track takes a number from 1 to 7");
      }
    } else if (option == "--tail") {
      if (!ParseNumber(value, r.tailSeconds) || !(r.tailSeconds >= 0 && r.tailSeconds <= kMaxSeconds)) {
        return fail("--tail takes seconds from 0 to 3600");
      }
    } else {
      // Read into a local first, since r.seconds stays empty unless the option is given.
      double seconds = 0;
      if (!ParseNumber(value, seconds) || !(seconds > 0 && seconds <= kMaxSeconds)) {
        return fail("--seconds takes seconds above 0, up to 3600");
      }
      r.seconds = seconds;
    }
  }
  if (!options) {
    line.action = CommandLine::Action::Intro;
    return line;
  }
  // Help wins over a recording, but a bad option has already returned its error, even one after
  // --help.
  if (help) {
    line.action = CommandLine::Action::Help;
    return line;
  }
  // Options were given, yet neither --help nor --record, so recordOnly has at least one entry and
  // front() is valid.
  if (!record) return fail(std::string(recordOnly.front()) + " goes with --record");
  line.action = CommandLine::Action::Record;
  return line;
}
