// The tool bar: buttons placed from the left at the bar's button size, separators at their own
// width, images from the bar's list (greyed while disabled), clicks.
#include "platform/ui/tool_bar.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/form.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::ui {
namespace {

// A single flat colour per image lets one sampled pixel tell which image was painted.
void AddSquare(ImageList& images, Color color) {
  Bitmap image(16, 16);
  image.GetCanvas().GetBrush().color = color;
  image.GetCanvas().FillRect({0, 0, 16, 16});
  images.Add(image);
}

TEST(ToolBarTest, ButtonsShowTheirImagesAndClick) {
  testing::EnsureGuiForTests();
  Form form(nullptr);
  form.SetClientSize(200, 60);
  auto* images = NewOwned<ImageList>(form, 16, 16);
  AddSquare(*images, clRed);
  AddSquare(*images, clBlue);
  auto* bar = NewOwned<ToolBar>(form);
  bar->SetParent(&form);
  bar->SetAlign(Align::alTop);
  bar->SetHeight(42);
  bar->SetButtonSize(42, 42);
  bar->SetImages(images);
  auto* back = NewOwned<ToolButton>(form);
  back->SetParent(bar);
  back->SetImageIndex(0);
  auto* separator = NewOwned<ToolButton>(form);
  separator->SetParent(bar);
  // No width is set for the separator, so the 8 pixels expected below are its default.
  separator->SetButtonStyle(ToolButtonStyle::tbsSeparator);
  auto* next = NewOwned<ToolButton>(form);
  next->SetParent(bar);
  next->SetImageIndex(1);

  ASSERT_EQ(bar->ButtonCount(), 3);
  EXPECT_EQ(bar->Buttons(1), separator);
  // Each control starts where the one before it ends: 0 to 42, then 42 to 50 for the separator,
  // then 50 to 92.
  EXPECT_EQ(back->BoundsRect(), (Rect{0, 0, 42, 42}));
  EXPECT_EQ(separator->BoundsRect(), (Rect{42, 0, 50, 42}));
  EXPECT_EQ(next->BoundsRect(), (Rect{50, 0, 92, 42}));

  int clicks = 0;
  back->OnClick = [&](Object*) { ++clicks; };
  back->Click();
  EXPECT_EQ(clicks, 1);

  form.Show();
  Bitmap picture(42, 42);
  back->PaintTo(picture.GetCanvas());
  // A 16-pixel image centred in 42 starts at (42 - 16) / 2 = 13 and ends before 29, so pixel 21
  // lies inside it.
  EXPECT_EQ(picture.GetCanvas().GetPixel(21, 21), clRed);  // the image, centred
  back->SetImageIndex(1);
  back->PaintTo(picture.GetCanvas());
  EXPECT_EQ(picture.GetCanvas().GetPixel(21, 21), clBlue);
  next->SetEnabled(false);
  // The bitmap still holds the blue pixel painted by the other button, so a paint that drew
  // nothing would fail the next check too.
  next->PaintTo(picture.GetCanvas());
  EXPECT_NE(picture.GetCanvas().GetPixel(21, 21), clBlue);  // greyed
  EXPECT_TRUE(SaveControlToPng(form, testing::ArtefactDir() + "/tool_bar.png"));

  delete images;  // the bar forgets a freed list
  EXPECT_EQ(bar->Images(), nullptr);
  // The button still has image index 1 but its bar has no list now; painting must get through that
  // without an image.
  back->PaintTo(picture.GetCanvas());
}

}  // namespace
}  // namespace qz::ui
