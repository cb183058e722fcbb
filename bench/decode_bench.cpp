// Which way of reading a Drive files.list page is fastest, and what decoding it costs in memory:
// the typed decode into the generated Drive types (qz::google::drive::TQZFileList) against
// simdjson's on-demand API and nlohmann/json into hand-written structs of the same members, decode
// and free timed apart, on pages of 100, 1,000 and 10,000 files and on 1,000 files that list their
// permissions, lists in lists as real answers have (file_list/drive_page.h); plus RapidJSON's bare
// SAX parse (the least a reader built on it could cost) and the typed encode. The run ends with a
// table per page: the ratios, the decode's cost per file, the cost per file of decode plus free
// against the first page's of its kind, and the peak memory of each decode (the typed one also
// through TQZJson::DecodeJson from bytes), measured in a process of its own.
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
// Again on 2026-12-18 (load 11-22), three rounds of before and after in turn, each with
// --benchmark_repetitions=5 interleaved and pinned. Before: an object's members were gathered on
// a sorted stack and decoded aside, every key was measured and searched for escapes, and the
// reader's values went through calls and temporaries. Typed speed against simdjson (its time over
// the typed time), the median of the rounds by real time (their range) and by CPU time; and
// instructions per decode (callgrind, simdjson's in brackets):
//   files              real: before       after             CPU: before after  instructions
//   100                0.89 (0.84-0.97)  1.07 (1.01-1.10)      0.89   1.07   5.42 / 4.31 M (4.09)
//   1,000              0.79 (0.78-0.82)  0.87 (0.83-1.04)      0.81   1.00   54.1 / 43.0 M (40.8)
//   10,000             0.80 (0.66-0.82)  1.01 (1.00-1.03)      0.80   1.01    539 / 428 M  (413)
//   1,000 permissions  0.78 (0.64-0.85)  1.00 (0.87-1.43)      0.85   0.99   68.2 / 54.3 M (49.5)
// Again on 2026-12-19 (load 15-26), one round before and two after, each with
// --benchmark_repetitions=3 interleaved and pinned, pages of 100 and 10,000 files. Before: bytes
// without room for the padding were always copied, and the copy of a large text was freed after
// each decode. Decode plus free per file of 10,000 files against the 100-file page's, timed in
// turns, from the answer and from bytes without room; peak over the JSON of TQZJson::DecodeJson
// from bytes with room and without:
//          in turns: answer    without room   peak, 100 files: with  without  10,000: with without
//   before           1.08      1.39                          2.01x      3.02x       1.48x  2.47x
//   after            0.88-1.13 1.07-1.09                     2.01-2.08x 1.84-2.01x  1.48x  1.48x
// Again on 2026-12-19 (load 9-14), two rounds before and three after, each with
// --benchmark_repetitions=3 interleaved and pinned, pages of 100 and 10,000 files, now also from
// bytes at the end of their memory, which the decode copies. Before: the process kept the copy of
// a large text beside its parser; after: that copy is freed after its decode and is made in huge
// pages. Decode plus free per file against the 100-file page's in turns; peak over the JSON of the
// copied decode:
//          in turns: answer    in place   copied      peak copied: 100 files  10,000
//   before           1.08      1.04-1.10  1.09-1.13                2.60-2.75x  2.48x
//   after            1.06-1.15 1.04-1.11  1.13-1.26                2.74-2.82x  2.50-2.51x
#include <benchmark/benchmark.h>
#include <rapidjson/reader.h>
#include <simdjson.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "bench/file_list/drive_page.h"
#include "bench/file_list/structs.h"
#include "bench/ratio_reporter.h"
#include "bench/self_process.h"
#include "bench/text_at_memory_end.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleDrive.h"
#include "core/QZ.Connection.DataTypes.h"
#include "core/http/json_decode.h"
#include "platform/rtl/bytes.h"

namespace {

using bench::DrivePageId;
using qz::google::drive::TQZFileList;

const qz::TQZTypeInfo* FileListType() { return qz::TypeOf<TQZFileList>(); }

// The typed decode of a page, as an answer of the Drive binding is decoded: in place, where the
// answer was read.
bool DecodeTyped(DrivePageId page, qz::TQZVariable& v) {
  return bench::DrivePageAnswer(page).Decode(*FileListType(), v);
}

using StructDecode = bool (*)(std::string_view, bench::FileListStruct&);

void CountFiles(benchmark::State& state, DrivePageId page) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * page.files);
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
void DecodeAndFree(benchmark::State& state, DrivePageId page, Part timed, Decode decode,
                   Free free) {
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
  CountFiles(state, page);
}

