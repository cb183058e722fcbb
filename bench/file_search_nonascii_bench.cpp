// How close the content search comes to the floor on text beyond ASCII: a large Cyrillic UTF-8
// file and a large Latin-1 file without the term (an ASCII term and a Cyrillic one, with and
// without case, and a wildcard term), a term on the second line after a line holding "café", and
// a Cyrillic term on the first line (which a Latin-1 reading of the file cannot hold, so the rest
// is still read to learn whether the file is UTF-8), against a chunked read and memmem of the
// same file. The run ends with the ratios; the test run uses small files.
//
// Run on the project machine (8 cores shared with other builds, load 11-17; g++ 12.2,
// RelWithDebInfo -O2, 2026-12-18), 128 MB files, after / before searching the bytes:
//   BM_CyrillicWithoutAsciiTerm        34.2 ms  3.65 GB/s  /   945 ms
//   BM_CyrillicWithoutAsciiTermCase    29.0 ms  4.32 GB/s  /   350 ms
//   BM_CyrillicWithoutCyrillicTerm     90.1 ms  1.39 GB/s  /   929 ms
//   BM_Latin1WithoutTerm               96.1 ms  1.30 GB/s  /   629 ms
//   BM_Latin1WithoutLatin1Term         94.3 ms  1.33 GB/s  /   605 ms
//   BM_TermAfterCafe                  0.097 ms             /   340 ms
//   BM_CyrillicWithoutWildcardTerm     33.9 ms  3.68 GB/s  /  1548 ms (CPU, load 29)
//   BM_CyrillicTermOnFirstLine         53.4 ms  2.34 GB/s  /   332 ms
//   BM_ReadAndMemmem                   44.1 ms  2.84 GB/s
//   ratios to read + memmem: 0.78, 0.66, 2.04, 2.18, 2.14, 0.77 (wildcard), 1.21 (before: 28.2,
//   10.4, 27.7, 18.8, 18.1, 38, 9.9). Before, every chunk was decoded to 16-bit text and
//   upper-cased, and an answer found after a character beyond ASCII waited for the whole file
//   to be decoded.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "platform/baselib/utf.h"
#include "search/PXTSearchFileGrep.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Lines of about 70 characters of the words, in UTF-8.
std::string MakeText(std::mt19937& random, const std::vector<std::string>& words, size_t bytes) {
  std::string text;
  size_t line = 0;
  while (text.size() < bytes) {
    const std::string& word = words[random() % words.size()];
    text += word;
    line += word.size() / 2;
    text += line > 70 ? '\n' : ' ';
    if (line > 70) line = 0;
  }
  return text;
}

std::string Latin1(const std::string& utf8) {
  std::string out;
  for (const char16_t c : qz::baselib::Utf8ToUtf16(utf8)) out.push_back(static_cast<char>(c));
  return out;
}

// The files, each alone in a folder (QZ_BENCH_SEARCH_LARGE_MB MB, 128 by default).
class Files {
 public:
  Files() {
    const char* mb = std::getenv("QZ_BENCH_SEARCH_LARGE_MB");
    const size_t bytes = static_cast<size_t>(mb != nullptr ? std::atoi(mb) : 128) << 20;
    std::mt19937 random(48);
    const std::vector<std::string> cyrillic = {
        "молоко",  "привет", "дерево", "книга", "город", "солнце", "вода",   "земля",
        "человек", "работа", "время",  "жизнь", "слово", "место",  "вопрос", "сторона"};
    const std::vector<std::string> latin = {"café",   "naïve",  "über",  "straße", "déjà",
                                            "façade", "garçon", "élève", "hôtel",  "crème"};
    const std::string cyrillic_block = MakeText(random, cyrillic, 1 << 20);
    const std::string latin1_block = Latin1(MakeText(random, latin, 1 << 20));
    Write("cyrillic", "", cyrillic_block, bytes);
    Write("latin1", "", latin1_block, bytes);
    Write("second_line", "café\nneedle\n", cyrillic_block, bytes);
    Write("cyrillic_first_line", "иголка\n", cyrillic_block, bytes);
  }
  fs::path Folder(const char* name) const { return root_.path() / name; }
  std::string File(const char* name) const { return (Folder(name) / "large.txt").string(); }
  size_t Bytes() const { return bytes_; }

