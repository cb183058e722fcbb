// How long the API explorer takes from start to its first page, with every binding library built:
// qz-apiexplorer --render-once starts offscreen, lists every service class (one component each),
// shows the service list, writes it as a PNG and quits. Timed from outside, whole process.
//
// A user expects the window within a second. Representative run (g++ 12, RelWithDebInfo,
// 2026-12-17, 8 shared cores, 176 services): about 270 ms; the first page shows about 190 ms
// after the start, of which about 115 ms load the libraries and 40 ms make the 176 components
// (parsing their service types).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

void StartToFirstPage(benchmark::State& state, const std::string& png) {
  std::string program = QZ_APIEXPLORER;
  std::string option = "--render-once";
  std::string target = png;
  char* argv[] = {program.data(), option.data(), target.data(), nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("qz-apiexplorer did not start");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("qz-apiexplorer failed");
      break;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  qz::testing::TempDir config;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  const std::string png = (config.path() / "first-page.png").string();
  benchmark::RegisterBenchmark("ExplorerStart/first_page",
                               [&png](benchmark::State& s) { StartToFirstPage(s, png); })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  bench::RatioReporter reporter;
  bench::RunBenchmarks(argc, argv, reporter);
  const double start = reporter.Time("ExplorerStart/first_page/real_time");
  if (start > 0) {
    std::printf("\nstart to first page: %.1f ms (goal <= 1000 ms): %.2fx the goal\n", start,
                start / 1000);
  }
  return 0;
}
