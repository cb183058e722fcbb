// How the typed decode scales over threads: every thread decodes the Drive files.list page of
// 1,000 files into the generated Drive types on its own, at 1, 2, 4 and 8 threads; the same page
// with its date-time members renamed (skipped unread) shows what the dates cost, and the date-time
// texts alone show the conversion to local time. A plain arithmetic loop, which touches no memory,
// shows what the machine allows. The run ends with each throughput against one thread's and the
// decode's scaling against the loop's at the most threads (goal: 0.8 or more), and with the memory
// that 8 threads keep after each decoded the largest page selected (10,000 files unless
// QZ_BENCH_DECODE_FILES says otherwise) through TQZJson::DecodeJson and freed the result, measured
// in a process of its own: while the threads live (goal: at most 128 MB over the start, the decode
// arena's process-wide pool of 64 MiB and a few MB a thread) and once they ended.
//
// Scaling needs an idle machine: other load takes processors from the threads and the ratios
// fall with it. Run the repetitions interleaved:
//   decode_threads_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//
// Run on the project machine (8-vCPU VM, AMD EPYC, shared with other builds at a load of 5-7;
// g++ 12.2, RelWithDebInfo, 2026-12-17), two rounds of before and after in turn, each with
// --benchmark_repetitions=3 and --benchmark_min_time=1 (ranges are the rounds). Before: freed
// arena slots beyond 16 went back to the system and the next decode faulted them in again.
// Throughput against one thread; CPU time and page faults of a decode on 8 threads:
//                          2 threads   4 threads   8 threads   CPU at 8   faults at 8
//   arithmetic loop        2.00-2.15x  3.94-4.34x  4.65-7.14x
//   typed decode  before   1.28-1.77x  1.83-2.64x  3.53-4.90x  13.6 ms    208
//                 after    1.19-2.24x  2.76-3.96x  4.79-4.89x  8.8-9.3 ms 0.6-1.8
// The load made the scaling ratios swing; the goal needs a measure on an idle machine.
// Again on 2026-12-18, before and after each thread kept the arena slots freed on it and member
// predictions of its own: six rounds of each in turn, --benchmark_repetitions=5, interleaved, at a
// load of 5-12 (this benchmark's threads included; the loop scaled 3.6-4.5x). CPU per decode:
//                          8 threads / 1   CPU at 8     CPU at 8 / at 1   decode / loop at 8
//   typed decode  before   2.56-2.89x      7.3-8.8 ms   1.47-1.69x        0.62-0.72
//                 after    3.26-5.49x      5.0-5.9 ms   0.74-1.26x        0.84-1.51
// (the highest "after" figures are a round whose one-thread run met a slow moment).
// What 8 threads hold over the start after each decoded a page through TQZJson::DecodeJson and
// freed the result, MB while they live / after they end (2026-12-18, load 27; the figures do not
// move with the load). Before: each thread kept its parser and its copy of the largest text it had
// read, for its life. After: a thread keeps them while they serve texts of up to 4 MiB; the process
// keeps one parser of a larger text (about 21 MB for 10,000 files) for the next one:
//   page          bytes     before           after
//   10,000 files  exact     +550.2 / +70.7   +91.9 / +92.0
//                 padded    +240.7 / +70.7   +91.9 / +92.0
//   1,000 files   exact      +77.9 / +50.0   +77.9 / +45.3
//   permissions   exact      +97.9 / +63.6   +79.2 / +59.0
// Again on 2026-12-19, after bytes without room were read in place where their page holds the
// padding, and the process kept one copy buffer of a large text beside its parser: 10,000 files,
// exact +91.9 / +92.0, padded +92.1 / +92.1, and copied from the end of their memory ("page-end",
// the rare case, and every sanitizer build) +130.6 / +130.6, the kept copy's 38.7 MB included.
// Again on 2026-12-19 (load 9-14), three runs of each, before and after the process stopped
// keeping the copy of a large text (its copy now lies in huge pages): page-end +130.6 / +130.6
// before, +91.9-92.1 / +92.0-92.1 after; exact and padded +91.9-92.1 in both.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/file_list/drive_page.h"
#include "bench/self_process.h"
#include "bench/text_at_memory_end.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleDrive.h"
#include "core/QZ.Connection.DataTypes.h"
#include "core/http/json_decode.h"
#include "core/http/rfc3339.h"
#include "platform/rtl/bytes.h"

