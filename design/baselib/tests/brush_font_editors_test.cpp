// The inspector's brush and font rows: value texts, the brush dialog behind "...", the swatch and
// the font sample, and renderings of the rows in the light and the dark theme.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "design/baselib/pPXTComBrushDlg.h"
#include "design/baselib/pPXTGlobalEditors.h"
#include "design/baselib/pPXTOIEnh.h"
#include "design/host/host_theming.h"
#include "design/host/inspector_model.h"
#include "design/host/inspector_view.h"
#include "platform/ide/designer.h"
#include "platform/ide/registry.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/press_button.h"
#include "platform/ui/testing/scripted_modal_driver.h"
#include "platform/ui/text_measurer.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace qz::design {
namespace {

using ui::BrushStyle;

// A component with two brushes, a font, and a brush property that holds no brush.
class Painted : public rtl::Component {
  QZ_CLASS(Painted)
  using rtl::Component::Component;
  ui::PersistentBrush brush{{ui::clRed, BrushStyle::bsSolid}};
  ui::PersistentBrush pattern{{ui::clNavy, BrushStyle::bsDiagCross}};
  ui::Font font;
};

// Describes a property whose value is an object inside the component. The callback is captured by
// value, so the description can outlive this call; the cast is unchecked, so it may be used on
// Painted objects alone.
rtl::PropertyInfo ObjectProperty(std::string_view name, std::string_view type,
                                 rtl::Object* (*object)(Painted&)) {
  return {name, nullptr, nullptr, type,
          [object](rtl::Object& o) { return object(static_cast<Painted&>(o)); }};
}

// The order here fixes the inspector rows that the last test reads by number: after Name at 0 come
// Brush 1, Pattern 2, Font 3 and Missing 4.
QZ_DEFINE_COMPONENT_CLASS(
    Painted, rtl::Component,
    {ObjectProperty("Brush", "TBrush", [](Painted& p) -> rtl::Object* { return &p.brush; }),
     ObjectProperty("Pattern", "TBrush", [](Painted& p) -> rtl::Object* { return &p.pattern; }),
     ObjectProperty("Font", "TFont", [](Painted& p) -> rtl::Object* { return &p.font; }),
     ObjectProperty("Missing", "TBrush", [](Painted&) -> rtl::Object* { return nullptr; })})

class BrushFontEditorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::testing::EnsureGuiForTests();
    first_ = static_cast<Painted*>(designer_.CreateComponent(Painted::StaticClass(), form_));
    second_ = static_cast<Painted*>(designer_.CreateComponent(Painted::StaticClass(), form_));
    // The second component's font is left as created, so the two differ until a test assigns one
    // to the other.
    first_->font.SetName("DejaVu Sans");
    first_->font.SetSize(9);
    first_->font.SetColor(ui::clRed);
  }
  const rtl::PropertyInfo& Prop(const char* name) {
    return *Painted::StaticClass().FindProperty(name);
  }
  // A white cell of the inspector's row height with the row's value drawn by `editor`.
  static std::unique_ptr<ui::Bitmap> DrawnCell(const ide::TPropertyEditor& editor,
                                               ui::Color back = ui::clWhite) {
    auto cell = std::make_unique<ui::Bitmap>(200, 18);
    ui::Canvas& canvas = cell->GetCanvas();
    // This brush fills the cell and then stays on the canvas as the previous brush, whose colour
    // the swatch is expected to show wherever its own brush leaves gaps.
    canvas.GetBrush() = {back, BrushStyle::bsSolid};
    canvas.FillRect({0, 0, 200, 18});
    editor.PropDrawValue(canvas, {0, 0, 200, 18}, false);
    EXPECT_EQ(canvas.GetBrush(), (ui::Brush{back, BrushStyle::bsSolid}));  // restored
    return cell;
  }
  // Right and bottom edges are left out, so {1, 1, 15, 17} covers 14 * 16 = 224 pixels. Colours
  // must match exactly: a blended edge pixel counts for neither of its two colours.
  static int Count(ui::Canvas& canvas, const ui::Rect& r, ui::Color color) {
    int n = 0;
    for (int x = r.left; x < r.right; ++x) {
      for (int y = r.top; y < r.bottom; ++y) n += canvas.GetPixel(x, y) == color;
    }
    return n;
  }

  // The order of these members matters: config_ is built from dir_'s path and form_ from
  // designer_. Destruction runs backwards, so the variable is restored before the folder object
  // goes.
  testing::TempDir dir_;
  testing::ScopedEnvironment config_{"XDG_CONFIG_HOME", (dir_.path() / "config").string()};
  ide::Designer designer_;
  rtl::Component& form_ = designer_.CreateDesignForm("Form1");
  Painted* first_ = nullptr;
  Painted* second_ = nullptr;
};

