// The HTML header control: a row of sections whose texts are HTML.
#pragma once

#include <cstdint>
#include <string>

#include "platform/htmlcontrols/html_control.h"
#include "platform/qz_export.h"
#include "platform/rtl/collection.h"

namespace qz::htmlcontrols {

class QZ_EXPORT THeaderSection : public rtl::CollectionItem {
  QZ_CLASS(THeaderSection)
  using rtl::CollectionItem::CollectionItem;
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text) { text_ = text; }
  // The text once it is set.
  std::string GetDisplayName() const override {
    return text_.empty() ? rtl::CollectionItem::GetDisplayName() : text_;
  }

 private:
  std::string text_;
};

class QZ_EXPORT THeaderSections : public rtl::TypedCollection<THeaderSection> {
  QZ_CLASS(THeaderSections)
};

enum class THeaderStyle { hsButtons, hsFlat };

class QZ_EXPORT TQZHTMLHeaderControl : public TQZHTMLControlBase {
  QZ_UI_CLASS(TQZHTMLHeaderControl)
  using TQZHTMLControlBase::TQZHTMLControlBase;
  // The HTML the interface reads and writes: the header's own text, drawn where no section is.
  std::string GetHTML() const override { return html_; }
  void SetHTML(const std::string& html) override { html_ = html; }
  THeaderSections& Sections() { return sections_; }
  const std::string& Images() const { return images_; }
  void SetImages(const std::string& images) { images_ = images; }
  bool CheckBoxes() const { return check_boxes_; }
  void SetCheckBoxes(bool on) { check_boxes_ = on; }
  THeaderStyle Style() const { return style_; }
  void SetStyle(THeaderStyle style) { style_ = style; }

 private:
  std::string html_;
  THeaderSections sections_;
  std::string images_;
  bool check_boxes_ = false;
  THeaderStyle style_ = THeaderStyle::hsButtons;
};

}  // namespace qz::htmlcontrols
