// A fresh process's first HTTPS request, "typed" through a typed service or "curl" through libcurl
// with its defaults (its CA bundle; the directory given in SSL_CERT_DIR as its CA path). Prints
// the seconds from the start of main to the decoded answer; exits non-zero when the request fails.
// Usage: first_request_probe typed|curl https://127.0.0.1:<port>
#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/files_service.h"

namespace {

std::size_t Collect(char* data, std::size_t, std::size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, n);
  return n;
}

bool CurlRequest(const std::string& url) {
  CURL* curl = curl_easy_init();
  std::string body;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  if (const char* dir = std::getenv("SSL_CERT_DIR")) curl_easy_setopt(curl, CURLOPT_CAPATH, dir);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  long status = 0;
  const bool done = curl_easy_perform(curl) == CURLE_OK &&
                    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK;
  curl_easy_cleanup(curl);
  return done && status == 200 && !body.empty();
}

bool TypedRequest(const std::string& address) {
  try {
    demo::TFilesService service(address);
    return service.FilesGet().SetFileId("1a2b3c").SetFields("*").Execute() != nullptr;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  if (argc != 3) return 2;
  const std::string address = argv[2];
  const bool done = std::strcmp(argv[1], "typed") == 0
                        ? TypedRequest(address)
                        : CurlRequest(address + "/drive/v3/files/1a2b3c?fields=*");
  if (!done) return 1;
  std::printf("%.9f\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  return 0;
}
