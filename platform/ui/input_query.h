// InputQuery: a small modal form that asks for one text: the caption, a prompt above an edit box
// holding the current value, OK and Cancel. The masked form hides the text as it is typed (a
// password or an API key) and refuses cut and copy.
#pragma once

#include <string>

#include "platform/qz_export.h"

namespace qz::ui {

// True with the entered text in `value` when OK was pressed; `value` is unchanged otherwise.
QZ_EXPORT bool InputQuery(const std::string& caption, const std::string& prompt,
                          std::string& value);
QZ_EXPORT bool MaskedInputQuery(const std::string& caption, const std::string& prompt,
                                std::string& value);

}  // namespace qz::ui
