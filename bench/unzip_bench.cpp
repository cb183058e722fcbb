// What the setup library's Unzip costs over libzip's own read loop: both extract one deflated
// archive of text files (200 MB of content; QZ_BENCH_UNZIP_MB sets another size) into a fresh
// folder. Then Unzip against `unzip -q` on an archive of many small files (70,000;
// QZ_BENCH_UNZIP_FILES sets another count), where a sync per file would show. The run ends with
// the ratios; TMPDIR chooses the file system.
//
// Run on the project machine (8 cores shared with other builds; g++ 12.2, Release, 2026-12-17),
// 200 MB of content in a 68.5 MB archive:
//   BM_Unzip              774 ms   260 MB/s
//   BM_LibzipReadLoop     749 ms   270 MB/s
//   Unzip / libzip read loop 1.02-1.03 (0.90-1.13 before files went through a part file).
// 70,000 small files against unzip -q (2026-12-19, 15 cores, load 13): 1.27 on tmpfs, 3.8 on
// ext4, where a sync per file made it 28-40 at 20,000 files. With the new folder extracted under a
// temporary name and renamed in after one sync (load 11-18): 0.79 on tmpfs, 0.87 on ext4 (1.14
// and 2.55 before, at load 2-7).
// An update over the tree, 20,000 files, against unzip -o, median of 9 pairs (2026-12-29, 15
// cores): 0.95 on tmpfs (0.79-1.19, load 11), 1.41 on ext4 (0.99-1.61, load 11), where probing
// each file's 16 temporary names made it 1.88 (load 5) and 1.61 (load 9).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/paired_ratio.h"
#include "bench/ratio_reporter.h"
#include "install/dll/setuplib.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kFileBytes = 4 << 20;

size_t ContentBytes() {
  const char* mb = std::getenv("QZ_BENCH_UNZIP_MB");
  return static_cast<size_t>(mb != nullptr ? std::atoi(mb) : 200) << 20;
}

// A folder with an archive of the given entries, made once, and the destination to extract to.
class Archive {
 public:
  struct Entry {
    std::string name, text;
  };
  Archive(const std::string& stem, std::vector<Entry> entries, zip_int32_t method)
      : entries_(std::move(entries)) {
    folder_ = fs::temp_directory_path() / (stem + std::to_string(::getpid()));
    fs::create_directories(folder_);
    zip_ = folder_ / "data.zip";
    int error = 0;
    zip_t* archive = zip_open(zip_.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const Entry& entry : entries_) {  // libzip reads the texts where they lie, at the close
      zip_source_t* source = zip_source_buffer(archive, entry.text.data(), entry.text.size(), 0);
      const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
      zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), method, 1);
    }
    zip_close(archive);
    entries_.clear();
  }
  ~Archive() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  const fs::path& Zip() const { return zip_; }
  fs::path Destination() const { return folder_ / "out"; }

 private:
  fs::path folder_, zip_;
  std::vector<Entry> entries_;
};

// Files of text lines of numbered words, deflated.
const Archive& TheArchive() {
  static const Archive archive("qz_unzip_bench_", [] {
    std::vector<Archive::Entry> entries;
    std::mt19937 random(25);
    for (size_t done = 0, i = 0; done < ContentBytes(); done += kFileBytes, ++i) {
      Archive::Entry& entry = entries.emplace_back();
      entry.name = "pkg/sub" + std::to_string(i % 7) + "/file" + std::to_string(i);
      while (entry.text.size() < kFileBytes) {
        entry.text += "word" + std::to_string(random() % 5000) + (random() % 12 == 0 ? "\n" : " ");
      }
    }
    return entries;
  }(), ZIP_CM_DEFLATE);
  return archive;
}

long SmallFiles() {
  const char* files = std::getenv("QZ_BENCH_UNZIP_FILES");
  return files != nullptr ? std::atol(files) : 70000;
}

// Many small files in a few folders, stored.
const Archive& TheSmallFiles() {
  static const Archive archive("qz_unzip_small_bench_", [] {
    std::vector<Archive::Entry> entries;
    for (long i = 0; i < SmallFiles(); ++i) {
      entries.push_back({"pkg/sub" + std::to_string(i % 16) + "/f" + std::to_string(i),
                         "file " + std::to_string(i) + "\n"});
    }
    return entries;
  }(), ZIP_CM_STORE);
  return archive;
}

void Clean(benchmark::State& state, const Archive& archive = TheArchive()) {
  state.PauseTiming();
  fs::remove_all(archive.Destination());
  state.ResumeTiming();
}

