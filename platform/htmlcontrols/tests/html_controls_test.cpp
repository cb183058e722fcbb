/*
 * Checks the HTML controls through their shared interface, through their published properties and
 * by the pixels they draw. The first tests need no window system set-up of their own, while the
 * drawing tests call EnsureGuiForTests before they create a control. Those render the list box to
 * a bitmap and look for text or colours in bands whose positions follow from the item heights.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/htmlcontrols/html_controls.h"
#include "platform/htmlcontrols/html_header_control.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color.h"
#include "platform/ui/graphics.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::htmlcontrols {
namespace {

// Each control class: the published property holding its HTML and that property's type.
TEST(HTMLControlsTest, EachControlReachesItsHTMLThroughTheInterfaceAndItsProperty) {
  // A new control class with published HTML needs a row here to be covered.
  const struct {
    const rtl::ClassInfo& cls;
    const char* property;
    const char* type;
  } cases[] = {
      {TQZHTMLLabel::StaticClass(), "Caption", "TQZHTMLCaption"},
      {TQZHTMLPanel::StaticClass(), "Caption", "TQZHTMLCaption"},
      {TQZHTMLButton::StaticClass(), "Caption", "TQZHTMLCaption"},
      {TQZHTMLCheckBox::StaticClass(), "Caption", "TQZHTMLCaption"},
      {TQZHTMLRadioButton::StaticClass(), "Caption", "TQZHTMLCaption"},
      {TQZHTMLGroupBox::StaticClass(), "Caption", "TQZHTMLCaption"},
      {TQZHTMLDBLabel::StaticClass(), "Caption", "TQZHTMLCaption"},
      {TQZHTMLListBox::StaticClass(), "Items", "TQZHTMLStrings"},
      {TQZHTMLComboBox::StaticClass(), "Items", "TQZHTMLStrings"},
      {TQZHTMLCheckGroup::StaticClass(), "Items", "TQZHTMLStrings"},
      {TQZHTMLRadioGroup::StaticClass(), "Items", "TQZHTMLStrings"},
      {TQZHTMLView::StaticClass(), "HTML", "TQZHTMLStrings"},
      {TQZHTMLDBView::StaticClass(), "HTML", "TQZHTMLStrings"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.cls.Name()));
    // Created without an owner, so the unique_ptr alone has to free it.
    std::unique_ptr<rtl::Component> control(c.cls.Create(nullptr));
    auto* html = dynamic_cast<IQZHTMLControl*>(control.get());
    ASSERT_NE(html, nullptr);
    html->SetHTML("<b>x</b>");
    const rtl::PropertyInfo* property = c.cls.FindProperty(c.property);
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(property->type_name, c.type);
    rtl::PropertyValue value;
    ASSERT_TRUE(rtl::GetPublishedProperty(*control, c.property, value));
    // The text written is 8 characters long; comparing just those leaves room for a line break
    // that a string list may put after its last line.
    EXPECT_EQ(std::get<std::string>(value).substr(0, 8), "<b>x</b>");
    EXPECT_EQ(html->GetHTML().substr(0, 8), "<b>x</b>");
  }
}

TEST(HTMLControlsTest, NameValuesAreKeptUntilCleared) {
  TQZHTMLView view(nullptr);
  // Values are set through the interface but read from the control, since the interface has no way
  // to read them.
  IQZHTMLControl& html = view;
  html.SetNameValue("EditorPreview", "1");
  EXPECT_EQ(view.NameValue("EditorPreview"), "1");
  html.SetNameValue("EditorPreview", "");
  EXPECT_EQ(view.NameValue("EditorPreview"), "");
}

TEST(HTMLControlsTest, HeaderPublishesSectionsImagesCheckBoxesAndStyle) {
  TQZHTMLHeaderControl header(nullptr);
  header.Sections().Add().SetText("<b>Name</b>");
  // Compares addresses: the property has to hand out the header's own collection, not a copy.
  EXPECT_EQ(rtl::GetPublishedObject(header, "Sections"), &header.Sections());
  for (const char* name : {"Sections", "Images", "CheckBoxes", "Style"})
    EXPECT_NE(TQZHTMLHeaderControl::StaticClass().FindProperty(name), nullptr) << name;
  EXPECT_TRUE(rtl::SetPublishedProperty(header.Sections().Items(0), "Text", std::string("y")));
  EXPECT_EQ(header.Sections().Items(0).Text(), "y");
}

// The ink in a row band of the rendering: the count of pixels darker than mid-grey.
int DarkPixels(ui::Canvas& canvas, int top, int bottom, int width) {
  // Looks at the red channel only, so pure red counts as light and pure blue as dark.
  int dark = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < width; ++x)
      if (ui::GetRValue(ui::ColorToRGB(canvas.GetPixel(x, y))) < 0x80) ++dark;
  return dark;
}

TEST(HTMLControlsTest, ListBoxDrawsEachItemOnItsOwnRowLoadingNothing) {
  ui::testing::EnsureGuiForTests();
  TQZHTMLListBox list(nullptr);
  list.SetBounds(0, 0, 200, 80);
  list.SetHTML("<b>Bold item</b>\r\n<i>Italic</i> item<img src=\"http://127.0.0.1:9/x.png\">");
  // The file is for viewing; the assertions below use a separate snapshot.
  EXPECT_TRUE(ui::SaveControlToPng(list, ui::testing::ArtefactDir() + "/html_list_box.png"));
  const std::unique_ptr<ui::Bitmap> shot = ui::SnapshotControl(list);
  ui::Canvas& canvas = shot->GetCanvas();
  // No item height is set, so the bands rely on each line of text needing roughly 18 pixels.
  EXPECT_GT(DarkPixels(canvas, 0, 18, 200), 0);   // the first item
  EXPECT_GT(DarkPixels(canvas, 18, 36, 200), 0);  // the second, below it
  EXPECT_EQ(DarkPixels(canvas, 50, 80, 200), 0);  // nothing further down
}

TEST(HTMLControlsTest, ListBoxFindsItemsByPositionAndHighlightsTheCurrentOne) {
  ui::testing::EnsureGuiForTests();
  TQZHTMLListBox list(nullptr);
  list.SetBounds(0, 0, 200, 80);
  list.SetHTML("one\r\ntwo\r\nthree");
  list.SetItemHeight(18);
  list.SetLineGap(1);
  // The pitch is 18 + 1 = 19, so item 2 covers y 38 to 55. At 56 comes the gap after it, and 57 /
  // 19 = 3 is past the last item. No paint is needed first, because a fixed height makes this pure
  // arithmetic.
  const struct {
    int y, item;
  } rows[] = {{-1, -1}, {0, 0}, {17, 0}, {18, -1}, {19, 1}, {55, 2}, {56, -1}, {57, -1}};
  for (const auto& row : rows) EXPECT_EQ(list.ItemAtPos(row.y), row.item) << row.y;
  // Three items have the indexes 0 to 2, so 3 is the first one out of range.
  list.SetItemIndex(3);
  EXPECT_EQ(list.ItemIndex(), -1);
  list.SetItemIndex(1);
  const std::unique_ptr<ui::Bitmap> shot = ui::SnapshotControl(list);
  // Item 1 covers y 19 to 36, and x 150 lies to the right of its short text, so the pixel shows
  // the bare highlight. The next check takes the same column in item 0, which is not current.
  EXPECT_EQ(shot->GetCanvas().GetPixel(150, 27), ui::ColorToRGB(ui::clHighlight));
  EXPECT_EQ(shot->GetCanvas().GetPixel(150, 8), ui::ColorToRGB(ui::clWindow));
}

}  // namespace
}  // namespace qz::htmlcontrols
