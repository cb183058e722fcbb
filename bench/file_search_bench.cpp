// How close the file search comes to the floor: a content search over a generated tree of text
// files against the same tree walked and searched by a plain loop of read and memmem, a large
// file against a chunked read and memmem of it, a listing of a tree of empty files against a
// readdir walk as find does it, and how the found list grows. The run ends with the ratios; the
// test run uses a smaller tree and file.
//
// Run on the project machine (8 cores shared with other builds, load 11-15; g++ 12.2, Release,
// 2026-12-17):
//   BM_FileSearchTerm                 29.1 ms    561 MB/s   found 93
//   BM_FileSearchWildcard             36.3 ms    450 MB/s   found 93
//   BM_FileSearchDecodingEveryFile    40.0 ms    408 MB/s   found 93
//   BM_ReadAndMemmem                  20.6 ms    794 MB/s   found 93
//   BM_FileSearchLargeFile             142 ms   1.76 GB/s   (256 MB, 1 MiB chunks)
//   BM_FileSearchLargeFileFirstLine  0.339 ms
//   BM_ReadAndMemmemLargeFile         90.0 ms   2.78 GB/s
//   BM_FileSearchListing              9.10 ms   20k files
//   BM_FileSearchListingOnePercent    8.13 ms
//   BM_ReaddirWalk                    6.00 ms
//   BM_FoundListGrowth/1000/10000/100000   0.12 / 1.4 / 106 ms (the machine's caches; linear
//   to 10000)
//   term / floor 1.42, wildcard / floor 1.76, every file decoded / floor 1.95, large file / floor
//   1.58, listing / readdir walk 1.52.
//   Before reading large files in chunks, the large file was read whole and decoded at once
//   (2 GiB: 6.3 GB, 51 s with the word on the first line); before the per-entry work was cut,
//   listing took 6.6x find over a million files. Before the in-memory content search: term
//   26-41x, wildcard 47-50x; the found list took 13.4 s for 100k paths.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/ratio_reporter.h"
#include "search/PXTSearchFileGrep.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFilesPerFolder = 25;

// 40 folders (1000 files); QZ_BENCH_SEARCH_FOLDERS sets another count.
int Folders() {
  const char* folders = std::getenv("QZ_BENCH_SEARCH_FOLDERS");
  return folders != nullptr ? std::atoi(folders) : 40;
}

// Prose of common words in lines of about 70 characters; one file in ten holds the word
// "Refinement" once.
std::string MakeText(std::mt19937& random, bool with_needle) {
  static const char* const kWords[] = {
      "the",     "search", "library",  "reads",     "every",  "file",       "below",  "folder",
      "and",     "tests",  "content",  "against",   "an",     "expression", "of",     "terms",
      "which",   "may",    "hold",     "wildcards", "or",     "phrases",    "with",   "blanks",
      "results", "are",    "reported", "through",   "events", "on",         "worker", "thread",
      "value",   "index",  "offset",   "stream",    "buffer", "decode",     "text",   "lines"};
  const size_t bytes = 2000 + random() % 30000;
  const size_t needle_at = with_needle ? random() % bytes : bytes + 1;
  std::string text;
  size_t line = 0;
  while (text.size() < bytes) {
    if (text.size() >= needle_at) {
      text += "Refinement ";
      line += 11;
    }
    const char* word = kWords[random() % std::size(kWords)];
    text += word;
    line += std::strlen(word);
    if (line > 70) {
      text += '\n';
      line = 0;
    } else {
      text += ' ';
      ++line;
    }
  }
  return text;
}

// Folder `f` of a generated tree, made: eight folders at the top, one folder below them per `f`.
fs::path MakeFolder(const fs::path& root, int f) {
  const fs::path folder = root / ("d" + std::to_string(f % 8)) / ("s" + std::to_string(f));
  fs::create_directories(folder);
  return folder;
}

class Tree {
 public:
  Tree() {
    std::mt19937 random(31);
    for (int f = 0; f < Folders(); ++f) {
      const fs::path folder = MakeFolder(root_.path(), f);
      for (int i = 0; i < kFilesPerFolder; ++i) {
        const std::string text = MakeText(random, random() % 10 == 0);
        bytes_ += text.size();
        std::ofstream(folder / ("f" + std::to_string(i) + ".txt"), std::ios::binary) << text;
      }
    }
  }
  const fs::path& Root() const { return root_.path(); }
  size_t Bytes() const { return bytes_; }

 private:
  qz::testing::TempDir root_;
  size_t bytes_ = 0;
};

const Tree& TheTree() {
  static const Tree tree;
  return tree;
}

// One search on the calling thread; the number of files found.
int Search(const fs::path& folder, const std::string& masks, const std::string& expression) {
  qz::TPXTSearchFileGrep grep;
  grep.ThreadedSearch = false;
  grep.Dirs = folder.string();
  grep.FileMasks = masks;
  grep.SetTemplate(qz::TPXTSearchTemplate(expression.begin(), expression.end()));
  grep.Execute();
  return grep.FileNames().Count();
}

