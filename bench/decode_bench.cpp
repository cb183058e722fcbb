// Which way of reading a large list answer is fastest, and what do the decoded objects cost in
// memory: the typed decode through the registry against simdjson into hand-written structs,
// nlohmann/json's parse and RapidJSON's bare SAX parse (the reader the core could have used), on
// the same ~2 MB Drive-like file list (nested objects, lists, a map, int64 as strings, dates, a
// union). The run ends with the ratios and memory figures.
//
// Run on the project machine (AMD EPYC, 8 cores shared with other builds; g++ 12.2,
// RelWithDebInfo, 2026-12-16), quietest of several runs:
//   BM_TypedDecode        9.52 ms   210 MB/s
//   BM_TypedEncode       15.6 ms    128 MB/s
//   BM_SimdjsonStructs    5.65 ms   354 MB/s
//   BM_NlohmannParse     31.6 ms     63 MB/s
//   typed / simdjson structs 0.59, typed / nlohmann 3.3, 1.89 heap bytes per JSON byte
//   (structs 1.65). Under load (average 15) the first ratio measured 0.47 to 0.57. RapidJSON's bare
//   SAX parse took 0.6 to 0.8 of the whole typed decode.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <rapidjson/reader.h>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/file_list/answer.h"
#include "bench/file_list/structs.h"
#include "bench/file_list/types.h"
#include "bench/ratio_reporter.h"
#include "core/QZ.Connection.DataTypes.h"

namespace {

constexpr std::size_t kAnswerBytes = 2 * 1024 * 1024;

const std::string& Answer() {
  static const std::string answer = bench::MakeFileListAnswer(kAnswerBytes);
  return answer;
}

const qz::TQZTypeInfo* FileListType() { return qz::TypeOf<bench::TQZBenchFileList>(); }

void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Answer().size()));
}

void BM_TypedDecode(benchmark::State& state) {
  const qz::TQZTypeInfo* type = FileListType();
  for (auto _ : state) {
    qz::TQZVariable v;
    if (!type->DecodeJson(Answer(), v)) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(v.data.p);
    type->ClearVariable(v);
  }
  SetBytes(state);
}
BENCHMARK(BM_TypedDecode)->Unit(benchmark::kMillisecond);

void BM_TypedEncode(benchmark::State& state) {
  const qz::TQZTypeInfo* type = FileListType();
  qz::TQZVariable v;
  type->DecodeJson(Answer(), v);
  for (auto _ : state) benchmark::DoNotOptimize(type->EncodeJson(v));
  type->ClearVariable(v);
  SetBytes(state);
}
BENCHMARK(BM_TypedEncode)->Unit(benchmark::kMillisecond);

void BM_SimdjsonStructs(benchmark::State& state) {
  for (auto _ : state) {
    bench::FileListStruct list;
    if (!bench::DecodeWithSimdjson(Answer(), list)) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(list.files.data());
  }
  SetBytes(state);
}
BENCHMARK(BM_SimdjsonStructs)->Unit(benchmark::kMillisecond);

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
    rapidjson::StringStream stream(Answer().c_str());
    NullHandler handler;
    if (!reader.Parse<kFlags>(stream, handler)) state.SkipWithError("not parsed");
  }
  SetBytes(state);
}
BENCHMARK(BM_RapidjsonSaxParse)->Unit(benchmark::kMillisecond);

void BM_NlohmannParse(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(Answer()));
  SetBytes(state);
}
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond);

// Heap bytes in use (chunk sizes included), for the memory of decoded values.
std::size_t HeapInUse() { return mallinfo2().uordblks; }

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

  const double typed = reporter.Time("BM_TypedDecode");
  const double simd = reporter.Time("BM_SimdjsonStructs");
  const double nlohmann = reporter.Time("BM_NlohmannParse");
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
  std::printf("\nanswer: %zu bytes\n", Answer().size());
  if (typed > 0 && simd > 0 && nlohmann > 0) {
    std::printf("typed decode speed / simdjson into structs: %.2f (target >= 0.5)\n", simd / typed);
    std::printf("typed decode speed / nlohmann parse: %.1f (target >= 10)\n", nlohmann / typed);
    std::printf("RapidJSON SAX parse alone / typed decode (time): %.2f\n", rapidjson / typed);
  }
  std::printf("decoded objects: %.2f heap bytes per JSON byte (target <= 2); structs: %.2f\n",
              typed_memory, struct_memory);
  return 0;
}
