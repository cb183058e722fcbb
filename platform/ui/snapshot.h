// Renders a control (a form with all its children, or a single control) into a PNG file or a
// bitmap.
#pragma once

#include <memory>
#include <string>

#include "platform/qz_export.h"

namespace qz::ui {

class Bitmap;
class Control;

// Makes the native widgets when needed and writes the rendering (the file keeps its old bytes
// until the new ones are whole); false when the file cannot be written.
QZ_EXPORT bool SaveControlToPng(Control& control, const std::string& path);
// The same rendering as a bitmap (to read its pixels); a form's is its client area.
QZ_EXPORT std::unique_ptr<Bitmap> SnapshotControl(Control& control);

}  // namespace qz::ui
