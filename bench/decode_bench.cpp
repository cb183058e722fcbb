// Which way of reading a Drive files.list page is fastest, and what decoding it costs in memory:
// the typed decode into the generated Drive types (qz::google::drive::TQZFileList) against
// simdjson's on-demand API and nlohmann/json into hand-written structs of the same members, decode
// and free timed apart, on pages of 100, 1,000 and 10,000 files (file_list/drive_page.h); plus
// RapidJSON's bare SAX parse (the least a reader built on it could cost) and the typed encode.
// The run ends with a table per page: the ratios, the decode's cost per file, the cost per file of
// decode plus free against the first page's, and the peak memory of each decode (the typed one
// also through TQZJson::DecodeJson from bytes), measured in a process of its own.
//
// Ratios from one run swing with the machine; run the repetitions interleaved (the table then
// takes each benchmark's median), pinned to one processor (the processors of a shared virtual
// machine differ in speed from moment to moment):
//   taskset -c 6 decode_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//
// Run on the project machine (8-vCPU VM, AMD EPYC, shared with other builds at a load of 7-10;
// g++ 12.2, RelWithDebInfo, 2026-12-17), three rounds of before and after in turn, each with
// --benchmark_repetitions=3 (ranges are the rounds; the third "after" round met a slow moment of
// the processor, its baselines as slow). Before: freed arena slots beyond 16 went back to the
// system, and the answer was copied behind the reader's padding. Speeds are typed against the
// baseline; peak memory is over the JSON, with the result held.
//   files          typed us/file  / simdjson   / nlohmann   peak: typed  simdjson  nlohmann
//   100     before   3.6-4.1      0.84-0.88   9.9-10.8          2.91x    1.30x     4.18x
//           after    3.6-6.0      0.77-0.89   9.7-11.8          1.69x    1.37x     4.31x
//   1,000   before   4.1-4.7      0.75-0.76   13.3-13.7         2.99x    1.52x     4.40x
//           after    4.1-6.9      0.77-0.89   12.5-16.2         1.53x    1.53x     4.42x
//   10,000  before  14.3-28.9     0.12-0.22   2.3-4.1           3.00x    1.71x     4.60x
//           after    3.7-7.0      0.78-0.90   12.8-16.9         1.50x    1.71x     4.60x
// Again on 2026-12-18 (load 2-6), eight rounds of before and after in turn, each with
// --benchmark_repetitions=5. Before: decoded maps lived on the heap, freeing a text read it, and
// TQZJson::DecodeJson copied its bytes. Decode plus free per file against the 100-file page's,
// timed in turns; Typed/Free of 10,000 files (other rounds, load 5-13); peak over the JSON of
// TQZJson::DecodeJson from bytes with room for the padding (bytes without it: the copy of before):
//            per file: 1,000   10,000     Free/10000     peak from bytes: 100   1,000  10,000
//   before       1.15-1.40   1.30-1.50  20.2-26.4 ms                     2.66x  2.50x  2.48x
//   after        1.08-1.25   1.21-1.38  17.0-19.9 ms                     1.67x  1.50x  1.48x
#include <benchmark/benchmark.h>
#include <rapidjson/reader.h>
#include <simdjson.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "bench/file_list/drive_page.h"
#include "bench/file_list/structs.h"
#include "bench/ratio_reporter.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleDrive.h"
#include "core/QZ.Connection.DataTypes.h"
#include "core/http/json_decode.h"
#include "platform/rtl/bytes.h"

namespace {

using qz::google::drive::TQZFileList;

const qz::TQZTypeInfo* FileListType() { return qz::TypeOf<TQZFileList>(); }

// The typed decode of a page, as an answer of the Drive binding is decoded: in place, where the
// answer was read.
bool DecodeTyped(int files, qz::TQZVariable& v) {
  return bench::DrivePageAnswer(files).Decode(*FileListType(), v);
}

using StructDecode = bool (*)(std::string_view, bench::FileListStruct&);

void CountFiles(benchmark::State& state, int files) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * files);
}

// Page faults of this process so far.
long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// Times the decode, the free or both of one answer, the other part paused, after one of each
// untimed (the first decode of a size grows the reader's buffers). Counts the page faults of an
// answer.
enum class Part { kDecode, kFree, kBoth };
template <class Value, class Decode, class Free>
void DecodeAndFree(benchmark::State& state, int files, Part timed, Decode decode, Free free) {
  {
    Value value{};
    decode(value);
    free(value);
  }
  const long faults = MinorFaults();
  for (auto _ : state) {
    if (timed == Part::kFree) state.PauseTiming();
    Value value{};
    if (!decode(value)) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(&value);
    if (timed == Part::kFree) state.ResumeTiming();
    if (timed == Part::kDecode) state.PauseTiming();
    free(value);
    if (timed == Part::kDecode) state.ResumeTiming();
  }
  state.counters["faults"] = benchmark::Counter(static_cast<double>(MinorFaults() - faults),
                                                benchmark::Counter::kAvgIterations);
  CountFiles(state, files);
}

