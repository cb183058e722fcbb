// The date-time dialog: the value's fields in the spin edits, written back on Ok only, and the
// "Current" buttons' halves of a date-time.
#include "design/baselib/pPXTDateTimeEditorDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "design/baselib/pPXTCPGetBase.h"
#include "platform/rtl/date_time.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz::design {
namespace {

// Milliseconds are fixed at 0, since the dialog has no field for them and values compared here
// must not differ in them.
double At(int year, int month, int day, int hour, int minute, int second) {
  return rtl::EncodeDateTime({year, month, day, hour, minute, second, 0});
}

TEST(PXTCPGetDateTime, EditsTheFieldsAndKeepsTheValueOnCancel) {
  ui::testing::EnsureGuiForTests();
  struct Row {
    const char* name;
    ui::ModalResult result;
    int day, month;  // typed
    double expected;
  };
  // The second row types day 31 and month 2. February 2024 has 29 days, so the result is 29
  // February and not a date in March. The time of day is untouched in each row.
  const Row rows[] = {
      {"ok", ui::mrOk, 9, 11, At(2024, 11, 9, 13, 45, 30)},
      {"day past the month's end", ui::mrOk, 31, 2, At(2024, 2, 29, 13, 45, 30)},
      {"cancel", ui::mrCancel, 9, 11, At(2024, 5, 17, 13, 45, 30)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new value per row, so that an OK in one row cannot leak into the expectation of the next.
    TPXTDateTime dt(At(2024, 5, 17, 13, 45, 30));
    ui::testing::ScriptedModalDriver driver;
    driver.Then([&](ui::Form& form) {
      auto& dialog = dynamic_cast<TPXTFrmDateTimeEditor&>(form);
      EXPECT_EQ(dialog.Caption(), "Date Time Editor");
      const int shown[] = {dialog.day->Value(),  dialog.month->Value(),  dialog.year->Value(),
                           dialog.hour->Value(), dialog.minute->Value(), dialog.second->Value()};
      const int expected[] = {17, 5, 2024, 13, 45, 30};
      EXPECT_TRUE(std::equal(std::begin(shown), std::end(shown), std::begin(expected)));
      // Day 31 is still valid at this point because the month is May. It goes past the end only
      // when the month is set after it.
      dialog.day->SetValue(row.day);
      dialog.month->SetValue(row.month);
      form.SetModalResult(row.result);
    });
    EXPECT_EQ(PXTCPGetDateTime(dt), row.result == ui::mrOk);
    EXPECT_DOUBLE_EQ(dt.DateTime, row.expected);
  }
}

TEST(TPXTFrmDateTimeEditor, CurrentButtonsTakeTheirHalfAndTheRangesHold) {
  ui::testing::EnsureGuiForTests();
  TPXTFrmDateTimeEditor dialog(nullptr);
  dialog.SetDateTime(At(2000, 1, 2, 3, 4, 5));
  // Only the date half is taken: the time stays 03:04:05 although the argument says 22:58:59.
  // TakeTime below does the reverse and ignores its 1999 date.
  dialog.TakeDate(At(2031, 12, 24, 22, 58, 59));
  EXPECT_DOUBLE_EQ(dialog.DateTime(), At(2031, 12, 24, 3, 4, 5));
  dialog.TakeTime(At(1999, 1, 1, 22, 58, 59));
  EXPECT_DOUBLE_EQ(dialog.DateTime(), At(2031, 12, 24, 22, 58, 59));
  // Values outside the range are pulled to the nearest limit: 1800 becomes 1900 and hour 24
  // becomes 23.
  dialog.year->SetValue(1800);
  dialog.hour->SetValue(24);
  EXPECT_EQ(dialog.year->Value(), 1900);
  EXPECT_EQ(dialog.hour->Value(), 23);

  EXPECT_EQ(dialog.ClientWidth(), 379);
  // The last spin edit and the Cancel button must fit the client area, and the fields must end
  // above the "Current" buttons.
  EXPECT_LE(dialog.second->Left() + dialog.second->Width(), dialog.ClientWidth());
  EXPECT_LE(dialog.cancel->Top() + dialog.cancel->Height(), dialog.ClientHeight());
  EXPECT_LT(dialog.year->Top() + dialog.year->Height(), dialog.currentDate->Top());
  EXPECT_TRUE(ui::SaveControlToPng(dialog, ui::testing::ArtefactDir() + "/datetime_editor.png"));
}

}  // namespace
}  // namespace qz::design
