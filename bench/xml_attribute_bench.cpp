// What reading an attribute costs as the number of entity references in it grows: an attribute of
// N references to an entity of ten bytes, in a document loaded once, up to QZ_BENCH_XML_REFERENCES
// (default 320,000; a file of 960 KB, its value 3.2 MB, within the load's bound). The time per
// reference should stay flat (the fitted complexity O(N)); a text of as many references is timed
// beside it.
//
// Run on the shared 15-core machine (load about 9), g++ 12 -O2, 2026-12-29, before and after the
// attribute's value was put together in one string (libxml2's getter appends each piece to the
// whole value so far):
//   BM_AttributeOfReferences/40000      97.1 ms  ->  1.08 ms
//   BM_AttributeOfReferences/320000     7583 ms  ->  9.40 ms
//   BM_TextOfReferences/320000          20.1 ms  (unchanged)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/xml/xml_document.h"

namespace {

namespace fs = std::filesystem;

long MostReferences() {
  const char* value = std::getenv("QZ_BENCH_XML_REFERENCES");
  return value != nullptr ? std::atol(value) : 320000;
}

// A document whose root holds `references` references to &e; in its attribute "a" or its text.
std::unique_ptr<qz::xml::Document> DocumentOf(long references, bool in_attribute) {
  const fs::path file = fs::temp_directory_path() / ("qz_xml_bench_" + std::to_string(::getpid()) +
                                                     (in_attribute ? "_a.xml" : "_t.xml"));
  std::string all;
  for (long i = 0; i < references; ++i) all += "&e;";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "<!DOCTYPE r [<!ENTITY e \"0123456789\">]>\n"
        << (in_attribute ? "<r a=\"" + all + "\"/>" : "<r>" + all + "</r>");
  }
  auto document = qz::xml::Document::LoadFromFile(file.string());
  fs::remove(file);
  return document;
}

void BM_AttributeOfReferences(benchmark::State& state) {
  const auto document = DocumentOf(state.range(0), true);
  for (auto _ : state) benchmark::DoNotOptimize(document->DocumentElement().Attribute("a"));
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TextOfReferences(benchmark::State& state) {
  const auto document = DocumentOf(state.range(0), false);
  for (auto _ : state) benchmark::DoNotOptimize(document->DocumentElement().Text());
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  for (long n = MostReferences() / 8; n <= MostReferences(); n *= 2) benchmark->Arg(n);
  benchmark->Complexity()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_AttributeOfReferences)->Apply(Sizes);
BENCHMARK(BM_TextOfReferences)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