void Typed(benchmark::State& state, int files, Part timed) {
  const qz::core_internal::AnswerBuffer& answer = bench::DrivePageAnswer(files);
  const qz::TQZTypeInfo* type = FileListType();
  DecodeAndFree<qz::TQZVariable>(
      state, files, timed, [&](qz::TQZVariable& v) { return answer.Decode(*type, v); },
      [&](qz::TQZVariable& v) { type->ClearVariable(v); });
}

// Decode plus free of a page against the first (smallest) page, file for file: each iteration
// decodes and frees the first page as many times as make the same number of files, then this page
// once, each part timed apart. The processors of a shared machine change speed from one moment to
// the next; two benchmarks run apart would compare those moments as much as the pages.
void TypedInTurns(benchmark::State& state, int first_files, int files) {
  const qz::TQZTypeInfo* type = FileListType();
  auto cycle = [type](int page_files) {
    qz::TQZVariable v;
    const bool decoded = bench::DrivePageAnswer(page_files).Decode(*type, v);
    type->ClearVariable(v);
    return decoded;
  };
  if (!cycle(first_files) || !cycle(files)) state.SkipWithError("not decoded");
  using Clock = std::chrono::steady_clock;
  Clock::duration first{}, page{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < files / first_files; ++i) cycle(first_files);
    const Clock::time_point turn = Clock::now();
    cycle(files);
    const Clock::time_point end = Clock::now();
    first += turn - start;
    page += end - turn;
    state.SetIterationTime(std::chrono::duration<double>(end - turn).count());
  }
  state.counters["per_file_vs_first"] =
      std::chrono::duration<double>(page) / std::chrono::duration<double>(first);
  CountFiles(state, files);
}

void Structs(benchmark::State& state, int files, Part timed, StructDecode decode) {
  using List = std::unique_ptr<bench::FileListStruct>;
  const std::string_view page = bench::DrivePage(files);
  DecodeAndFree<List>(
      state, files, timed,
      [&](List& list) {
        list = std::make_unique<bench::FileListStruct>();
        return decode(page, *list);
      },
      [](List& list) { list.reset(); });
}

void TypedEncode(benchmark::State& state, int files) {
  qz::TQZVariable v;
  DecodeTyped(files, v);
  for (auto _ : state) benchmark::DoNotOptimize(FileListType()->EncodeJson(v));
  FileListType()->ClearVariable(v);
  CountFiles(state, files);
}

// RapidJSON's SAX reader with raw number text and UTF-8 validation, into a handler that keeps
// nothing: the least that a reader built on it would cost, before any decoding.
struct NullHandler : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, NullHandler> {
  bool Default() { return true; }
};

void RapidjsonSaxParse(benchmark::State& state, int files) {
  constexpr unsigned kFlags = rapidjson::kParseNumbersAsStringsFlag |
                              rapidjson::kParseIterativeFlag |
                              rapidjson::kParseValidateEncodingFlag;
  const char* page = bench::DrivePage(files).data();
  for (auto _ : state) {
    rapidjson::Reader reader;
    rapidjson::StringStream stream(page);
    NullHandler handler;
    if (!reader.Parse<kFlags>(stream, handler)) state.SkipWithError("not parsed");
  }
  CountFiles(state, files);
}

void RegisterAll(const std::vector<int>& pages) {
  for (int files : pages) {
    const std::string n = "/" + std::to_string(files);
    auto ms = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); };
    ms(benchmark::RegisterBenchmark(("Typed/Decode" + n).c_str(), Typed, files, Part::kDecode));
    ms(benchmark::RegisterBenchmark(("Typed/Free" + n).c_str(), Typed, files, Part::kFree));
    ms(benchmark::RegisterBenchmark(("Typed/DecodeAndFree" + n).c_str(), Typed, files,
                                    Part::kBoth));
    if (files != pages.front()) {
      ms(benchmark::RegisterBenchmark(("Typed/DecodeAndFreeInTurns" + n).c_str(), TypedInTurns,
                                      pages.front(), files)
             ->UseManualTime());
    }
    ms(benchmark::RegisterBenchmark(("Simdjson/Decode" + n).c_str(), Structs, files, Part::kDecode,
                                    bench::DecodeWithSimdjson));
    ms(benchmark::RegisterBenchmark(("Simdjson/Free" + n).c_str(), Structs, files, Part::kFree,
                                    bench::DecodeWithSimdjson));
    ms(benchmark::RegisterBenchmark(("Nlohmann/Decode" + n).c_str(), Structs, files, Part::kDecode,
                                    bench::DecodeWithNlohmann));
    ms(benchmark::RegisterBenchmark(("Nlohmann/Free" + n).c_str(), Structs, files, Part::kFree,
                                    bench::DecodeWithNlohmann));
    ms(benchmark::RegisterBenchmark(("Typed/Encode" + n).c_str(), TypedEncode, files));
    ms(benchmark::RegisterBenchmark(("RapidjsonSax/Parse" + n).c_str(), RapidjsonSaxParse, files));
  }
}

// --- Peak memory: one decode in a fresh process ----------------------------------------------

