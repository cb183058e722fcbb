// What loading a settings file costs as it grows: one section of N keys, and N sections of one key
// each, up to QZ_BENCH_INI_KEYS (default 80,000). The time per key should stay flat (the fitted
// complexity O(N)); one write to the largest file is timed beside the loads.
//
// Run on the shared 15-core machine (load about 8), g++ 12 -O2, 2026-12-29, before and after the
// loader kept one index of names for the whole file (it searched each section's keys in turn):
//   BM_LoadKeysOfOneSection/10000     307 ms  ->  1.88 ms
//   BM_LoadKeysOfOneSection/80000   11470 ms  ->  15.0 ms
//   BM_LoadSectionsOfOneKey/10000     345 ms  ->  2.48 ms
//   BM_LoadSectionsOfOneKey/80000   22638 ms  ->  47.9 ms (the memory of 80,000 sections' names)
//   BM_WriteOneKeyOfTheLargestFile            ->  42.2 ms (real time: an fsync and a rename)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ui/ini_file.h"

namespace {

namespace fs = std::filesystem;

long MostKeys() {
  const char* value = std::getenv("QZ_BENCH_INI_KEYS");
  return value != nullptr ? std::atol(value) : 80000;
}

// A file of `keys` keys, in one section or each in a section of its own, with a comment line
// every hundred keys.
fs::path FileOf(long keys, bool one_section) {
  const fs::path folder =
      fs::temp_directory_path() / ("qz_ini_bench_" + std::to_string(::getpid()));
  const fs::path file =
      folder / ((one_section ? "keys" : "sections") + std::to_string(keys) + ".ini");
  if (fs::exists(file)) return file;
  fs::create_directories(folder);
  std::ofstream out(file, std::ios::binary);
  if (one_section) out << "[Settings]\r\n";
  for (long i = 0; i < keys; ++i) {
    if (!one_section) out << "[Section" << i << "]\r\n";
    if (i % 100 == 0) out << "; group " << i / 100 << "\r\n";
    out << "Key" << i << "=value of key " << i << "\r\n";
  }
  return file;
}

void Load(benchmark::State& state, bool one_section) {
  const fs::path file = FileOf(state.range(0), one_section);
  for (auto _ : state) {
    qz::ui::IniFile ini(file.string());
    benchmark::DoNotOptimize(ini.SectionExists("Settings"));
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadKeysOfOneSection(benchmark::State& state) { Load(state, true); }
void BM_LoadSectionsOfOneKey(benchmark::State& state) { Load(state, false); }

void Sizes(benchmark::internal::Benchmark* benchmark) {
  for (long keys = MostKeys() / 8; keys <= MostKeys(); keys *= 2) benchmark->Arg(keys);
  benchmark->Complexity()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_LoadKeysOfOneSection)->Apply(Sizes);
BENCHMARK(BM_LoadSectionsOfOneKey)->Apply(Sizes);

void BM_WriteOneKeyOfTheLargestFile(benchmark::State& state) {
  const fs::path source = FileOf(MostKeys(), true), file = source.string() + ".written";
  fs::copy_file(source, file, fs::copy_options::overwrite_existing);
  qz::ui::IniFile ini(file.string());
  long round = 0;
  for (auto _ : state) ini.WriteString("Settings", "Key1", std::to_string(++round));
  state.SetItemsProcessed(state.iterations() * MostKeys());
}
BENCHMARK(BM_WriteOneKeyOfTheLargestFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(fs::temp_directory_path() / ("qz_ini_bench_" + std::to_string(::getpid())),
                 ignored);
  return 0;
}
