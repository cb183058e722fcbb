// Colours the HTML source in a rich edit while the user types: tags, quoted attribute values,
// variables ("<~~name>") and comments each get a text colour of their own. The whole text is
// tokenized again after every change; colours live in the control's layout, so they never become
// undo steps, and every paste is a plain-text paste.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/qz_export.h"
#include "platform/ui/color.h"
#include "platform/ui/rich_edit.h"

namespace qz::design {

class QZ_EXPORT THtmlHighlighter : private ui::RichEditHook {
 public:
  // Plain text, a tag part that ends before an attribute value or at the end of the text, a tag
  // part that ends with its ">", a single-quoted value, a double-quoted value, a variable, a
  // comment, and the end of the text.
  enum TToken { tOther, tTagInside, tTagEnded, tStringS, tStringD, tVariable, tComment, tEOf };
  using TColors = std::array<ui::Color, 8>;

  // Takes over the control's notifications until destroyed; the control must outlive it.
  explicit THtmlHighlighter(ui::RichEdit& edit);
  ~THtmlHighlighter() override;
  THtmlHighlighter(const THtmlHighlighter&) = delete;
  THtmlHighlighter& operator=(const THtmlHighlighter&) = delete;

  // Colours the text again; unless `force`, only when it or a colour changed since the last
  // colouring.
  void Update(bool force);

  ui::Color TextColor() const { return FColors[tOther]; }
  void SetTextColor(ui::Color color) { SetColor(tOther, color); }
  ui::Color TagColor() const { return FColors[tTagInside]; }
  void SetTagColor(ui::Color color) { SetColor(tTagInside, color); }
  ui::Color ValueColor() const { return FColors[tStringS]; }
  void SetValueColor(ui::Color color) { SetColor(tStringS, color); }
  ui::Color VariableColor() const { return FColors[tVariable]; }
  void SetVariableColor(ui::Color color) { SetColor(tVariable, color); }
  ui::Color CommentColor() const { return FColors[tComment]; }
  void SetCommentColor(ui::Color color) { SetColor(tComment, color); }

  // Reads one token from `p` (the text ends at a zero character), moves `p` past it and returns
  // its kind; `prev` is the kind of the token before.
  static TToken NextToken(TToken prev, const char16_t*& p);

 private:
  void SetColor(TToken token, ui::Color color);
  void Parse(std::u16string_view text);
  void Apply(int start, int length, TToken token);
  void PastePlainText();

  // The control's notifications, in the place of its window procedure.
  void TextChanged() override;
  bool PasteRequested() override;
  void WindowRecreated() override;

  ui::RichEdit& FEdit;
  ui::RichEditHook* FOldHook;
  bool FUpdating = false;  // also the guard against an update that starts inside one
  std::u16string FText;
  bool FValid = false;
  TColors FColors;
};

}  // namespace qz::design