void UnzipEach(benchmark::State& state, const Archive& archive) {
  const std::string zip = archive.Zip().string();
  const std::string dest = archive.Destination().string();
  const std::u16string zip16(zip.begin(), zip.end()), dest16(dest.begin(), dest.end());
  for (auto _ : state) {
    if (Unzip(zip16.c_str(), dest16.c_str()) == 0) state.SkipWithError("Unzip failed");
    Clean(state, archive);
  }
}

void BM_Unzip(benchmark::State& state) {
  UnzipEach(state, TheArchive());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ContentBytes()));
}
BENCHMARK(BM_Unzip)->Unit(benchmark::kMillisecond);

// The floor: libzip's read loop writing each entry to its file.
void BM_LibzipReadLoop(benchmark::State& state) {
  std::vector<char> buffer(64 * 1024);
  for (auto _ : state) {
    int error = 0;
    zip_t* archive = zip_open(TheArchive().Zip().c_str(), ZIP_RDONLY, &error);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
      const auto index = static_cast<zip_uint64_t>(i);
      const fs::path target = TheArchive().Destination() / zip_get_name(archive, index, 0);
      fs::create_directories(target.parent_path());
      zip_file_t* in = zip_fopen_index(archive, index, 0);
      const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      for (zip_int64_t n; (n = zip_fread(in, buffer.data(), buffer.size())) > 0;) {
        if (::write(fd, buffer.data(), static_cast<size_t>(n)) != n) state.SkipWithError("write");
      }
      ::close(fd);
      zip_fclose(in);
    }
    zip_discard(archive);
    Clean(state);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ContentBytes()));
}
BENCHMARK(BM_LibzipReadLoop)->Unit(benchmark::kMillisecond);

void BM_UnzipSmallFiles(benchmark::State& state) { UnzipEach(state, TheSmallFiles()); }
BENCHMARK(BM_UnzipSmallFiles)->Unit(benchmark::kMillisecond);

// The anchor: Info-ZIP's unzip, where it is installed.
void BM_UnzipToolSmallFiles(benchmark::State& state) {
  const std::string command = "unzip -q -o '" + TheSmallFiles().Zip().string() + "' -d '" +
                              TheSmallFiles().Destination().string() + "' >/dev/null 2>&1";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("unzip is not installed or failed");
      break;
    }
    Clean(state, TheSmallFiles());
  }
}
BENCHMARK(BM_UnzipToolSmallFiles)->Unit(benchmark::kMillisecond);

// An update of an installation: Unzip and `unzip -o` in turn over the tree that the archive of
// small files made, the ratio taken pair by pair (paired_ratio.h; QZ_BENCH_PAIRS pairs).
void BM_UnzipOverTheTreeAgainstUnzipO(benchmark::State& state) {
  const Archive& archive = TheSmallFiles();
  const std::string zip = archive.Zip().string(), dest = archive.Destination().string();
  const std::u16string zip16(zip.begin(), zip.end()), dest16(dest.begin(), dest.end());
  const std::string command = "unzip -q -o '" + zip + "' -d '" + dest + "' >/dev/null 2>&1";
  const auto unzip = [&] {
    if (Unzip(zip16.c_str(), dest16.c_str()) == 0) state.SkipWithError("Unzip failed");
  };
  unzip();  // the installation to update
  bench::PairedRatio paired;
  for (auto _ : state) {
    paired.Pair(
        state, unzip,
        [&] {
          if (std::system(command.c_str()) != 0)
            state.SkipWithError("unzip is not installed or failed");
        },
        [] {});
  }
  paired.Report(state);
  fs::remove_all(archive.Destination());
}
BENCHMARK(BM_UnzipOverTheTreeAgainstUnzipO)->Apply(bench::RunsInPairs);

}  // namespace

int main(int argc, char** argv) {
  bench::RatioReporter reporter;
  bench::RunBenchmarks(argc, argv, reporter);
  const double unzip = reporter.Time("BM_Unzip");
  const double floor = reporter.Time("BM_LibzipReadLoop");
  std::printf("\narchive: %zu MB of content, %jd bytes\n", ContentBytes() >> 20,
              static_cast<intmax_t>(fs::file_size(TheArchive().Zip())));
  if (unzip > 0 && floor > 0) std::printf("Unzip / libzip read loop (time): %.2f\n", unzip / floor);
  const double small = reporter.Time("BM_UnzipSmallFiles");
  const double tool = reporter.Time("BM_UnzipToolSmallFiles");
  if (small > 0 && tool > 0) {
    std::printf("Unzip / unzip -q, %ld small files (time): %.2f\n", SmallFiles(),
                small / tool);
  }
  return 0;
}
