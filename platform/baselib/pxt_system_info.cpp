#include "platform/baselib/pxt_system_info.h"

#include <sys/utsname.h>

namespace qz {
namespace {

struct utsname SystemName() {
  struct utsname name {};
  if (::uname(&name) != 0) name = {};
  return name;
}

}  // namespace

std::string PXTPlatformText() {
  const struct utsname name = SystemName();
  std::string text = name.sysname;
  if (name.machine[0] != '\0') text += std::string(" ") + name.machine;
  return text;
}

std::string PXTBuildNumber() { return SystemName().release; }

std::string PXTServicePack() { return {}; }

}  // namespace qz
