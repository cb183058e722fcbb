#include "platform/htmlcontrols/html_controls.h"

#include "platform/ui/html_text.h"

namespace qz::htmlcontrols {
namespace {

rtl::PropertyInfo HTMLStringsProperty(std::string_view name) {
  return {.name = name,
          .get = [](const rtl::Object& o) -> rtl::PropertyValue {
            return static_cast<const TQZHTMLStringsControl&>(o).GetHTML();
          },
          .set = {},
          .type_name = commonlib::kHTMLStringsTypeName,
          .object = [](rtl::Object& o) -> rtl::Object* {
            return &static_cast<TQZHTMLStringsControl&>(o).HTMLStrings();
          }};
}

}  // namespace

QZ_UI_DEFINE_CLASS(TQZHTMLCaptionControl, TQZHTMLControlBase,
                   {{.name = "Caption",
                     .get = [](const rtl::Object& o) -> rtl::PropertyValue {
                       return static_cast<const TQZHTMLCaptionControl&>(o).GetHTML();
                     },
                     .set =
                         [](rtl::Object& o, const rtl::PropertyValue& value) {
                           if (const auto* text = std::get_if<std::string>(&value))
                             static_cast<TQZHTMLCaptionControl&>(o).SetHTML(*text);
                         },
                     .type_name = commonlib::kHTMLCaptionTypeName}})
QZ_UI_DEFINE_CLASS(TQZHTMLStringsControl, TQZHTMLControlBase)
QZ_UI_DEFINE_CLASS(TQZHTMLItemsControl, TQZHTMLStringsControl, {HTMLStringsProperty("Items")})
QZ_UI_DEFINE_CLASS(TQZHTMLPageControl, TQZHTMLStringsControl, {HTMLStringsProperty("HTML")})

QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLLabel, TQZHTMLCaptionControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLPanel, TQZHTMLCaptionControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLButton, TQZHTMLCaptionControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLCheckBox, TQZHTMLCaptionControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLRadioButton, TQZHTMLCaptionControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLGroupBox, TQZHTMLCaptionControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLDBLabel, TQZHTMLCaptionControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLListBox, TQZHTMLItemsControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLComboBox, TQZHTMLItemsControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLCheckGroup, TQZHTMLItemsControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLRadioGroup, TQZHTMLItemsControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLView, TQZHTMLPageControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLDBView, TQZHTMLPageControl)

void TQZHTMLItemsControl::Paint() {
  ui::Rect rect = ClientRect();
  for (const std::string& item : HTMLStrings().Lines()) {
    if (rect.IsEmpty()) break;
    rect.top += ui::DrawHtmlText(*GetCanvas(), rect, item);
  }
}

void TQZHTMLPageControl::Paint() { ui::DrawHtmlText(*GetCanvas(), ClientRect(), GetHTML()); }

}  // namespace qz::htmlcontrols
