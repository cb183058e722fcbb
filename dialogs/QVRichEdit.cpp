#include "dialogs/QVRichEdit.h"

#include "platform/ui/url_opener.h"

namespace qz {

QZ_UI_DEFINE_COMPONENT_CLASS(TQVRichEdit, ui::RichEdit)

TQVRichEdit::TQVRichEdit(ui::Component* owner) : ui::RichEdit(owner) {
  OnLinkPressed = [this](int start, int length) {
    if (!FShowLinks) return;
    SetSelection(start, length);
    DoLinkClicked(SelText());
  };
  SetAutoUrlDetect(true);
}

void TQVRichEdit::SetShowLinks(bool value) {
  FShowLinks = value;
  SetAutoUrlDetect(value);
}

void TQVRichEdit::Loaded() {
  ui::RichEdit::Loaded();
  SetAutoUrlDetect(FShowLinks);
}

void TQVRichEdit::CreateWnd() {
  ui::RichEdit::CreateWnd();
  SetAutoUrlDetect(FShowLinks);
}

void TQVRichEdit::ScrollToLine(int line) {
  LineScroll(line - FirstVisibleLine());
  SetSelection(LineIndex(line), 0);
  ScrollCaret();
}

void TQVRichEdit::ScrollToEnd() {
  SetSelection(LineIndex(LineCount()), 0);
  ScrollCaret();
}

void TQVRichEdit::DoLinkClicked(const std::string& link) {
  bool handled = false;
  if (OnLinkClicked) OnLinkClicked(this, link, handled);
  // Opened only for http, https and mailto, through xdg-open (DESIGN, fault fixes).
  if (!handled) ui::OpenUrl(link);
}

}  // namespace qz
