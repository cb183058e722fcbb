// Which way of reading a Drive files.list page is fastest, and what the decoded objects cost in
// memory: the typed decode through the registry against simdjson's on-demand API and nlohmann/json
// into hand-written structs of the same members, decode and free timed apart, plus RapidJSON's bare
// SAX parse (the least a reader built on it could cost). The page comes from
// file_list/make_drive_page.py. The run ends with the ratios and memory figures.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <rapidjson/reader.h>
#include <simdjson.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "bench/file_list/structs.h"
#include "bench/file_list/types.h"
#include "bench/ratio_reporter.h"
#include "core/QZ.Connection.DataTypes.h"
#include "core/internal/decode_arena.h"

namespace {

// The page, padded as simdjson reads it, loaded once: no benchmark copies it per iteration.
const simdjson::padded_string& Page() {
  static const simdjson::padded_string page = [] {
    std::ifstream in(QZ_BENCH_DRIVE_PAGE, std::ios::binary);
    return simdjson::padded_string(std::string(std::istreambuf_iterator<char>(in), {}));
  }();
  return page;
}
std::string_view Answer() { return Page(); }

const qz::TQZTypeInfo* FileListType() { return qz::TypeOf<bench::TQZBenchFileList>(); }

void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Answer().size()));
}

// Times the decode or the free of one answer, the other part paused.
enum class Part { kDecode, kFree };
template <class Value, class Decode, class Free>
void DecodeAndFree(benchmark::State& state, Part timed, Decode decode, Free free) {
  for (auto _ : state) {
    if (timed == Part::kFree) state.PauseTiming();
    Value value{};
    if (!decode(value)) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(&value);
    if (timed == Part::kFree) {
      state.ResumeTiming();
    } else {
      state.PauseTiming();
    }
    free(value);
    if (timed == Part::kDecode) state.ResumeTiming();
  }
  SetBytes(state);
}

void Typed(benchmark::State& state, Part timed) {
  const qz::TQZTypeInfo* type = FileListType();
  DecodeAndFree<qz::TQZVariable>(
      state, timed, [&](qz::TQZVariable& v) { return type->DecodeJson(Answer(), v); },
      [&](qz::TQZVariable& v) { type->ClearVariable(v); });
}
BENCHMARK_CAPTURE(Typed, Decode, Part::kDecode)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Typed, Free, Part::kFree)->Unit(benchmark::kMillisecond);

using StructDecode = bool (*)(std::string_view, bench::FileListStruct&);
void Structs(benchmark::State& state, Part timed, StructDecode decode) {
  using List = std::optional<bench::FileListStruct>;
  DecodeAndFree<List>(
      state, timed, [&](List& list) { return decode(Answer(), list.emplace()); },
      [](List& list) { list.reset(); });
}
BENCHMARK_CAPTURE(Structs, SimdjsonDecode, Part::kDecode, bench::DecodeWithSimdjson)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Structs, SimdjsonFree, Part::kFree, bench::DecodeWithSimdjson)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Structs, NlohmannDecode, Part::kDecode, bench::DecodeWithNlohmann)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Structs, NlohmannFree, Part::kFree, bench::DecodeWithNlohmann)
    ->Unit(benchmark::kMillisecond);

void BM_TypedEncode(benchmark::State& state) {
  const qz::TQZTypeInfo* type = FileListType();
  qz::TQZVariable v;
  type->DecodeJson(Answer(), v);
  for (auto _ : state) benchmark::DoNotOptimize(type->EncodeJson(v));
  type->ClearVariable(v);
  SetBytes(state);
}
BENCHMARK(BM_TypedEncode)->Unit(benchmark::kMillisecond);

// RapidJSON's SAX reader with raw number text and UTF-8 validation, into a handler that keeps
// nothing: the least that a reader built on it would cost, before any decoding.
struct NullHandler : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, NullHandler> {
  bool Default() { return true; }
};

void BM_RapidjsonSaxParse(benchmark::State& state) {
  constexpr unsigned kFlags = rapidjson::kParseNumbersAsStringsFlag |
                              rapidjson::kParseIterativeFlag |
                              rapidjson::kParseValidateEncodingFlag;
  for (auto _ : state) {
    rapidjson::Reader reader;
    rapidjson::StringStream stream(Page().data());
    NullHandler handler;
    if (!reader.Parse<kFlags>(stream, handler)) state.SkipWithError("not parsed");
  }
  SetBytes(state);
}
BENCHMARK(BM_RapidjsonSaxParse)->Unit(benchmark::kMillisecond);

// Heap bytes in use (chunk sizes included) and what decoded answers hold in the decode arena, for
// the memory of decoded values.
std::size_t HeapInUse() {
  return mallinfo2().uordblks + qz::core_internal::DecodeArenaBytesHeld();
}

template <class Decode>
double HeapPerJsonByte(Decode decode) {
  decode();  // warms the reader's buffers, which are kept and not part of the values
  const std::size_t before = HeapInUse();
  auto held = decode();
  const std::size_t after = HeapInUse();
  return static_cast<double>(after - before) / static_cast<double>(Answer().size());
}

}  // namespace

int main(int argc, char** argv) {
  bench::RatioReporter reporter;
  bench::RunBenchmarks(argc, argv, reporter);

  const double typed = reporter.Time("Typed/Decode");
  const double typed_free = reporter.Time("Typed/Free");
  const double simd = reporter.Time("Structs/SimdjsonDecode");
  const double simd_free = reporter.Time("Structs/SimdjsonFree");
  const double nlohmann = reporter.Time("Structs/NlohmannDecode");
  const double rapidjson = reporter.Time("BM_RapidjsonSaxParse");
  const double typed_memory = HeapPerJsonByte([] {
    auto v = std::make_unique<qz::TQZVariable>();
    FileListType()->DecodeJson(Answer(), *v);
    return std::shared_ptr<qz::TQZVariable>(v.release(), [](qz::TQZVariable* p) {
      FileListType()->ClearVariable(*p);
      delete p;
    });
  });
  const double struct_memory = HeapPerJsonByte([] {
    auto list = std::make_shared<bench::FileListStruct>();
    bench::DecodeWithSimdjson(Answer(), *list);
    return list;
  });
  std::printf("\npage: %zu bytes\n", Answer().size());
  if (typed > 0 && simd > 0 && nlohmann > 0) {
    std::printf("typed decode speed / simdjson on-demand into structs: %.2f (goal >= 0.7)\n",
                simd / typed);
    std::printf("typed decode speed / nlohmann into structs: %.1f (goal >= 15)\n",
                nlohmann / typed);
    std::printf("RapidJSON SAX parse alone / typed decode (time): %.2f\n", rapidjson / typed);
  }
  if (typed_free > 0 && simd_free > 0) {
    std::printf("typed free time / structs free time: %.2f\n", typed_free / simd_free);
  }
  std::printf("decoded objects: %.2f heap bytes per JSON byte (target <= 2); structs: %.2f\n",
              typed_memory, struct_memory);
  return 0;
}