void Typed(benchmark::State& state, DrivePageId page, Part timed) {
  const qz::core_internal::AnswerBuffer& answer = bench::DrivePageAnswer(page);
  const qz::TQZTypeInfo* type = FileListType();
  DecodeAndFree<qz::TQZVariable>(
      state, page, timed, [&](qz::TQZVariable& v) { return answer.Decode(*type, v); },
      [&](qz::TQZVariable& v) { type->ClearVariable(v); });
}

// The page in bytes without room past their size, as a caller may hold them (TQZJson::DecodeJson
// finds no padding in them); loaded once.
const qz::rtl::Bytes& ExactBytes(DrivePageId page) {
  static std::map<DrivePageId, qz::rtl::Bytes> loaded;  // the benchmarks run on one thread
  auto [it, added] = loaded.try_emplace(page);
  if (added) {
    const std::string_view text = bench::DrivePage(page);
    it->second = qz::rtl::Bytes(text.begin(), text.end());
  }
  return it->second;
}

// The page at the end of its readable memory, which the decode copies; placed once.
std::string_view PageAtMemoryEnd(DrivePageId page) {
  static std::map<DrivePageId, std::unique_ptr<bench::TextAtMemoryEnd>> placed;
  std::unique_ptr<bench::TextAtMemoryEnd>& text = placed[page];
  if (!text) text = std::make_unique<bench::TextAtMemoryEnd>(bench::DrivePage(page));
  return text->Text();
}

// Where the typed decode reads a page from: the answer it was read into, the caller's bytes, or
// the caller's bytes at the end of their memory.
enum class Source { kAnswer, kExactBytes, kAtMemoryEnd };

bool DecodeFrom(Source source, DrivePageId page, qz::TQZVariable& v) {
  const qz::TQZTypeInfo& type = *FileListType();
  switch (source) {
    case Source::kAnswer:
      return bench::DrivePageAnswer(page).Decode(type, v);
    case Source::kExactBytes:
      return qz::core_internal::DecodeJsonBytes(type, ExactBytes(page), v);
    case Source::kAtMemoryEnd:
      return type.DecodeJson(PageAtMemoryEnd(page), v);
  }
  return false;
}

// Decode plus free of a page against the first (smallest) page, file for file: each iteration
// decodes and frees the first page as many times as make the same number of files, then this page
// once, each part timed apart. The processors of a shared machine change speed from one moment to
// the next; two benchmarks run apart would compare those moments as much as the pages.
void TypedInTurns(benchmark::State& state, DrivePageId first, DrivePageId page, Source source) {
  const qz::TQZTypeInfo* type = FileListType();
  auto cycle = [type, source](DrivePageId decoded_page) {
    qz::TQZVariable v;
    const bool decoded = DecodeFrom(source, decoded_page, v);
    type->ClearVariable(v);
    return decoded;
  };
  if (!cycle(first) || !cycle(page)) state.SkipWithError("not decoded");
  using Clock = std::chrono::steady_clock;
  Clock::duration first_time{}, page_time{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < page.files / first.files; ++i) cycle(first);
    const Clock::time_point turn = Clock::now();
    cycle(page);
    const Clock::time_point end = Clock::now();
    first_time += turn - start;
    page_time += end - turn;
    state.SetIterationTime(std::chrono::duration<double>(end - turn).count());
  }
  state.counters["per_file_vs_first"] =
      std::chrono::duration<double>(page_time) / std::chrono::duration<double>(first_time);
  CountFiles(state, page);
}

void Structs(benchmark::State& state, DrivePageId page, Part timed, StructDecode decode) {
  using List = std::unique_ptr<bench::FileListStruct>;
  const std::string_view text = bench::DrivePage(page);
  DecodeAndFree<List>(
      state, page, timed,
      [&](List& list) {
        list = std::make_unique<bench::FileListStruct>();
        return decode(text, *list);
      },
      [](List& list) { list.reset(); });
}

void TypedEncode(benchmark::State& state, DrivePageId page) {
  qz::TQZVariable v;
  DecodeTyped(page, v);
  for (auto _ : state) benchmark::DoNotOptimize(FileListType()->EncodeJson(v));
  FileListType()->ClearVariable(v);
  CountFiles(state, page);
}

// RapidJSON's SAX reader with raw number text and UTF-8 validation, into a handler that keeps
// nothing: the least that a reader built on it would cost, before any decoding.
struct NullHandler : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, NullHandler> {
  bool Default() { return true; }
};

