#include "platform/ui/internal/typed_text_limit.h"

#include <QTextCursor>
#include <QTextDocument>

namespace qz::ui::ui_internal {

bool CutTypedExcess(QTextDocument& document, const QTextCursor& caret, int max_length) {
  if (max_length <= 0) return false;
  // The document counts the closing paragraph separator too.
  const int length = document.characterCount() - 1;
  const int excess = length - max_length;
  if (excess <= 0) return false;
  // Text that did not arrive before the caret (set as a whole) loses its end.
  const int end = caret.position() >= excess ? caret.position() : length;
  QTextCursor cut(&document);
  cut.setPosition(end - excess);
  cut.setPosition(end, QTextCursor::KeepAnchor);
  cut.removeSelectedText();
  return true;
}

}  // namespace qz::ui::ui_internal
