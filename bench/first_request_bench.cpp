// The first HTTPS request of a new process: a typed request against libcurl with its defaults,
// each in a fresh process that times itself from the start of main, against a loopback TLS
// server. Both trust the system's CAs and find the test CA in a certificate directory: a copy of
// the system's hashed directory with the test CA added, given as SSL_CERT_DIR (the test CA file
// is not named, so neither client skips the system store).
#include <benchmark/benchmark.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/files_service.h"
#include "bench/ratio_reporter.h"
#include "tests/support/loopback_server.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using qz::testing::LoopbackServer;

LoopbackServer& Server() {
  static const auto server = [] {
    auto s = std::make_unique<LoopbackServer>(LoopbackServer::Scheme::kHttps);
    s->SetHandler([](const qz::testing::RecordedRequest&) {
      return qz::testing::ScriptedResponse::Json(demo::kFileAnswer);
    });
    return s;
  }();
  return *server;
}

// The system's certificate directory with the test CA linked in under its subject hash.
const std::string& CertificateDirectory() {
  static const std::string dir = [] {
    const fs::path out = fs::temp_directory_path() / ("qz_first_request_" + std::to_string(getpid()));
    fs::create_directories(out);
    for (const auto& entry : fs::directory_iterator(X509_get_default_cert_dir())) {
      fs::create_symlink(fs::absolute(entry.path()), out / entry.path().filename());
    }
    FILE* pem = std::fopen(LoopbackServer::CaCertFile().c_str(), "r");
    X509* ca = pem ? PEM_read_X509(pem, nullptr, nullptr, nullptr) : nullptr;
    if (pem) std::fclose(pem);
    if (ca == nullptr) std::abort();
    char name[32];
    for (int n = 0;; ++n) {  // the next free slot of the hash
      std::snprintf(name, sizeof name, "%08lx.%d", X509_subject_name_hash(ca), n);
      if (!fs::exists(out / name)) break;
    }
    X509_free(ca);
    fs::create_symlink(LoopbackServer::CaCertFile(), out / name);
    return out.string();
  }();
  return dir;
}

// The environment of the probe: this one without SSL_CERT_FILE (which the loopback server points
// at the test CA), with SSL_CERT_DIR at the directory above.
std::vector<std::string> ProbeEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("SSL_CERT_FILE=", 0) != 0 && entry.rfind("SSL_CERT_DIR=", 0) != 0) {
      env.push_back(entry);
    }
  }
  env.push_back("SSL_CERT_DIR=" + CertificateDirectory());
  return env;
}

// Runs the probe once; its own time in seconds, or a negative value when it failed.
double RunProbe(const char* client) {
  std::vector<std::string> args = {QZ_FIRST_REQUEST_PROBE, client, Server().Url("")};
  while (!args.back().empty() && args.back().back() == '/') args.back().pop_back();
  std::vector<std::string> env = ProbeEnvironment();
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  for (std::string& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  char text[64] = {};
  const ssize_t got = spawned == 0 ? read(fds[0], text, sizeof text - 1) : -1;
  close(fds[0]);
  int status = 1;
  if (spawned == 0) waitpid(pid, &status, 0);
  if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::atof(text);
}

void FirstRequest(benchmark::State& state, const char* client) {
  for (auto _ : state) {
    const double seconds = RunProbe(client);
    if (seconds < 0) {
      state.SkipWithError("the probe's request failed");
      break;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK_CAPTURE(FirstRequest, typed, "typed")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstRequest, curl, "curl")->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::RatioReporter reporter;
  bench::RunBenchmarks(argc, argv, reporter);
  std::error_code ignored;
  fs::remove_all(CertificateDirectory(), ignored);
  const double typed = reporter.Time("FirstRequest/typed/manual_time");
  const double curl = reporter.Time("FirstRequest/curl/manual_time");
  if (typed > 0 && curl > 0) {
    std::printf("\nfirst HTTPS request, typed / curl with its defaults: %.2f (goal <= 0.2)\n",
                typed / curl);
  }
  return 0;
}
