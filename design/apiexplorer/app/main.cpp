// qz-apiexplorer: the API explorer as a program of its own. A window holds the explorer frame,
// which lists every service class of the binding libraries the program is linked with.
//
//   qz-apiexplorer                      opens the window
//   qz-apiexplorer --render-once FILE   shows the first page, writes it to FILE (PNG) and quits;
//                                       without a display it draws offscreen
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "design/apiexplorer/QZ.Connection.Shell.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/snapshot.h"

namespace {

constexpr char kUsage[] = "usage: qz-apiexplorer [--render-once FILE.png]\n";

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

bool DrawsOffscreen() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  return platform != nullptr && std::string_view(platform).starts_with("offscreen");
}

int Run(const std::string& render_to) {
  using namespace qz;
  ui::Application::Initialize();
  // Offscreen there is no desktop for the window to fit: the picture shows it at its own size.
  if (!render_to.empty() && DrawsOffscreen()) ui::Screen::SetSize(1920, 1200);
  ui::Application::SetTitle("QZ API Explorer");
  ui::Form form(nullptr);
  form.SetCaption("QZ API Explorer");
  form.SetBounds(0, 0, 1100, 720);
  form.SetPosition(ui::FormPosition::poScreenCenter);
  auto* shell = ui::NewOwned<TQZShellFrame>(form);
  shell->SetParent(&form);
  shell->SetAlign(ui::Align::alClient);
  form.SetConstraints(shell->Constraints());
  ui::Application::SetMainForm(&form);
  if (!render_to.empty()) {
    form.Show();
    ui::Application::ProcessMessages();  // runs the navigation to the first page
    if (!ui::SaveControlToPng(form, render_to)) {
      std::fprintf(stderr, "qz-apiexplorer: cannot write %s\n", render_to.c_str());
      return 1;
    }
    return 0;
  }
  form.ShowModal();  // until the window is closed
  ui::Application::SetMainForm(nullptr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string render_to;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--render-once" && i + 1 < argc) {
      render_to = argv[++i];
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  // A picture of the first page needs no screen: without a display (and unless the user chose a
  // platform) Qt's offscreen platform draws it.
  if (!render_to.empty() && !HasDisplay()) ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The program writes only its own errors, which a script running a picture may read: not the
  // toolkit's notes (run as root without XDG_RUNTIME_DIR, Qt says that it is not set).
  qz::ui::Application::HideToolkitNotes();
  try {
    return Run(render_to);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qz-apiexplorer: %s\n", e.what());
    return 1;
  }
}
