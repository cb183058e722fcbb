// What the setup units' CopyDirContent costs against `cp -r` on a tree of many small files
// (10,000 by default; QZ_BENCH_COPY_FILES sets another count) copied to a folder that is not
// there yet, as an installer copies a package: the two run in turn and the ratio is taken pair by
// pair (paired_ratio.h; QZ_BENCH_PAIRS pairs). TMPDIR chooses the file system.
//
// Run on the project machine (15 cores shared with other builds; g++ 12.2, RelWithDebInfo,
// 2026-12-29), 10,000 files, median of the pairs' ratios (lowest-highest):
//   every file through a synced temporary of its own: 35.9 on ext4 (24.1-104, 9 pairs, load 18),
//     4.21 on tmpfs (3.28-5.22, load 16)
//   a folder made under a temporary name, its files written in place, one sync before it takes
//     its name: 1.44 (1.09-4.80, 9 pairs, load 6) and 1.60 (0.63-3.40, 15 pairs, load 6) on
//     ext4, 0.88 on tmpfs (0.67-1.04, load 5)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "apps/shared/FileUtils.h"
#include "bench/paired_ratio.h"

namespace {

namespace fs = std::filesystem;

long SmallFiles() {
  const char* files = std::getenv("QZ_BENCH_COPY_FILES");
  return files != nullptr ? std::atol(files) : 10000;
}

// The source tree, made once: the files in 16 folders of one package folder; and the two copies.
class Tree {
 public:
  Tree()
      : folder_(fs::temp_directory_path() / ("qz_copy_dir_bench_" + std::to_string(::getpid()))) {
    for (long i = 0; i < SmallFiles(); ++i) {
      const fs::path file =
          Source() / "pkg" / ("sub" + std::to_string(i % 16)) / ("f" + std::to_string(i));
      fs::create_directories(file.parent_path());
      std::ofstream(file) << "file " << i << "\n";
    }
  }
  ~Tree() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  fs::path Source() const { return folder_ / "src"; }
  fs::path Copy() const { return folder_ / "copy"; }
  void Clean() const { fs::remove_all(Copy()); }

 private:
  fs::path folder_;
};

const Tree& TheTree() {
  static const Tree tree;
  return tree;
}

void BM_CopyDirContentAgainstCpR(benchmark::State& state) {
  const Tree& tree = TheTree();
  const std::string command =
      "cp -r '" + tree.Source().string() + "' '" + tree.Copy().string() + "'";
  bench::PairedRatio paired;
  for (auto _ : state) {
    paired.Pair(
        state,
        [&] {
          qz::TFileUtils::CopyDirContent(tree.Source().string(), tree.Copy().string(), true,
                                         nullptr);
        },
        [&] {
          if (std::system(command.c_str()) != 0) state.SkipWithError("cp -r failed");
        },
        [&] { tree.Clean(); });
  }
  paired.Report(state);
  state.SetItemsProcessed(state.iterations() * SmallFiles());
}
BENCHMARK(BM_CopyDirContentAgainstCpR)->Apply(bench::RunsInPairs);

}  // namespace

BENCHMARK_MAIN();
