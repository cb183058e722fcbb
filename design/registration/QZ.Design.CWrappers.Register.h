// Puts the wrapper components on the palette and gives their Scopes, and those of the service
// components, the scopes editor.
#pragma once

namespace qz::design {

void RegisterWrapperComponents();

}  // namespace qz::design
