// Loads design-time packages into the host: maps the library, runs its units' initialisation and
// then their Register procedures in unit order, all under the package's name in the registry.
// Unloading runs the finalisations in reverse and drops the package's registrations; the library
// stays mapped, since class references and live components still point into its code.
#pragma once

#include <string>
#include <vector>

#include "platform/ide/registry.h"
#include "platform/qz_export.h"
#include "platform/rtl/exceptions.h"

namespace qz::ide {

struct PackageInfo;

// A package that cannot be loaded ("Cannot load package <path>: <reason>").
class QZ_EXPORT EPackageError : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
};

class QZ_EXPORT PackageLoader {
 public:
  explicit PackageLoader(Registry& registry = TheRegistry()) : registry_(registry) {}
  PackageLoader(const PackageLoader&) = delete;
  PackageLoader& operator=(const PackageLoader&) = delete;
  ~PackageLoader();

  // Loads the library at `path` and registers its package; returns the package's name.
  // Throws EPackageError when the library cannot be mapped or exports no package entry.
  std::string Load(const std::string& path);
  // Unregisters a loaded package; false when no package of that name is loaded.
  bool Unload(const std::string& package);
  std::vector<std::string> Packages() const;

 private:
  struct Loaded {
    std::string name;
    void* handle;
    const PackageInfo* info;
  };
  void Finalize(const Loaded& package);

  Registry& registry_;
  std::vector<Loaded> loaded_;
};

}  // namespace qz::ide
