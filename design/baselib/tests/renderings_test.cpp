// Renderings, light and dark, of the Widgetry controls, of the date-time dialog, of themed sheets
// and of the collection editor with its "Items Editor" command, and the package's pictures. The
// PNGs go to the artefact folder to be looked at; the tests check what the theme must change.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "design/baselib/pPXTColorBox.h"
#include "design/baselib/pPXTDateTimeEditorDlg.h"
#include "design/baselib/pPXTGlobalEditors.h"
#include "design/baselib/pPXTImageBox.h"
#include "design/baselib/pPXTURLLabel.h"
#include "design/baselib/tests/themed_host_test.h"
#include "platform/baselibui/pxt_sh_spin_edit.h"
#include "platform/ide/collection_editor_form.h"
#include "platform/ide/designer.h"
#include "platform/rtl/date_time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/page_control.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/pixels.h"

namespace qz::design {
namespace {

// Six pictures: coloured squares with a dark frame.
std::unique_ptr<ui::ImageList> Pictures() {
  static const ui::Color kColors[] = {ui::clRed,    ui::clGreen, ui::clBlue,
                                      ui::clYellow, ui::clTeal,  ui::clPurple};
  auto list = std::make_unique<ui::ImageList>(nullptr, 16, 16);
  for (ui::Color color : kColors) {
    ui::Bitmap picture(16, 16);
    ui::Canvas& canvas = picture.GetCanvas();
    canvas.GetBrush().color = ui::clBlack;
    canvas.FillRect({0, 0, 16, 16});
    canvas.GetBrush().color = color;
    canvas.FillRect({1, 1, 15, 15});
    list->Add(picture);
  }
  return list;
}

// Whether any pixel of `rect` (the panel fills the form, so control bounds are form
// coordinates) has that colour.
bool HasPixel(ui::Bitmap& shot, const ui::Rect& rect, ui::Color color) {
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      if (shot.GetCanvas().GetPixel(x, y) == color) return true;
    }
  }
  return false;
}

class RenderingsTest : public ThemedHostTest {
 protected:
  static std::string Png(const std::string& name, HostTheme theme) {
    return ui::testing::ArtefactDir() + "/" + name +
           (theme == HostTheme::kDark ? "_dark.png" : "_light.png");
  }
};

TEST_F(RenderingsTest, WidgetryControls) {
  auto pictures = Pictures();
  for (HostTheme theme : {HostTheme::kLight, HostTheme::kDark}) {
    SCOPED_TRACE(static_cast<int>(theme));
    host_.SetTheme(theme);
    ui::Form form(nullptr);
    form.SetCaption("PXT Widgetry");
    form.SetBounds(0, 0, 360, 220);
    auto* panel = new ui::Panel(&form);
    panel->SetParent(&form);
    panel->SetAlign(ui::Align::alClient);
    panel->SetBevelOuter(ui::BevelStyle::bvNone);
    auto* colors = new TPXTColorBox(&form);
    colors->SetParent(panel);
    colors->SetBounds(10, 10, 160, 23);
    colors->Loaded();
    colors->SetSelected(ui::clTeal);
    auto* link = new TPXTURLLabel(&form);
    link->SetParent(panel);
    link->SetBounds(10, 44, 160, 16);
    link->SetCaption("https://example.com/");
    auto* combo = new TPXTImageCBox(&form);
    combo->SetParent(panel);
    combo->SetBounds(10, 70, 160, 24);
    combo->SetImageList(pictures.get());
    auto* list = new TPXTImageLBox(&form);
    list->SetParent(panel);
    list->SetBounds(190, 10, 150, 160);
    list->SetImageList(pictures.get());
    auto* spin = new TPXTShSpinEdit(&form);
    spin->SetParent(panel);
    spin->SetBounds(10, 104, 80, 23);
    spin->SetMaxValue(31);
    spin->SetValue(17);
    form.HandleNeeded();
    combo->SetImageIndex(2);
    list->SetImageIndex(4);
    TPXTIdeTheming::ThemeComponent(form);

    EXPECT_EQ(combo->Count(), 6);
    EXPECT_EQ(list->Count(), 6);
    std::unique_ptr<ui::Bitmap> shot = ui::SnapshotControl(form);
    // The panel behind the controls takes the theme's face colour.
    EXPECT_EQ(shot->GetCanvas().GetPixel(100, 190), ui::ColorToRGB(ui::clBtnFace));
    // The link's underline: blue in the light theme, the theme's link colour in the dark one.
    const ui::Color link_color =
        theme == HostTheme::kDark ? ui::ColorToRGB(ui::clHotLight) : ui::clBlue;
    EXPECT_TRUE(HasPixel(*shot, link->BoundsRect(), link_color));
    EXPECT_EQ(HasPixel(*shot, link->BoundsRect(), ui::clBlue), theme == HostTheme::kLight);
    EXPECT_TRUE(ui::SaveControlToPng(form, Png("widgetry_controls", theme)));
  }
  host_.SetTheme(HostTheme::kLight);
}

TEST_F(RenderingsTest, DateTimeEditor) {
  for (HostTheme theme : {HostTheme::kLight, HostTheme::kDark}) {
    SCOPED_TRACE(static_cast<int>(theme));
    host_.SetTheme(theme);
    TPXTFrmDateTimeEditor dialog(nullptr);
    dialog.SetDateTime(rtl::EncodeDateTime({2024, 5, 17, 13, 45, 30, 0}));
    std::unique_ptr<ui::Bitmap> shot = ui::SnapshotControl(dialog);
    EXPECT_EQ(shot->GetCanvas().GetPixel(4, dialog.ClientHeight() - 4),
              ui::ColorToRGB(ui::clBtnFace));
    EXPECT_TRUE(ui::SaveControlToPng(dialog, Png("datetime_editor", theme)));
  }
  host_.SetTheme(HostTheme::kLight);
}

