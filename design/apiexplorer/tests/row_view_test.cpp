// The row view with a fixed-metrics text measurer (8 pixels a character, 16 a line): layout
// numbers, scrolling, the edit box and the keys.
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "design/apiexplorer/QZ.Connection.JsonEditor.h"
#include "design/apiexplorer/tests/row_view_pixels.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/text_measurer.h"

namespace qz {
namespace {

// A row "name: value" with an optional second editable chunk (id 3).
struct TestRow : TQZViewRow {
  TestRow(std::string n, std::string v, std::string v2) : name(n), value(v), value2(v2) {}
  std::string name, value, value2;
};

// Refuses the text "bad"; takes F2 before the view sees it.
class TestSource : public TQZDataSource {
 public:
  TestRow* AddRow(std::string name, std::string value, int level = 0, std::string value2 = "") {
    auto* row = Add(std::make_unique<TestRow>(name, value, value2));
    row->SetLevel(level);
    return row;
  }
  void ConfigureRow(TQZViewRow& row, TQZViewRowLayout& layout) override {
    auto& r = static_cast<TestRow&>(row);
    layout.AddChunk(0, r.name, false, ctNormal);
    layout.AddChunk(1, ": ", false, ctSymbol);
    layout.AddChunk(2, r.value, true, ctNormal);
    if (!r.value2.empty()) layout.AddChunk(3, r.value2, true, ctGray);
  }
  void RowEdited(TQZViewRow& row, int chunk_id, const std::string& text) override {
    if (text == "bad") throw rtl::ConvertError("'bad' is not a valid value");
    auto& r = static_cast<TestRow&>(row);
    (chunk_id == 2 ? r.value : r.value2) = text;
    edits.push_back(r.name + "." + std::to_string(chunk_id) + "=" + text);
  }
  void KeyDown(std::uint16_t& key, ui::ShiftState) override {
    keys.push_back(key);
    if (key == ui::vkF1 + 1) key = 0;
  }
  void DblClick() override { ++double_clicks; }

  std::vector<std::string> edits;
  std::vector<std::uint16_t> keys;
  int double_clicks = 0;
};

class RowViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::testing::EnsureGuiForTests();
    ui::Application::SetExceptionHandler([this](std::exception_ptr e) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& x) {
        errors_.push_back(x.what());
      }
    });
    form_.SetClientSize(400, 300);
    view_ = ui::NewOwned<TQZRestView>(form_);
    view_->SetParent(&form_);
    view_->SetBounds(0, 0, 300, 100);
    source_ = new TestSource;
    view_->SetDataSource(std::unique_ptr<TQZDataSource>(source_));
    form_.Show();
  }
  void TearDown() override { ui::Application::SetExceptionHandler(nullptr); }

  // Rows "r0".."r<n-1>" with values "v0".., at level i % 3.
  void AddRows(int n) {
    source_->BeginUpdate();
    for (int i = 0; i < n; ++i)
      source_->AddRow("r" + std::to_string(i), "v" + std::to_string(i), i % 3);
    source_->EndUpdate();
  }
  TQZViewRow* RowAt(int index) {
    TQZViewRow* row = view_->Rows().First();
    while (index-- > 0) row = row->Next();
    return row;
  }
  void Key(std::uint16_t key, ui::ShiftState shift = 0) { view_->KeyDown(key, shift); }
  // What a user's typing does to the box: new text, reported as an edit.
  void Type(const std::string& text) {
    TQZInplaceEditor& box = view_->Editor();
    box.SetText(text);
    box.OnChange(&box);
  }
  std::string SelectedName() {
    auto* row = static_cast<TestRow*>(view_->Selected());
    return row != nullptr ? row->name : "none";
  }

  ui::FixedTextMeasurer metrics_{8, 16};
  ui::ScopedTextMeasurer measurer_{metrics_};
  ui::Form form_{nullptr};
  TQZRestView* view_ = nullptr;
  TestSource* source_ = nullptr;
  std::vector<std::string> errors_;
};

