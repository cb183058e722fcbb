// The check boxes in which a developer ticks the OAuth scopes a service asks for, shared by the
// scopes editor and the API explorer's options page: one box per scope of the service's
// descriptor, and the test of whether a scope is among the chosen ones.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/datatypes/service_type_info.h"
#include "platform/qz_export.h"
#include "platform/ui/component.h"
#include "platform/ui/control.h"
#include "platform/ui/standard_controls.h"

namespace qz::core_internal {

// Adds one check box per scope to `panel`, top-aligned in the scopes' order below the boxes
// before it, captioned "  <scope>" (with " (default)" after a default scope) and tagged with the
// scope's index. `owner` frees the boxes. The panel aligns once after the last box (and sizes
// itself if it is auto-sized), unless the caller holds its alignment disabled. Returns the boxes
// in the scopes' order.
QZ_EXPORT std::vector<ui::CheckBox*> AddScopeCheckBoxes(
    ui::Component& owner, ui::WinControl& panel,
    std::span<const TQZServiceTypeInfo::TScope> scopes);

// Whether `scope` is among `chosen`; as in the platform's string list, letter case is ignored.
QZ_EXPORT bool IsScopeChosen(const std::vector<std::string>& chosen, std::string_view scope);

}  // namespace qz::core_internal
