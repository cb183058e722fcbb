// What a rendering of the row view must show: each chunk's text inside the chunk's bounds, in
// the colour of its class, and nothing drawn outside the chunks but the edit box.
#pragma once

#include "design/apiexplorer/QZ.Connection.JsonEditor.h"

namespace qz::testing {

// Snapshots `view` and checks every chunk of its visible rows (GoogleTest expectations).
void ExpectChunksDrawnInTheirColours(TQZRestView& view);

}  // namespace qz::testing
