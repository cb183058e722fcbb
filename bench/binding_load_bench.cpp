// What the binding libraries cost an application at start-up, per library and for all of them:
// loading (dlopen, RTLD_NOW), then parsing every type the Google units declare (the registry
// otherwise parses one type at a time on first use, and keeps it), with the heap that parsing
// keeps; and the whole process: start, load every library, exit.
//
// A library is loaded once per process and parsed types stay cached, so each measurement runs in
// a child forked from this process, which has cloudcore and gapicore loaded and no binding; the
// child times itself. The whole process is timed from outside, against the same program loading
// nothing.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bindings/google/gapicore/QZ.Connection.Google.h"
#include "bindings/google/tests/binding_manifest.h"
#include "core/datatypes/type_info.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The binding libraries built, from QZ_BINDING_LIBRARIES ("a.so|b.so").
const std::vector<std::string>& Libraries() {
  static const std::vector<std::string> libraries = [] {
    std::vector<std::string> out;
    const std::string all = QZ_BINDING_LIBRARIES;
    for (std::size_t start = 0; start <= all.size();) {
      std::size_t end = all.find('|', start);
      if (end == std::string::npos) end = all.size();
      if (end > start) out.push_back(all.substr(start, end - start));
      start = end + 1;
    }
    return out;
  }();
  return libraries;
}

std::string ShortName(const std::string& path) {
  std::string name = path.substr(path.rfind('/') + 1);
  if (name.rfind("libqz_", 0) == 0) name = name.substr(6);
  return name.substr(0, name.find('.'));
}

struct Measured {
  double seconds = -1;
  long long items = 0;
  long long heap_bytes = 0;
};

// Runs `measure` in a child process and returns what it measured.
template <class Measure>
Measured InChild(Measure measure) {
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

// Loads the libraries; every one, or the one at `index`.
void LoadLibraries(int index) {
  for (int i = 0; i < static_cast<int>(Libraries().size()); ++i) {
    if (index >= 0 && i != index) continue;
    if (dlopen(Libraries()[static_cast<std::size_t>(i)].c_str(), RTLD_NOW | RTLD_GLOBAL) ==
        nullptr) {
      std::fprintf(stderr, "%s\n", dlerror());
      std::abort();
    }
  }
}

Measured Load(int index) {
  const auto start = Clock::now();
  LoadLibraries(index);
  return {SecondsSince(start), 1, 0};
}

// The registration nodes of every type of the Google units that the loaded libraries define.
std::vector<const qz::TQZTypeNode*> LoadedNodes() {
  std::vector<const qz::TQZTypeNode*> nodes;
  auto add = [&](const qz::TQZTypeNode* node) {
    if (node) nodes.push_back(node);
  };
  for (const auto& unit : qz::bindings_testing::Manifests()) {
    add(unit.ServiceNode());
    for (const auto& [name, descriptor] : unit.classes) add(unit.ClassNode(name));
    for (const auto& op : unit.operations) add(unit.RecordNode(op));
  }
  return nodes;
}

Measured ParseEveryType(int index) {
  LoadLibraries(index);
  const std::vector<const qz::TQZTypeNode*> nodes = LoadedNodes();
  const std::size_t heap_before = mallinfo2().uordblks;
  const auto start = Clock::now();
  for (const qz::TQZTypeNode* node : nodes)
    benchmark::DoNotOptimize(qz::TQZTypeInfo::GetRef(*node));
  const double seconds = SecondsSince(start);
  const auto heap = static_cast<long long>(mallinfo2().uordblks - heap_before);
  return {seconds, static_cast<long long>(nodes.size()), heap};
}

void Run(benchmark::State& state, Measured (*measure)(int), int index) {
  long long items = 0, heap = 0;
  for (auto _ : state) {
    const Measured m = InChild([&] { return measure(index); });
    if (m.seconds < 0) {
      state.SkipWithError("the child process failed");
      break;
    }
    if (m.items == 0) {
      state.SkipWithError("no Google unit's type in this library");
      break;
    }
    state.SetIterationTime(m.seconds);
    items += m.items;
    heap = m.heap_bytes;
  }
  state.SetItemsProcessed(items);
  if (heap > 0) state.counters["heap_MB"] = static_cast<double>(heap) / 1e6;
}

// Starts the probe with `arguments`, waits for it to exit; the time from outside.
void RunProcess(benchmark::State& state, bool load_all) {
  std::vector<std::string> arguments = {QZ_BINDING_PROCESS_PROBE};
  if (load_all) arguments.insert(arguments.end(), Libraries().begin(), Libraries().end());
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("the probe did not start");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the probe failed");
      break;
    }
  }
}

// Every library alone, and all of them; only all of them when QZ_BENCH_BINDING_EACH is "0".
void RegisterAll() {
  const char* each = std::getenv("QZ_BENCH_BINDING_EACH");
  const int count = each && std::string(each) == "0" ? 0 : static_cast<int>(Libraries().size());
  for (int i = -1; i < count; ++i) {
    const std::string name = i < 0 ? "all" : ShortName(Libraries()[static_cast<std::size_t>(i)]);
    benchmark::RegisterBenchmark(("Load/" + name).c_str(),
                                 [i](benchmark::State& s) { Run(s, &Load, i); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ParseEveryType/" + name).c_str(),
                                 [i](benchmark::State& s) { Run(s, &ParseEveryType, i); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("Process/nothing", [](benchmark::State& s) { RunProcess(s, false); })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("Process/all", [](benchmark::State& s) { RunProcess(s, true); })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

}  // namespace

int main(int argc, char** argv) {
  // Loaded before the bindings, as an application has them; the type registry lives in cloudcore.
  benchmark::DoNotOptimize(qz::TQZGoogleState::ClassRef());
  RegisterAll();
  bench::RatioReporter reporter;
  bench::RunBenchmarks(argc, argv, reporter);

  const double load = reporter.Time("Load/all/manual_time");
  const double parse = reporter.Time("ParseEveryType/all/manual_time");
  const double process = reporter.Time("Process/all/real_time");
  const double nothing = reporter.Time("Process/nothing/real_time");
  std::printf("\n%zu binding libraries\n", Libraries().size());
  if (load > 0) std::printf("load all: %.1f ms (goal <= 10 ms): %.2fx the goal\n", load, load / 10);
  if (parse > 0) {
    std::printf("parse every type: %.1f ms (goal <= 15 ms): %.2fx the goal\n", parse, parse / 15);
  }
  if (process > 0 && nothing > 0) {
    std::printf("whole process with every library / without: %.1f / %.1f ms = %.2fx\n", process,
                nothing, process / nothing);
  }
  return 0;
}