TEST_F(BrushFontEditorsTest, BrushValueNamesTheStyleAndTheColourUnlessClear) {
  struct Row {
    ui::Brush brush;
    const char* text;
  };
  // The style appears without its bs prefix. A colour with a name is shown by it, another as eight
  // hex digits: 0x123456 becomes $00123456.
  const Row rows[] = {
      {{ui::clRed, BrushStyle::bsSolid}, "(Solid, clRed)"},
      {{ui::clRed, BrushStyle::bsClear}, "(Clear)"},
      {{0x123456, BrushStyle::bsDiagCross}, "(DiagCross, $00123456)"},
      {{ui::clBtnFace, BrushStyle::bsFDiagonal}, "(FDiagonal, clBtnFace)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    first_->brush.Assign(row.brush);
    TPXTBrushProperty editor(designer_, {first_}, Prop("Brush"));
    EXPECT_EQ(editor.GetValue(), row.text);
  }
  // With no brush behind the property the text is empty, yet the attributes still include the
  // dialog and the sub-properties.
  TPXTBrushProperty missing(designer_, {first_}, Prop("Missing"));
  EXPECT_EQ(missing.GetValue(), "");
  using enum ide::TPropertyAttribute;
  EXPECT_EQ(missing.GetAttributes(),
            (ide::TPropertyAttributes{paSubProperties, paDialog, paMultiSelect, paReadOnly}));
}

TEST_F(BrushFontEditorsTest, ConfirmedBrushGoesToEverySelectedComponentCancelledToNone) {
  struct Row {
    const char* button;
    ui::Brush expected;
    int modified;
  };
  // Cancel has to come first: the first component's brush is not reset between the rows, so after
  // OK it would already be bsBDiagonal and the Cancel row would no longer find solid red.
  const Row rows[] = {{"Cancel", {ui::clRed, BrushStyle::bsSolid}, 0},
                      {"OK", {ui::clRed, BrushStyle::bsBDiagonal}, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.button);
    second_->brush.Assign(ui::Brush{ui::clRed, BrushStyle::bsSolid});
    const int before = designer_.ModifiedCount();
    TPXTBrushProperty editor(designer_, {first_, second_}, Prop("Brush"));
    ui::testing::ScriptedModalDriver driver;
    // Queued before Edit, which shows the dialog modally: the script acts while Edit is still
    // running, so its references to local variables stay valid.
    driver.Then([&](ui::Form& form) {
      auto& dialog = dynamic_cast<TPXTComBrushEditorDlg&>(form);
      // With several components selected, the dialog starts from the first one's brush.
      EXPECT_EQ(dialog.test->GetBrush(), first_->brush.Value());
      // The combo box lists the styles in the order of the enumeration, so the enumerator's value
      // serves as the row.
      dialog.cmb->Choose(static_cast<int>(BrushStyle::bsBDiagonal));
      EXPECT_TRUE(ui::testing::PressButton(form, row.button));
    });
    editor.Edit();
    EXPECT_EQ(driver.Shown(), 1);
    EXPECT_EQ(first_->brush.Value(), row.expected);
    EXPECT_EQ(second_->brush.Value(), row.expected);
    // Two components changed by one OK count as a single modification.
    EXPECT_EQ(designer_.ModifiedCount(), before + row.modified);
  }
}

TEST_F(BrushFontEditorsTest, SwatchIsTheBrushOverThePreviousBrushColour) {
  // The cell is 18 high: the swatch covers x 1..14 and y 1..16, the text starts at 18.
  const ui::Rect swatch{1, 1, 15, 17};
  struct Row {
    ui::Brush brush;
    int red_min, red_max;  // pixels of the brush colour inside the swatch
    int grey_min;          // grey dots
  };
  // Solid fills the whole swatch, 14 * 16 = 224 pixels. Clear shows no red but at least 10 grey
  // dots. Vertical gives one or two lines of the swatch's full height, thus 16 to 32 red pixels,
  // so the exact place of the hatch does not matter.
  const Row rows[] = {
      {{ui::clRed, BrushStyle::bsSolid}, 14 * 16, 14 * 16, 0},
      {{ui::clRed, BrushStyle::bsClear}, 0, 0, 10},
      {{ui::clRed, BrushStyle::bsVertical}, 16, 2 * 16, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(ui::BrushStyleName(row.brush.style)));
    first_->brush.Assign(row.brush);
    TPXTBrushProperty editor(designer_, {first_}, Prop("Brush"));
    // Yellow is neither the brush colour nor the grey of the dots, so a swatch background taken
    // from anywhere but the canvas would upset the sum below.
    const std::unique_ptr<ui::Bitmap> cell = DrawnCell(editor, ui::clYellow);
    ui::Canvas& canvas = cell->GetCanvas();
    const int red = Count(canvas, swatch, ui::clRed);
    EXPECT_GE(red, row.red_min);
    EXPECT_LE(red, row.red_max);
    EXPECT_GE(Count(canvas, swatch, ui::clGray), row.grey_min);
    // Whatever the swatch leaves shows the cell's colour, which is also behind the hatch.
    EXPECT_EQ(Count(canvas, swatch, ui::clYellow) + red + Count(canvas, swatch, ui::clGray),
              swatch.Width() * swatch.Height());
    EXPECT_EQ(canvas.GetPixel(0, 9), ui::clYellow);
    EXPECT_EQ(canvas.GetPixel(16, 9), ui::clYellow);
    // The text area has 102 * 18 = 1836 pixels. Some must stay yellow and some must not, which
    // proves that text was drawn without relying on glyph shapes.
    EXPECT_GT(Count(canvas, {18, 0, 120, 18}, ui::clYellow), 0);
    EXPECT_LT(Count(canvas, {18, 0, 120, 18}, ui::clYellow), 102 * 18);  // the value text
  }
  // Without a brush the value text (empty) is all there is.
  TPXTBrushProperty missing(designer_, {first_}, Prop("Missing"));
  const std::unique_ptr<ui::Bitmap> empty = DrawnCell(missing);
  EXPECT_EQ(Count(empty->GetCanvas(), {0, 0, 200, 18}, ui::clWhite), 200 * 18);
}

TEST_F(BrushFontEditorsTest, FontValueAndSampleInTheFontsFaceAndColour) {
  TPXTFontProperty editor(designer_, {first_}, Prop("Font"));
  EXPECT_EQ(editor.GetValue(), "(DejaVu Sans, 9, clRed)");
  EXPECT_TRUE(editor.GetAttributes().Contains(ide::TPropertyAttribute::paDialog));

  // SetUp made the font 9 points, so the copy measures what the sample should; the 6 pixels are
  // the room the sample adds to its text.
  ui::Font nine = first_->font;
  const int width = ui::CurrentTextMeasurer().TextExtent(nine, u"Abc").cx + 6;
  EXPECT_EQ(TPXTFontProperty::SampleWidth(first_->font), width);
  first_->font.SetSize(20);  // the sample's width is measured at 9 points all the same
  EXPECT_EQ(TPXTFontProperty::SampleWidth(first_->font), width);
  first_->font.SetSize(9);

  ui::Bitmap cell(200, 18);
  ui::Canvas& canvas = cell.GetCanvas();
  canvas.GetBrush() = {ui::clWhite, BrushStyle::bsSolid};
  canvas.FillRect({0, 0, 200, 18});
  // The value text is drawn in the canvas's own font, so black here tells it apart from the red
  // sample. Comparing the font afterwards shows that the editor put it back.
  ui::Font canvas_font;
  canvas_font.SetColor(ui::clBlack);
  canvas.SetFont(canvas_font);
  editor.PropDrawValue(canvas, {0, 0, 200, 18}, false);
  EXPECT_TRUE(canvas.GetFont().SameValues(canvas_font));
  // Red ink only in the sample, black ink (the value text) only after it.
  int reddish_sample = 0, reddish_text = 0, dark_text = 0;
  for (int x = 0; x < 200; ++x) {
    for (int y = 0; y < 18; ++y) {
      const ui::Color c = canvas.GetPixel(x, y);
      // Smoothed glyph edges blend with the white cell, hence ranges instead of exact colours.
      // Full red (FF, 00, 00) counts, a half-blended (FF, 80, 80) and white do not, and red can
      // never pass as dark because its red part is above 0x60.
      const bool reddish = ui::GetRValue(c) > 0xC0 && ui::GetGValue(c) < 0x80;
      const bool dark = ui::GetRValue(c) < 0x60 && ui::GetGValue(c) < 0x60;
      (x < width ? reddish_sample : reddish_text) += reddish;
      if (x >= width) dark_text += dark;
    }
  }
  EXPECT_GT(reddish_sample, 10);
  EXPECT_EQ(reddish_text, 0);
  EXPECT_GT(dark_text, 20);
}

// Two components with differing fonts have no visual value: their row is drawn plain, the value
// text without a sample; with the same font both get the sample.
TEST_F(BrushFontEditorsTest, DifferingFontsOfSeveralComponentsAreDrawnPlain) {
  // Walks the size of the first bitmap, so the second must be at least as large; here both are 200
  // by 18.
  auto same_pixels = [](ui::Bitmap& a, ui::Bitmap& b) {
    for (int x = 0; x < a.Width(); ++x)
      for (int y = 0; y < a.Height(); ++y)
        if (a.GetCanvas().GetPixel(x, y) != b.GetCanvas().GetPixel(x, y)) return false;
    return true;
  };
  auto reddish = [](ui::Bitmap& cell) {
    int n = 0;
    for (int x = 0; x < cell.Width(); ++x) {
      for (int y = 0; y < cell.Height(); ++y) {
        const ui::Color c = cell.GetCanvas().GetPixel(x, y);
        n += ui::GetRValue(c) > 0xC0 && ui::GetGValue(c) < 0x80;
      }
    }
    return n;
  };
  const std::vector<rtl::Component*> both = {first_, second_};
  // Guards the premise: with equal fonts the sample would be drawn and the comparison with the
  // plain cell would mean nothing.
  ASSERT_FALSE(second_->font.SameValues(first_->font));
  const TPXTFontProperty editor(designer_, both, Prop("Font"));
  const std::unique_ptr<ui::Bitmap> differing = DrawnCell(editor);
  // The plain drawing: the value text from the cell's left.
  const auto plain = std::make_unique<ui::Bitmap>(200, 18);
  plain->GetCanvas().GetBrush() = {ui::clWhite, BrushStyle::bsSolid};
  plain->GetCanvas().FillRect({0, 0, 200, 18});
  // The text comes from the editor itself, so the comparison checks how the row is drawn and not
  // how the value is worded.
  plain->GetCanvas().TextRect({0, 0, 200, 18}, 1, 1, editor.GetValue());
  EXPECT_TRUE(same_pixels(*differing, *plain));
  EXPECT_EQ(reddish(*differing), 0);

  second_->font.Assign(first_->font);
  const std::unique_ptr<ui::Bitmap> equal = DrawnCell(TPXTFontProperty(designer_, both,
                                                                       Prop("Font")));
  // Equal fonts must bring the sample back, and the row must then match that of a single component
  // pixel for pixel.
  EXPECT_GT(reddish(*equal), 10);
  EXPECT_TRUE(same_pixels(*equal, *DrawnCell(TPXTFontProperty(designer_, {first_},
                                                                Prop("Font")))));
}

TEST_F(BrushFontEditorsTest, InspectorRowsInTheLightAndTheDarkTheme) {
  ide::Registry registry;
  // The null class and the empty property name put no limit on component or property: the type
  // name alone selects the editor.
  registry.RegisterPropertyEditor("TBrush", nullptr, "", ide::EditorClassOf<TPXTBrushProperty>(),
                                  "TPXTBrushProperty");
  registry.RegisterPropertyEditor("TFont", nullptr, "", ide::EditorClassOf<TPXTFontProperty>(),
                                  "TPXTFontProperty");
  // Gives the two components different pictures: a solid brush and a bold font on the first, a
  // clear brush on the second.
  second_->brush.Assign(ui::Brush{ui::clRed, BrushStyle::bsClear});
  first_->font.SetStyle(ui::fsBold);
  InspectorModel model(designer_, registry);
  model.Inspect({first_});
  ASSERT_EQ(model.Rows().size(), 5u);  // Name, Brush, Pattern, Font, Missing
  EXPECT_EQ(model.Rows()[1].editor_name, "TPXTBrushProperty");
  EXPECT_EQ(model.Rows()[3].editor_name, "TPXTFontProperty");
  EXPECT_EQ(model.ValueText(2), "(DiagCross, clNavy)");

  HostTheming theming;
  struct Row {
    HostTheme theme;
    const char* suffix;
  };
  const Row rows[] = {{HostTheme::kLight, ".png"}, {HostTheme::kDark, "_dark.png"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.suffix);
    // Set before the form is built, so that the controls are created and drawn under this theme.
    theming.SetTheme(row.theme);
    for (Painted* shown : {first_, second_}) {
      model.Inspect({shown});
      ui::Form form(nullptr);
      // Five property rows and one more row's height for the heading.
      form.SetClientSize(320, 6 * InspectorView::kRowHeight);
      // The form is the view's owner and frees it at the end of the round; the model the view
      // reads is declared outside the loops and outlives it.
      auto* view = new InspectorView(&form, model);
      view->SetParent(&form);
      view->SetBounds(0, 0, 320, 6 * InspectorView::kRowHeight);
      view->SetHeading(shown->Name() + ": Painted");
      const std::unique_ptr<ui::Bitmap> shot = ui::SnapshotControl(*view);
      const ui::Rect brush_cell = view->ValueRect(1);
      const int red = Count(shot->GetCanvas(), brush_cell, ui::clRed);
      // The bound lies well between the two cases: a solid swatch in an 18-pixel cell has 224 red
      // pixels, while a clear brush's dots are grey.
      EXPECT_EQ(red > 100, shown == first_);  // a solid red swatch, or a clear brush's dots
      // Four names result, so no picture overwrites another: the second component in the dark
      // theme goes to inspector_brush_font_clear_dark.png.
      const std::string png = std::string("/inspector_brush_font") +
                              (shown == first_ ? "" : "_clear") + row.suffix;
      EXPECT_TRUE(ui::SaveControlToPng(*view, ui::testing::ArtefactDir() + png));
    }
  }
}

}  // namespace
}  // namespace qz::design