namespace {

constexpr int kFiles = 1000;
constexpr int kThreads[] = {1, 2, 4, 8};

using qz::core_internal::AnswerBuffer;

// The page as its answer arrives, decoded in place.
const AnswerBuffer& Answer() { return bench::DrivePageAnswer({kFiles}); }

// The page with its date-time members renamed to members the type does not have.
const AnswerBuffer& AnswerWithoutDates() {
  static const struct Renamed {
    Renamed() {
      std::string text(Answer().Text());
      for (const std::string key :
           {"\"createdTime\"", "\"modifiedTime\"", "\"modifiedByMeTime\"", "\"viewedByMeTime\""}) {
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
          text[at + 1] = 'x';
        }
      }
      answer.Write(text.data(), text.size());
    }
    AnswerBuffer answer;
  } renamed;
  return renamed.answer;
}

// Page faults of the calling thread so far.
long ThreadFaults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}

// Decodes and frees the answer; counts the page faults of a decode. Each thread decodes once
// untimed first, as a thread of a pool would have: its reader's buffers grow on its first answer.
void Decode(benchmark::State& state, const AnswerBuffer& answer) {
  const qz::TQZTypeInfo* type = qz::TypeOf<qz::google::drive::TQZFileList>();
  {
    qz::TQZVariable v;
    answer.Decode(*type, v);
    type->ClearVariable(v);
  }
  const long faults = ThreadFaults();
  for (auto _ : state) {
    qz::TQZVariable v;
    if (!answer.Decode(*type, v)) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(v.data.p);
    type->ClearVariable(v);
  }
  state.counters["faults"] = benchmark::Counter(static_cast<double>(ThreadFaults() - faults),
                                                benchmark::Counter::kAvgIterations);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer.Text().size()));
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
// Integer arithmetic in registers, about a millisecond an iteration: the scaling the machine
// gives threads that share nothing.
void BM_ArithmeticThreads(benchmark::State& state) {
  for (auto _ : state) {
    std::uint64_t x = static_cast<std::uint64_t>(state.iterations()) | 1;
    for (int i = 0; i < 1'000'000; ++i) {
      x = x * 6364136223846793005u + 1442695040888963407u;
      benchmark::DoNotOptimize(x);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void ForEachThreadCount(benchmark::internal::Benchmark* b) {
  for (int threads : kThreads) b->Threads(threads);
}
BENCHMARK(BM_TypedDecodeThreads)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(ForEachThreadCount);
BENCHMARK(BM_TypedDecodeWithoutDatesThreads)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(ForEachThreadCount);
BENCHMARK(BM_DateTimeParseThreads)->UseRealTime()->Apply(ForEachThreadCount);
BENCHMARK(BM_ArithmeticThreads)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(ForEachThreadCount);

// Keeps the throughput of every benchmark and thread count (bytes or items per second over all
// threads); with repetitions, their median.
class ScalingReporter : public benchmark::ConsoleReporter {
 public:
  ScalingReporter() : ConsoleReporter(OO_Tabular) {}  // plain text, for pasting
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

  // Throughput at `threads` against one thread's; 0 when either did not run.
  double Scaling(const std::string& name, int threads) const {
    const auto it = throughput_.find(name);
    if (it == throughput_.end()) return 0;
    const auto one = it->second.find(1), many = it->second.find(threads);
    if (one == it->second.end() || many == it->second.end() || one->second <= 0) return 0;
    return many->second / one->second;
  }

  void PrintScaling() const {
    std::printf("\nthroughput against one thread (%u hardware threads):\n",
                std::thread::hardware_concurrency());
    for (const auto& [name, by_threads] : throughput_) {
      std::printf("  %-36s", name.c_str());
      for (const auto& [threads, rate] : by_threads) {
        std::printf("  %d: %.2fx", threads, Scaling(name, threads));
      }
      std::printf("\n");
    }
    const int most = kThreads[std::size(kThreads) - 1];
    const double loop = Scaling("BM_ArithmeticThreads", most);
    if (loop > 0) {
      std::printf(
          "typed decode scaling / arithmetic loop scaling at %d threads: %.2f (goal >= 0.8)\n",
          most, Scaling("BM_TypedDecodeThreads", most) / loop);
    }
  }

 private:
  std::map<std::string, std::map<int, double>> throughput_;
};

// --- Memory that threads keep ----------------------------------------------------------------

constexpr int kHeldThreads = 8;

// How far the resident memory stands above the start after `threads` threads each decoded `page`
// through TQZJson::DecodeJson and freed the result: while the threads still live, and once they
// ended; printed for the parent. The start is taken with the page loaded and the types parsed.
// The bytes are as read ("exact", no spare capacity: read in place where their page holds the
// padding past them, as it does here), carry TQZJson::kDecodePadding spare bytes ("padded"), or
// end where their memory does ("page-end", decoded through TQZTypeInfo::DecodeJson: the decode
// copies them).
int PrintHeld(int threads, bench::DrivePageId page, std::string_view placement) {
  const std::string_view text = bench::DrivePage(page);
  qz::rtl::Bytes bytes;
  if (placement == "padded") bytes.reserve(text.size() + qz::TQZJson::kDecodePadding);
  bytes.assign(text.begin(), text.end());
  const bench::TextAtMemoryEnd at_page_end(text);
  {
    std::unique_ptr<qz::google::drive::TQZFileList> warm;
    qz::TQZJson::DecodeJson(qz::rtl::Bytes({'{', '}'}), warm);
  }
  const std::size_t start = bench::StatusBytes("VmRSS");
  std::mutex mutex;
  std::condition_variable changed;
  int decoded = 0;
  bool end = false;
  std::vector<std::thread> workers;
  for (int i = 0; i < threads; ++i) {
    workers.emplace_back([&] {
      bool done = false;
      if (placement == "page-end") {
        const qz::TQZTypeInfo* type = qz::TypeOf<qz::google::drive::TQZFileList>();
        qz::TQZVariable v;
        done = type->DecodeJson(at_page_end.Text(), v);
        type->ClearVariable(v);
      } else {
        std::unique_ptr<qz::google::drive::TQZFileList> list;
        qz::TQZJson::DecodeJson(bytes, list);
        done = list != nullptr;
      }
      std::unique_lock lock(mutex);
      decoded += done ? 1 : threads + 1;  // a failed decode spoils the count
      changed.notify_all();
      changed.wait(lock, [&] { return end; });
    });
  }
  std::size_t held = 0;
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return decoded >= threads; });
    held = bench::StatusBytes("VmRSS");
    end = true;
    changed.notify_all();
  }
  for (std::thread& worker : workers) worker.join();
  const std::size_t ended = bench::StatusBytes("VmRSS");
  if (decoded != threads) return 1;
  std::printf("%.1f %.1f\n", (static_cast<double>(held) - static_cast<double>(start)) / 1e6,
              (static_cast<double>(ended) - static_cast<double>(start)) / 1e6);
  return 0;
}

