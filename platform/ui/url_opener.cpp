/*
 * Checks a link's characters and scheme, then hands it unchanged to the replaceable launcher or,
 * when none is set, to SpawnXdgOpen.
 */
#include "platform/ui/url_opener.h"

#include "platform/rtl/ascii_text.h"
#include "platform/ui/internal/xdg_open.h"

namespace qz::ui {
namespace {

std::function<bool(const std::string&)>& Launcher() {
  static std::function<bool(const std::string&)> launcher;
  return launcher;
}

bool HasScheme(std::string_view url, std::string_view scheme) {
  // The strict size comparison keeps the index of the colon within the view.
  return url.size() > scheme.size() && url[scheme.size()] == ':' &&
         rtl::StartsWithText(url, scheme);
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  for (char ch : url) {
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) return false;
  }
  if (HasScheme(url, "http") || HasScheme(url, "https")) {
    std::string_view rest = url.substr(url.find(':') + 1);
    // After the colon, two slashes alone have size 2 and are refused; one more character is enough
    // to pass.
    return rest.size() > 2 && rest.substr(0, 2) == "//";
  }
  return HasScheme(url, "mailto");
}

bool OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) return false;
  if (Launcher()) return Launcher()(url);
  return ui_internal::SpawnXdgOpen(url);
}

void SetUrlLauncher(std::function<bool(const std::string& url)> launcher) {
  Launcher() = std::move(launcher);
}

}  // namespace qz::ui
