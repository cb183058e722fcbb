// The system's stock icons, by the numbers the platform gives them, drawn by the layer (the
// desktop has no such set to load): a warning triangle, a question, an error, an information
// mark and the administrator shield.
#pragma once

#include <memory>

#include "platform/qz_export.h"
#include "platform/ui/graphics.h"

namespace qz::ui {

inline constexpr int kSystemIconWarning = 101;
inline constexpr int kSystemIconQuestion = 102;
inline constexpr int kSystemIconError = 103;
inline constexpr int kSystemIconInformation = 104;
inline constexpr int kSystemIconShield = 106;

// The icon `id` drawn square at `size` pixels (the system's sizes are 16, 24 and 32), with a
// transparent surround; null for any other id or a size below 1.
QZ_EXPORT std::unique_ptr<Icon> LoadSystemIcon(int id, int size);

}  // namespace qz::ui
