// qz-designhost: loads design-time packages. With --list LIB... it loads each library and prints
// what its package registered and the host's menu entries.
#include <cstring>
#include <exception>
#include <iostream>

#include "design/host/host_menu.h"
#include "design/host/package_listing.h"
#include "platform/ide/package_loader.h"
#include "platform/ide/registry.h"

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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--list") != 0) {
    std::cerr << "usage: qz-designhost --list LIBRARY...\n";
    return 2;
  }
  try {
    return List(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "qz-designhost: " << e.what() << "\n";
    return 1;
  }
}