int SearchTree(const std::string& expression) {
  return Search(TheTree().Root(), "*.txt", expression);
}

void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TheTree().Bytes()));
}

void BM_FileSearchTerm(benchmark::State& state) {
  int found = 0;
  for (auto _ : state) found = SearchTree("refinement");
  state.counters["found"] = found;
  SetBytes(state);
}
BENCHMARK(BM_FileSearchTerm)->Unit(benchmark::kMillisecond);

void BM_FileSearchWildcard(benchmark::State& state) {
  int found = 0;
  for (auto _ : state) found = SearchTree("refine*");
  state.counters["found"] = found;
  SetBytes(state);
}
BENCHMARK(BM_FileSearchWildcard)->Unit(benchmark::kMillisecond);

// "the" occurs in every file, so every file is decoded and searched.
void BM_FileSearchDecodingEveryFile(benchmark::State& state) {
  int found = 0;
  for (auto _ : state) found = SearchTree("the AND refinement");
  state.counters["found"] = found;
  SetBytes(state);
}
BENCHMARK(BM_FileSearchDecodingEveryFile)->Unit(benchmark::kMillisecond);

// The floor: every folder listed, every file read whole into one buffer and searched by memmem.
int ReadAndMemmem(const std::string& folder, std::vector<char>& buffer, const char* needle) {
  int found = 0;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    const std::string path = folder + "/" + entry->d_name;
    if (entry->d_type == DT_DIR) {
      found += ReadAndMemmem(path, buffer, needle);
      continue;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    size_t size = 0;
    for (ssize_t n = 1; n > 0; size += static_cast<size_t>(n)) {
      if (buffer.size() < size + 65536) buffer.resize(size + 65536);
      n = ::read(fd, buffer.data() + size, buffer.size() - size);
      if (n < 0) break;
    }
    ::close(fd);
    if (::memmem(buffer.data(), size, needle, std::strlen(needle)) != nullptr) ++found;
  }
  ::closedir(dir);
  return found;
}

void BM_ReadAndMemmem(benchmark::State& state) {
  std::vector<char> buffer;
  int found = 0;
  for (auto _ : state) found = ReadAndMemmem(TheTree().Root().string(), buffer, "Refinement");
  state.counters["found"] = found;
  SetBytes(state);
}
BENCHMARK(BM_ReadAndMemmem)->Unit(benchmark::kMillisecond);

// One large text file without the word "Refinement" (QZ_BENCH_SEARCH_LARGE_MB MB, 256 by
// default), and a copy with it on its first line, each alone in a folder.
class LargeFile {
 public:
  LargeFile() {
    const char* mb = std::getenv("QZ_BENCH_SEARCH_LARGE_MB");
    const size_t bytes = static_cast<size_t>(mb != nullptr ? std::atoi(mb) : 256) << 20;
    std::mt19937 random(43);
    std::string block;
    while (block.size() < (1 << 20)) block += MakeText(random, false);
    fs::create_directories(root_.path() / "without");
    fs::create_directories(root_.path() / "first");
    std::ofstream without(root_.path() / "without/large.txt", std::ios::binary);
    std::ofstream first(root_.path() / "first/large.txt", std::ios::binary);
    first << "Refinement\n";
    for (size_t done = 0; done < bytes; done += block.size()) {
      without << block;
      first << block;
    }
    bytes_ = static_cast<size_t>(without.tellp());
  }
  fs::path Folder(const char* which) const { return root_.path() / which; }
  size_t Bytes() const { return bytes_; }

 private:
  qz::testing::TempDir root_;
  size_t bytes_ = 0;
};

const LargeFile& TheLargeFile() {
  static const LargeFile file;
  return file;
}

int SearchLargeFile(const char* which) {
  return Search(TheLargeFile().Folder(which), "", "refinement");
}

// Read chunk by chunk, decoded and searched; memory stays at a few MB whatever the size.
void BM_FileSearchLargeFile(benchmark::State& state) {
  int found = 0;
  for (auto _ : state) found = SearchLargeFile("without");
  state.counters["found"] = found;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TheLargeFile().Bytes()));
}
BENCHMARK(BM_FileSearchLargeFile)->Unit(benchmark::kMillisecond);

// Read only until the answer is known.
void BM_FileSearchLargeFileFirstLine(benchmark::State& state) {
  int found = 0;
  for (auto _ : state) found = SearchLargeFile("first");
  state.counters["found"] = found;
}
BENCHMARK(BM_FileSearchLargeFileFirstLine)->Unit(benchmark::kMillisecond);

// The floor for the large file: read in chunks of 1 MiB, each searched by memmem.
void BM_ReadAndMemmemLargeFile(benchmark::State& state) {
  constexpr size_t kChunk = 1 << 20;
  std::vector<char> buffer(kChunk);
  const std::string path = (TheLargeFile().Folder("without") / "large.txt").string();
  int found = 0;
  for (auto _ : state) {
    found = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    for (ssize_t n; (n = ::read(fd, buffer.data(), kChunk)) > 0;) {
      if (::memmem(buffer.data(), static_cast<size_t>(n), "Refinement", 10) != nullptr) found = 1;
    }
    ::close(fd);
  }
  state.counters["found"] = found;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TheLargeFile().Bytes()));
}
BENCHMARK(BM_ReadAndMemmemLargeFile)->Unit(benchmark::kMillisecond);

