// What a design-time package library exports: its name and its units in order, each with an
// optional initialisation, finalisation and Register procedure. The host finds it through the one
// entry point QZ_DESIGN_PACKAGE defines.
#pragma once

#include <cstddef>

namespace qz::ide {

struct PackageUnit {
  const char* name;
  void (*initialize)();
  void (*finalize)();
  void (*register_procedure)();
};

struct PackageInfo {
  const char* name;
  const PackageUnit* units;
  std::size_t unit_count;
};

// The name of the exported entry, which returns the library's PackageInfo.
inline constexpr char kPackageEntry[] = "QzDesignPackage";

}  // namespace qz::ide

// Defines the package's exported entry over its units, listed as PackageUnit values.
#define QZ_DESIGN_PACKAGE(package_name, ...)                                              \
  extern "C" __attribute__((visibility("default"))) const ::qz::ide::PackageInfo*         \
  QzDesignPackage();                                                                      \
  extern "C" __attribute__((visibility("default"))) const ::qz::ide::PackageInfo*         \
  QzDesignPackage() {                                                                     \
    static const ::qz::ide::PackageUnit units[] = {__VA_ARGS__};                          \
    static const ::qz::ide::PackageInfo info = {package_name, units,                      \
                                                sizeof(units) / sizeof(units[0])};        \
    return &info;                                                                         \
  }
