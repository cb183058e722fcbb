// Renders a control (a form with all its children, or a single control) into a PNG file.
#pragma once

#include <string>

#include "platform/qz_export.h"

namespace qz::ui {

class Control;

// Makes the native widgets when needed and writes the rendering; false when the file cannot be
// written.
QZ_EXPORT bool SaveControlToPng(Control& control, const std::string& path);

}  // namespace qz::ui
