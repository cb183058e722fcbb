// What a replacing write costs as its folder fills: one file written into an empty folder against
// one written into a folder of many entries (QZ_BENCH_FOLDER_ENTRIES, default 100,000), and N
// files written one by one into a fresh folder (as a tree copy writes them) against `cp -r` of
// the same files. The run ends with the ratios; both should stay near 1.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/ratio_reporter.h"
#include "platform/rtl/replacing_file.h"

namespace {

namespace fs = std::filesystem;

long EnvOr(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::atol(value) : fallback;
}

long FolderEntries() { return EnvOr("QZ_BENCH_FOLDER_ENTRIES", 100000); }
long CopiedFiles() { return EnvOr("QZ_BENCH_COPIED_FILES", 10000); }

fs::path Scratch(const std::string& name) {
  return fs::temp_directory_path() / ("qz_replacing_bench_" + std::to_string(::getpid())) / name;
}

void Touch(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd >= 0) ::close(fd);
}

void WriteFile(const fs::path& path) {
  qz::rtl::ReplacingFile file(path.string());
  file.Write("content", 7);
  file.Commit();
}

// A folder with `entries` files besides the one the benchmark writes.
fs::path FolderOf(long entries) {
  const fs::path folder = Scratch("folder" + std::to_string(entries));
  if (!fs::exists(folder)) {
    fs::create_directories(folder);
    for (long i = 0; i < entries; ++i) Touch(folder / ("entry" + std::to_string(i)));
  }
  return folder;
}

void BM_WriteOneIntoFolder(benchmark::State& state) {
  const fs::path target = FolderOf(state.range(0)) / "target.bin";
  for (auto _ : state) WriteFile(target);
}
BENCHMARK(BM_WriteOneIntoFolder)->Arg(0)->Arg(FolderEntries())->Unit(benchmark::kMicrosecond);

// The files cp -r and the writer copy: CopiedFiles() small files in one folder.
const fs::path& Source() {
  static const fs::path source = [] {
    const fs::path folder = Scratch("source");
    fs::create_directories(folder);
    for (long i = 0; i < CopiedFiles(); ++i) WriteFile(folder / ("file" + std::to_string(i)));
    return folder;
  }();
  return source;
}

void Clean(benchmark::State& state, const fs::path& folder) {
  state.PauseTiming();
  fs::remove_all(folder);
  state.ResumeTiming();
}

void BM_WriteFilesOneByOne(benchmark::State& state) {
  const fs::path copy = Scratch("copy");
  Source();
  for (auto _ : state) {
    fs::create_directory(copy);
    for (long i = 0; i < CopiedFiles(); ++i) WriteFile(copy / ("file" + std::to_string(i)));
    Clean(state, copy);
  }
}
BENCHMARK(BM_WriteFilesOneByOne)->Unit(benchmark::kMillisecond);

void BM_CpR(benchmark::State& state) {
  const fs::path copy = Scratch("copy");
  const std::string command = "cp -r '" + Source().string() + "' '" + copy.string() + "'";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("cp -r failed");
    Clean(state, copy);
  }
}
BENCHMARK(BM_CpR)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::RatioReporter reporter;
  bench::RunBenchmarks(argc, argv, reporter);
  const double empty = reporter.Time("BM_WriteOneIntoFolder/0");
  const double full = reporter.Time("BM_WriteOneIntoFolder/" + std::to_string(FolderEntries()));
  const double writes = reporter.Time("BM_WriteFilesOneByOne");
  const double cp = reporter.Time("BM_CpR");
  if (empty > 0 && full > 0) {
    std::printf("\none write into %ld entries / into an empty folder (time): %.2f\n",
                FolderEntries(), full / empty);
  }
  if (writes > 0 && cp > 0) {
    std::printf("%ld files written one by one / cp -r (time): %.2f\n", CopiedFiles(), writes / cp);
  }
  std::error_code ignored;
  fs::remove_all(Scratch("").parent_path(), ignored);
  return 0;
}
