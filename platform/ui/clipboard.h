// The system clipboard, as text.
#pragma once

#include <string>

#include "platform/qz_export.h"

namespace qz::ui {

class QZ_EXPORT Clipboard {
 public:
  static void SetText(const std::string& text);
  static std::string GetText();
  static bool HasText();
};

}  // namespace qz::ui