void PrintHeldMemory() {
  bench::DrivePageId page{0};
  for (bench::DrivePageId selected : bench::SelectedDrivePages()) {
    if (!selected.permissions && selected.files > page.files) page = selected;
  }
  if (page.files == 0) return;
  std::printf(
      "\n%d threads, each after decoding %d files (%.1f MB) through TQZJson::DecodeJson and"
      " freeing the result, hold over the start (goal <= 128 MB while they live):\n",
      kHeldThreads, page.files, static_cast<double>(bench::DrivePage(page).size()) / 1e6);
  for (const char* bytes : {"exact", "padded", "page-end"}) {
    const std::string out =
        bench::OutputOfSelf({"--held", std::to_string(kHeldThreads), page.Label(), bytes});
    double held = 0, ended = 0;
    if (std::sscanf(out.c_str(), "%lf %lf", &held, &ended) != 2) {
      std::printf("  bytes %-8s: not measured\n", bytes);
      continue;
    }
    std::printf("  bytes %-8s: %+7.1f MB while they live, %+7.1f MB after they end\n", bytes, held,
                ended);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string_view(argv[1]) == "--held") {
    for (bench::DrivePageId page : bench::kDrivePages) {
      if (page.Label() == argv[3]) {
        return PrintHeld(std::atoi(argv[2]), page, argv[4]);
      }
    }
    return 2;
  }
  benchmark::Initialize(&argc, argv);
  ScalingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  reporter.PrintScaling();
  PrintHeldMemory();
  return 0;
}