TEST_F(RowViewTest, LaysOutVisibleRowsFromTheTextHeight) {
  source_->AddRow("name", "", 0, "x");
  source_->AddRow("alpha", "12345", 2);
  AddRows(4);
  EXPECT_EQ(view_->TextHeight(), 16);
  EXPECT_EQ(view_->RowHeight(), 16 + 12);
  EXPECT_EQ(view_->ContentHeight(), 6 * 28);

  // Rows down to the first whose bottom reaches the client bottom (100 pixels: rows 0..3).
  std::vector<TQZViewRowLayout*> layouts = view_->Layouts().ToArray();
  ASSERT_EQ(layouts.size(), 4u);
  EXPECT_EQ(layouts[3]->Bounds(), (ui::Rect{0, 84, view_->ClientWidth(), 112}));
  EXPECT_EQ(RowAt(4)->Layout(), nullptr);

  struct Chunk {
    int layout, chunk;
    ui::Rect bounds;
  };
  const Chunk kChunks[] = {
      {0, 0, {4, 6, 36, 22}},      // "name" at level 0
      {0, 1, {38, 6, 54, 22}},     // ": "
      {0, 2, {56, 6, 64, 22}},     // an empty editable chunk is 8 wide
      {0, 3, {66, 6, 74, 22}},     // "x"
      {1, 0, {52, 6, 92, 22}},     // "alpha" at level 2: 2 * 24 + 4
      {1, 2, {112, 6, 152, 22}},   // "12345"
  };
  for (const Chunk& c : kChunks) {
    SCOPED_TRACE(c.layout * 10 + c.chunk);
    TQZRowChunk* chunk = nullptr;
    ASSERT_TRUE(layouts[c.layout]->TryGetChunk(c.chunk, false, chunk));
    EXPECT_EQ(chunk->Bounds, c.bounds);
  }
  TQZHitTest hit = view_->GetHitTest({120, 28 + 10});
  EXPECT_EQ(hit.Flags, htRow | htChunk);
  EXPECT_EQ(hit.Row, RowAt(1));
  EXPECT_EQ(hit.Chunk->Id, 2);
  EXPECT_EQ(view_->GetHitTest({200, 28 + 10}).Flags, htRow);
}

TEST_F(RowViewTest, AnEmptyViewFillsItsClientAreaWithItsColour) {
  view_->SetColor(ui::clAqua);
  EXPECT_EQ(view_->ContentHeight(), 0);
  ui::Bitmap bitmap(view_->Width(), view_->Height());
  view_->PaintTo(bitmap.GetCanvas());
  for (ui::Point p : {ui::Point{0, 0}, ui::Point{299, 99}, ui::Point{150, 50}})
    EXPECT_EQ(bitmap.GetCanvas().GetPixel(p.x, p.y), ui::clAqua);
}

TEST_F(RowViewTest, ScrollingClampsToTheContent) {
  AddRows(10);  // 280 pixels of content in 100
  ASSERT_TRUE(view_->ScrollBar().IsVisible());
  EXPECT_EQ(view_->ClientWidth(), 300 - ui::VertScrollBar::kWidth);
  struct Row {
    int offset, expected;
  };
  constexpr Row kRows[] = {{50, 50}, {10000, 280 - 100}, {-5, 0}};
  for (const Row& row : kRows) {
    view_->ScrollTo(row.offset);
    EXPECT_EQ(view_->YScroll(), row.expected);
    EXPECT_EQ(view_->ScrollBar().Position(), row.expected);
  }
  // A row below the client area comes up to its bottom, one above it down to its top.
  view_->ScrollTo(RowAt(5));
  EXPECT_EQ(view_->YScroll(), 6 * 28 - 100);
  view_->ScrollTo(RowAt(1));
  EXPECT_EQ(view_->YScroll(), 28);
  // The first visible row is the one the offset cuts.
  EXPECT_EQ(&view_->Layouts().First()->Row(), RowAt(1));
  EXPECT_EQ(view_->Layouts().First()->Bounds().top, 0);

  view_->ScrollBar().Scroll(ui::ScrollCode::scLineDown);
  EXPECT_EQ(view_->YScroll(), 28 + 32);
  view_->ScrollBar().Scroll(ui::ScrollCode::scBottom);
  EXPECT_EQ(view_->YScroll(), 180);
  EXPECT_TRUE(view_->DoMouseWheel(0, 120, {5, 5}));
  EXPECT_EQ(view_->YScroll(), 180 - 96);
  view_->ScrollBar().Scroll(ui::ScrollCode::scTop);
  EXPECT_FALSE(view_->DoMouseWheel(0, 120, {5, 5}));  // nothing moved

  // Content shorter than the view scrolls to 0 and hides the bar.
  source_->Clear();
  AddRows(2);
  view_->ScrollTo(40);
  EXPECT_EQ(view_->YScroll(), 0);
  EXPECT_FALSE(view_->ScrollBar().IsVisible());
  EXPECT_EQ(view_->ClientWidth(), 300);
}

