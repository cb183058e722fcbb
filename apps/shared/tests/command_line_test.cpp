#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/shared/FileUtils.h"
#include "apps/shared/internal/errors.h"
#include "apps/shared/internal/output_lines.h"

namespace qz {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> Lines(const std::vector<std::string>& reads) {
  std::vector<std::string> lines;
  setup_internal::OutputLineSplitter splitter(
      [&](const std::string& line) { lines.push_back(line); });
  for (const std::string& read : reads) splitter.Feed(read.data(), read.size());
  return lines;
}

TEST(OutputLineSplitterTest, CutsLinesAsTheRunnerPassesThem) {
  struct Row {
    const char* name;
    std::vector<std::string> reads;
    std::vector<std::string> lines;
  };
  const Row kRows[] = {
      {"lf and crlf", {"a\nb\r\nc\n"}, {"a", "b", "c"}},
      {"partial last line dropped", {"a\nrest"}, {"a"}},
      {"lone cr discards progress", {"50%\r100%\rdone\n"}, {"done"}},
      {"nul ignored", {std::string("a\0b\n", 4)}, {"ab"}},
      {"line across reads", {"hel", "lo\n"}, {"hello"}},
      {"crlf split between reads", {"one\r", "\ntwo\n"}, {"one", "two"}},
      {"cr at end then text", {"x\r", "y\n"}, {"y"}},
      {"empty lines", {"\n\r\n"}, {"", ""}},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Lines(row.reads), row.lines);
  }
}

TEST(TCommandLineTest, PassesLinesAndReturnsTheExitCode) {
  std::vector<std::string> lines;
  auto code =
      TCommandLine::ExecTask({"/bin/sh", "-c", "echo one; echo two >&2; printf 'partial'; exit 3"},
                             [&](const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(code, 3u);
  EXPECT_THAT(lines, ElementsAre("one", "two"));
}

TEST(TCommandLineTest, ArgumentsAreNeverParsedByAShell) {
  std::vector<std::string> lines;
  TCommandLine::ExecTask({"printf", "%s\\n", "a b; echo injected", "$(id)"},
                         [&](const std::string& line) { lines.push_back(line); });
  EXPECT_THAT(lines, ElementsAre("a b; echo injected", "$(id)"));
}

TEST(TCommandLineTest, ChildReadsEndOfInputInsteadOfWaiting) {
  std::vector<std::string> lines;
  auto code = TCommandLine::ExecTask({"/bin/sh", "-c", "cat; echo after"},
                                     [&](const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(code, 0u);
  EXPECT_THAT(lines, ElementsAre("after"));
}

TEST(TCommandLineTest, LargeOutputDoesNotBlock) {
  std::size_t count = 0;
  TCommandLine::ExecTask({"/bin/sh", "-c", "seq 1 40000"}, [&](const std::string&) { ++count; });
  EXPECT_EQ(count, 40000u);
}

TEST(TCommandLineTest, SignalEndsWithCodeAbove128AndNullOutputIsAllowed) {
  EXPECT_EQ(TCommandLine::ExecTask({"/bin/sh", "-c", "echo x; kill -9 $$"}, nullptr), 137u);
}

TEST(TCommandLineTest, AProgramThatCannotStartRaisesTheSystemError) {
  EXPECT_THAT([] { TCommandLine::ExecTask({"/nonexistent/program"}, nullptr); },
              ::testing::ThrowsMessage<setup_internal::EOSError>(
                  ::testing::StrEq("ExecTask: /nonexistent/program: No such file or directory")));
}

}  // namespace
}  // namespace qz
