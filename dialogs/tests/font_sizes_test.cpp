// Every dialog and input frame at the usual and at larger fonts: no control's text is taller than
// the room the control gives it (descenders cut, lines overlapping).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/QVDialog.h"
#include "dialogs/QVDialogCheck.h"
#include "dialogs/QVDualEditDialog.h"
#include "dialogs/QVEditDialog.h"
#include "dialogs/QVMonthCal.h"
#include "dialogs/QVPasswordDialog.h"
#include "dialogs/tests/show_modeless.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/date_time_picker.h"
#include "platform/ui/frame.h"
#include "platform/ui/list_box.h"
#include "platform/ui/rich_edit.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz {
namespace {

// What a single-line edit's frame and margins take from its height.
constexpr int kEditFrame = 6;

// The room `control` gives one line of its text, or -1 for one that shows no text of its own
// (the frames hold controls; the calendar's month is checked on its own).
int LineRoom(ui::Control& control) {
  // A list box draws many rows, so the limit for one line is the row height and not the height of
  // the whole control.
  if (auto* list = dynamic_cast<ui::ListBox*>(&control)) return list->ItemHeight();
  if (dynamic_cast<ui::Edit*>(&control) != nullptr || dynamic_cast<ui::ComboBox*>(&control) ||
      dynamic_cast<ui::DateTimePicker*>(&control) || dynamic_cast<ui::Memo*>(&control) ||
      dynamic_cast<ui::RichEdit*>(&control)) {
    // An edit 20 px high leaves 20 - 6 = 14 px, just enough for a 14 px line. For a memo or rich
    // edit this only proves that one line fits.
    return control.Height() - kEditFrame;
  }
  if (dynamic_cast<ui::Frame*>(&control) != nullptr ||
      dynamic_cast<ui::ProgressBar*>(&control) != nullptr ||
      dynamic_cast<TQVMonthCalendar*>(&control) != nullptr) {
    return -1;
  }
  // Anything else is taken to have its full height for text. A caption of several lines is
  // therefore checked for the room of a single line only.
  return control.Height();
}

int LineHeight(const ui::Font& font) {
  ui::Canvas& canvas = ui::Screen::MeasureCanvas();
  // The measuring canvas is shared, so the font is set on each call and nothing may rely on the
  // one left by an earlier caller.
  canvas.SetFont(font);
  return canvas.TextHeight("Fg");
}

// Compares the room of each showing control with the line height of that control's own font, so
// parts with different fonts are judged separately. A misfit is a non-fatal failure that names the
// control, and the walk goes on to report others.
void ExpectEveryLineFits(ui::Form& window) {
  window.ForEachDescendant([](ui::Control& control) {
    // Visible is the control's own flag, so the parent is asked as well: a control inside a hidden
    // container is skipped even if its own flag is set.
    if (!control.Visible() || (control.Parent() != nullptr && !control.Parent()->Showing())) {
      return false;
    }
    const int room = LineRoom(control);
    if (room < 0) return false;
    EXPECT_GE(room, LineHeight(control.GetFont()))
        << control.ClassName() << " " << control.Name() << " at " << control.GetFont().Size()
        << " pt is " << control.Height() << " high";
    return false;
  });
}

using MakeDialog = std::function<std::unique_ptr<TQVCustomDialog>()>;

// Builds an input dialog for one edit type. All types get the same items and value, and "jolly" is
// also one of the items, so the choice controls have a matching entry. The words are rich in g, j,
// p, q and y, whose descenders are the first to be cut.
std::unique_ptr<TQVCustomDialog> Input(TQVEditType type) {
  auto dialog = std::make_unique<TQVEditDialog>(nullptr);
  dialog->EditProperties().SetEditType(type);
  dialog->EditProperties().SetCaption("Your query:");
  dialog->EditProperties().Items().SetText("gypsy\njolly\nquery");
  dialog->EditProperties().SetValue("jolly");
  return dialog;
}

// A task dialog with every text part: instruction, content, details, radio items, verification,
// progress and footer.
std::unique_ptr<TQVCustomDialog> TaskDialog(std::unique_ptr<TQVDialog> dialog) {
  dialog->Instruction().SetText("Pick the jolly query");
  dialog->Content().SetText("Gypsy jolly query, pygmy quay.");
  dialog->SetDialogOptions({doRadioButtons, doProgressBar});
  for (const char* caption : {"&Gypsy", "&Jolly", "&Query"}) {
    dialog->RadioButtons().Add().SetCaption(caption);
  }
  dialog->Verification().SetText("&Do not ask again");
  dialog->Verification().SetVisible(true);
  dialog->Expando().SetVisible(true);
  dialog->Expando().SetShowText("Show jolly details");
  dialog->Expando().SetHideText("Hide jolly details");
  dialog->Expando().Lines().SetText("gypsy\njolly");
  // The details are opened before the dialog is shown; collapsed, their text would be hidden and
  // skipped by the check.
  dialog->Expando().SetShowing(true);
  dialog->Footer().SetVisible(true);
  dialog->Footer().SetText("Typography quay");
  return dialog;
}

std::unique_ptr<TQVCustomDialog> CommandLinks() {
  auto dialog = std::make_unique<TQVDialog>(nullptr);
  dialog->Instruction().SetText("How do you want to go?");
  dialog->SetDialogOptions({doCommandLinks});
  // Add returns a reference to the new item, which stays in the dialog's collection, so the
  // caption and info text are set on it in place.
  TQVCustomButtonItem& link = dialog->CustomButtons().Add();
  link.SetCaption("&Typical journey");
  link.Info().SetText("Gypsy jolly query.");
  return dialog;
}

// A header band above the instruction and a help link below the content.
std::unique_ptr<TQVCustomDialog> HeaderAndHelpLink() {
  auto dialog = std::make_unique<TQVDialog>(nullptr);
  dialog->Header().SetVisible(true);
  dialog->Header().SetText("Jolly query typography");
  dialog->Instruction().SetText("Pick the jolly query");
  dialog->SetDialogOptions({doShowHelpLink});
  dialog->HelpLink().SetText("Why a gypsy query?");
  return dialog;
}

// Gives dialogs that need no further setup the same signature as the other factories, so that
// Make<Dialog> can stand in the table as a function.
template <class Dialog>
std::unique_ptr<TQVCustomDialog> Make() {
  return std::make_unique<Dialog>(nullptr);
}

// Every font the dialog draws with at `size` points.
void SetFontSizes(TQVCustomDialog& dialog, int size) {
  // The factories return the base type, while the part fonts are reached through TQVDialog. A
  // failed ASSERT leaves only this function; the calling test would carry on.
  auto* task = dynamic_cast<TQVDialog*>(&dialog);
  ASSERT_NE(task, nullptr);
  for (ui::Font* font :
       {&task->Font(), &task->Instruction().Font(), &task->Footer().Font(), &task->Expando().Font(),
        &task->Header().Font(), &task->HelpLink().Font()}) {
    font->SetSize(size);
  }
}

// Opens 20 kinds of dialog at 4 font sizes, 80 windows in all, checks the text room in each and
// saves a picture of it. The table holds factories and not dialogs, so every combination starts
// from a fresh object with nothing left over from the previous size.
TEST(FontSizeTest, NoControlTextIsTallerThanItsControl) {
  ui::testing::EnsureGuiForTests();
  struct Row {
    const char* name;
    MakeDialog make;
    bool plain_text = false;  // the verification box ticked: passwords shown as typed
  };
  // Names must be unique because they become part of the picture's file name; the two change
  // password rows would otherwise overwrite each other.
  const Row kRows[] = {
      {"task dialog", [] { return TaskDialog(std::make_unique<TQVDialog>(nullptr)); }},
      {"check dialog", [] { return TaskDialog(std::make_unique<TQVDialogCheck>(nullptr)); }},
      {"command links", CommandLinks},
      {"header and help link", HeaderAndHelpLink},
      {"edit", [] { return Input(etEdit); }},
      {"masked edit", [] { return Input(etMaskEdit); }},
      {"memo", [] { return Input(etMemo); }},
      {"combo box", [] { return Input(etComboBox); }},
      {"editable combo box", [] { return Input(etEditComboBox); }},
      {"list box", [] { return Input(etListBox); }},
      {"check list box", [] { return Input(etCheckListBox); }},
      {"date", [] { return Input(etDate); }},
      {"time", [] { return Input(etTime); }},
      {"calendar", [] { return Input(etCalendar); }},
      {"rich edit", [] { return Input(etRTF); }},
      {"dual edit", Make<TQVDualEditDialog>},
      {"password", Make<TQVPasswordDialog>},
      {"confirm password", Make<TQVConfirmPasswordDialog>},
      {"change password", Make<TQVChangePasswordDialog>},
      {"change password as plain text", Make<TQVChangePasswordDialog>, true},
  };
  for (const int size : {9, 12, 14, 16}) {
    for (const Row& row : kRows) {
      SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(size) + " pt");
      std::unique_ptr<TQVCustomDialog> dialog = row.make();
      // Fonts and the verification state are set before the window is shown, so the layout under
      // test is the one made for them.
      SetFontSizes(*dialog, size);
      // The reference cast throws std::bad_cast if a plain text row ever makes something other
      // than a TQVDialog.
      if (row.plain_text) dynamic_cast<TQVDialog&>(*dialog).Verification().SetInitialState(true);
      ui::Form& window = testing::ShowModeless(*dialog);
      ExpectEveryLineFits(window);
      std::string file = std::string(row.name) + "_" + std::to_string(size) + "pt.png";
      // Blanks become underscores: "task dialog" at 9 pt is saved as font_task_dialog_9pt.png.
      std::replace(file.begin(), file.end(), ' ', '_');
      EXPECT_TRUE(ui::SaveControlToPng(window, ui::testing::ArtefactDir() + "/font_" + file));
      dialog->Close(ui::mrCancel);
      // Pending messages are handled while the dialog object still exists; it is destroyed at the
      // end of this pass, before the next one is made.
      ui::Application::ProcessMessages();
    }
  }
}

}  // namespace
}  // namespace qz
