#include "wrappers/internal/dropbox_path.h"

#include "wrappers/QZ.CWrappers.WrapperUtils.h"

namespace qz::cloudwrap_internal {

void CheckDropBoxName(const std::string& name) {
  // Only what the service itself refuses is refused here: every other name goes out as it is,
  // so a handle's name is the name the service stores (DESIGN, fault fixes).
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
    throw EQZRestWrapperError("\"" + name + "\" is not a Dropbox name");
  }
}

std::string CombineDropBoxPath(const std::string& base, const std::string& name) {
  CheckDropBoxName(name);
  return base + "/" + name;
}

std::string DropBoxName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace qz::cloudwrap_internal
