// qz-designhost: the design-time host. `qz-designhost LIB...` loads the design-time packages and
// shows the host's window: palette, design form, inspector and dock site. With --list LIB... it
// loads each library and prints what its package registered and the host's menu entries.
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "design/host/host_menu.h"
#include "design/host/host_window.h"
#include "design/host/package_listing.h"
#include "platform/ide/package_loader.h"
#include "platform/ide/registry.h"
#include "platform/ui/application.h"

namespace {

int List(int argc, char** argv) {
  qz::design::HostMenu menu;
  qz::ide::IDEServices().menu = &menu;
  qz::ide::PackageLoader loader;
  for (int i = 2; i < argc; ++i) {
    const std::string package = loader.Load(argv[i]);
    qz::design::ListPackage(std::cout, qz::ide::TheRegistry(), package);
  }
  qz::design::ListMenu(std::cout, menu);
  qz::ide::IDEServices().menu = nullptr;
  return 0;
}

int Run(int argc, char** argv) {
  qz::ui::Application::Initialize();
  qz::ui::Application::SetTitle("qz-designhost");
  qz::ide::PackageLoader loader;  // outlives the window, which frees what the packages docked
  qz::design::HostWindow window(qz::ide::TheRegistry());
  window.LoadPackages(loader, std::vector<std::string>(argv + 1, argv + argc));
  window.ShowModal();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool list = argc >= 2 && std::strcmp(argv[1], "--list") == 0;
  if (argc >= 2 && argv[1][0] == '-' && !list) {
    std::cerr << "usage: qz-designhost [LIBRARY...] | --list LIBRARY...\n";
    return 2;
  }
  try {
    return list ? List(argc, argv) : Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "qz-designhost: " << e.what() << "\n";
    return 1;
  }
}
