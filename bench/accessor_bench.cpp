// What reading and writing values through the generated accessors costs: typed getters by
// property and tag id, typed list and map elements, over a decoded ~2 MB Drive-like file list,
// and setters filling fresh objects and unions. Items are accessor calls.
//
// Run on the project machine (AMD EPYC, 8 cores shared with other builds, load about 25; g++
// 12.2, RelWithDebInfo, 2026-12-17), quickest of several runs; the accessors written once for
// objects and unions measured the same as the two copies before them:
//   BM_ReadThroughAccessors    0.52 ms   40M items/s
//   BM_WriteThroughAccessors   0.46 ms   17M items/s
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bench/file_list/answer.h"
#include "bench/file_list/types.h"
#include "core/QZ.Connection.DataTypes.h"

namespace {

using qz::QZObject;
using qz::QZUnion;

// Property ids of TQZBenchFile and tag ids of TQZBenchContent (descriptor positions).
constexpr std::int32_t kParents = 7;
constexpr std::int32_t kProperties = 8;
constexpr std::int32_t kSize = 10;
constexpr std::int32_t kTextTag = 0;
constexpr std::int32_t kBinaryTag = 1;

// The decoded answer, kept for the whole run.
bench::TQZBenchFileList& FileList() {
  static const std::unique_ptr<bench::TQZBenchFileList> list = [] {
    qz::TQZVariable v;
    qz::TypeOf<bench::TQZBenchFileList>()->DecodeJson(
        bench::MakeFileListAnswer(2 * 1024 * 1024), v);
    return std::unique_ptr<bench::TQZBenchFileList>(
        static_cast<bench::TQZBenchFileList*>(static_cast<QZObject*>(v.data.p)));
  }();
  return *list;
}

void BM_ReadThroughAccessors(benchmark::State& state) {
  qz::QZList<bench::TQZBenchFile> files = FileList().GetFiles();
  std::int64_t calls = 0;
  for (auto _ : state) {
    calls = 1;
    std::size_t text = 0;
    std::int64_t sizes = 0;
    for (std::int32_t i = 0; i < files.Count(); ++i) {
      bench::TQZBenchFile* file = files[i];
      text += file->GetName().Value().size();
      sizes += file->GetSize().ValueOrDefault(0);
      qz::QZList<bench::TQZBenchUser> owners = file->GetOwners();
      for (std::int32_t j = 0; j < owners.Count(); ++j) {
        text += static_cast<const std::string&>(owners[j]->GetDisplayName()).size();
        text += static_cast<const std::string&>(owners[j]->GetEmailAddress()).size();
        calls += 3;
      }
      qz::QZList<qz::QZString> parents = QZObject::TData::GetA<qz::QZString>(file, kParents);
      for (std::int32_t j = 0; j < parents.Count(); ++j) text += parents[j].Value().size();
      qz::QZMap<qz::QZString> properties = QZObject::TData::GetM<qz::QZString>(file, kProperties);
      text += properties["project"].Value().size() + properties["owner"].Value().size();
      bench::TQZBenchContent* content = file->GetContent();
      if (const QZUnion::TTag* tag = QZUnion::TData::GetTag(content)) {
        if (tag->id == kTextTag) text += content->GetText().Value().size();
        if (tag->id == kBinaryTag) sizes += content->GetBinary()->GetSize().Value();
        calls += 1;
      }
      calls += 10 + parents.Count();
    }
    benchmark::DoNotOptimize(text);
    benchmark::DoNotOptimize(sizes);
  }
  state.SetItemsProcessed(state.iterations() * calls);
}
BENCHMARK(BM_ReadThroughAccessors)->Unit(benchmark::kMicrosecond);

void BM_WriteThroughAccessors(benchmark::State& state) {
  constexpr int kFiles = 1000;
  for (auto _ : state) {
    qz::QZList<bench::TQZBenchFile> files;
    for (int i = 0; i < kFiles; ++i) {
      auto file = std::make_unique<bench::TQZBenchFile>();
      QZObject::TData::SetS(file.get(), 2, "report.pdf");
      QZObject::TData::SetL(file.get(), kSize, std::int64_t{4099} * i);
      QZObject::TData::SetB(file.get(), 5, i % 2 == 0);
      QZObject::TData::SetT(file.get(), 11, 46000.5);
      auto owner = std::make_unique<bench::TQZBenchUser>();
      QZObject::TData::SetS(owner.get(), 1, "A User");
      file->GetOwners().Add(std::move(owner));
      QZUnion::TData::SetS(file->GetContent(), kTextTag, "some text");
      files.Add(std::move(file));
    }
    benchmark::DoNotOptimize(files.Count());
  }
  state.SetItemsProcessed(state.iterations() * kFiles * 8);
}
BENCHMARK(BM_WriteThroughAccessors)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