TEST_F(RowViewTest, AutoSizeFollowsTheContent) {
  view_->SetAutoSize(true);
  AddRows(5);
  EXPECT_EQ(view_->Height(), 5 * 28);
  EXPECT_EQ(view_->Layouts().Count(), 5);
  source_->Remove(RowAt(0));
  EXPECT_EQ(view_->Height(), 4 * 28);
}

TEST_F(RowViewTest, TabWalksTheEditableChunksAndStopsAtTheEnds) {
  source_->AddRow("a", "1", 0, "2");
  source_->AddRow("b", "3");
  struct Step {
    std::uint16_t key;
    ui::ShiftState shift;
    const char* row;
    int chunk;  // -1: no box
  };
  constexpr Step kSteps[] = {
      {ui::vkTab, 0, "a", 2},   {ui::vkTab, 0, "a", 3},   {ui::vkTab, 0, "b", 2},
      {ui::vkTab, 0, "b", -1},  // the last chunk of the last row: the row stays, the box goes
      {ui::vkTab, ui::ssShift, "a", 3},  {ui::vkTab, ui::ssShift, "a", 2},
      {ui::vkTab, ui::ssShift, "a", -1},  // the first row stays
      {ui::vkDown, 0, "b", 2},  {ui::vkUp, 0, "a", 2},  {ui::vkEnd, ui::ssCtrl, "b", 2},
      {ui::vkHome, ui::ssCtrl, "a", 2},
  };
  for (const Step& step : kSteps) {
    SCOPED_TRACE(std::string(step.row) + std::to_string(step.chunk));
    Key(step.key, step.shift);
    EXPECT_EQ(SelectedName(), step.row);
    EXPECT_EQ(view_->EditorShown(), step.chunk >= 0);
    if (step.chunk >= 0) {
      EXPECT_EQ(view_->Editor().ChunkId(), step.chunk);
    }
  }
}

TEST_F(RowViewTest, EnterAppliesEscapeCancelsAndTheSourceSeesKeysFirst) {
  TestRow* a = source_->AddRow("a", "1");
  source_->AddRow("b", "2");
  view_->SelectRow(a, seDefaultChunk);
  ASSERT_TRUE(view_->EditorShown());
  EXPECT_EQ(view_->Editor().Text(), "1");
  EXPECT_EQ(view_->Editor().SelLength(), 1);  // selected when shown
  Type("17");
  Key(ui::vkEscape);
  EXPECT_FALSE(view_->EditorShown());
  EXPECT_EQ(a->value, "1");
  TQZRowChunk* chunk = nullptr;
  ASSERT_TRUE(a->Layout()->TryGetChunk(2, true, chunk));
  EXPECT_EQ(chunk->Text, "1");

  view_->SelectRow(a, seDefaultChunk);
  Type("42");
  std::uint16_t key = ui::vkReturn;
  view_->Editor().KeyDown(key, 0);  // reaches the view through the box
  EXPECT_EQ(key, 0);
  EXPECT_EQ(source_->edits, (std::vector<std::string>{"a.2=42"}));
  EXPECT_FALSE(view_->EditorShown());

  Key(ui::vkF1 + 1);  // taken by the source
  EXPECT_EQ(SelectedName(), "a");
  Key(ui::vkDown);
  EXPECT_EQ(source_->keys, (std::vector<std::uint16_t>{ui::vkEscape, ui::vkReturn, ui::vkF1 + 1,
                                                       ui::vkDown}));
  view_->DblClick();
  EXPECT_EQ(source_->double_clicks, 1);
}

