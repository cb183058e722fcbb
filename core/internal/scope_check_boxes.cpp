#include "core/internal/scope_check_boxes.h"

#include <algorithm>
#include <cstdint>

#include "platform/rtl/ascii_text.h"

namespace qz::core_internal {

std::vector<ui::CheckBox*> AddScopeCheckBoxes(ui::Component& owner, ui::WinControl& panel,
                                              std::span<const TQZServiceTypeInfo::TScope> scopes) {
  constexpr char kDefaultMark[] = " (default)";
  std::vector<ui::CheckBox*> boxes;
  boxes.reserve(scopes.size());
  // The tops only order the boxes: the panel's alignment places them. Rising tops, given while
  // alignment waits, keep the scopes' order however tall the list grows.
  panel.DisableAlign();
  for (std::size_t i = 0; i < scopes.size(); ++i) {
    auto* box = ui::NewOwned<ui::CheckBox>(owner);
    box->SetCaption("  " + scopes[i].scope + (scopes[i].is_default ? kDefaultMark : ""));
    box->SetTag(static_cast<std::int64_t>(i));
    box->SetMargins({0, 0, 0, 10});
    box->SetAlignWithMargins(true);
    box->SetAlign(ui::Align::alTop);
    box->SetTop(static_cast<int>(i) * 40 + 1);
    box->SetParent(&panel);
    boxes.push_back(box);
  }
  panel.EnableAlign();
  if (panel.AutoSize()) panel.AdjustSize();
  return boxes;
}

bool IsScopeChosen(const std::vector<std::string>& chosen, std::string_view scope) {
  return std::any_of(chosen.begin(), chosen.end(),
                     [&](const std::string& s) { return rtl::SameText(s, scope); });
}

}  // namespace qz::core_internal
