// Issue #53: a value text is written as a value of the property's kind and checked: a number or a
// Boolean it is not, a number the type cannot hold, a name the enumeration or set does not know
// and a value the setter keeps are refused with the platform's texts and change nothing; the
// enumeration, Boolean and set editors offer their names, and a set changes member by member. A
// drawn value shows its control characters.
#include "platform/ide/property_editor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ide/designer.h"
#include "platform/rtl/published_property.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::ide {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

enum class Tone { tnSoft, tnLoud };
constexpr std::array<std::string_view, 2> kToneNames = {"tnSoft", "tnLoud"};

class Widget : public rtl::Component {
  QZ_CLASS(Widget)
  using rtl::Component::Component;
  std::int32_t count = 0;
  bool shown = true;
  std::string pilot = "ann";  // only names of three letters are taken
  Tone tone = Tone::tnSoft;
  unsigned tones = 0;
};

QZ_DEFINE_COMPONENT_CLASS(Widget, rtl::Component,
                          {rtl::PublishedProperty<Widget>(
                               "Count", "Integer", [](const Widget& w) { return w.count; },
                               [](Widget& w, std::int32_t v) { w.count = v; }),
                           rtl::PublishedProperty<Widget>(
                               "Shown", "Boolean", [](const Widget& w) { return w.shown; },
                               [](Widget& w, bool v) { w.shown = v; }),
                           rtl::PublishedProperty<Widget>(
                               "Pilot", "string", [](const Widget& w) { return w.pilot; },
                               [](Widget& w, const std::string& v) {
                                 if (v.size() == 3) w.pilot = v;
                               }),
                           rtl::PublishedEnum<Widget>(
                               "Tone", "TTone", kToneNames, [](const Widget& w) { return w.tone; },
                               [](Widget& w, Tone v) { w.tone = v; }),
                           rtl::PublishedSet<Widget>(
                               "Tones", "TTones", kToneNames,
                               [](const Widget& w) { return w.tones; },
                               [](Widget& w, unsigned v) { w.tones = v; })})

class PropertyEditorTest : public ::testing::Test {
 protected:
  template <class Editor = TPropertyEditor>
  std::unique_ptr<Editor> EditorOf(std::string_view name) {
    return std::make_unique<Editor>(designer_, std::vector<rtl::Component*>{widget_},
                                    *Widget::StaticClass().FindProperty(name));
  }

  Designer designer_;
  rtl::Component& form_ = designer_.CreateDesignForm("Form1");
  Widget* widget_ = static_cast<Widget*>(designer_.CreateComponent(Widget::StaticClass(), form_));
};

TEST_F(PropertyEditorTest, TextIsReadAsTheKindOfTheValueAndChecked) {
  struct Row {
    std::string_view property, text, error, value;
  };
  const Row kRows[] = {
      {"Count", " 42 ", "", "42"},
      {"Count", "abc", "'abc' is not a valid integer value", "0"},
      {"Count", "99999999999", "Invalid property value", "0"},
      {"Shown", "false", "", "False"},
      {"Shown", "maybe", "'maybe' is not a valid boolean value", "True"},
      {"Pilot", "bob", "", "bob"},
      {"Pilot", "ann", "", "ann"},  // the value it has already
      {"Pilot", "robert", "Invalid property value", "ann"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(std::string(row.property) + " " + std::string(row.text));
    widget_->count = 0;
    widget_->shown = true;
    widget_->pilot = "ann";
    const auto editor = EditorOf(row.property);
    const int before = designer_.ModifiedCount();
    if (row.error.empty()) {
      editor->SetValue(std::string(row.text));
      EXPECT_EQ(designer_.ModifiedCount(), before + 1);
    } else {
      EXPECT_THAT([&] { editor->SetValue(std::string(row.text)); },
                  ThrowsMessage<rtl::Exception>(StrEq(std::string(row.error))));
      EXPECT_EQ(designer_.ModifiedCount(), before);
    }
    EXPECT_EQ(editor->GetValue(), row.value);
  }
}

TEST_F(PropertyEditorTest, EnumerationsBooleansAndSetsOfferTheirNames) {
  const auto tone = EditorOf<TEnumProperty>("Tone");
  EXPECT_EQ(tone->GetValues(), (std::vector<std::string>{"tnSoft", "tnLoud"}));
  EXPECT_TRUE(tone->GetAttributes().Contains(TPropertyAttribute::paValueList));
  tone->SetValue("TNLOUD");
  EXPECT_EQ(widget_->tone, Tone::tnLoud);
  EXPECT_THAT([&] { tone->SetValue("tnShrill"); },
              ThrowsMessage<EPropertyError>(StrEq("Invalid property value")));
  EXPECT_EQ(EditorOf<TBoolProperty>("Shown")->GetValues(),
            (std::vector<std::string>{"False", "True"}));

  const auto tones = EditorOf<TSetProperty>("Tones");
  EXPECT_EQ(tones->GetValues(), (std::vector<std::string>{"tnSoft", "tnLoud"}));
  tones->SetMember("tnLoud", true);
  EXPECT_EQ(widget_->tones, 2u);
  EXPECT_TRUE(tones->HasMember("TNLOUD"));
  tones->SetMember("tnSoft", true);
  tones->SetMember("tnLoud", false);
  EXPECT_EQ(tones->GetValue(), "[tnSoft]");
  EXPECT_THAT([&] { tones->SetValue("[tnShrill]"); },
              ThrowsMessage<EPropertyError>(StrEq("Invalid property value")));
  EXPECT_EQ(widget_->tones, 1u);
}

// A value with a line break was drawn as if it had none ("line1line2"). It is drawn as the
// text with the break escaped, and the value keeps the break.
TEST_F(PropertyEditorTest, DrawnValueShowsItsControlCharacters) {
  ui::testing::EnsureGuiForTests();
  widget_->pilot = "a\nb";
  const auto pilot = EditorOf("Pilot");
  const ui::Rect cell{0, 0, 120, 18};
  const auto draw = [&](const std::function<void(ui::Canvas&)>& paint) {
    auto bitmap = std::make_unique<ui::Bitmap>(cell.right, cell.bottom);
    ui::Canvas& canvas = bitmap->GetCanvas();
    canvas.GetBrush() = {ui::clWhite, ui::BrushStyle::bsSolid};
    canvas.FillRect(cell);
    paint(canvas);
    return bitmap;
  };
  const auto drawn = draw([&](ui::Canvas& canvas) { pilot->PropDrawValue(canvas, cell, false); });
  const auto escaped = draw([&](ui::Canvas& canvas) { canvas.TextRect(cell, 1, 1, "a%0Ab"); });
  int differing = 0;
  for (int y = 0; y < cell.bottom; ++y) {
    for (int x = 0; x < cell.right; ++x) {
      differing += drawn->GetCanvas().GetPixel(x, y) != escaped->GetCanvas().GetPixel(x, y);
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(pilot->GetValue(), "a\nb");
}

}  // namespace
}  // namespace qz::ide
