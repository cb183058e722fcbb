// The palette pictures a registration package carries, drawn by code: a rounded tile in a colour
// picked from the service's name, with the service's initials in white, and a chain mark on the
// pictures of wrapper components. Each class gets the host's three sizes under its resource names.
#pragma once

#include <initializer_list>
#include <string_view>

namespace qz::design {

// Registers the pictures of these classes (or of orphan names: a picture whose name matches no
// registered class has no effect in the host).
void RegisterPalettePictures(std::initializer_list<std::string_view> class_names);

}  // namespace qz::design
