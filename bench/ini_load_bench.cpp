// What loading a settings file costs as it grows: one section of N keys, N sections of one key
// each, and a registry store of one key of N values, up to QZ_BENCH_INI_KEYS (default 80,000). The
// time per key should stay flat (the fitted complexity O(N)); one write to the largest file, and
// 1,000 keys written one after another into a new file and a new store, are timed beside them.
//
// Run on the shared 15-core machine (load about 8), g++ 12 -O2, 2026-12-29, before and after the
// loader kept one index of names for the whole file (it searched each section's keys in turn):
//   BM_LoadKeysOfOneSection/10000     307 ms  ->  1.88 ms
//   BM_LoadKeysOfOneSection/80000   11470 ms  ->  15.0 ms
//   BM_LoadSectionsOfOneKey/10000     345 ms  ->  2.48 ms
//   BM_LoadSectionsOfOneKey/80000   22638 ms  ->  47.9 ms (the memory of 80,000 sections' names)
//   BM_WriteOneKeyOfTheLargestFile            ->  42.2 ms (real time: an fsync and a rename)
//
// The same machine (load about 7), 2026-12-29, median of 3 real times; "before" is b7edb23 for
// IniFile (a write rewrote the file from memory, without a lock or a read) and the store before
// a key found its values by name in constant time (each loaded value searched those before it):
//                                              before  ->  after
//   BM_StoreLoadsValuesOfOneKey/10000          345 ms  ->  6.12 ms
//   BM_StoreLoadsValuesOfOneKey/20000         1046 ms  ->  13.6 ms
//   BM_WriteKeysOneAfterAnother/1000          1073 ms  ->  1187 ms (ext4; 187 -> 300 ms on tmpfs)
//   BM_StoreWritesKeysOneAfterAnother/1000    2505 ms  ->  1574 ms (ext4; 1148 -> 611 ms on tmpfs)
// A write is an fsync and a rename in all four; IniFile's now also takes its lock and reads and
// indexes the file as it stands (0.11 ms a write on tmpfs), as the store's write always did.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/registry/registry_hive.h"
#include "platform/registry/registry_key.h"
#include "platform/registry/registry_store.h"
#include "platform/ui/ini_file.h"

namespace {

namespace fs = std::filesystem;

long MostKeys() {
  const char* value = std::getenv("QZ_BENCH_INI_KEYS");
  return value != nullptr ? std::atol(value) : 80000;
}

// How many keys the rows that write key by key write: QZ_BENCH_INI_WRITES, else 1,000.
long Writes() {
  const char* value = std::getenv("QZ_BENCH_INI_WRITES");
  return value != nullptr ? std::atol(value) : 1000;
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

// The registry store of one key holding N values, which a program keeps as it keeps N keys of one
// section.
void BM_StoreLoadsValuesOfOneKey(benchmark::State& state) {
  const fs::path folder =
      fs::temp_directory_path() / ("qz_ini_bench_" + std::to_string(::getpid()));
  const fs::path file = folder / ("values" + std::to_string(state.range(0)) + ".reg");
  if (!fs::exists(file)) {
    fs::create_directories(folder);
    qz::registry::Store(file).Update([&](qz::registry::Hive& hive) {
      qz::registry::Key& key = hive.Create("Software\\Settings");
      for (long i = 0; i < state.range(0); ++i) {
        key.Write("Key" + std::to_string(i), "value of key " + std::to_string(i));
      }
    });
  }
  for (auto _ : state) benchmark::DoNotOptimize(qz::registry::Store(file).Load());
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  for (long keys = MostKeys() / 8; keys <= MostKeys(); keys *= 2) benchmark->Arg(keys);
  benchmark->Complexity()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_LoadKeysOfOneSection)->Apply(Sizes);
BENCHMARK(BM_LoadSectionsOfOneKey)->Apply(Sizes);
BENCHMARK(BM_StoreLoadsValuesOfOneKey)->Apply(Sizes);

void BM_WriteOneKeyOfTheLargestFile(benchmark::State& state) {
  const fs::path source = FileOf(MostKeys(), true), file = source.string() + ".written";
  fs::copy_file(source, file, fs::copy_options::overwrite_existing);
  qz::ui::IniFile ini(file.string());
  long round = 0;
  for (auto _ : state) ini.WriteString("Settings", "Key1", std::to_string(++round));
  state.SetItemsProcessed(state.iterations() * MostKeys());
}
BENCHMARK(BM_WriteOneKeyOfTheLargestFile)->Unit(benchmark::kMillisecond);

// A program that writes its settings key by key: N new keys one after another into a new file,
// each write saved at once. Beside it the registry store, which a settings key also saves at
// each write, over the same N keys.
fs::path FreshFile(const std::string& name) {
  const fs::path folder =
      fs::temp_directory_path() / ("qz_ini_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  fs::remove(folder / name);
  return folder / name;
}

void BM_WriteKeysOneAfterAnother(benchmark::State& state) {
  for (auto _ : state) {
    qz::ui::IniFile ini(FreshFile("written.ini").string());
    for (long i = 0; i < state.range(0); ++i) {
      ini.WriteString("Settings", "Key" + std::to_string(i), "value of key " + std::to_string(i));
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteKeysOneAfterAnother)->Arg(Writes())->Unit(benchmark::kMillisecond);

void BM_StoreWritesKeysOneAfterAnother(benchmark::State& state) {
  for (auto _ : state) {
    auto key = qz::registry::RegistryKey::OpenForWriting(
        qz::registry::Store(FreshFile("written.reg")), "Software\\Settings");
    for (long i = 0; i < state.range(0); ++i) {
      key.WriteString("Key" + std::to_string(i), "value of key " + std::to_string(i));
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StoreWritesKeysOneAfterAnother)->Arg(Writes())->Unit(benchmark::kMillisecond);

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