// A refused edit keeps the box with the typed text selected, and no key moves away.
TEST_F(RowViewTest, ARefusedEditKeepsTheBoxAndBlocksMoves) {
  TestRow* a = source_->AddRow("a", "1", 0, "x");
  source_->AddRow("b", "2");
  view_->SelectRow(a, seDefaultChunk);
  Type("bad");
  for (std::uint16_t key : {ui::vkReturn, ui::vkDown, ui::vkUp, ui::vkTab}) {
    SCOPED_TRACE(key);
    Key(key);
    EXPECT_EQ(SelectedName(), "a");
    EXPECT_TRUE(view_->EditorShown());
    EXPECT_EQ(view_->Editor().ChunkId(), 2);
    EXPECT_EQ(view_->Editor().Text(), "bad");
    EXPECT_EQ(view_->Editor().SelLength(), 3);
    EXPECT_TRUE(view_->EditorModified());
  }
  EXPECT_EQ(errors_.size(), 4u);
  EXPECT_EQ(errors_[0], "'bad' is not a valid value");
  EXPECT_FALSE(view_->TryCloseEditor(true));
  EXPECT_EQ(a->value, "1");
  view_->CancelEditing();
  EXPECT_FALSE(view_->EditorShown());
}

TEST_F(RowViewTest, TypingWidensTheChunkAndTheBox) {
  TestRow* a = source_->AddRow("a", "1", 0, "x");
  view_->SelectRow(a, seDefaultChunk);
  EXPECT_EQ(view_->Editor().Width(), 8);
  Type("12345");
  TQZRowChunk* value = nullptr;
  TQZRowChunk* second = nullptr;
  ASSERT_TRUE(a->Layout()->TryGetChunk(2, true, value));
  ASSERT_TRUE(a->Layout()->TryGetChunk(3, true, second));
  EXPECT_EQ(value->Text, "12345");
  EXPECT_EQ(value->Bounds.Width(), 40);
  EXPECT_EQ(second->Bounds.left, value->Bounds.right + 2);
  EXPECT_EQ(view_->Editor().Width(), 40);
  EXPECT_EQ(view_->Editor().Left(), value->Bounds.left);
}