// A tree of empty files for listing: the folders of Folders(), 500 files each, one in a hundred
// named *.log.
class ListingTree {
 public:
  ListingTree() {
    for (int f = 0; f < Folders(); ++f) {
      const fs::path folder = MakeFolder(root_.path(), f);
      for (int i = 0; i < kFiles; ++i) {
        const fs::path name = "file" + std::to_string(i) + (i % 100 == 7 ? ".log" : ".txt");
        std::ofstream(folder / name, std::ios::binary);
      }
    }
  }
  const fs::path& Root() const { return root_.path(); }
  static constexpr int kFiles = 500;

 private:
  qz::testing::TempDir root_;
};

const ListingTree& TheListingTree() {
  static const ListingTree tree;
  return tree;
}

int ListTree(const std::string& masks) { return Search(TheListingTree().Root(), masks, ""); }

void BM_FileSearchListing(benchmark::State& state) {
  int found = 0;
  for (auto _ : state) found = ListTree("*");
  state.counters["found"] = found;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * found);
}
BENCHMARK(BM_FileSearchListing)->Unit(benchmark::kMillisecond);

void BM_FileSearchListingOnePercent(benchmark::State& state) {
  int found = 0;
  for (auto _ : state) found = ListTree("*.log");
  state.counters["found"] = found;
}
BENCHMARK(BM_FileSearchListingOnePercent)->Unit(benchmark::kMillisecond);

// The floor, as find walks a tree: every folder read once, the entries' types taken from the
// listing, every path kept.
void ReaddirWalk(const std::string& folder, std::vector<std::string>& paths) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    std::string path = folder + "/" + entry->d_name;
    if (entry->d_type == DT_DIR) ReaddirWalk(path, paths);
    paths.push_back(std::move(path));
  }
  ::closedir(dir);
}

void BM_ReaddirWalk(benchmark::State& state) {
  size_t found = 0;
  for (auto _ : state) {
    std::vector<std::string> paths;
    ReaddirWalk(TheListingTree().Root().string(), paths);
    found = paths.size();
  }
  state.counters["found"] = static_cast<double>(found);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * found));
}
BENCHMARK(BM_ReaddirWalk)->Unit(benchmark::kMillisecond);

// What the search does per file found: IndexOf, then Add.
void BM_FoundListGrowth(benchmark::State& state) {
  std::vector<std::string> paths;
  for (int64_t i = 0; i < state.range(0); ++i) {
    paths.push_back("/usr/share/doc/package" + std::to_string(i % 997) + "/file" +
                    std::to_string(i));
  }
  for (auto _ : state) {
    qz::TThreadStringList list;
    for (const std::string& path : paths) {
      if (list.IndexOf(path) < 0) list.Add(path);
    }
    benchmark::DoNotOptimize(list.Count());
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * paths.size()));
}
BENCHMARK(BM_FoundListGrowth)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
  TheTree();  // made before any timing
  TheListingTree();
  TheLargeFile();
  bench::RatioReporter reporter;
  bench::RunBenchmarks(argc, argv, reporter);
  const double floor = reporter.Time("BM_ReadAndMemmem");
  const double term = reporter.Time("BM_FileSearchTerm");
  const double wildcard = reporter.Time("BM_FileSearchWildcard");
  std::printf("\ntree: %d files, %zu bytes\n", Folders() * kFilesPerFolder, TheTree().Bytes());
  if (floor > 0 && term > 0) {
    std::printf("file search with a term / read + memmem (time): %.2f (goal <= 2)\n", term / floor);
  }
  const double every = reporter.Time("BM_FileSearchDecodingEveryFile");
  if (floor > 0 && every > 0) {
    std::printf("file search decoding every file / read + memmem (time): %.2f\n", every / floor);
  }
  if (floor > 0 && wildcard > 0) {
    std::printf("file search with a wildcard term / read + memmem (time): %.2f\n",
                wildcard / floor);
  }
  const double large = reporter.Time("BM_FileSearchLargeFile");
  const double large_floor = reporter.Time("BM_ReadAndMemmemLargeFile");
  if (large > 0 && large_floor > 0) {
    std::printf("%zu MB file / read + memmem (time): %.2f\n", TheLargeFile().Bytes() >> 20,
                large / large_floor);
  }
  const double walk = reporter.Time("BM_ReaddirWalk");
  const double listing = reporter.Time("BM_FileSearchListing");
  if (walk > 0 && listing > 0) {
    std::printf("listing %d files / readdir walk (time): %.2f (goal <= 2)\n",
                Folders() * ListingTree::kFiles, listing / walk);
  }
  return 0;
}
