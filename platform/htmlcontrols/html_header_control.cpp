/*
 * Publishes the header control's settings and section texts as properties that can be read and set
 * by name. The section list is exposed as an object, whose items publish their own text. The other
 * properties convert between PropertyValue and the control's typed accessors, and a value of
 * another type is ignored without an error.
 */
#include "platform/htmlcontrols/html_header_control.h"

#include "platform/rtl/published_property.h"

namespace qz::htmlcontrols {
namespace {

// The casts are unchecked, so these helpers fit only the property table of TQZHTMLHeaderControl.
TQZHTMLHeaderControl& Header(rtl::Object& o) { return static_cast<TQZHTMLHeaderControl&>(o); }
const TQZHTMLHeaderControl& Header(const rtl::Object& o) {
  return static_cast<const TQZHTMLHeaderControl&>(o);
}

}  // namespace

QZ_DEFINE_CLASS(THeaderSection, rtl::CollectionItem,
                {rtl::PublishedProperty<THeaderSection>("Text", "string", &THeaderSection::Text,
                                                        &THeaderSection::SetText)})
QZ_DEFINE_CLASS(THeaderSections, rtl::Collection)

QZ_UI_DEFINE_COMPONENT_CLASS(
    TQZHTMLHeaderControl, TQZHTMLControlBase,
    {{.name = "Sections",
      .get = [](const rtl::Object&) -> rtl::PropertyValue {
        // Only a label for the value; the sections themselves are reached through the object
        // accessor below.
        return std::string("(THeaderSections)");
      },
      .set = {},
      .type_name = "THeaderSections",
      .object = [](rtl::Object& o) -> rtl::Object* { return &Header(o).Sections(); }},
     {.name = "Images",
      .get = [](const rtl::Object& o) -> rtl::PropertyValue { return Header(o).Images(); },
      .set =
          [](rtl::Object& o, const rtl::PropertyValue& value) {
            if (const auto* name = std::get_if<std::string>(&value)) Header(o).SetImages(*name);
          },
      .type_name = "TCustomImageList"},
     {.name = "CheckBoxes",
      .get = [](const rtl::Object& o) -> rtl::PropertyValue { return Header(o).CheckBoxes(); },
      .set =
          [](rtl::Object& o, const rtl::PropertyValue& value) {
            if (const auto* on = std::get_if<bool>(&value)) Header(o).SetCheckBoxes(*on);
          },
      .type_name = "Boolean"},
     {.name = "Style",
      .get = [](const rtl::Object& o) -> rtl::PropertyValue {
        return static_cast<std::int64_t>(Header(o).Style());
      },
      .set =
          [](rtl::Object& o, const rtl::PropertyValue& value) {
            // Only 1 selects hsFlat; 0 and any other integer, such as 7, give hsButtons, so no
            // value outside the enumeration is stored.
            if (const auto* style = std::get_if<std::int64_t>(&value))
              Header(o).SetStyle(*style == 1 ? THeaderStyle::hsFlat : THeaderStyle::hsButtons);
          },
      .type_name = "THeaderStyle"}})

}  // namespace qz::htmlcontrols
