// The API explorer's memory with a large answer shown: a Drive Files_List answer of N files (four
// members each, about 110 bytes a file: 96,000 files make 10 MiB) executed on the execute page
// against a loopback stand-in of Drive and painted in a 1100x720 window, each size in a fresh
// process. Reports, counted from what the process held just before Execute, its peak resident
// memory (VmHWM, reset there) and what it holds once the answer shows, the peak against the
// answer's size, the answer's lines and the rows the answer's view made for them.
//
// Goal: the peak under 4x the answer, the rows made for what shows. Representative run (g++ 12,
// RelWithDebInfo, 2026-12-29, 15 shared cores), 96,000 / 480,000 / 960,000 files (10.0 / 51.1 /
// 102.3 MiB, 576,006 / 2,880,006 / 5,760,006 lines):
//            peak MiB                  peak over answer     held MiB                 rows made
//   before   120.3 / 572.9 / 1,074.7   12.0 / 11.2 / 10.5   120.3 / 572.9 / 1,074.7  every line
//   after     33.6 / 154.0 /   304.0    3.3 /  3.0 /  3.0    33.6 / 103.6 /   136.5  25
// Before, the view made a row for every line of the answer (a list's elements now get rows as
// they come into view); the peak that is left is the decode's (the answer's text and its
// objects). Earlier, before the view scrolled inside the window (it was as tall as all its rows,
// with a paint buffer as tall), 1,000 files peaked at 757 MiB and 3,000 at 2.1 GiB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/self_process.h"
#include "design/apiexplorer/QZ.Connection.Execute.h"
#include "design/apiexplorer/QZ.Connection.Shell.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

std::string FileList(int files) {
  std::string json = R"({"kind":"drive#fileList","incompleteSearch":false,"files":[)";
  for (int i = 0; i < files; ++i) {
    if (i > 0) json += ',';
    const std::string n = std::to_string(i);
    json += R"({"kind":"drive#file","id":"1a2b3c4d5e6f7g8h9i0j)" + n + R"(","name":"Report )" +
            n + R"(.pdf","mimeType":"application/pdf"})";
  }
  return json + "]}";
}

// In this process: the explorer's window, the answer executed and painted; prints
// "<peak bytes> <resident bytes> <answer bytes> <lines> <rows made>", the peak and the resident
// memory counted from what the process held just before Execute.
int ShowAnswer(int files) {
  using namespace qz;
  qz::testing::TempDir config;
  ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  ui::testing::EnsureGuiForTests();
  qz::testing::LoopbackServer drive;
  std::size_t answer_size = 0;
  {
    std::string answer = FileList(files);
    answer_size = answer.size();
    drive.Enqueue(qz::testing::ScriptedResponse::Json(std::move(answer)));
  }

  ui::Form form(nullptr);
  form.SetBounds(0, 0, 1100, 720);
  auto* shell = ui::NewOwned<TQZShellFrame>(form);
  shell->SetParent(&form);
  shell->SetAlign(ui::Align::alClient);
  form.Show();
  ui::Application::ProcessMessages();
  TQZServiceItem* item = nullptr;
  for (int i = 0; i < shell->ServiceCount(); ++i) {
    if (shell->Services(i)->Name() == "TQZGDrive") item = shell->Services(i);
  }
  if (item == nullptr) return 1;
  TQZRestService& drive_component = item->Component();
  drive_component.SetApiKey("bench-key");
  drive_component.Http().SetHostOverride(drive_component.ServiceType().Server(), drive.Url(""));
  for (const auto& operation : item->TypeInfo().Operations()) {
    if (operation.name == "Files_List")
      shell->NavigateAsync(TQZExecutePage::Make(*shell, *item, operation));
  }
  ui::Application::ProcessMessages();
  auto* page = dynamic_cast<TQZExecutePage*>(shell->NavStackTop()->Frame());
  if (page == nullptr) return 1;
  const std::size_t before = bench::StatusBytes("VmRSS");
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
  page->ExecButtonClick();
  if (!page->ErrorMessage().empty()) return 1;
  if (!ui::SaveControlToPng(form, (config.path() / "answer.png").string())) return 1;
  const TQZRestView& view = *page->RespView();
  std::printf("%zu %zu %zu %d %d\n", bench::StatusBytes("VmHWM") - before,
              bench::StatusBytes("VmRSS") - before, answer_size,
              view.ContentHeight() / std::max(1, view.RowHeight()),
              page->RespView()->Rows().Count());
  return 0;
}

void AnswerShown(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const std::string out = bench::OutputOfSelf({"--show", std::to_string(files)});
    std::vector<double> figures;
    const char* p = out.c_str();
    for (char* end = nullptr;; p = end) {
      const double value = std::strtod(p, &end);
      if (end == p) break;
      figures.push_back(value);
    }
    if (figures.size() != 5) {
      state.SkipWithError("the explorer did not show the answer");
      return;
    }
    state.counters["answer_MiB"] = figures[2] / kMiB;
    state.counters["peak_MiB"] = figures[0] / kMiB;
    state.counters["held_MiB"] = figures[1] / kMiB;
    state.counters["peak_x"] = figures[0] / figures[2];
    state.counters["lines"] = figures[3];
    state.counters["rows_made"] = figures[4];
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--show") return ShowAnswer(std::atoi(argv[2]));
  // QZ_BENCH_ANSWER_FILES chooses one size (the test run shows a small answer).
  std::vector<int> sizes = {96000, 480000, 960000};
  if (const char* files = std::getenv("QZ_BENCH_ANSWER_FILES")) sizes = {std::atoi(files)};
  auto* run = benchmark::RegisterBenchmark("ExplorerAnswer/shown", AnswerShown);
  for (int files : sizes) run->Arg(files);
  run->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
  bench::RatioReporter reporter;
  bench::RunBenchmarks(argc, argv, reporter);
  return 0;
}
