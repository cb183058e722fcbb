#include "core/datatypes/auth_ui.h"

#include <string_view>

#include "core/internal/auth_ui_registry.h"
#include "platform/rtl/ascii_text.h"

namespace qz {
namespace {

constexpr std::string_view kBuiltInPage =
    "<!doctype html><html lang=\"en\"><head> <style>div.root{font-family: Segoe UI; font-size: "
    "12pt; position: fixed; top: 50%; left: 50%; transform: translate(-50%, -50%);}div.image{"
    "display: inline-block; margin-right: 8px; float: left;}div.hdr{display: inline-block; "
    "margin-top: 16px; margin-right: 16px; float: left;}div.txt{font-size: 20pt;}</style> "
    "<title>[TITLE]</title></head><body> <div class=\"root\"> <div class=\"image\"> <svg "
    "xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 48 48\" fill=\"black\" width=\"48pt\" "
    "height=\"48pt\"> <path d=\"M 18 32.4 L 9.6 24 L 6.8 26.8 L 18 38 L 42 14 L 39.2 11.2 Z M 18 "
    "32.4\"/> </svg> </div><div class=\"hdr\"> <div class=\"txt\">[TEXT1]</div>[TEXT2]</div>"
    "</div></body></html>";

}  // namespace

std::string S_AUTH_CUSTOM_RESPONCE;
std::string S_AUTH_RESPONCE_TITLE = "Authorization";
std::string S_AUTH_RESPONCE_TEXT1 = "Application authorized";
std::string S_AUTH_RESPONCE_TEXT2 = "The page can be closed";

TQZAuthUI::TQZAuthUI() = default;
TQZAuthUI::~TQZAuthUI() = default;

void TQZAuthUI::DoEvent(TAuthEvent event, const std::string& value) {
  if (on_event_) {
    const TAuthProc handler = on_event_;  // the handler may detach itself
    handler(event, value);
  }
}

std::string TQZAuthUI::DoGetResponse() {
  if (!S_AUTH_CUSTOM_RESPONCE.empty()) return S_AUTH_CUSTOM_RESPONCE;
  const struct {
    std::string_view placeholder;
    const std::string& text;
  } fills[] = {{"[TITLE]", S_AUTH_RESPONCE_TITLE},
               {"[TEXT1]", S_AUTH_RESPONCE_TEXT1},
               {"[TEXT2]", S_AUTH_RESPONCE_TEXT2}};
  std::string page;
  std::string_view rest = kBuiltInPage;
  while (!rest.empty()) {
    bool replaced = false;
    for (const auto& fill : fills) {
      if (rtl::StartsWithText(rest, fill.placeholder)) {
        page += fill.text;
        rest.remove_prefix(fill.placeholder.size());
        replaced = true;
        break;
      }
    }
    if (!replaced) {
      page += rest.front();
      rest.remove_prefix(1);
    }
  }
  return page;
}

void TQZAuthUI::Register(TAuthUIClass ui_class) {
  core_internal::AuthUIClasses().Register(ui_class);
}

TAuthUIClass TQZAuthUI::Find(TAuthFeatures required) {
  return core_internal::AuthUIClasses().Find(required);
}

}  // namespace qz