void RapidjsonSaxParse(benchmark::State& state, DrivePageId page) {
  constexpr unsigned kFlags = rapidjson::kParseNumbersAsStringsFlag |
                              rapidjson::kParseIterativeFlag |
                              rapidjson::kParseValidateEncodingFlag;
  const char* text = bench::DrivePage(page).data();
  for (auto _ : state) {
    rapidjson::Reader reader;
    rapidjson::StringStream stream(text);
    NullHandler handler;
    if (!reader.Parse<kFlags>(stream, handler)) state.SkipWithError("not parsed");
  }
  CountFiles(state, page);
}

// The page that pages of the same kind are timed against in turns, if any.
const DrivePageId* FirstOfItsKind(const std::vector<DrivePageId>& pages, DrivePageId page) {
  for (const DrivePageId& first : pages) {
    if (first.permissions == page.permissions) return first == page ? nullptr : &first;
  }
  return nullptr;
}

void RegisterAll(const std::vector<DrivePageId>& pages) {
  for (DrivePageId page : pages) {
    const std::string n = "/" + page.Label();
    auto ms = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); };
    ms(benchmark::RegisterBenchmark(("Typed/Decode" + n).c_str(), Typed, page, Part::kDecode));
    ms(benchmark::RegisterBenchmark(("Typed/Free" + n).c_str(), Typed, page, Part::kFree));
    ms(benchmark::RegisterBenchmark(("Typed/DecodeAndFree" + n).c_str(), Typed, page, Part::kBoth));
    if (const DrivePageId* first = FirstOfItsKind(pages, page)) {
      ms(benchmark::RegisterBenchmark(("Typed/DecodeAndFreeInTurns" + n).c_str(), TypedInTurns,
                                      *first, page, Source::kAnswer)
             ->UseManualTime());
      ms(benchmark::RegisterBenchmark(("TypedExactBytes/DecodeAndFreeInTurns" + n).c_str(),
                                      TypedInTurns, *first, page, Source::kExactBytes)
             ->UseManualTime());
      ms(benchmark::RegisterBenchmark(("TypedAtMemoryEnd/DecodeAndFreeInTurns" + n).c_str(),
                                      TypedInTurns, *first, page, Source::kAtMemoryEnd)
             ->UseManualTime());
    }
    ms(benchmark::RegisterBenchmark(("Simdjson/Decode" + n).c_str(), Structs, page, Part::kDecode,
                                    bench::DecodeWithSimdjson));
    ms(benchmark::RegisterBenchmark(("Simdjson/Free" + n).c_str(), Structs, page, Part::kFree,
                                    bench::DecodeWithSimdjson));
    ms(benchmark::RegisterBenchmark(("Nlohmann/Decode" + n).c_str(), Structs, page, Part::kDecode,
                                    bench::DecodeWithNlohmann));
    ms(benchmark::RegisterBenchmark(("Nlohmann/Free" + n).c_str(), Structs, page, Part::kFree,
                                    bench::DecodeWithNlohmann));
    ms(benchmark::RegisterBenchmark(("Typed/Encode" + n).c_str(), TypedEncode, page));
    ms(benchmark::RegisterBenchmark(("RapidjsonSax/Parse" + n).c_str(), RapidjsonSaxParse, page));
  }
}

// --- Peak memory: one decode in a fresh process ----------------------------------------------

