// The exports from several threads at once, in a process of their own: the library makes its IDE
// list once per process, when an export first needs it, and here the first such calls come
// together, as an installer's threads may make them.
#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "apps/shared/tests/fake_ide.h"
#include "install/dll/setuplib.h"
#include "platform/rtl/utf16.h"

namespace {

namespace fs = std::filesystem;
using qz::TPXTIDE;
using qz::testing::ReadFile;
using qz::testing::WriteFile;

constexpr int kThreads = 8;

// The text of a buffer-returning call, asked for in the two steps an installer uses.
template <typename Call>
std::u16string Text(Call call) {
  std::u16string text(static_cast<std::size_t>(call(nullptr, 0)), u'?');
  call(text.data(), static_cast<int32_t>(text.size()));
  return text;
}

fs::path MissingArchive(const fs::path& dir, int thread) {
  return dir / ("missing" + std::to_string(thread) + ".zip");
}

struct Outcome {
  std::u16string ides, ides_error, own_error;
};

// Each thread asks for the installed IDEs at once, then fails a call of its own, and reads its
// last errors only when every thread has failed its call.
std::vector<Outcome> FirstCallsAtOnce(const fs::path& dir) {
  std::vector<Outcome> outcomes(kThreads);
  std::latch start(kThreads), failed(kThreads);
  {
    std::vector<std::jthread> threads;
    for (int i = 0; i < kThreads; ++i) {
      threads.emplace_back([&, i] {
        Outcome& outcome = outcomes[static_cast<std::size_t>(i)];
        start.arrive_and_wait();
        outcome.ides = Text(GetInstalledIdes);
        outcome.ides_error = Text(GetLastError);
        const std::u16string missing = qz::rtl::Utf8ToUtf16(MissingArchive(dir, i).string());
        Unzip(missing.c_str(), qz::rtl::Utf8ToUtf16((dir / "unzipped").string()).c_str());
        failed.arrive_and_wait();
        outcome.own_error = Text(GetLastError);
      });
    }
  }
  return outcomes;
}

// Two first calls at once both made the list, and one freed what the other read; with a damaged
// store every call made it again. The last error was one for all threads.
TEST(SetupLibThreadsTest, FirstCallsAtOnceShareOneListAndKeepTheirOwnErrors) {
  qz::testing::FakeIdeEnvironment env;
  env.Install(TPXTIDE::iDelphi29);
  const fs::path machine_store = env.Machine().File();
  const std::string machine = ReadFile(machine_store);
  WriteFile(machine_store, std::string("\x01\x02garbage\xff", 11));
  const std::u16string damaged =
      qz::rtl::Utf8ToUtf16("Damaged registry " + machine_store.string() + ": ");

  for (const bool store_damaged : {true, false}) {
    SCOPED_TRACE(store_damaged ? "a damaged store" : "the store repaired");
    if (!store_damaged) WriteFile(machine_store, machine);
    const std::vector<Outcome> outcomes = FirstCallsAtOnce(env.Root());
    for (int i = 0; i < kThreads; ++i) {
      SCOPED_TRACE(i);
      const Outcome& outcome = outcomes[static_cast<std::size_t>(i)];
      if (store_damaged) {
        EXPECT_TRUE(outcome.ides_error.starts_with(damaged))
            << qz::rtl::Utf16ToUtf8(outcome.ides_error);
      } else {
        EXPECT_EQ(outcome.ides, u"d29");
        EXPECT_EQ(outcome.ides_error, u"");
      }
      const std::string own_error = qz::rtl::Utf16ToUtf8(outcome.own_error);
      EXPECT_NE(own_error.find(MissingArchive(env.Root(), i).string()), std::string::npos)
          << own_error;
    }
  }
}

}  // namespace
