// Puts the wrapper components on the palette and gives their Scopes the scopes editor.
#pragma once

namespace qz::design {

void RegisterWrapperComponents();

}  // namespace qz::design
