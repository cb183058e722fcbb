// Task dialogs rendered with the pinned fonts into the build tree (ui-artefacts/dialog_*.png):
// each run is modeless, its window written out and read back, and the stage rectangles and the
// ink inside them checked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "dialogs/QVDialog.h"
#include "dialogs/internal/common_buttons.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz {
namespace {

constexpr TColor kSeparator = 14671839;

class DialogRenderingTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }

  // Runs `dialog` without a modal loop, writes its window to dialog_<name>.png and returns the
  // window's client area as painted.
  static std::unique_ptr<ui::Bitmap> Render(TQVDialog& dialog, const std::string& name) {
    TDialogOptions options = dialog.DialogOptions();
    options.Exclude(doModal);
    dialog.SetDialogOptions(options);
    EXPECT_EQ(dialog.Execute(), -1);
    ui::Application::ProcessMessages();
    ui::Form& window = *dialog.Form();
    EXPECT_TRUE(
        ui::SaveControlToPng(window, ui::testing::ArtefactDir() + "/dialog_" + name + ".png"));
    auto picture = ui::SnapshotControl(window);
    EXPECT_EQ(picture->Width(), window.ClientWidth());
    EXPECT_EQ(picture->Height(), window.ClientHeight());
    return picture;
  }
  static TColor Pixel(ui::Bitmap& picture, int x, int y) {
    return picture.GetCanvas().GetPixel(x, y);
  }
  static TColor Rgb(TColor color) { return ui::ColorToRGB(color); }
  // Whether some pixel of `rect` differs from `background`.
  static bool HasInk(ui::Bitmap& picture, const TRect& rect, TColor background) {
    for (int y = rect.top; y < rect.bottom; ++y) {
      for (int x = rect.left; x < rect.right; ++x) {
        if (Pixel(picture, x, y) != Rgb(background)) return true;
      }
    }
    return false;
  }
  static bool Inside(const TRect& inner, const TRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
  }
  static TRect Client(TQVDialog& dialog) { return dialog.Form()->ClientRect(); }
};

TEST_F(DialogRenderingTest, PlainMessage) {
  TQVDialog dialog(nullptr);
  dialog.SetTitle("Plain message");
  dialog.Instruction().SetText("Save the changes to the document?");
  dialog.Content().SetText("The document has changed since it was last saved.");
  auto picture = Render(dialog, "plain_message");
  const TRect instruction = dialog.GetRect(psInstruction);
  const TRect content = dialog.GetRect(psContent);
  const TRect bar = dialog.GetRect(psButtonBar);
  EXPECT_TRUE(HasInk(*picture, instruction, ui::clWindow));
  EXPECT_TRUE(HasInk(*picture, content, ui::clWindow));
  EXPECT_LE(content.bottom, bar.top);
  EXPECT_EQ(bar.bottom, Client(dialog).bottom);
  EXPECT_EQ(Pixel(*picture, 2, bar.top), Rgb(kSeparator));
  EXPECT_EQ(Pixel(*picture, 2, bar.bottom - 2), Rgb(ui::clBtnFace));
  for (TCommonButton kind : {cbOK, cbCancel}) {
    ui::Control* button =
        dialog.GetControl(ctButton, dialogs_internal::CommonButton(kind).modal_result);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(Inside(button->BoundsRect(), bar));
    EXPECT_TRUE(HasInk(*picture, button->BoundsRect(), ui::clBtnFace));
  }
}

}  // namespace
}  // namespace qz
