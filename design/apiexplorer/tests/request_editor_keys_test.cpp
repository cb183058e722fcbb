// The request editor driven by keys as a user types them (through the window system's key path):
// whatever the keys do to the rows, the rows stay one tree in view order, every row after its
// parent and inside its parent's block, and no row outlives its parent.
#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/QZ.Connection.DataTypesTest.h"
#include "core/datatypes/object.h"
#include "design/apiexplorer/QZ.Connection.JsonEditor.h"
#include "design/apiexplorer/internal/object_rows.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/keyboard.h"
#include "platform/ui/text_measurer.h"

namespace qz {
namespace {

using TSource = TQZObjectDataSource;
using ui::testing::PressKey;

class RequestEditorKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::testing::EnsureGuiForTests();
    form_.SetClientSize(500, 400);
    view_ = ui::NewOwned<TQZRestView>(form_);
    view_->SetParent(&form_);
    view_->SetBounds(0, 0, 500, 400);
    view_->SetDataSource(std::make_unique<TSource>(&request_, false, true));
    ui::Application::SetExceptionHandler([this](std::exception_ptr) { ++refused_; });
    form_.Show();
    ASSERT_TRUE(ui::testing::ActivateForm(form_));
    view_->SetFocus();
  }
  void TearDown() override {
    ui::Application::SetExceptionHandler(nullptr);
    view_->SetDataSource(nullptr);  // the rows go before the request they show
  }

  TSource::TRow* Row(const std::string& name) const {
    for (TQZViewRow* r = view_->Rows().First(); r != nullptr; r = r->Next()) {
      auto* row = static_cast<TSource::TRow*>(r);
      std::string shown;
      bool editable = false;
      if (row->NameChunk(shown, editable) && shown == name) return row;
    }
    ADD_FAILURE() << "no row " << name;
    return nullptr;
  }
  void Select(const std::string& name) { view_->SelectRow(Row(name), seHide); }

  // Walks the rows in view order with the stack of open blocks: each row's parent must be the
  // innermost open block or one around it. A row whose parent was freed (or lies elsewhere)
  // breaks the walk. Only addresses are compared, so the check itself reads no freed row.
  ::testing::AssertionResult RowsFormOneTree() const {
    std::vector<const TSource::TRow*> open;
    int index = 0;
    for (TQZViewRow* r = view_->Rows().First(); r != nullptr; r = r->Next(), ++index) {
      auto* row = static_cast<TSource::TRow*>(r);
      if (index == 0) {
        if (row->Parent() != nullptr) return ::testing::AssertionFailure() << "root has a parent";
        open.push_back(row);
        continue;
      }
      while (!open.empty() && open.back() != row->Parent()) open.pop_back();
      if (open.empty())
        return ::testing::AssertionFailure() << "row " << index << " is outside its parent";
      open.push_back(row);
    }
    return ::testing::AssertionSuccess();
  }

  ui::FixedTextMeasurer metrics_{8, 16};
  ui::ScopedTextMeasurer measurer_{metrics_};
  QZObject request_{TQZTypeInfo::GetRef(TQZDataTest::TDataTest::type_node)};
  ui::Form form_{nullptr};
  TQZRestView* view_ = nullptr;
  int refused_ = 0;
};

// A list parameter opened for insertion and left with Escape: the end of insert mode drops the
// absent list's row, and its block (the gray element and the closing row) goes with it.
TEST_F(RequestEditorKeysTest, EscapeAfterOpeningAnAbsentListDropsItsWholeBlock) {
  for (const char* name : {"listL", "mapO", "U"}) {
    SCOPED_TRACE(name);
    Select(name);
    PressKey(ui::vkInsert);  // into the absent container
    ASSERT_TRUE(RowsFormOneTree());
    PressKey(ui::vkEscape);
    ASSERT_TRUE(RowsFormOneTree());
    view_->SelectRow(view_->Rows().First(), seHide);
    PressKey(ui::vkInsert);  // the parameters as candidates again
    ASSERT_TRUE(RowsFormOneTree());
  }
}

// A long run of keys picked at random (a fixed seed) over the whole request: inserts, removals,
// moves, typed values right and wrong, Escape and rebuilds (all but removing the request).
TEST_F(RequestEditorKeysTest, RandomKeysKeepTheRowsWhole) {
  struct Key {
    std::uint16_t key;
    ui::ShiftState shift;
    const char* typed;  // typed into the edit box instead of a key, when given
  };
  const Key kKeys[] = {
      {ui::vkDown, 0, nullptr},           {ui::vkDown, 0, nullptr},
      {ui::vkUp, 0, nullptr},             {ui::vkTab, 0, nullptr},
      {ui::vkTab, ui::ssShift, nullptr},  {ui::vkInsert, 0, nullptr},
      {ui::vkInsert, ui::ssShift, nullptr}, {ui::vkDelete, ui::ssCtrl, nullptr},
      {ui::vkEscape, 0, nullptr},         {ui::vkReturn, 0, nullptr},
      {ui::vkF1 + 4, 0, nullptr},         {ui::vkDown, ui::ssAlt, nullptr},
      {ui::vkUp, ui::ssAlt, nullptr},     {ui::vkHome, 0, nullptr},
      {ui::vkEnd, 0, nullptr},            {0, 0, "7"},
      {0, 0, "abc"},                      {0, 0, "k"},
  };
  std::mt19937 random(20240611);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kKeys) - 1);
  for (int step = 0; step < 2000; ++step) {
    const Key& key = kKeys[pick(random)];
    const bool on_root = view_->Selected() == view_->Rows().First();
    if (on_root && key.key == ui::vkDelete) continue;  // the request itself stays
    if (key.typed != nullptr)
      ui::testing::TypeText(key.typed);
    else
      PressKey(key.key, key.shift);
    ASSERT_TRUE(RowsFormOneTree()) << "after step " << step;
  }
  EXPECT_GT(refused_, 0);  // wrong values were typed and refused on the way
}

}  // namespace
}  // namespace qz
