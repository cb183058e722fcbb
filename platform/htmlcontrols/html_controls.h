// The HTML controls: those whose caption is HTML, those whose items are HTML lines and the views
// that show a page of HTML. The data-aware ones behave as their plain counterparts here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/commonlib/html_strings.h"
#include "platform/htmlcontrols/html_control.h"
#include "platform/qz_export.h"

namespace qz::htmlcontrols {

// Publishes its HTML as "Caption" of type TQZHTMLCaption.
class QZ_EXPORT TQZHTMLCaptionControl : public TQZHTMLControlBase {
  QZ_UI_CLASS(TQZHTMLCaptionControl)
  using TQZHTMLControlBase::TQZHTMLControlBase;
  std::string GetHTML() const override { return html_; }
  void SetHTML(const std::string& html) override {
    html_ = html;
    Invalidate();
  }

 private:
  std::string html_;
};

// Keeps its HTML as a string list; derived classes publish it.
class QZ_EXPORT TQZHTMLStringsControl : public TQZHTMLControlBase {
  QZ_UI_CLASS(TQZHTMLStringsControl)
  using TQZHTMLControlBase::TQZHTMLControlBase;
  std::string GetHTML() const override { return strings_.Text(); }
  void SetHTML(const std::string& html) override {
    strings_.SetText(html);
    Invalidate();
  }
  commonlib::TQZHTMLStrings& HTMLStrings() { return strings_; }
  const commonlib::TQZHTMLStrings& HTMLStrings() const { return strings_; }

 private:
  commonlib::TQZHTMLStrings strings_;
};

// Publishes its lines as "Items" of type TQZHTMLStrings and draws each line as an item, one
// below the other.
class QZ_EXPORT TQZHTMLItemsControl : public TQZHTMLStringsControl {
  QZ_UI_CLASS(TQZHTMLItemsControl)
  using TQZHTMLStringsControl::TQZHTMLStringsControl;

 protected:
  void Paint() override;
};

// Publishes its lines as "HTML" of type TQZHTMLStrings and draws them as one page, wrapped to
// its width unless word wrap is off; a control that is not transparent fills its background.
class QZ_EXPORT TQZHTMLPageControl : public TQZHTMLStringsControl {
  QZ_UI_CLASS(TQZHTMLPageControl)
  using TQZHTMLStringsControl::TQZHTMLStringsControl;
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool on);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on);

 protected:
  void Paint() override;

 private:
  bool word_wrap_ = true;
  bool transparent_ = true;
};

// A list of HTML items with one current item: a click makes the item under the mouse current,
// the arrow keys move it, and the current item is drawn highlighted.
class QZ_EXPORT TQZHTMLListBox : public TQZHTMLItemsControl {
  QZ_UI_CLASS(TQZHTMLListBox)
  explicit TQZHTMLListBox(rtl::Component* owner);
  // A fixed height for every item; 0 gives each item the height its HTML needs.
  int ItemHeight() const { return item_height_; }
  void SetItemHeight(int height);
  // Pixels between two items.
  int LineGap() const { return line_gap_; }
  void SetLineGap(int gap);
  // The current item, -1 for none; setting an index outside the items sets -1.
  int ItemIndex() const { return item_index_; }
  void SetItemIndex(int index);
  // The item drawn at `y` (client coordinates), or -1.
  int ItemAtPos(int y) const;
  int Count() const { return HTMLStrings().Count(); }

 protected:
  void Paint() override;
  void MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
  void KeyDown(std::uint16_t& key, ui::ShiftState shift) override;

 private:
  int item_height_ = 0;
  int line_gap_ = 0;
  int item_index_ = -1;
  std::vector<int> item_bottoms_;  // where each item ended in the last paint
};

#define QZ_HTML_CONTROL_CLASS(Type, Base) \
  class QZ_EXPORT Type : public Base {    \
    QZ_UI_CLASS(Type)                     \
    using Base::Base;                     \
  };

QZ_HTML_CONTROL_CLASS(TQZHTMLLabel, TQZHTMLCaptionControl)
QZ_HTML_CONTROL_CLASS(TQZHTMLPanel, TQZHTMLCaptionControl)
QZ_HTML_CONTROL_CLASS(TQZHTMLButton, TQZHTMLCaptionControl)
QZ_HTML_CONTROL_CLASS(TQZHTMLCheckBox, TQZHTMLCaptionControl)
QZ_HTML_CONTROL_CLASS(TQZHTMLRadioButton, TQZHTMLCaptionControl)
QZ_HTML_CONTROL_CLASS(TQZHTMLGroupBox, TQZHTMLCaptionControl)
QZ_HTML_CONTROL_CLASS(TQZHTMLDBLabel, TQZHTMLCaptionControl)
QZ_HTML_CONTROL_CLASS(TQZHTMLComboBox, TQZHTMLItemsControl)
QZ_HTML_CONTROL_CLASS(TQZHTMLCheckGroup, TQZHTMLItemsControl)
QZ_HTML_CONTROL_CLASS(TQZHTMLRadioGroup, TQZHTMLItemsControl)
QZ_HTML_CONTROL_CLASS(TQZHTMLView, TQZHTMLPageControl)
QZ_HTML_CONTROL_CLASS(TQZHTMLDBView, TQZHTMLPageControl)

#undef QZ_HTML_CONTROL_CLASS

}  // namespace qz::htmlcontrols
