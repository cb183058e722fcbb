// Puts the service components of the Google binding packages on the palette.
#pragma once

namespace qz::design {

// Registers the 173 Google service classes on "QZ Connection", in one call and in the order of
// their names ignoring case, then asks for the package to be loaded when needed.
void RegisterGoogleComponents();

}  // namespace qz::design
