// Puts the Box service component on the palette.
#pragma once

namespace qz::design {

// Registers TQZBoxNet on "QZ Connection" and asks for the package to be loaded when needed.
void RegisterBoxNetComponents();

}  // namespace qz::design
