// The length limit of the multi-line edits: what typing or pasting puts past the limit is taken
// out again, the characters just before the caret (the ones that came last) first.
#pragma once

class QTextDocument;
class QTextCursor;

namespace qz::ui::ui_internal {

// Cuts `document` down to `max_length` characters (a line break counts as one; 0 means no
// limit). `caret` is where the last insertion ended. True when something was cut.
bool CutTypedExcess(QTextDocument& document, const QTextCursor& caret, int max_length);

}  // namespace qz::ui::ui_internal
