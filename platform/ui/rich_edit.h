// A rich edit: multi-line text with optional link detection. Detected links are shown as links;
// pressing one with the left button reports its character range. Rich text (RTF) loads with its
// bold, italic and underline; Text and Lines always give the plain text. Tab and Shift+Tab move
// the focus on, as in a memo that wants no tabs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/qz_export.h"
#include "platform/ui/color.h"
#include "platform/ui/control.h"
#include "platform/ui/rtf_reader.h"
#include "platform/ui/standard_controls.h"

namespace qz::ui {

// Ranges (UTF-16 start, length) of the links in `text`: words beginning with "http://",
// "https://", "ftp://", "mailto:", "file:" or "www.", without trailing punctuation.
QZ_EXPORT std::vector<std::pair<int, int>> FindUrls(std::u16string_view text);

// Stands where a window procedure would: sees the text changes, the pastes asked for by key
// (Ctrl+V, Shift+Insert) and the native window being made again, before the control's own
// handling.
// RichEdit::SetHook installs one and returns the one it replaced; a hook passes on what it does
// not take.
class QZ_EXPORT RichEditHook {
 public:
  virtual ~RichEditHook() = default;
  virtual void TextChanged() {}
  // True when the paste was handled; the control then does not paste.
  virtual bool PasteRequested() { return false; }
  // The native window was made again (its layout colours are gone); the text is in it.
  virtual void WindowRecreated() {}
};

// Its published property "MaxLength" can be reached by name.
class QZ_EXPORT RichEdit : public WinControl {
  QZ_UI_CLASS(RichEdit)
  explicit RichEdit(Component* owner);

  // The most characters the user may type or paste (a line break counts as one; 0: no limit).
  // Text set or loaded by the program is not cut.
  int MaxLength() const { return max_length_; }
  void SetMaxLength(int length) { max_length_ = length; }

  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only);
  // In plain-text mode everything loads as plain text, rich text included.
  bool PlainText() const { return plain_text_; }
  void SetPlainText(bool plain_text) { plain_text_ = plain_text; }
  // The plain text's lines (a closing line break makes no empty last line); setting them drops
  // the formatting.
  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string>& lines);
  // Loads `data`: as rich text when it starts with "{\rtf" and the edit is not in plain-text
  // mode, else as plain text (CR LF and CR read as line breaks). Rich text that cannot be read
  // to its end keeps what was read; the reason is returned (empty when all was read).
  std::string LoadFromText(std::string_view data);
  // The directions in which a scroll bar shows when the text needs one.
  ScrollStyle ScrollBars() const { return scroll_bars_; }
  void SetScrollBars(ScrollStyle style);
  bool AutoUrlDetect() const { return auto_url_detect_; }
  void SetAutoUrlDetect(bool on);
  // Called with the UTF-16 range of a link pressed with the left button.
  std::function<void(int start, int length)> OnLinkPressed;
  NotifyEvent OnChange;

  void SetSelection(int start, int length);
  int SelStart() const;
  int SelLength() const;
  std::string SelText() const;
  int LineCount() const;
  int FirstVisibleLine() const;
  // Scrolls by `lines` lines (negative: up).
  void LineScroll(int lines);
  // Character index of the first character of `line`; the text length past the last line.
  int LineIndex(int line) const;
  void ScrollCaret();
  // Reports a left-button press at (x, y) of the text area as a link press when a link is there.
  bool PressAt(int x, int y);
  // Offers a paste asked for by key to the hook; true when the hook took it.
  bool PasteByHook();
  // Replaces the selection by plain text, as typing would, in one undo step of its own; the
  // caret ends after the text.
  void ReplaceSelection(const std::string& text);
  // The edit's own undo history (text changes only; layout colours are never steps).
  bool CanUndo() const;
  void Undo();
  void Redo();
  // The clipboard commands. A paste is offered to the hook first, as one asked for by key.
  void CutToClipboard();
  void CopyToClipboard();
  void PasteFromClipboard();

  RichEditHook* SetHook(RichEditHook* hook);
  // Text colours held in the layout only: never part of the text nor undo steps, and kept at
  // their positions until set again. Between BeginLayoutUpdate and EndLayoutUpdate the text is
  // laid out once, at the end.
  void SetLayoutColor(int start, int length, Color color);
  // The layout colour of the UTF-16 range when it has one throughout; nothing when it is mixed or
  // uncoloured in part.
  std::optional<Color> LayoutColor(int start, int length) const;
  void BeginLayoutUpdate();
  void EndLayoutUpdate();

 protected:
  void CreateNativeWidget() override;
  void UpdateNativeWidget() override;
  void TextChanged() override;

 private:
  void MarkLinks();
  void ShowRuns();
  // Shows `text` unformatted.
  void SetPlainContent(const std::string& text);
  bool read_only_ = false;
  bool plain_text_ = false;
  int max_length_ = 0;
  ScrollStyle scroll_bars_ = ScrollStyle::ssBoth;
  // The formatting of the last rich text loaded, while Text is still its plain text.
  std::vector<RtfRun> runs_;
  bool auto_url_detect_ = false;
  std::vector<std::pair<int, int>> links_;
  RichEditHook* hook_ = nullptr;
  bool formatted_ = false;  // the document holds formats of ours (rich text, links)
  bool made_before_ = false;
  bool recreated_ = false;  // the next native update tells the hook
  int layout_updates_ = 0;
  int dirty_from_ = -1, dirty_to_ = -1;  // what the running layout update must lay out again
};

}  // namespace qz::ui
