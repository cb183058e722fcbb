/*
 * Checks the inspector's row model without a window: which rows a selection produces, and what
 * text, picture and button each row gets. The fixture registers an editor for one property type,
 * hides one property and creates two equal components. The tests then hand a selection to Inspect
 * and read the rows back by index, or by name through FindRow. Registration comes before Inspect,
 * because the rows depend on the editors and hidden properties the registry knows by then.
 */
#include "design/host/inspector_model.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/graphics.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::design {
namespace {

using ide::TPropertyAttribute;

// A component with a caption, a colour of a type of its own and a property to leave out.
class Sample : public rtl::Component {
  QZ_CLASS(Sample)
  using rtl::Component::Component;
  std::string caption = "Hello";
  std::int64_t swatch = ui::clRed;
};

// The fields of an entry are name, reader, writer and type name. Swatch and Secret pass a null
// writer, so they can be read but not set. The type name "TSwatch" is the key by which the fixture
// attaches SwatchEditor.
QZ_DEFINE_COMPONENT_CLASS(
    Sample, rtl::Component,
    {rtl::PropertyInfo{"Caption",
                       [](const rtl::Object& o) -> rtl::PropertyValue {
                         return static_cast<const Sample&>(o).caption;
                       },
                       [](rtl::Object& o, const rtl::PropertyValue& v) {
                         static_cast<Sample&>(o).caption = std::get<std::string>(v);
                       },
                       "TCaption"},
     rtl::PropertyInfo{"Swatch",
                       [](const rtl::Object& o) -> rtl::PropertyValue {
                         return static_cast<const Sample&>(o).swatch;
                       },
                       nullptr, "TSwatch"},
     rtl::PropertyInfo{"Secret",
                       [](const rtl::Object&) -> rtl::PropertyValue { return std::string(); },
                       nullptr, "string"}})

// Draws the swatch's colour as a filled box and counts the dialogs it opened.
class SwatchEditor : public ide::TPropertyEditor {
 public:
  using ide::TPropertyEditor::TPropertyEditor;
  static inline int edits = 0;
  // Nothing here admits several components, so the row disappears when two are selected; paDialog
  // is what gives it the ellipsis button.
  ide::TPropertyAttributes GetAttributes() const override {
    return {TPropertyAttribute::paDialog, TPropertyAttribute::paOwnerDrawValue};
  }
  // The prefix proves that the row text comes from this override and not from the base class: 255
  // is shown as "swatch 255".
  std::string GetValue() const override { return "swatch " + ide::TPropertyEditor::GetValue(); }
  void PropDrawValue(ui::Canvas& canvas, const ui::Rect& rect, bool) const override {
    // The qualified call skips the override above. The prefixed text would make stoll throw, as it
    // does not begin with a number.
    canvas.GetBrush().color = static_cast<ui::Color>(std::stoll(TPropertyEditor::GetValue()));
    // In a cell of 120 by 18 the box covers x from 2 up to 14 and y from 2 up to 16, so the pixel
    // (8, 9) is inside it and (60, 9) is not.
    canvas.FillRect({rect.left + 2, rect.top + 2, rect.left + 14, rect.bottom - 2});
  }
  void Edit() override {
    ++edits;
    Modified();
  }
};

class InspectorModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registry_.RegisterPropertyEditor("TSwatch", nullptr, "", ide::EditorClassOf<SwatchEditor>(),
                                     "SwatchEditor");
    registry_.UnlistPublishedProperty(Sample::StaticClass(), "Secret");
    first_ = designer_.CreateComponent(Sample::StaticClass(), form_);
    second_ = designer_.CreateComponent(Sample::StaticClass(), form_);
  }

  // Declaration order matters: form_ is made by designer_, and inspector_ takes both designer_ and
  // registry_, so these must be constructed first and destroyed last.
  ide::Registry registry_;
  ide::Designer designer_;
  rtl::Component& form_ = designer_.CreateDesignForm("Form1");
  rtl::Component* first_ = nullptr;
  rtl::Component* second_ = nullptr;
  InspectorModel inspector_{designer_, registry_};
};

