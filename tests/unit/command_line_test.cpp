// The program's options: the intro without any, and without arguments that
// are no options (a file dropped on the program); a recording with its
// settings; the usage for the help and for anything not understood.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

using Action = CommandLine::Action;

CommandLine Parse(std::vector<std::string_view> args) { return ParseCommandLine(args); }

TEST(CommandLine, ArgumentsThatAreNoOptionsStartTheIntro) {
  const std::vector<std::vector<std::string_view>> cases = {
      {},
      {"photo.jpg"},
      {"/home/q/Desktop/qzmus1.xm", "C:\\Users\\Q\\gift.txt"},
      {"-"},  // standard input, by convention: no option either
  };
  for (const auto& args : cases) EXPECT_EQ(Parse(args).action, Action::Intro) << args.size() << " arguments";
}

TEST(CommandLine, RecordingTakesItsSettingsWhateverStandsBesideThem) {
  const CommandLine line = Parse({"dropped.txt", "--record", "out.mp4", "--scale", "2", "--track", "5",
                                  "--tail", "1.5", "--seconds", "9"});
  ASSERT_EQ(line.action, Action::Record);
  EXPECT_EQ(line.record.output, "out.mp4");
  EXPECT_EQ(line.record.scale, 2);
  EXPECT_EQ(line.record.track, 5);
  EXPECT_DOUBLE_EQ(line.record.tailSeconds, 1.5);
  ASSERT_TRUE(line.record.seconds.has_value());
  EXPECT_DOUBLE_EQ(*line.record.seconds, 9);
}

TEST(CommandLine, HelpAndWhatIsNotUnderstood) {
  EXPECT_EQ(Parse({"--help"}).action, Action::Help);
  EXPECT_EQ(Parse({"photo.jpg", "-h"}).action, Action::Help);
  const struct {
    std::vector<std::string_view> args;
    std::string_view error;
  } cases[] = {
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"photo.jpg", "-x"}, "unknown option -x"},
      {{"--record"}, "--record needs a value"},
      {{"--record", "x.mp4", "--scale", "7"}, "--scale takes a whole number from 1 to 6"},
      {{"--record", "x.mp4", "--track", "0"}, "--track takes a number from 1 to 7"},
      {{"--tail", "3"}, "--tail goes with --record"},
  };
  for (const auto& c : cases) {
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(line.action, Action::Error) << c.error;
    EXPECT_EQ(line.error, c.error);
  }
  EXPECT_NE(UsageText().find("usage: mini-intro"), std::string::npos);
}

}  // namespace