// How far the resident memory rises above the loaded page while `reader` decodes it, the result
// held; printed for the parent. The types are parsed before, as in a process that decoded before.
// "TypedBytes" is the typed decode through TQZJson::DecodeJson, of bytes with room for the padding;
// "TypedExactBytes" the same of bytes without it; "TypedAtMemoryEnd" the typed decode of bytes at
// the end of their memory, which it copies.
int PrintPeak(std::string_view reader, DrivePageId page_id) {
  const simdjson::padded_string& page = bench::DrivePage(page_id);
  if (reader == "Typed") bench::DrivePageAnswer(page_id);
  std::unique_ptr<bench::TextAtMemoryEnd> at_memory_end;
  if (reader == "TypedAtMemoryEnd") at_memory_end = std::make_unique<bench::TextAtMemoryEnd>(page);
  qz::rtl::Bytes bytes;
  if (reader == "TypedBytes") bytes.reserve(page.size() + qz::TQZJson::kDecodePadding);
  if (reader == "TypedBytes" || reader == "TypedExactBytes") {
    bytes.assign(page.data(), page.data() + page.size());
  }
  qz::TQZVariable warm;
  FileListType()->DecodeJson(
      R"({"files": [{"owners": [{}], "lastModifyingUser": {}, "capabilities": {},)"
      R"( "imageMediaMetadata": {"location": {}}, "exportLinks": {}, "properties": {},)"
      R"( "permissions": [{"permissionDetails": [{}]}]}]})",
      warm);
  FileListType()->ClearVariable(warm);
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
  const std::size_t before = bench::StatusBytes("VmRSS");
  qz::TQZVariable typed;
  std::unique_ptr<TQZFileList> from_bytes;
  bench::FileListStruct list;
  bool decoded = false;
  if (reader == "Typed") decoded = DecodeTyped(page_id, typed);
  if (reader == "TypedAtMemoryEnd") {
    decoded = FileListType()->DecodeJson(at_memory_end->Text(), typed);
  }
  if (reader == "TypedBytes" || reader == "TypedExactBytes") {
    qz::TQZJson::DecodeJson(bytes, from_bytes);
    decoded = from_bytes != nullptr;
  }
  if (reader == "Simdjson") decoded = bench::DecodeWithSimdjson(page, list);
  if (reader == "Nlohmann") decoded = bench::DecodeWithNlohmann(page, list);
  const std::size_t peak = bench::StatusBytes("VmHWM");
  if (!decoded) return 1;
  std::printf("%zu\n", peak - before);
  return 0;
}

// PrintPeak's figure from a child process running this program; 0 when none came.
std::size_t MeasurePeak(const char* reader, DrivePageId page) {
  return std::strtoull(bench::OutputOfSelf({"--peak", reader, page.Label()}).c_str(), nullptr, 10);
}

void PrintTable(const bench::RatioReporter& reporter, const std::vector<DrivePageId>& pages) {
  std::printf(
      "\n           files  JSON MB | decode ms: typed simdjson nlohmann | typed us/file |"
      " decode+free us/file, / the first page's of its kind timed in turns, from the answer and"
      " from bytes without room, read in place and at the end of their memory, copied"
      " (goal <= 1.3) | typed speed / simdjson (goal >= 0.85), / nlohmann | peak over the JSON:"
      " typed, typed from bytes with room and without, copied, simdjson, nlohmann"
      " (goal typed <= 2x)\n");
  for (DrivePageId page : pages) {
    const std::string n = "/" + page.Label();
    const int files = page.files;
    const double typed = reporter.Time("Typed/Decode" + n);
    const double simd = reporter.Time("Simdjson/Decode" + n);
    const double nlohmann = reporter.Time("Nlohmann/Decode" + n);
    const double cycle = reporter.Time("Typed/DecodeAndFree" + n) * 1000 / files;
    if (typed == 0 && simd == 0 && nlohmann == 0 && cycle == 0) continue;  // not run
    const double json = static_cast<double>(bench::DrivePage(page).size());
    auto peak = [&](const char* reader) {
      return static_cast<double>(MeasurePeak(reader, page)) / json;
    };
    auto in_turns = [&](const char* reader) {
      return FirstOfItsKind(pages, page) == nullptr
                 ? 1
                 : reporter.Counter(reader + ("/DecodeAndFreeInTurns" + n + "/manual_time"),
                                    "per_file_vs_first");
    };
    std::printf(
        "%16s  %7.2f | %6.2f %6.2f %7.1f | %5.2f | %5.2f %4.2fx %4.2fx %4.2fx | %5.2f %5.1f |"
        " %4.2fx %4.2fx %4.2fx %4.2fx %4.2fx %4.2fx\n",
        page.Label().c_str(), json / 1e6, typed, simd, nlohmann, typed * 1000 / files, cycle,
        in_turns("Typed"), in_turns("TypedExactBytes"), in_turns("TypedAtMemoryEnd"),
        typed > 0 ? simd / typed : 0, typed > 0 ? nlohmann / typed : 0, peak("Typed"),
        peak("TypedBytes"), peak("TypedExactBytes"), peak("TypedAtMemoryEnd"), peak("Simdjson"),
        peak("Nlohmann"));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "--peak") {
    for (DrivePageId page : bench::kDrivePages) {
      if (page.Label() == argv[3]) return PrintPeak(argv[2], page);
    }
    return 2;
  }
  const std::vector<DrivePageId> pages = bench::SelectedDrivePages();
  RegisterAll(pages);
  bench::RatioReporter reporter;
  bench::RunBenchmarks(argc, argv, reporter);
  PrintTable(reporter, pages);
  return 0;
}