// A value with a line break was drawn as if it had none ("line1line2"). It is drawn, and
// measured, as its text with the controls escaped; the value keeps them.
TEST_F(RowViewTest, AValueShowsItsControlCharacters) {
  const std::string typed = "line1\r\nline2\t!";
  const std::string escaped = "line1%0D%0Aline2%09!";
  TestRow* row = source_->AddRow("id", typed);
  source_->AddRow("id", escaped);  // what the first row must look like, one row lower
  std::unique_ptr<ui::Bitmap> shot = ui::SnapshotControl(*view_);
  TQZRowChunk* value = nullptr;
  ASSERT_TRUE(row->Layout()->TryGetChunk(2, true, value));
  EXPECT_EQ(value->Bounds.Width(), 8 * static_cast<int>(escaped.size()));
  EXPECT_EQ(value->Text, typed);
  const int row_height = view_->RowHeight();
  int differing = 0;
  for (int y = 0; y < row_height; ++y) {
    for (int x = 0; x < view_->ClientWidth(); ++x) {
      differing += shot->GetCanvas().GetPixel(x, y) != shot->GetCanvas().GetPixel(x, y + row_height);
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(row->value, typed);
}

TEST_F(RowViewTest, TheHoverBoxFollowsTheMouseOverEditableChunks) {
  source_->AddRow("a", "1");
  source_->AddRow("b", "2");
  view_->MouseMove(0, 20, 28 + 10);  // over ": ", not editable
  EXPECT_FALSE(view_->HoverEditor().Visible());
  view_->MouseMove(0, 35, 28 + 10);  // over "2"
  EXPECT_TRUE(view_->HoverEditor().Visible());
  EXPECT_EQ(view_->HoverEditor().Row(), RowAt(1));
  EXPECT_EQ(view_->HoverEditor().Top(), 28 + 6);
  view_->MouseDown(ui::MouseButton::mbLeft, 0, 5, 10);
  EXPECT_EQ(SelectedName(), "a");
  EXPECT_FALSE(view_->EditorShown());  // a click selects with the box hidden
}

// The user clicked into the box that follows the mouse: what was typed is applied, and that box
// becomes the active one.
TEST_F(RowViewTest, FocusInTheHoverBoxMakesItTheActiveBox) {
  TestRow* a = source_->AddRow("a", "1");
  TestRow* b = source_->AddRow("b", "2");
  view_->SelectRow(a, seDefaultChunk);
  Type("7");
  view_->MouseMove(0, 35, 28 + 10);
  TQZInplaceEditor* hover = &view_->HoverEditor();
  ASSERT_TRUE(hover->Visible());
  hover->DoEnter();
  EXPECT_EQ(a->value, "7");
  EXPECT_EQ(&view_->Editor(), hover);
  EXPECT_EQ(view_->Selected(), b);
  EXPECT_TRUE(view_->EditorShown());
  EXPECT_EQ(view_->Editor().Row(), b);
  EXPECT_EQ(view_->Editor().Text(), "2");
  EXPECT_FALSE(view_->HoverEditor().Visible());
}

TEST_F(RowViewTest, EditCommandsActOnTheActiveBox) {
  TestRow* a = source_->AddRow("a", "1");
  EXPECT_FALSE(view_->CanCopy());
  view_->SelectRow(a, seDefaultChunk);  // the text is selected when the box opens
  EXPECT_TRUE(view_->CanCut());
  EXPECT_FALSE(view_->CanSelectAll());
  Type("123");
  EXPECT_FALSE(view_->CanCopy());
  EXPECT_TRUE(view_->CanSelectAll());
  view_->SelectAll();
  view_->Copy();
  EXPECT_TRUE(view_->CanPaste());
  view_->Cut();
  EXPECT_EQ(view_->Editor().Text(), "");
  view_->Paste();
  EXPECT_EQ(view_->Editor().Text(), "123");
  EXPECT_TRUE(view_->CanDeleteRow());
  view_->DeleteRow();  // Ctrl+Delete, for the source to decide
  EXPECT_EQ(source_->keys.back(), ui::vkDelete);
}

TEST_F(RowViewTest, RowsFreedUnderTheBoxAndSelectionLeaveNothingBehind) {
  TestRow* a = source_->AddRow("a", "1");
  source_->AddRow("b", "2");
  view_->SelectRow(a, seDefaultChunk);
  Type("9");
  source_->Remove(a);
  EXPECT_EQ(view_->Selected(), nullptr);
  EXPECT_FALSE(view_->EditorShown());
  EXPECT_TRUE(view_->TryCloseEditor(true));
  EXPECT_EQ(view_->Layouts().Count(), 1);
  view_->SetDataSource(nullptr);  // the owned source goes with its rows
  EXPECT_EQ(view_->Rows().Count(), 0);
  {
    TestSource borrowed;
    view_->SetDataSource(&borrowed);
    borrowed.AddRow("c", "3");
    view_->SelectRow(view_->Rows().First(), seDefaultChunk);
  }  // a source that goes first takes its rows along
  EXPECT_EQ(view_->DataSource(), nullptr);
  EXPECT_EQ(view_->Rows().Count(), 0);
  EXPECT_FALSE(view_->EditorShown());
}

TEST_F(RowViewTest, DataSourceWithoutViewRefusesRowOperations) {
  TestSource loose;
  EXPECT_THROW(loose.AddRow("x", "y"), EQZRestView);
  try {
    loose.Clear();
  } catch (const EQZRestView& e) {
    EXPECT_STREQ(e.what(), "DataSource is not connected to view.");
  }
}

TEST_F(RowViewTest, Rendering) {
  view_->SetBounds(0, 0, 300, 150);
  source_->AddRow("object", "{");
  source_->AddRow("name", "value", 1, "gray");
  source_->AddRow("count", "", 1);
  source_->AddRow("", "}");
  view_->SelectRow(RowAt(1), seHide);
  ASSERT_TRUE(ui::SaveControlToPng(*view_, ui::testing::ArtefactDir() + "/row_view.png"));
  EXPECT_EQ(view_->Layouts().Count(), 4);
  // What the picture shows. Rows one below the other, a level indented by 24 pixels,
  // each chunk's text in its colour inside its bounds.
  const TQZViewRowLayout* first = view_->Layouts().First();
  const TQZViewRowLayout* second = first->Next();
  EXPECT_EQ(second->Bounds().top, first->Bounds().bottom);
  EXPECT_EQ(second->Chunks(0).Bounds.left - first->Chunks(0).Bounds.left, 24);
  testing::ExpectChunksDrawnInTheirColours(*view_);
}

}  // namespace
}  // namespace qz
