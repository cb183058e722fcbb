// What a Google binding package costs an application at start-up: loading libqz_gapis01.so with
// every relocation resolved (its registration nodes are constant data, so loading only lists its
// service classes), and parsing every descriptor of the package, which the registry otherwise
// does one type at a time on first use. A package is loaded once per process and parsed types
// stay cached, so each iteration runs in a child process of its own; cloudcore and gapicore are
// loaded beforehand, as in an application.
//
// Run on the project machine (AMD EPYC, 8 cores shared with other builds; g++ 12.2,
// RelWithDebInfo, 2026-12-16), gapis01 with 10 units, 297 classes and 178 operations:
//   BM_LoadPackage/manual_time       1.32 ms   (1.3 to 1.9 ms over repetitions)
//   BM_ParseEveryType/manual_time    1.14 ms   items_per_second=427k/s (485 types)
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bindings/google/tests/binding_manifest.h"
#include "core/datatypes/type_info.h"
#include "bindings/google/gapicore/QZ.Connection.Google.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Measured {
  double seconds = -1;
  long long items = 0;
};

// Runs `measure` in a child process and returns what it measured.
Measured InChild(Measured (*measure)()) {
  int fds[2];
  if (pipe(fds) != 0) std::abort();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const Measured m = measure();
    const bool written = write(fds[1], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
    _exit(written ? 0 : 1);
  }
  close(fds[1]);
  Measured m;
  if (read(fds[0], &m, sizeof m) != static_cast<ssize_t>(sizeof m)) m.seconds = -1;
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  return m;
}

void LoadPackage() {
  if (dlopen(QZ_GAPIS01_LIBRARY, RTLD_NOW | RTLD_GLOBAL) == nullptr) {
    std::fprintf(stderr, "%s\n", dlerror());
    std::abort();
  }
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

Measured Load() {
  const auto start = Clock::now();
  LoadPackage();
  return {SecondsSince(start), 1};
}

Measured ParseEveryType() {
  LoadPackage();
  std::vector<const qz::TQZTypeNode*> nodes;
  for (const auto& unit : qz::bindings_testing::Manifests()) {
    if (unit.ServiceNode() == nullptr) continue;  // a package this benchmark does not load
    nodes.push_back(unit.ServiceNode());
    for (const auto& [name, descriptor] : unit.classes) nodes.push_back(unit.ClassNode(name));
    for (const auto& op : unit.operations) nodes.push_back(unit.RecordNode(op));
  }
  const auto start = Clock::now();
  for (const qz::TQZTypeNode* node : nodes)
    benchmark::DoNotOptimize(qz::TQZTypeInfo::GetRef(*node));
  return {SecondsSince(start), static_cast<long long>(nodes.size())};
}

void Run(benchmark::State& state, Measured (*measure)()) {
  long long items = 0;
  for (auto _ : state) {
    const Measured m = InChild(measure);
    if (m.seconds < 0) {
      state.SkipWithError("the child process failed");
      break;
    }
    state.SetIterationTime(m.seconds);
    items += m.items;
  }
  state.SetItemsProcessed(items);
}

void BM_LoadPackage(benchmark::State& state) { Run(state, &Load); }
void BM_ParseEveryType(benchmark::State& state) { Run(state, &ParseEveryType); }

BENCHMARK(BM_LoadPackage)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseEveryType)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Loaded before the package, as an application has them; the type registry lives in cloudcore.
  benchmark::DoNotOptimize(&qz::TQZGoogleState::ClassRef);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
