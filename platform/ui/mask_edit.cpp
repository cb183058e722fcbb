/*
 * Translates edit masks into Qt input masks and keeps a line edit in step with them. SetEditMask
 * stores the mask, and once the native edit exists UpdateNativeWidget installs the translation,
 * runs the update of Edit and then reads the shown text back into the caption.
 */
#include "platform/ui/mask_edit.h"

#include <QLineEdit>

#include "platform/ui/internal/control_handle.h"
#include "platform/ui/internal/qt_convert.h"

namespace qz::ui {

QZ_UI_DEFINE_COMPONENT_CLASS(MaskEdit, Edit)

std::string QtInputMask(std::string_view edit_mask) {
  // Without a semicolon find returns npos, and substr then takes the whole string.
  const std::string_view mask = edit_mask.substr(0, edit_mask.find(';'));
  if (mask.empty()) return {};
  char blank = '_';
  // The blank counts only after a second semicolon: "00;1;*" gives '*', while "00;1" and "00;1;"
  // keep '_'.
  if (const auto last = edit_mask.rfind(';');
      last != std::string_view::npos && edit_mask.find(';') != last && last + 1 < edit_mask.size()) {
    blank = edit_mask[last + 1];
  }
  std::string qt;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const char c = mask[i];
    switch (c) {
      // Qt gives these two digits the opposite meaning: its 9 requires a digit and its 0 permits
      // one.
      case '0': qt += '9'; break;
      case '9': qt += '0'; break;
      case '#': qt += '#'; break;
      case 'L': qt += 'A'; break;
      case 'l': qt += 'a'; break;
      case 'A': qt += 'N'; break;
      case 'a': qt += 'n'; break;
      case 'C': qt += 'X'; break;
      case 'c': qt += 'x'; break;
      case '!': break;
      case '<':
        if (i + 1 < mask.size() && mask[i + 1] == '>') {
          qt += '!';
          // Skips the '>' of the pair, which would otherwise turn on upper case.
          ++i;
        } else {
          qt += '<';
        }
        break;
      case '>': qt += '>'; break;
      case '\\':
        if (i + 1 < mask.size()) {
          qt += '\\';
          qt += mask[++i];
        }
        break;
      default:
        // A literal; those Qt reads as mask characters are escaped.
        if (std::string_view("AaNnXx90Dd#HhBb><!{}[]\\").find(c) != std::string_view::npos) {
          qt += '\\';
        }
        qt += c;
    }
  }
  // Qt reads the character after the semicolon as the blank, so "00/00" ends as "99/99;_".
  qt += ';';
  qt += blank;
  return qt;
}

MaskEdit::MaskEdit(Component* owner) : Edit(owner) {}

void MaskEdit::SetEditMask(const std::string& mask) {
  edit_mask_ = mask;
  if (HandleAllocated()) UpdateNativeWidget();
}

void MaskEdit::UpdateNativeWidget() {
  auto* edit = static_cast<QLineEdit*>(Native().widget.data());
  const QString mask = ui_internal::ToQString(QtInputMask(edit_mask_));
  if (edit->inputMask() != mask) edit->setInputMask(mask);
  Edit::UpdateNativeWidget();
  // The mask puts its literals into the text: Text follows what the edit shows.
  const std::string shown = ui_internal::FromQString(edit->text());
  if (!mask.isEmpty() && shown != Text()) SetCaption(shown);
}

}  // namespace qz::ui
