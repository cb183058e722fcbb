// An HTML string list: the lines of an HTML text, a persistent object so that components publish
// it and property editors find it by its type name. A caption holding HTML is a plain string
// published under its own type name.
#pragma once

#include <string>

#include "platform/qz_export.h"
#include "platform/rtl/persistent.h"
#include "platform/ui/strings.h"

namespace qz::commonlib {

inline constexpr char kHTMLStringsTypeName[] = "TQZHTMLStrings";
inline constexpr char kHTMLCaptionTypeName[] = "TQZHTMLCaption";

using TQZHTMLCaption = std::string;

class QZ_EXPORT TQZHTMLStrings : public rtl::Persistent, public ui::Strings {
  QZ_CLASS(TQZHTMLStrings)
  TQZHTMLStrings() = default;
  using ui::Strings::Assign;
  // Copies the lines of another HTML string list.
  void Assign(const rtl::Persistent& source) override;
};

}  // namespace qz::commonlib
