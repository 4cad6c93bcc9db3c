#pragma once
// The program's options. Without any it is the intro as always; the one
// thing they ask for is a recording of the whole intro to a video file.
// Arguments that are no options (a file dropped on the program) are let be:
// the intro starts as if there were none.

#include <optional>
#include <span>
#include <string>
#include <string_view>

struct RecordOptions {
  std::string output;             // the video file
  int scale = 3;                  // whole-number enlargement of each pixel
  double tailSeconds = 8;         // after the closing picture appears
  int track = 1;                  // 1 .. 7, the music as the keys number it
  std::optional<double> seconds;  // only the first seconds, when given
};

struct CommandLine {
  enum class Action { Intro, Help, Record, Error };
  Action action = Action::Error;
  RecordOptions record;
  std::string error;  // with Action::Error
};

// `args` without the program's name.
CommandLine ParseCommandLine(std::span<const std::string_view> args);
std::string UsageText();
