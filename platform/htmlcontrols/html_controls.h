// The HTML controls: those whose caption is HTML, those whose items are HTML lines and the views
// that show a page of HTML. The data-aware ones behave as their plain counterparts here.
#pragma once

#include <string>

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

// Publishes its lines as "HTML" of type TQZHTMLStrings and draws them as one page.
class QZ_EXPORT TQZHTMLPageControl : public TQZHTMLStringsControl {
  QZ_UI_CLASS(TQZHTMLPageControl)
  using TQZHTMLStringsControl::TQZHTMLStringsControl;

 protected:
  void Paint() override;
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
QZ_HTML_CONTROL_CLASS(TQZHTMLListBox, TQZHTMLItemsControl)
QZ_HTML_CONTROL_CLASS(TQZHTMLComboBox, TQZHTMLItemsControl)
QZ_HTML_CONTROL_CLASS(TQZHTMLCheckGroup, TQZHTMLItemsControl)
QZ_HTML_CONTROL_CLASS(TQZHTMLRadioGroup, TQZHTMLItemsControl)
QZ_HTML_CONTROL_CLASS(TQZHTMLView, TQZHTMLPageControl)
QZ_HTML_CONTROL_CLASS(TQZHTMLDBView, TQZHTMLPageControl)

#undef QZ_HTML_CONTROL_CLASS

}  // namespace qz::htmlcontrols
