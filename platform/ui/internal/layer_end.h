// The end of the layer at exit (application.cpp), as the layer's own parts take part in it.
#pragma once

namespace qz::ui::ui_internal {

// Whether the layer has ended or is ending: no application object is made and no timer starts.
bool LayerEnded();

}  // namespace qz::ui::ui_internal
