// How the typed decode scales over threads: every thread decodes the same ~2 MB Drive-like file
// list (two date-times per file) on its own, at 1, 4 and 8 threads; the same list with its
// date-time members renamed (skipped unread) shows what the machine allows without dates, and the
// date-time texts alone show the conversion to local time. The run ends with each throughput
// against one thread's. Goal: 6x or more on 8 threads.
//
// Run on the project machine (AMD EPYC, 8 cores, g++ 12.2, RelWithDebInfo, 2026-12-17) while
// other builds kept the load average at 9 to 16, so the real-time ratios are far below what an idle
// machine gives and vary from run to run; the CPU time per operation shows the contention. Medians
// of 3, TZ=Europe/Berlin, before (C library conversions) and after (the zone's own table):
//                            1 thread   4 threads   8 threads   CPU per op 1 -> 8 threads
//   date-time parse  before    1.00x      0.97x       0.73x       242 ns -> 1210 ns
//                    after     1.00x      1.99x       2.01x       225 ns ->  244 ns
//                    (quieter moment: before 0.81x, after 4.64x on 8 threads)
//   typed decode     before    1.00x      1.71x       1.56x       16.0 ms -> 19.3 ms
//                    after     1.00x      1.97x       2.04x       14.0 ms -> 17.8 ms
//   without dates    after     1.00x      1.40x       1.50x        9.8 ms -> 15.4 ms
// One thread's decode spends a fifth of its time in malloc; that, not the dates, is what grows
// with the threads now.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/file_list/answer.h"
#include "bench/file_list/types.h"
#include "core/QZ.Connection.DataTypes.h"
#include "core/http/rfc3339.h"

namespace {

constexpr std::size_t kAnswerBytes = 2 * 1024 * 1024;

const std::string& Answer() {
  static const std::string answer = bench::MakeFileListAnswer(kAnswerBytes);
  return answer;
}

// The answer with "createdTime" and "modifiedTime" renamed to members the type does not have.
const std::string& AnswerWithoutDates() {
  static const std::string answer = [] {
    std::string text = Answer();
    for (const std::string key : {"\"createdTime\"", "\"modifiedTime\""}) {
      for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
        text[at + 1] = 'x';
      }
    }
    return text;
  }();
  return answer;
}

void Decode(benchmark::State& state, const std::string& answer) {
  const qz::TQZTypeInfo* type = qz::TypeOf<bench::TQZBenchFileList>();
  for (auto _ : state) {
    qz::TQZVariable v;
    if (!type->DecodeJson(answer, v)) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(v.data.p);
    type->ClearVariable(v);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer.size()));
}

void BM_TypedDecodeThreads(benchmark::State& state) { Decode(state, Answer()); }
void BM_TypedDecodeWithoutDatesThreads(benchmark::State& state) {
  Decode(state, AnswerWithoutDates());
}
// The date-time texts alone, read into local time: where a process-wide lock would serialise the
// threads, whatever else the decode does.
void BM_DateTimeParseThreads(benchmark::State& state) {
  static constexpr const char* kTexts[] = {"2021-03-28T01:30:00.000Z", "2019-07-01T12:00:00Z",
                                           "2024-10-27T00:59:59.999Z", "2012-01-15T08:00:00Z"};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(qz::TQZRfc3339::Parse(kTexts[i++ % 4]));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

BENCHMARK(BM_TypedDecodeThreads)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Threads(1)
    ->Threads(4)
    ->Threads(8);
BENCHMARK(BM_TypedDecodeWithoutDatesThreads)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Threads(1)
    ->Threads(4)
    ->Threads(8);
BENCHMARK(BM_DateTimeParseThreads)->UseRealTime()->Threads(1)->Threads(4)->Threads(8);

// Keeps the throughput of every benchmark and thread count (bytes or items per second over all
// threads); with repetitions, their median.
class ScalingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      auto rate = run.counters.find("bytes_per_second");
      if (rate == run.counters.end()) rate = run.counters.find("items_per_second");
      const bool kept = run.run_type == Run::RT_Iteration || run.aggregate_name == "median";
      if (kept && !run.error_occurred && rate != run.counters.end()) {
        throughput_[run.run_name.function_name][run.threads] = rate->second.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintScaling() const {
    std::printf("\nthroughput against one thread (%u hardware threads):\n",
                std::thread::hardware_concurrency());
    for (const auto& [name, by_threads] : throughput_) {
      const auto one = by_threads.find(1);
      if (one == by_threads.end() || one->second <= 0) continue;
      std::printf("  %-36s", name.c_str());
      for (const auto& [threads, rate] : by_threads) {
        std::printf("  %d: %.2fx", threads, rate / one->second);
      }
      std::printf("\n");
    }
  }

 private:
  std::map<std::string, std::map<int, double>> throughput_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ScalingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  reporter.PrintScaling();
  return 0;
}