 private:
  void Write(const char* name, const std::string& head, const std::string& block, size_t bytes) {
    fs::create_directories(Folder(name));
    std::ofstream out(File(name), std::ios::binary);
    out << head;
    for (size_t done = 0; done < bytes; done += block.size()) out << block;
    bytes_ = static_cast<size_t>(out.tellp());
  }
  qz::testing::TempDir root_;
  size_t bytes_ = 0;
};

const Files& TheFiles() {
  static const Files files;
  return files;
}

int Search(const char* folder, const char* expression, bool match_case) {
  qz::TPXTSearchFileGrep grep;
  grep.ThreadedSearch = false;
  grep.Dirs = TheFiles().Folder(folder).string();
  grep.SearchOptions().SetMatchCase(match_case);
  grep.SetTemplate(qz::baselib::Utf8ToUtf16(expression));
  grep.Execute();
  return grep.FileNames().Count();
}

void Run(benchmark::State& state, const char* folder, const char* expression, bool match_case) {
  int found = 0;
  for (auto _ : state) found = Search(folder, expression, match_case);
  state.counters["found"] = found;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TheFiles().Bytes()));
}

void BM_CyrillicWithoutAsciiTerm(benchmark::State& s) { Run(s, "cyrillic", "needle", false); }
void BM_CyrillicWithoutAsciiTermCase(benchmark::State& s) { Run(s, "cyrillic", "needle", true); }
void BM_CyrillicWithoutCyrillicTerm(benchmark::State& s) { Run(s, "cyrillic", "иголка", false); }
void BM_Latin1WithoutTerm(benchmark::State& s) { Run(s, "latin1", "needle", false); }
void BM_Latin1WithoutLatin1Term(benchmark::State& s) { Run(s, "latin1", "garçonne", false); }
void BM_TermAfterCafe(benchmark::State& s) { Run(s, "second_line", "needle", false); }
// A wildcard term: its longest literal is searched in the bytes.
void BM_CyrillicWithoutWildcardTerm(benchmark::State& s) { Run(s, "cyrillic", "needl*", false); }
void BM_CyrillicTermOnFirstLine(benchmark::State& s) {
  Run(s, "cyrillic_first_line", "иголка", false);
}
BENCHMARK(BM_CyrillicWithoutAsciiTerm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CyrillicWithoutAsciiTermCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CyrillicWithoutCyrillicTerm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Latin1WithoutTerm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Latin1WithoutLatin1Term)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TermAfterCafe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CyrillicWithoutWildcardTerm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CyrillicTermOnFirstLine)->Unit(benchmark::kMillisecond);

// The floor: the Cyrillic file read in chunks of 1 MiB, each searched by memmem.
void BM_ReadAndMemmem(benchmark::State& state) {
  constexpr size_t kChunk = 1 << 20;
  std::vector<char> buffer(kChunk);
  const std::string path = TheFiles().File("cyrillic");
  int found = 0;
  for (auto _ : state) {
    found = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    for (ssize_t n; (n = ::read(fd, buffer.data(), kChunk)) > 0;) {
      if (::memmem(buffer.data(), static_cast<size_t>(n), "needle", 6) != nullptr) found = 1;
    }
    ::close(fd);
  }
  state.counters["found"] = found;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TheFiles().Bytes()));
}
BENCHMARK(BM_ReadAndMemmem)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  TheFiles();  // made before any timing
  bench::RatioReporter reporter;
  bench::RunBenchmarks(argc, argv, reporter);
  const double floor = reporter.Time("BM_ReadAndMemmem");
  std::printf("\n%zu MB files\n", TheFiles().Bytes() >> 20);
  for (const char* name :
       {"BM_CyrillicWithoutAsciiTerm", "BM_CyrillicWithoutAsciiTermCase",
        "BM_CyrillicWithoutCyrillicTerm", "BM_Latin1WithoutTerm", "BM_Latin1WithoutLatin1Term",
        "BM_CyrillicWithoutWildcardTerm", "BM_CyrillicTermOnFirstLine"}) {
    const double time = reporter.Time(name);
    if (floor > 0 && time > 0) std::printf("%s / read + memmem (time): %.2f\n", name, time / floor);
  }
  return 0;
}