// A figure of /proc/self/status in bytes ("VmRSS", "VmHWM").
std::size_t StatusBytes(std::string_view name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(name) && line.size() > name.size() && line[name.size()] == ':') {
      return std::strtoull(line.c_str() + name.size() + 1, nullptr, 10) * 1024;
    }
  }
  return 0;
}

// How far the resident memory rises above the loaded page while `reader` decodes it, the result
// held; printed for the parent. The types are parsed before, as in a process that decoded before.
// "TypedBytes" is the typed decode through TQZJson::DecodeJson, of bytes with room for the padding.
int PrintPeak(std::string_view reader, int files) {
  const simdjson::padded_string& page = bench::DrivePage(files);
  if (reader == "Typed") bench::DrivePageAnswer(files);
  qz::rtl::Bytes bytes;
  if (reader == "TypedBytes") {
    bytes.reserve(page.size() + qz::TQZJson::kDecodePadding);
    bytes.assign(page.data(), page.data() + page.size());
  }
  qz::TQZVariable warm;
  FileListType()->DecodeJson(
      R"({"files": [{"owners": [{}], "lastModifyingUser": {}, "capabilities": {},)"
      R"( "imageMediaMetadata": {"location": {}}, "exportLinks": {}, "properties": {}}]})",
      warm);
  FileListType()->ClearVariable(warm);
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
  const std::size_t before = StatusBytes("VmRSS");
  qz::TQZVariable typed;
  std::unique_ptr<TQZFileList> from_bytes;
  bench::FileListStruct list;
  bool decoded = false;
  if (reader == "Typed") decoded = DecodeTyped(files, typed);
  if (reader == "TypedBytes") {
    qz::TQZJson::DecodeJson(bytes, from_bytes);
    decoded = from_bytes != nullptr;
  }
  if (reader == "Simdjson") decoded = bench::DecodeWithSimdjson(page, list);
  if (reader == "Nlohmann") decoded = bench::DecodeWithNlohmann(page, list);
  const std::size_t peak = StatusBytes("VmHWM");
  if (!decoded) return 1;
  std::printf("%zu\n", peak - before);
  return 0;
}

// PrintPeak's figure from a child process running this program; 0 when none came.
std::size_t MeasurePeak(const char* reader, int files) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  const std::string count = std::to_string(files);
  char* const args[] = {const_cast<char*>("decode_bench"), const_cast<char*>("--peak"),
                        const_cast<char*>(reader), const_cast<char*>(count.c_str()), nullptr};
  pid_t child = 0;
  const bool started = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, args, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  std::string out;
  char buffer[64];
  for (ssize_t n; started && (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
    out.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipe_ends[0]);
  int status = 0;
  if (started) waitpid(child, &status, 0);
  return std::strtoull(out.c_str(), nullptr, 10);
}

void PrintTable(const bench::RatioReporter& reporter, const std::vector<int>& pages) {
  std::printf(
      "\nfiles  JSON MB | decode ms: typed simdjson nlohmann | typed us/file | decode+free"
      " us/file, / the first page's timed in turns (goal <= 1.3) | typed speed / simdjson (goal"
      " >= 0.7), / nlohmann | peak over the JSON: typed, typed from bytes, simdjson, nlohmann"
      " (goal typed <= 2x)\n");
  for (int files : pages) {
    const std::string n = "/" + std::to_string(files);
    const double typed = reporter.Time("Typed/Decode" + n);
    const double simd = reporter.Time("Simdjson/Decode" + n);
    const double nlohmann = reporter.Time("Nlohmann/Decode" + n);
    const double cycle = reporter.Time("Typed/DecodeAndFree" + n) * 1000 / files;
    if (typed == 0 && simd == 0 && nlohmann == 0 && cycle == 0) continue;  // not run
    const double json = static_cast<double>(bench::DrivePage(files).size());
    auto peak = [&](const char* reader) {
      return static_cast<double>(MeasurePeak(reader, files)) / json;
    };
    const double in_turns =
        files == pages.front() ? 1
                               : reporter.Counter("Typed/DecodeAndFreeInTurns" + n + "/manual_time",
                                                  "per_file_vs_first");
    std::printf(
        "%5d  %7.2f | %6.2f %6.2f %7.1f | %5.2f | %5.2f %4.2fx | %5.2f %5.1f | %4.2fx %4.2fx %4.2fx"
        " %4.2fx\n",
        files, json / 1e6, typed, simd, nlohmann, typed * 1000 / files, cycle, in_turns,
        typed > 0 ? simd / typed : 0, typed > 0 ? nlohmann / typed : 0, peak("Typed"),
        peak("TypedBytes"), peak("Simdjson"), peak("Nlohmann"));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "--peak") {
    return PrintPeak(argv[2], std::atoi(argv[3]));
  }
  const std::vector<int> pages = bench::SelectedDrivePages();
  RegisterAll(pages);
  bench::RatioReporter reporter;
  bench::RunBenchmarks(argc, argv, reporter);
  PrintTable(reporter, pages);
  return 0;
}
