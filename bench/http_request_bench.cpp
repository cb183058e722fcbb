// One small JSON request against the loopback server, over HTTP and HTTPS: through the full typed
// path (operation record, configuration, send, decode into a data class), through TQZHttpClient
// alone, and with raw libcurl reusing one handle or making a new handle per request.
//
// Run on 8 shared cores under load (g++ 12.2 RelWithDebInfo, libcurl 7.88.1, 2026-12-16), medians
// of 5 repetitions; argument 0 is HTTP, 1 HTTPS. Target: typed within 1.5x of the reused handle.
//   BM_TypedRequest/0            68659 ns   (1.39x of BM_RawCurlReusedHandle/0)
//   BM_TypedRequest/1           106034 ns   (1.26x of BM_RawCurlReusedHandle/1)
//   BM_HttpClient/0              55306 ns
//   BM_HttpClient/1              84017 ns
//   BM_RawCurlReusedHandle/0     49274 ns
//   BM_RawCurlReusedHandle/1     84146 ns
//   BM_RawCurlNewHandle/0      1351717 ns
//   BM_RawCurlNewHandle/1      3692450 ns
//
// With the look past each answer that tells a server's close from bytes that wait (a peek at the
// socket; over TLS a decrypting peek only where bytes wait) and the note of TLS close_notify, on 15
// shared cores at load 4 to 11 (g++ 12.2, libcurl 7.88.1, 2026-12-29), medians of 5 repetitions:
//   BM_TypedRequest/0            89899 ns   (1.64x of BM_RawCurlReusedHandle/0)
//   BM_TypedRequest/1           110294 ns   (1.37x of BM_RawCurlReusedHandle/1)
//   BM_HttpClient/0              73034 ns
//   BM_HttpClient/1             102209 ns
//   BM_RawCurlReusedHandle/0     54846 ns
//   BM_RawCurlReusedHandle/1     80498 ns
//   BM_RawCurlNewHandle/0       169548 ns
//   BM_RawCurlNewHandle/1      6891523 ns
// The check's cost, BM_HttpClient before and after it in turn on that machine, 40 runs each
// (median, first quartile): HTTP 73.9 and 72.1 us before, 74.4 and 71.9 us after; HTTPS 98.9 and
// 97.1 us before, 102.1 and 97.7 us after: about 1 us of 100, within the load's noise.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <string>

#include "core/QZ.Connection.Http.h"
#include "bench/files_service.h"
#include "tests/support/loopback_server.h"

namespace {

using qz::testing::LoopbackServer;
using qz::testing::RecordedRequest;
using qz::testing::ScriptedResponse;

LoopbackServer& Server(bool https) {
  static const auto make = [](LoopbackServer::Scheme scheme) {
    auto server = std::make_unique<LoopbackServer>(scheme);
    server->SetHandler(
        [](const RecordedRequest&) { return ScriptedResponse::Json(demo::kFileAnswer); });
    return server;
  };
  static const auto http = make(LoopbackServer::Scheme::kHttp);
  static const auto tls = make(LoopbackServer::Scheme::kHttps);
  return https ? *tls : *http;
}

std::string Url(bool https) { return Server(https).Url("/drive/v3/files/1a2b3c?fields=*"); }

void BM_TypedRequest(benchmark::State& state) {
  demo::TFilesService service(Server(state.range(0) != 0).Url(""));
  for (auto _ : state) {
    std::unique_ptr<demo::TFile> file =
        service.FilesGet().SetFileId("1a2b3c").SetFields("*").Execute();
    benchmark::DoNotOptimize(file);
  }
}
BENCHMARK(BM_TypedRequest)->Arg(0)->Arg(1)->UseRealTime();

void BM_HttpClient(benchmark::State& state) {
  const bool https = state.range(0) != 0;
  const std::string url = Url(https);
  qz::TQZHttpClient client(Server(https).Host());
  for (auto _ : state) {
    std::string body;
    client.Get(url).Header("Authorization", "Bearer token").Execute(body);
    benchmark::DoNotOptimize(body);
  }
}
BENCHMARK(BM_HttpClient)->Arg(0)->Arg(1)->UseRealTime();

struct CurlFree {
  void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct SlistFree {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

size_t Collect(char* data, size_t, size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, n);
  return n;
}

void RawGet(CURL* curl, const std::string& url, curl_slist* headers, std::string& body) {
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_CAINFO, LoopbackServer::CaCertFile().c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_perform(curl);
}

void BM_RawCurlReusedHandle(benchmark::State& state) {
  const bool https = state.range(0) != 0;
  const std::string url = Url(https);
  std::unique_ptr<curl_slist, SlistFree> headers(
      curl_slist_append(nullptr, "Authorization: Bearer token"));
  std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
  for (auto _ : state) {
    std::string body;
    RawGet(curl.get(), url, headers.get(), body);
    benchmark::DoNotOptimize(body);
  }
}
BENCHMARK(BM_RawCurlReusedHandle)->Arg(0)->Arg(1)->UseRealTime();

void BM_RawCurlNewHandle(benchmark::State& state) {
  const bool https = state.range(0) != 0;
  const std::string url = Url(https);
  std::unique_ptr<curl_slist, SlistFree> headers(
      curl_slist_append(nullptr, "Authorization: Bearer token"));
  for (auto _ : state) {
    std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
    std::string body;
    RawGet(curl.get(), url, headers.get(), body);
    benchmark::DoNotOptimize(body);
  }
}
BENCHMARK(BM_RawCurlNewHandle)->Arg(0)->Arg(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
