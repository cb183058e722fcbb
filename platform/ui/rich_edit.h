// A rich edit: multi-line text with optional link detection. Detected links are shown as links;
// pressing one with the left button reports its character range.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/qz_export.h"
#include "platform/ui/control.h"

namespace qz::ui {

// Ranges (UTF-16 start, length) of the links in `text`: words beginning with "http://",
// "https://", "ftp://", "mailto:", "file:" or "www.", without trailing punctuation.
QZ_EXPORT std::vector<std::pair<int, int>> FindUrls(std::u16string_view text);

class QZ_EXPORT RichEdit : public WinControl {
  QZ_UI_CLASS(RichEdit)
  explicit RichEdit(Component* owner);

  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only);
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

 protected:
  void CreateNativeWidget() override;
  void UpdateNativeWidget() override;

 private:
  void MarkLinks();
  bool read_only_ = false;
  bool auto_url_detect_ = false;
  std::vector<std::pair<int, int>> links_;
};

}  // namespace qz::ui
