/*
 * Opens a package library, runs its units' functions between BeginPackage and EndPackage, and
 * enters it in loaded_ only once they have all returned. Unload takes the entry out first, then
 * undoes the rest. The kept info pointer leads into the library, and stays readable because that
 * stays mapped.
 */
#include "platform/ide/package_loader.h"

#include <dlfcn.h>

#include <algorithm>

#include "platform/ide/package.h"

namespace qz::ide {
namespace {

using EntryFunction = const PackageInfo* (*)();

}  // namespace

PackageLoader::~PackageLoader() {
  while (!loaded_.empty()) Unload(loaded_.back().name);
}

std::string PackageLoader::Load(const std::string& path) {
  // RTLD_NODELETE: unloading must not unmap code that class references still point into.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (handle == nullptr) throw EPackageError("Cannot load package " + path + ": " + dlerror());
  auto entry = reinterpret_cast<EntryFunction>(dlsym(handle, kPackageEntry));
  if (entry == nullptr) {
    dlclose(handle);
    throw EPackageError("Cannot load package " + path + ": it exports no " + kPackageEntry);
  }
  const PackageInfo* info = entry();
  const std::string name = info->name;
  // A name already loaded is not initialised again; closing gives back the extra reference dlopen
  // took.
  if (std::any_of(loaded_.begin(), loaded_.end(), [&](const Loaded& l) { return l.name == name; })) {
    dlclose(handle);
    return name;
  }
  const RegistryScope scope(registry_);
  registry_.BeginPackage(name);
  try {
    for (std::size_t i = 0; i < info->unit_count; ++i) {
      if (info->units[i].initialize) info->units[i].initialize();
    }
    // A second pass, so a Register procedure can rely on the initialisation of every unit, later
    // ones included.
    for (std::size_t i = 0; i < info->unit_count; ++i) {
      if (info->units[i].register_procedure) info->units[i].register_procedure();
    }
  } catch (...) {
    registry_.EndPackage();
    registry_.UnregisterPackage(name);
    dlclose(handle);
    throw;
  }
  registry_.EndPackage();
  loaded_.push_back({name, handle, info});
  return name;
}

void PackageLoader::Finalize(const Loaded& package) {
  // The test reads i before the decrement: three units run as 2, 1, 0, and a count of 0 runs none.
  for (std::size_t i = package.info->unit_count; i-- > 0;) {
    if (package.info->units[i].finalize) package.info->units[i].finalize();
  }
}

bool PackageLoader::Unload(const std::string& package) {
  auto it = std::find_if(loaded_.begin(), loaded_.end(),
                         [&](const Loaded& l) { return l.name == package; });
  if (it == loaded_.end()) return false;
  // A copy, since erase destroys the entry, and `package` refers to the name inside it when the
  // destructor calls.
  const Loaded loaded = *it;
  loaded_.erase(it);
  Finalize(loaded);
  registry_.UnregisterPackage(loaded.name);
  dlclose(loaded.handle);  // stays mapped: opened with RTLD_NODELETE
  return true;
}

std::vector<std::string> PackageLoader::Packages() const {
  std::vector<std::string> names;
  for (const Loaded& l : loaded_) names.push_back(l.name);
  return names;
}

}  // namespace qz::ide
