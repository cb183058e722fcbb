// Help > About... in the host's window: the About box lists what the loaded packages added, each
// entry with its picture, title, description and licence.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "design/host/about_box_form.h"
#include "design/host/host_window.h"
#include "platform/ide/registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/menu_choices.h"
#include "platform/ui/testing/mouse.h"
#include "platform/ui/testing/press_button.h"
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz::design {
namespace {

std::unique_ptr<ui::Bitmap> Square(int size, ui::Color color) {
  auto picture = std::make_unique<ui::Bitmap>(size, size);
  picture->GetCanvas().GetBrush().color = color;
  picture->GetCanvas().FillRect({0, 0, size, size});
  return picture;
}

// The About box lists the two entries of the test, the first with its red picture.
void CheckAboutBox(ui::Form& form) {
  auto* about = dynamic_cast<AboutBoxForm*>(&form);
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->Caption(), "About QZ design-time host");
  EXPECT_EQ(about->title->Caption(), "QZ design-time host");
  ProductList& products = *about->products;
  ASSERT_EQ(products.Entries().size(), 2u);
  EXPECT_EQ(products.Entries()[0].title, "PXT Softworks VCL Controls 5.2");
  // The first entry with its 32-pixel picture, the second without one; all inside the box.
  const ui::Rect picture = products.PictureRect(0);
  EXPECT_EQ(picture.Width(), 32);
  EXPECT_TRUE(products.PictureRect(1).IsEmpty());
  EXPECT_GT(products.TextRect(0).Height(), 2 * products.TextRect(1).Height() / 3);
  EXPECT_LE(products.TextRect(1).bottom, products.Height());
  EXPECT_LE(products.Top() + products.Height(), about->ok->Top());
  const std::unique_ptr<ui::Bitmap> shot = ui::SnapshotControl(products);
  EXPECT_EQ(shot->GetCanvas().GetPixel((picture.left + picture.right) / 2,
                                       (picture.top + picture.bottom) / 2),
            ui::ColorToRGB(ui::clRed));
  EXPECT_TRUE(ui::SaveControlToPng(form, ui::testing::ArtefactDir() + "/about_box.png"));
}

// Help > About... showed a bare box with the host's name, without the package's entry
// and picture.
TEST(AboutBoxTest, HelpAboutShowsEachPackagesEntryWithItsPicture) {
  ui::testing::EnsureGuiForTests();
  ide::Registry registry;
  HostWindow window(registry);
  window.Show();
  const std::unique_ptr<ui::Bitmap> small = Square(16, ui::clBlue);
  const std::unique_ptr<ui::Bitmap> large = Square(32, ui::clRed);
  ide::IDEServices().about_box->AddPluginInfo(
      {"PXT Softworks VCL Controls 5.2",
       "PXT Softworks VCL Controls 5.2\r\nMade by PXT Softworks.",
       "",
       {small.get(), large.get()}});
  ide::IDEServices().about_box->AddPluginInfo({"QZ Connection", "Cloud services", "MIT", {}});

  ui::testing::MenuChoices choices({"About..."});
  ui::testing::ScriptedModalDriver driver;
  driver.Then([](ui::Form& form) {
    CheckAboutBox(form);
    EXPECT_TRUE(ui::testing::PressButton(form, "OK"));
    form.SetModalResult(ui::mrOk);  // closes it also when the checks stopped early
  });
  MenuBar& bar = window.MenuBarView();
  const ui::Rect help = bar.ItemRect(2);
  ui::testing::ClickAt(bar, ui::testing::CenterOf(help));
  EXPECT_EQ(driver.Shown(), 1);
  EXPECT_EQ(driver.Unscripted(), 0);
}

}  // namespace
}  // namespace qz::design
