// What a Dropbox listing costs when a later page reports deletions: a folder of N files read in two
// pages, the second holding a deleted entry for every other file of the first, against the same
// folder whose second page is empty. The merge drops each deleted entry by a look-up, so the run
// with deletions stays within twice the plain one (the second page's entries decoded besides);
// the run ends with that ratio at each N. The test run lists 200 files (QZ_BENCH_DROPBOX_FILES).
//
// A representative run (g++ 12.2 -O2, RelWithDebInfo, 15-core AMD EPYC shared with other
// builds at load 7-9, 2026-12-29; medians of 5 repetitions):
//   BM_PlainListing/5000                 8.46 ms
//   BM_PlainListing/10000                17.5 ms
//   BM_PlainListing/20000                35.3 ms
//   BM_ListingWithDeletions/5000         11.2 ms
//   BM_ListingWithDeletions/10000        30.0 ms
//   BM_ListingWithDeletions/20000        44.9 ms
//   20000 files, half deleted on the second page / none (time): 1.27
// Before, each deleted entry was looked for among every file held: 490 ms, 2.17 s and 23.5 s
// with deletions against 15, 31 and 65 ms without (33, 71 and 362 times as long).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "core/datatypes/service_state.h"
#include "tests/support/loopback_server.h"
#include "wrappers/QZ.CWrappers.DropBox.h"

namespace {

using qz::testing::LoopbackServer;
using qz::testing::RecordedRequest;
using qz::testing::ScriptedResponse;

long Files() {
  const char* value = std::getenv("QZ_BENCH_DROPBOX_FILES");
  return value != nullptr ? std::atol(value) : 20000;
}

std::string Path(long i) { return "/docs/file" + std::to_string(i) + ".txt"; }

// The first page: `files` file entries, more to come.
std::string FirstPage(long files) {
  std::string page = R"({"entries":[)";
  for (long i = 0; i < files; ++i) {
    const std::string path = Path(i);
    if (i > 0) page += ',';
    page +=
        R"({".tag":"file","name":"file)" + std::to_string(i) + R"(.txt","path_lower":")" + path +
        R"(","path_display":")" + path + R"(","id":"id:F)" + std::to_string(i) +
        R"(","client_modified":"2024-05-06T07:08:09Z","server_modified":"2024-05-06T07:08:09Z",)"
        R"("rev":"0a1b2c)" +
        std::to_string(i) + R"(","size":)" + std::to_string(1000 + i) + "}";
  }
  return page + R"(],"cursor":"next","has_more":true})";
}

// The last page: a deleted entry for every other file of the first, or none.
std::string LastPage(long files, bool deletions) {
  std::string page = R"({"entries":[)";
  for (long i = 0; deletions && i < files; i += 2) {
    const std::string path = Path(i);
    if (i > 0) page += ',';
    page += R"({".tag":"deleted","name":"file)" + std::to_string(i) + R"(.txt","path_lower":")" +
            path + R"(","path_display":")" + path + "\"}";
  }
  return page + R"(],"cursor":"end","has_more":false})";
}

void ListFolder(benchmark::State& state, bool deletions) {
  const long files = state.range(0);
  const std::string first = FirstPage(files);
  const std::string last = LastPage(files, deletions);
  LoopbackServer server;
  server.SetHandler([&](const RecordedRequest& request) {
    return ScriptedResponse::Json(request.target.ends_with("/continue") ? last : first);
  });
  qz::TQZDropBoxWrapper wrapper;
  wrapper.Service().Http().SetHostOverride("api.dropboxapi.com", server.Url(""));
  wrapper.SetClientId("app-key");
  wrapper.Service().State().SetToken("token", "", 2958000.0);
  const qz::TQZCloudFile root = wrapper.Root();
  std::size_t listed = 0;
  for (auto _ : state) listed = root.Files().size();
  const auto expected = static_cast<std::size_t>(deletions ? files / 2 : files);
  if (listed != expected) state.SkipWithError("the listing holds another number of files");
  state.SetItemsProcessed(state.iterations() * files);
}

void BM_PlainListing(benchmark::State& state) { ListFolder(state, false); }
void BM_ListingWithDeletions(benchmark::State& state) { ListFolder(state, true); }

const std::vector<long>& Sizes() {
  static const std::vector<long> sizes = [] {
    const long n = Files();
    return n >= 20000 ? std::vector<long>{n / 4, n / 2, n} : std::vector<long>{n};
  }();
  return sizes;
}

void SizesOf(benchmark::internal::Benchmark* b) {
  for (const long n : Sizes()) b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_PlainListing)->Apply(SizesOf);
BENCHMARK(BM_ListingWithDeletions)->Apply(SizesOf);

}  // namespace

int main(int argc, char** argv) {
  bench::RatioReporter reporter;
  bench::RunBenchmarks(argc, argv, reporter);
  for (const long n : Sizes()) {
    const std::string arg = "/" + std::to_string(n);
    const double plain = reporter.Time("BM_PlainListing" + arg);
    const double deleting = reporter.Time("BM_ListingWithDeletions" + arg);
    if (plain > 0 && deleting > 0) {
      std::printf("%ld files, half deleted on the second page / none (time): %.2f\n", n,
                  deleting / plain);
    }
  }
  return 0;
}