TEST_F(InspectorModelTest, RowsTakeTheChosenEditorsValueTextAndButton) {
  inspector_.Inspect({first_});
  ASSERT_EQ(inspector_.Rows().size(), 3u);  // Name, Caption, Swatch; Secret is unlisted
  struct Row {
    std::string_view name;
    std::string_view value;
    std::string_view editor_name;
    bool ellipsis;
  };
  const Row rows[] = {
      {"Name", "Sample1", "", false},
      {"Caption", "Hello", "", false},
      {"Swatch", "swatch 255", "SwatchEditor", true},
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(inspector_.Rows()[i].name, rows[i].name);
    EXPECT_EQ(inspector_.ValueText(i), rows[i].value);
    EXPECT_EQ(inspector_.Rows()[i].editor_name, rows[i].editor_name);
    EXPECT_EQ(inspector_.HasEllipsis(i), rows[i].ellipsis);
  }
  EXPECT_TRUE(inspector_.Rows()[1].editor->GetAttributes().Contains(
      TPropertyAttribute::paAutoUpdate));  // the host's caption editor

  // The lower-case name still finds the "Swatch" row, so the lookup ignores case.
  const int swatch = inspector_.FindRow("swatch");
  const int before = designer_.ModifiedCount();
  // The counter is static and outlives a single test, so it starts from zero here. The designer's
  // count is compared with an earlier reading instead.
  SwatchEditor::edits = 0;
  inspector_.Ellipsis(swatch);
  EXPECT_EQ(SwatchEditor::edits, 1);
  EXPECT_EQ(designer_.ModifiedCount(), before + 1);
  inspector_.Ellipsis(inspector_.FindRow("Caption"));  // no button, nothing happens
  EXPECT_EQ(designer_.ModifiedCount(), before + 1);
}

TEST_F(InspectorModelTest, TheValueIsDrawnByTheChosenEditor) {
  ui::testing::EnsureGuiForTests();
  inspector_.Inspect({first_});
  ui::Bitmap cell(120, 18);
  cell.GetCanvas().GetBrush().color = ui::clWhite;
  cell.GetCanvas().FillRect({0, 0, 120, 18});
  inspector_.DrawValue(inspector_.FindRow("Swatch"), cell.GetCanvas(), {0, 0, 120, 18}, false);
  EXPECT_EQ(cell.GetCanvas().GetPixel(8, 9), ui::clRed);
  EXPECT_EQ(cell.GetCanvas().GetPixel(60, 9), ui::clWhite);  // the editor wrote no text

  // The standard editor writes the value text: ink right of the left edge.
  ui::Bitmap text(120, 18);
  text.GetCanvas().GetBrush().color = ui::clWhite;
  text.GetCanvas().FillRect({0, 0, 120, 18});
  inspector_.DrawValue(inspector_.FindRow("Caption"), text.GetCanvas(), {0, 0, 120, 18}, false);
  // Each comparison adds 1 for a pixel that is not white, over 40 by 18 pixels. The low threshold
  // of 10 keeps the check independent of the exact glyph shapes.
  int ink = 0;
  for (int x = 0; x < 40; ++x) {
    for (int y = 0; y < 18; ++y) ink += text.GetCanvas().GetPixel(x, y) != ui::clWhite;
  }
  EXPECT_GT(ink, 10);
}

TEST_F(InspectorModelTest, SeveralSelectedShowWhatEditorsAllowForSeveral) {
  inspector_.Inspect({first_, second_});
  ASSERT_EQ(inspector_.Rows().size(), 1u);  // no Name; the swatch editor is for one only
  EXPECT_EQ(inspector_.Rows()[0].name, "Caption");
  inspector_.Inspect({});
  EXPECT_TRUE(inspector_.Rows().empty());
}

}  // namespace
}  // namespace qz::design