// The package's own pictures: the tool strip, the collection button and the emblem in its sizes.
// Each has its size; each 16-pixel glyph of the strip and the button is a figure on a
// ground, and the emblem a square of colour with a light letter inside.
TEST_F(RenderingsTest, PackageBitmaps) {
  struct Row {
    const char* name;
    int width, height;
    bool emblem;
  };
  const Row kRows[] = {{"PXTTOOLIMAGES", 64, 16, false},
                       {"PXTCLNBUTTON", 16, 16, false},
                       {"PXTICONEX16", 16, 16, true},
                       {"PXTICONEX24", 24, 24, true},
                       {"PXTICONEX32", 32, 32, true}};
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    ui::Bitmap picture;
    picture.LoadFromResourceName(row.name);
    EXPECT_TRUE(picture.SaveToPngFile(ui::testing::ArtefactDir() + "/" + row.name + ".png"));
    ASSERT_EQ(picture.Width(), row.width);
    ASSERT_EQ(picture.Height(), row.height);
    const ui::Color ground = picture.GetCanvas().GetPixel(0, 0);
    const int glyph = row.emblem ? row.width : 16;
    const int area = glyph * row.height;
    for (int left = 0; left < row.width; left += glyph) {
      SCOPED_TRACE(left);
      const ui::Rect cell{left, 0, left + glyph, row.height};
      const int figure =
          ui::testing::CountPixels(picture, cell, [&](ui::Color c) { return c != ground; });
      EXPECT_GT(figure, row.emblem ? area / 2 : area / 10);
      EXPECT_LT(figure, row.emblem ? area : area * 9 / 10);
      if (row.emblem) {
        const int letter = ui::testing::CountPixels(picture, cell, ui::testing::IsLight);
        EXPECT_GT(letter, area / 10);
        EXPECT_LT(letter, area / 2);
      }
    }
  }
}

TEST_F(RenderingsTest, ThemedSheets) {
  for (HostTheme theme : {HostTheme::kLight, HostTheme::kDark}) {
    host_.SetTheme(theme);
    ui::Form form(nullptr);
    form.SetBounds(0, 0, 300, 180);
    auto* pages = new ui::PageControl(&form);
    pages->SetParent(&form);
    pages->SetAlign(ui::Align::alClient);
    ui::TabSheet* sheet = pages->AddSheet("General");
    pages->AddSheet("Advanced");
    auto* label = new ui::Label(&form);
    label->SetParent(sheet);
    label->SetBounds(10, 10, 200, 16);
    label->SetCaption("A label on a themed sheet");
    label->SetTransparent(true);
    TPXTIdeTheming::ThemeComponent(form);
    EXPECT_TRUE(ui::SaveControlToPng(form, Png("themed_sheets", theme)));
    // The sheet takes the theme's window colour, and the label's text stands out on it.
    std::unique_ptr<ui::Bitmap> shot = ui::SnapshotControl(*sheet);
    const ui::Color window = ui::ColorToRGB(ui::clWindow);
    const ui::Rect below_label{10, 40, sheet->Width() - 10, sheet->Height() - 10};
    EXPECT_EQ(ui::testing::CountPixels(*shot, below_label, window),
              below_label.Width() * below_label.Height());
    const auto text = theme == HostTheme::kDark ? ui::testing::IsLight : ui::testing::IsDark;
    EXPECT_TRUE(text(ui::ColorToRGB(ui::clWindowText)));
    EXPECT_GT(ui::testing::CountPixels(*shot, label->BoundsRect(), text), 40);
  }
  host_.SetTheme(HostTheme::kLight);
}

TEST_F(RenderingsTest, CollectionEditorWithItemsEditor) {
  struct Nested : rtl::CollectionItem {
    using rtl::CollectionItem::CollectionItem;
  };
  struct Holder : rtl::Component {
    using rtl::Component::Component;
    rtl::TypedCollection<Nested> items;
  };
  for (HostTheme theme : {HostTheme::kLight, HostTheme::kDark}) {
    host_.SetTheme(theme);
    ide::Designer designer;
    rtl::Component& design_form = designer.CreateDesignForm("Form1");
    auto* holder = new Holder(&design_form);
    holder->SetName("Storage1");
    for (int i = 0; i < 4; ++i) holder->items.Add();
    ide::TCollectionEditorForm& editor = ide::ShowCollectionEditorClass(
        designer, TPXTCollectionItemsEditor::StaticClass(), *holder, holder->items, "Items",
        ide::coAdd | ide::coDelete | ide::coMove);
    TPXTIdeTheming::ThemeComponent(editor);
    editor.ListView().SetItemIndex(1);
    editor.ListView().SetSelected(2, true);
    editor.ListView().Click();  // the commands follow the selection
    EXPECT_EQ(editor.Caption(), "Editing Storage1.Items");
    EXPECT_TRUE(ui::SaveControlToPng(editor, Png("collection_editor", theme)));
    delete &editor;
  }
  host_.SetTheme(HostTheme::kLight);
}

}  // namespace
}  // namespace qz::design
