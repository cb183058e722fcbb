#include "platform/commonlib/html_strings.h"

namespace qz::commonlib {

QZ_DEFINE_CLASS(TQZHTMLStrings, rtl::Persistent)

void TQZHTMLStrings::Assign(const rtl::Persistent& source) {
  if (const auto* strings = dynamic_cast<const TQZHTMLStrings*>(&source)) {
    ui::Strings::Assign(*strings);
    return;
  }
  rtl::Persistent::Assign(source);
}

}  // namespace qz::commonlib
