/*
 * Shows a data source's rows as a scrolling list of text chunks and lets editable chunks be
 * changed in place. The source puts rows into the view's list; each change leads to UpdateView,
 * which makes pending rows in sight real, builds layouts for visible rows, then places the edit
 * boxes. Typed text goes back through TryCloseEditor to the source's RowEdited. Two boxes share
 * the work: one edits, the other follows the mouse, and they swap roles when the second gets
 * focus. Update brackets hold layout back while rows change, because a layout pass reads the row
 * list throughout.
 */
#include "design/apiexplorer/QZ.Connection.JsonEditor.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/rtl/escaped_controls.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/form.h"
#include "platform/ui/text_measurer.h"
#include "platform/ui/text.h"
#include "platform/ui/text_format.h"

namespace qz {
namespace {

constexpr int kLevelIndent = 24;
constexpr int kRowLeft = 4;
constexpr int kRowPadding = 12;  // row height = text height + this
constexpr int kChunkGap = 2;
// An editable chunk with empty text would otherwise measure zero wide and could not be hit with
// the mouse.
constexpr int kMinEditableWidth = 8;

// What a chunk shows: its text with line breaks and other control characters made visible
// ("%0A"), which the canvas would draw as nothing; the chunk's text keeps them.
std::string ShownText(const TQZRowChunk& chunk) { return rtl::EscapeControls(chunk.Text); }

// Holds a view's update bracket for a scope.
class UpdateBracket {
 public:
  explicit UpdateBracket(TQZRestView& view) : view_(view) { view_.BeginUpdate(); }
  // Closing the outermost bracket can run a whole layout pass, which calls into the data source.
  // An exception from there is reported here, since one leaving a noexcept destructor would end
  // the program.
  ~UpdateBracket() noexcept {
    try {
      view_.EndUpdate();
    } catch (...) {
      ui::Application::HandleException(std::current_exception());
    }
  }
  UpdateBracket(const UpdateBracket&) = delete;
  UpdateBracket& operator=(const UpdateBracket&) = delete;

 private:
  TQZRestView& view_;
};

}  // namespace

EQZRestView::~EQZRestView() = default;

// ---------------------------------------------------------------------------------------------
// TQZViewRow

TQZViewRow::~TQZViewRow() {
  // The view must hear of this while the row is still intact, as it drops its pointers to the row
  // and unlinks it. RowFreeing also deletes the layout, whose destructor clears FLayout, so the
  // delete below then acts on null; it does the work for a row that is in no view.
  if (FSource != nullptr && FSource->View() != nullptr) FSource->View()->RowFreeing(*this);
  delete FLayout;
}

void TQZViewRow::SetLevel(int value) {
  if (value == FLevel) return;
  FLevel = value;
  Changed();
}

void TQZViewRow::SetPendingLines(int lines) {
  lines = std::max(lines, 1);
  if (FPending && lines == FSpan) return;
  FPending = true;
  FSpan = lines;
  Changed();
}

// A row not yet given to a source, or whose source has no view, changes silently; it is laid out
// from its current state once it is shown.
void TQZViewRow::Changed() {
  if (FSource != nullptr && FSource->View() != nullptr) FSource->View()->RowChanged(*this);
}

// ---------------------------------------------------------------------------------------------
// TQZViewRowLayout

TQZViewRowLayout::TQZViewRowLayout(TQZRestView& view, TQZViewRow& row) : FView(view), FRow(row) {
  FRow.FLayout = this;
}

TQZViewRowLayout::~TQZViewRowLayout() {
  if (FRow.FLayout == this) FRow.FLayout = nullptr;
}

TQZRowChunk& TQZViewRowLayout::AddChunk(int id) {
  // Chunks are held by pointer so that references handed out here stay good when the vector grows.
  FChunks.push_back(std::make_unique<TQZRowChunk>());
  FChunks.back()->Id = id;
  return *FChunks.back();
}

TQZRowChunk& TQZViewRowLayout::AddChunk(int id, std::string text, bool is_editable,
                                        TQZChunkToken text_token) {
  TQZRowChunk& chunk = AddChunk(id);
  chunk.Text = std::move(text);
  chunk.IsEditable = is_editable;
  chunk.TextToken = text_token;
  return chunk;
}

int TQZViewRowLayout::IndexOf(int id) const {
  for (int i = 0; i < ChunkCount(); ++i) {
    if (Chunks(i).Id == id) return i;
  }
  return -1;
}

// The point is relative to the row's top left corner, as chunk bounds are; GetHitTest does the
// conversion. On failure the output pointer is left as it was, here and in the other lookups, so
// callers start it at null.
bool TQZViewRowLayout::TryGetChunk(ui::Point p, TQZRowChunk*& chunk) const {
  for (const auto& c : FChunks) {
    if (c->Bounds.Contains(p)) {
      chunk = c.get();
      return true;
    }
  }
  return false;
}

bool TQZViewRowLayout::TryGetChunk(int id, bool editable_only, TQZRowChunk*& chunk) const {
  const int i = IndexOf(id);
  if (i < 0 || (editable_only && !Chunks(i).IsEditable)) return false;
  chunk = &Chunks(i);
  return true;
}

bool TQZViewRowLayout::TryGetFirstEditable(TQZRowChunk*& chunk) const {
  for (const auto& c : FChunks) {
    if (c->IsEditable) {
      chunk = c.get();
      return true;
    }
  }
  return false;
}

bool TQZViewRowLayout::TryGetLastEditable(TQZRowChunk*& chunk) const {
  for (auto it = FChunks.rbegin(); it != FChunks.rend(); ++it) {
    if ((*it)->IsEditable) {
      chunk = it->get();
      return true;
    }
  }
  return false;
}

bool TQZViewRowLayout::TryGetNextEditable(int id, TQZRowChunk*& chunk) const {
  const int i = IndexOf(id);
  if (i < 0) return false;
  for (int j = i + 1; j < ChunkCount(); ++j) {
    if (Chunks(j).IsEditable) {
      chunk = &Chunks(j);
      return true;
    }
  }
  return false;
}

// An unknown id needs no check of its own: IndexOf gives -1, the loop would start at -2, and the
// result is false.
bool TQZViewRowLayout::TryGetPrevEditable(int id, TQZRowChunk*& chunk) const {
  const int i = IndexOf(id);
  for (int j = i - 1; j >= 0; --j) {
    if (Chunks(j).IsEditable) {
      chunk = &Chunks(j);
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// TQZInplaceEditor

QZ_UI_DEFINE_CLASS(TQZInplaceEditor, ui::ChildEdit)

TQZInplaceEditor::TQZInplaceEditor(ui::Component* owner, TQZRestView& view)
    : ui::ChildEdit(owner), FView(view) {
  Hide();
  SetParent(&view);
  OnChange = [this](Object*) { TextEdited(); };
}

// Puts the box over a chunk, or shrinks it to nothing when the row has no layout or the chunk is
// not editable. FShowing is up meanwhile, so that setting the text here is not taken for typing.
void TQZInplaceEditor::ShowOn(TQZViewRow* row, int chunk_id) {
  FShowing = true;
  const bool same = Visible() && FRow == row && FChunkId == chunk_id;
  TQZRowChunk* chunk = nullptr;
  TQZViewRowLayout* layout = row != nullptr ? row->Layout() : nullptr;
  if (layout != nullptr && layout->TryGetChunk(chunk_id, true, chunk)) {
    // Chunk bounds count from the row's corner, the box's from the view's.
    const ui::Rect r =
        chunk->Bounds.Offset(layout->Bounds().left, layout->Bounds().top);
    SetBounds(r.left, r.top, r.Width(), r.Height());
    // Layout passes call this again for the same chunk after each keystroke. Text being typed must
    // not be replaced then, nor the caret moved.
    if (!(same && FModified)) {
      // A gray chunk is a placeholder ("value", "key"): the box starts empty and shows it as a
      // hint, so that nothing of it is sent along with what is typed.
      const bool placeholder = chunk->TextToken == ctGray;
      SetText(placeholder ? std::string() : chunk->Text);
      SetTextHint(placeholder ? chunk->Text : std::string());
      if (!same) SetSel(0, 0);
    }
  } else {
    // Out of sight (its row scrolled away): what was typed stays until the row comes back.
    SetBounds(0, 0, 0, 0);
    if (!same) SetText("");
  }
  FRow = row;
  FChunkId = chunk_id;
  Show();
  FShowing = false;
}

// Empties the box and drops its modified mark, so text worth keeping must be handed over before.
// FRow and FChunkId stay set on purpose: UpdateEditor uses them after closing to find the next or
// previous chunk.
void TQZInplaceEditor::HideBox() {
  FHiding = true;
  // Asked before hiding, because a hidden control no longer has the focus to pass on to the view.
  const bool had_focus = ChildEdit::Focused();
  Hide();
  SetText("");
  FModified = false;
  FHiding = false;
  if (had_focus && FView.CanFocus()) FView.SetFocus();
}

// Marks typed text as modified before telling the view: the view remakes the row's layout, and
// MakeLayout takes the box's text just when the mark is set.
void TQZInplaceEditor::TextEdited() {
  if (!Visible() || FShowing || FHiding) return;
  FModified = true;
  FView.EditorTextEdited(*this);
}

void TQZInplaceEditor::DoEnter() {
  // The form remembers the view, so that focus comes back to it and not to a hidden box.
  if (ui::Form* form = FView.ParentForm()) form->SetActiveControl(&FView);
  ChildEdit::DoEnter();
  if (this == FView.FHover) FView.HoverFocused();
  FView.UpdateActive();
}

void TQZInplaceEditor::DoExit() {
  ChildEdit::DoExit();
  FView.UpdateActive();
}

// ---------------------------------------------------------------------------------------------
// TQZDataSource

TQZDataSource::~TQZDataSource() { DetachFromView(); }

// The source is not freed by this, as it is called from the source's own destructor too.
void TQZDataSource::DetachFromView() {
  if (FView != nullptr) FView->DetachDataSource(false);
}

TQZRestView& TQZDataSource::CheckView() const {
  if (FView == nullptr) throw EQZRestView("DataSource is not connected to view.");
  return *FView;
}

TQZViewRow* TQZDataSource::First() const { return FView ? FView->FRows.First() : nullptr; }
TQZViewRow* TQZDataSource::Last() const { return FView ? FView->FRows.Last() : nullptr; }

// Defaults for sources that need no such hook. With the empty MakeRows a pending row makes
// nothing, which ends the view's search loops and leaves the row showing as it is.
void TQZDataSource::RefreshContent() {}
void TQZDataSource::ConfigureRow(TQZViewRow&, TQZViewRowLayout&) {}
void TQZDataSource::RowEdited(TQZViewRow&, int, const std::string&) {}
void TQZDataSource::KeyDown(std::uint16_t&, ui::ShiftState) {}
void TQZDataSource::DblClick() {}
void TQZDataSource::MakeRows(TQZViewRow&, int) {}

TQZViewRow* TQZDataSource::AddRow(std::unique_ptr<TQZViewRow> row) {
  return InsertRowBefore(nullptr, std::move(row));
}

TQZViewRow* TQZDataSource::InsertRowBefore(TQZViewRow* before, std::unique_ptr<TQZViewRow> row) {
  // Checked before the row is released: if there is no view the exception leaves the row with its
  // unique_ptr, which frees it.
  TQZRestView& view = CheckView();
  row->FSource = this;
  return view.FRows.InsertBefore(before, row.release());  // the view's row list holds it now
}

TQZViewRow* TQZDataSource::InsertRowAfter(TQZViewRow* after, std::unique_ptr<TQZViewRow> row) {
  TQZRestView& view = CheckView();
  row->FSource = this;
  return view.FRows.InsertAfter(after, row.release());
}

void TQZDataSource::MoveRangeBefore(TQZViewRow* before, TQZViewRow* start, TQZViewRow* end) {
  CheckView().FRows.MoveRangeBefore(before, start, end);
}

void TQZDataSource::MoveRangeAfter(TQZViewRow* after, TQZViewRow* start, TQZViewRow* end) {
  CheckView().FRows.MoveRangeAfter(after, start, end);
}

// Deleting is the whole removal: the row's destructor calls RowFreeing, which takes it out of the
// view's list. CheckView is called for its exception alone.
void TQZDataSource::Remove(TQZViewRow* row) {
  CheckView();
  delete row;
}

void TQZDataSource::Clear() {
  TQZRestView& view = CheckView();
  // One layout at the end instead of one for each row. The loop ends because each deleted row
  // unlinks itself through RowFreeing.
  UpdateBracket bracket(view);
  while (TQZViewRow* row = view.FRows.Last()) delete row;
}

void TQZDataSource::BeginUpdate() { CheckView().BeginUpdate(); }
void TQZDataSource::EndUpdate() { CheckView().EndUpdate(); }

// ---------------------------------------------------------------------------------------------
// TQZRestView

QZ_UI_DEFINE_COMPONENT_CLASS(TQZRestView, ui::CustomControl)

TQZRestView::TQZRestView(ui::Component* owner) : ui::CustomControl(owner) {
  SetControlStyle(Style() | ui::csWantTabs | ui::csWantChars);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(ui::clWindow);
  ui::Font font;
  font.SetName("Courier New");
  font.SetSize(10);
  SetFont(font);
  SetBounds(0, 0, 200, 150);
  // The counter lets MakeRowsOf tell whether the source changed the list, without looking at a row
  // that may be gone by then.
  FRows.OnChange = [this] {
    ++FRowChanges;
    UpdateView();
  };
  FHover = rtl::NewOwned<TQZInplaceEditor>(*this, *this);
  FEditor = rtl::NewOwned<TQZInplaceEditor>(*this, *this);
  FScrollBar.OnScroll = [this](ui::ScrollCode code, int position) { OnScrollBar(code, position); };
}

// The order matters. List changes and closing brackets must no longer start a layout, so the
// handler is dropped and the update count raised for good. The source is unlinked next, so that
// dying rows do not call back into the view. It is freed after the rows, whose destructors still
// read it.
TQZRestView::~TQZRestView() {
  FDestroying = true;
  FRows.OnChange = nullptr;
  ++FUpdateCount;
  TQZDataSource* source = FDataSource;
  if (source != nullptr) source->FView = nullptr;
  FDataSource = nullptr;
  FreeLayouts();
  while (TQZViewRow* row = FRows.Last()) delete row;
  if (FOwnDataSource) delete source;
  Destroying();
}

void TQZRestView::SetDataSource(TQZDataSource* value) {
  if (value == FDataSource) return;
  DetachDataSource(FOwnDataSource);
  FDataSource = value;
  if (value == nullptr) return;
  // A source serves one view at a time, so it is taken from its former view, which clears its
  // rows.
  if (value->FView != nullptr) value->FView->DetachDataSource(false);
  value->FView = this;
  RefreshContent();
}

void TQZRestView::SetDataSource(std::unique_ptr<TQZDataSource> value) {
  SetDataSource(value.get());
  // Set after the call above, which reads the old value to decide whether the former source is to
  // be freed.
  FOwnDataSource = true;
  value.release();  // the view frees it
}

void TQZRestView::DetachDataSource(bool free_it) {
  TQZDataSource* old = FDataSource;
  if (old == nullptr) return;
  {
    UpdateBracket bracket(*this);
    // Clear needs the link to the view, both for its own check and for the rows' destructors, so
    // the pointers are cut afterwards. The old source is freed once the bracket has closed and the
    // layout has run without it.
    old->Clear();
    old->FView = nullptr;
    FDataSource = nullptr;
  }
  if (free_it) delete old;
}

// Colours do not affect measurements, so a repaint is enough and the layouts stay.
void TQZRestView::SetColorField(ui::Color& field, ui::Color value) {
  if (value == field) return;
  field = value;
  Invalidate();
}

void TQZRestView::SetSelectedColor(ui::Color value) { SetColorField(FSelectedColor, value); }
void TQZRestView::SetGrayColor(ui::Color value) { SetColorField(FGrayColor, value); }
void TQZRestView::SetSymbolColor(ui::Color value) { SetColorField(FSymbolColor, value); }
void TQZRestView::SetErrorColor(ui::Color value) { SetColorField(FErrorColor, value); }

void TQZRestView::SetAutoSize(bool auto_size) {
  ui::CustomControl::SetAutoSize(auto_size);
  UpdateView();
}

void TQZRestView::SetMaxAutoHeight(int value) {
  if (value == FMaxAutoHeight) return;
  FMaxAutoHeight = value;
  UpdateView();
}

// The edit boxes are windows of their own; the view counts as focused while either has the focus,
// so the selected row keeps its colour during editing.
bool TQZRestView::Focused() const {
  return ui::CustomControl::Focused() || FEditor->ChildEdit::Focused() ||
         FHover->ChildEdit::Focused();
}

ui::Rect TQZRestView::ClientRect() const {
  return {0, 0, std::max(0, Width() - FScrollBar.Width()), Height()};
}

// Searches the laid-out rows, that is, those in view. A point beside the chunks yields the row
// without a chunk; one below the last row yields neither.
TQZHitTest TQZRestView::GetHitTest(ui::Point p) const {
  TQZHitTest hit;
  for (TQZViewRowLayout* l = FLayouts.First(); l != nullptr; l = l->Next()) {
    if (!l->FBounds.Contains(p)) continue;
    hit.Flags = htRow;
    hit.Row = &l->FRow;
    if (l->TryGetChunk(ui::Point{p.x - l->FBounds.left, p.y - l->FBounds.top}, hit.Chunk))
      hit.Flags |= htChunk;
    break;
  }
  return hit;
}

void TQZRestView::RefreshContent() {
  CancelEditing();
  UpdateBracket bracket(*this);
  if (FDataSource != nullptr) FDataSource->RefreshContent();
  // Asks for a layout when the bracket closes even if the source changed no row.
  FNeedUpdate = true;
}

void TQZRestView::BeginUpdate() { ++FUpdateCount; }

// Brackets nest: the layout runs when the outermost one closes, and then just if something asked
// for it. A call without a matching BeginUpdate is ignored.
void TQZRestView::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0 && FNeedUpdate) UpdateView();
}

// --- Layout pass -----------------------------------------------------------------------------

void TQZRestView::FreeLayouts() {
  while (TQZViewRowLayout* layout = FLayouts.Last()) delete layout;
}

TQZViewRowLayout* TQZRestView::MakeLayout(TQZViewRow& row) {
  auto* layout = new TQZViewRowLayout(*this, row);  // owned through the row (FLayout)
  if (FDataSource != nullptr) FDataSource->ConfigureRow(row, *layout);
  TQZRowChunk* chunk = nullptr;
  // While a chunk is being edited its typed text stands in for the source's text, so the chunk,
  // the box over it and the chunks to its right are measured for what is typed.
  if (FEditor->Visible() && FEditor->FModified && FEditor->FRow == &row &&
      layout->TryGetChunk(FEditor->FChunkId, false, chunk))
    chunk->Text = FEditor->Text();
  MeasureRow(*layout);
  return layout;
}

// Places the chunks from left to right, relative to the row. At level 2 the first starts at 2 * 24
// + 4 = 52; if its text is 40 wide it ends at 92 and the next starts at 94. FTextHeight and
// FRowHeight must be current, so UpdateView sets them before making layouts.
void TQZRestView::MeasureRow(TQZViewRowLayout& layout) const {
  const ui::TextMeasurer& measurer = ui::CurrentTextMeasurer();
  int x = layout.FRow.FLevel * kLevelIndent + kRowLeft;
  const int top = (FRowHeight - FTextHeight) / 2;
  for (auto& chunk : layout.FChunks) {
    int width = measurer.TextExtent(GetFont(), ui::ToUtf16(ShownText(*chunk))).cx;
    if (chunk->IsEditable) width = std::max(width, kMinEditableWidth);
    chunk->Bounds = {x, top, x + width, top + FTextHeight};
    x += width + kChunkGap;
  }
}

int TQZRestView::LineCount() const {
  int lines = 0;
  for (TQZViewRow* row = FRows.First(); row != nullptr; row = row->Next()) lines += row->FSpan;
  return lines;
}

// Counts the lines above the row. A row that is not in the list gives the total line count.
int TQZRestView::LineOf(const TQZViewRow* row) const {
  int line = 0;
  for (TQZViewRow* r = FRows.First(); r != nullptr && r != row; r = r->Next()) line += r->FSpan;
  return line;
}

TQZViewRow* TQZRestView::RowAtLine(int line) {
  // Each round makes rows of a row that stands for the line; one that makes nothing ends them.
  for (;;) {
    int start = 0;
    TQZViewRow* row = FRows.First();
    while (row != nullptr && start + row->FSpan <= line) {
      start += row->FSpan;
      row = row->Next();
    }
    if (row == nullptr || !row->FPending || FDataSource == nullptr || line < 0) return row;
    if (!MakeRowsOf(*row, line - start)) return row;
  }
}

// Tells whether the list changed. The row must not be used after a true result, since the source
// may have freed it. A changed span alone does not count, so the callers' loops stop on it.
bool TQZRestView::MakeRowsOf(TQZViewRow& row, int line) {
  const unsigned changes = FRowChanges;
  {
    UpdateBracket bracket(*this);
    FDataSource->MakeRows(row, line);
  }
  return FRowChanges != changes;
}

TQZViewRow* TQZRestView::Neighbour(TQZViewRow* row, bool forward) {
  TQZViewRow* next = forward ? row->Next() : row->Prev();
  if (next == nullptr || !next->FPending) return next;
  const int line = LineOf(row);
  return RowAtLine(forward ? line + row->FSpan : line - 1);
}

TQZViewRow* TQZRestView::EndRow(bool last) {
  TQZViewRow* row = last ? FRows.Last() : FRows.First();
  if (row == nullptr || !row->FPending) return row;
  return RowAtLine(last ? LineCount() - 1 : 0);
}

void TQZRestView::MakeRowsInView() {
  if (FDataSource == nullptr || FRowHeight <= 0) return;
  // First and last line in view, both included. With rows 28 high, a scroll offset of 100 and a
  // client height of 150 they are 100 / 28 = 3 and 249 / 28 = 8.
  const int first = FYScroll / FRowHeight;
  const int last = (FYScroll + std::max(ClientHeight(), 1) - 1) / FRowHeight;
  for (;;) {
    int line = 0;
    TQZViewRow* row = FRows.First();
    // Skips real rows and pending ones that end above the view, leaving the first pending row that
    // reaches into it. The walk begins again after each success, because the list has changed.
    while (row != nullptr && line <= last && (!row->FPending || line + row->FSpan <= first)) {
      line += row->FSpan;
      row = row->Next();
    }
    if (row == nullptr || line > last) return;
    // A source that makes none leaves the row showing as it is.
    if (!MakeRowsOf(*row, std::max(0, first - line))) return;
  }
}

// Content shorter than the view gives a negative limit, which the outer max turns into 0.
int TQZRestView::ClampScroll(int y) const {
  return std::max(0, std::min(y, FContentHeight - ClientHeight()));
}

// Brings layouts, scroll offset, scroll bar and edit boxes in line with the rows. Inside a bracket
// it just leaves a note for EndUpdate. Without a window handle nothing is done, and CreateWnd
// calls again.
void TQZRestView::UpdateView() {
  if (FUpdateCount > 0) {
    FNeedUpdate = true;
    return;
  }
  // The pass itself sets the height and has rows made, both of which lead back here; FLayingOut
  // stops that recursion.
  if (!HandleAllocated() || FDestroying || FLayingOut) return;
  FNeedUpdate = false;
  FLayingOut = true;
  // Twice at most: showing or hiding the scroll bar changes the rows' width.
  for (int pass = 0; pass < 2; ++pass) {
    FTextHeight = ui::CurrentTextMeasurer().TextExtent(GetFont(), u"Wg").cy;
    FRowHeight = FTextHeight + kRowPadding;
    FContentHeight = LineCount() * FRowHeight;
    if (AutoSize()) {
      const int height =
          FMaxAutoHeight > 0 ? std::min(FContentHeight, FMaxAutoHeight) : FContentHeight;
      if (Height() != height) SetHeight(height);
    }

    // A scroll request is worked out here, not when it was made, so that it uses the present rows
    // and heights.
    if (FYScrollTask.pending) FYScroll = EvalScrollTask();
    FYScrollTask = {};
    FYScroll = ClampScroll(FYScroll);
    // Only what shows is made: the rows that stand for lines in view make theirs now.
    MakeRowsInView();
    // Rows made just now may span more or fewer lines than the pending row did, so height and
    // offset are worked out again.
    FContentHeight = LineCount() * FRowHeight;
    FYScroll = ClampScroll(FYScroll);

    // Layouts still in view are reused. They are set aside and the list emptied; the loop adds
    // back those that show, and those left without a list have scrolled out and are deleted. The
    // copy is taken after MakeRowsInView, which can free rows together with their layouts.
    std::vector<TQZViewRowLayout*> aside = FLayouts.ToArray();
    FLayouts.Clear();
    const ui::Rect client = ClientRect();
    // Rows are placed in view coordinates. With an offset of 100 and rows 28 high, the first three
    // end at -16 and are skipped; the fourth runs from -16 to 12 and is partly visible.
    int y = client.top - FYScroll;
    for (TQZViewRow* row = FRows.First(); row != nullptr && y < client.bottom;
         y += row->FSpan * FRowHeight, row = row->Next()) {
      if (y + row->FSpan * FRowHeight <= client.top) continue;
      TQZViewRowLayout* layout = row->FLayout != nullptr ? row->FLayout : MakeLayout(*row);
      layout->FBounds = {client.left, y, client.right, y + FRowHeight};
      FLayouts.Add(layout);
    }
    for (TQZViewRowLayout* layout : aside) {
      if (layout->List() == nullptr) delete layout;
    }

    const bool bar_before = FScrollBar.IsVisible();
    FScrollBar.SetParams(0, FContentHeight - 1, ClientHeight(), FYScroll);
    if (FScrollBar.IsVisible() == bar_before) break;
    FreeLayouts();
  }
  // Cleared before the boxes are placed, so that a row change coming from there can lay out again.
  // The editor goes before the hover box, as TrackHover checks which chunk the editor covers.
  FLayingOut = false;
  Invalidate();
  UpdateEditor();
  TrackHover();
}

// --- Scrolling -------------------------------------------------------------------------------

int TQZRestView::EvalScrollTask() const {
  // Without a row the task is a plain pixel offset. With one, the view scrolls as little as will
  // show it: a row at 280, 28 high, in a view of 150 at offset 0 gives 308 - 150 = 158. The top
  // edge is tested last, so it wins when the view is lower than a row.
  if (FYScrollTask.row == nullptr) return FYScrollTask.offset;
  int t = 0;
  for (TQZViewRow* r = FRows.First(); r != nullptr && r != FYScrollTask.row; r = r->Next())
    t += r->FSpan * FRowHeight;
  int y = FYScroll;
  if (t + FRowHeight > y + ClientHeight()) y = t + FRowHeight - ClientHeight();
  if (t < y) y = t;
  return y;
}

// Keeps the request and lays out if the offset would change. Otherwise, or without a window or
// inside a bracket, the request waits for the next layout pass, and a newer one replaces it.
void TQZRestView::SetScrollTask(TScrollTask task) {
  task.pending = true;
  FYScrollTask = task;
  if (!HandleAllocated()) return;
  if (ClampScroll(EvalScrollTask()) != FYScroll) UpdateView();
}

void TQZRestView::ScrollTo(int y_offset) { SetScrollTask({true, nullptr, y_offset}); }

void TQZRestView::ScrollTo(TQZViewRow* row) {
  if (row != nullptr) SetScrollTask({true, row, 0});
}

// Offsets may run past either end here, since UpdateView clamps them.
void TQZRestView::OnScrollBar(ui::ScrollCode code, int position) {
  switch (code) {
    case ui::ScrollCode::scLineUp:
      ScrollTo(FYScroll - kScrollStep);
      break;
    case ui::ScrollCode::scLineDown:
      ScrollTo(FYScroll + kScrollStep);
      break;
    case ui::ScrollCode::scPageUp:
      ScrollTo(FYScroll - ClientHeight());
      break;
    case ui::ScrollCode::scPageDown:
      ScrollTo(FYScroll + ClientHeight());
      break;
    case ui::ScrollCode::scTrack:
      ScrollTo(position);
      break;
    case ui::ScrollCode::scTop:
      ScrollTo(0);
      break;
    case ui::ScrollCode::scBottom:
      ScrollTo(FContentHeight - ClientHeight());
      break;
  }
}

bool TQZRestView::DoMouseWheel(ui::ShiftState shift, int wheel_delta, ui::Point mouse_pos) {
  if (ui::CustomControl::DoMouseWheel(shift, wheel_delta, mouse_pos)) return true;
  if (wheel_delta == 0) return false;
  const int before = FYScroll;
  ScrollTo(FYScroll + (wheel_delta < 0 ? kMouseWheelStep : -kMouseWheelStep));
  // At either end of the content the offset does not move and the wheel is reported as not
  // handled.
  return FYScroll != before;
}

// --- Window, size, font, focus ---------------------------------------------------------------

void TQZRestView::CreateWnd() {
  ui::CustomControl::CreateWnd();
  FScrollBar.CreateWnd();
  FreeLayouts();
  UpdateView();
}

void TQZRestView::Resize() {
  ui::CustomControl::Resize();
  // UpdateView sets the height itself when the view sizes automatically; the pass under way must
  // keep its layouts.
  if (FLayingOut) return;
  FreeLayouts();
  UpdateView();
}

void TQZRestView::FontChanged() {
  ui::CustomControl::FontChanged();
  if (FEditor == nullptr) return;  // still in the constructor
  FEditor->SetFont(GetFont());
  FHover->SetFont(GetFont());
  // Chunk widths were measured with the old font, so the layouts cannot be reused.
  FreeLayouts();
  UpdateView();
}

void TQZRestView::FocusChanged(bool focused) {
  ui::CustomControl::FocusChanged(focused);
  // While a box is open the keyboard belongs to it, so focus given to the view is passed on.
  if (focused && FEditor->Visible()) FEditor->SetFocus();
  UpdateActive();
}

void TQZRestView::UpdateActive() {
  const bool active = Focused();
  if (active == FActive) return;
  FActive = active;
  Invalidate();
  UpdateEditorColors();
}

void TQZRestView::UpdateEditorColors() {
  for (TQZInplaceEditor* box : {FEditor, FHover}) {
    box->SetColor(box->FRow != nullptr && box->FRow == FSelected && FActive ? ui::clBtnFace
                                                                            : GetColor());
  }
}

// --- Painting --------------------------------------------------------------------------------

void TQZRestView::Paint() {
  ui::Canvas& canvas = *GetCanvas();
  canvas.GetBrush().style = ui::BrushStyle::bsSolid;
  canvas.SetFont(GetFont());
  for (TQZViewRowLayout* l = FLayouts.First(); l != nullptr; l = l->Next()) {
    const bool selected = &l->FRow == FSelected && FActive;
    canvas.GetBrush().color = selected ? FSelectedColor : GetColor();
    canvas.FillRect(l->FBounds);
    // The row's background is already filled, so text is drawn with a clear brush. The solid brush
    // is restored for the next row and for the fill under the last one.
    canvas.GetBrush().style = ui::BrushStyle::bsClear;
    for (const auto& chunk : l->FChunks) {
      ui::Color color = GetFont().GetColor();
      if (chunk->TextToken == ctGray) color = FGrayColor;
      if (chunk->TextToken == ctSymbol) color = FSymbolColor;
      if (chunk->TextToken == ctError) color = FErrorColor;
      canvas.GetFont().SetColor(color);
      ui::Rect r = chunk->Bounds.Offset(l->FBounds.left, l->FBounds.top);
      canvas.DrawText(ShownText(*chunk), r,
                      ui::tfSingleLine | ui::tfNoPrefix | ui::tfEndEllipsis | ui::tfVCenter);
    }
    canvas.GetBrush().style = ui::BrushStyle::bsSolid;
  }
  const ui::Rect client = ClientRect();
  // The rows' fills do not reach below the content. With 84 of content, no scrolling and a client
  // height of 150, the strip from 84 to 150 is filled here.
  const int bottom = FContentHeight - FYScroll;
  if (bottom < client.bottom) {
    canvas.GetBrush().color = GetColor();
    canvas.FillRect({client.left, std::max(client.top, bottom), client.right, client.bottom});
  }
}

// --- Edit boxes ------------------------------------------------------------------------------

void TQZRestView::RowFreeing(TQZViewRow& row) {
  // Drops what the view holds on a row about to be freed: boxes, selection, row being written,
  // scroll request, layout and list entry. The bracket keeps a layout from running until the row
  // is out of the list. Text typed for the row is discarded.
  UpdateBracket bracket(*this);
  for (TQZInplaceEditor* box : {FEditor, FHover}) {
    if (box->FRow != &row) continue;
    if (box->Visible()) box->HideBox();
    box->FRow = nullptr;
  }
  if (FSelected == &row) FSelected = nullptr;
  if (FFlushingRow == &row) FFlushingRow = nullptr;
  if (FYScrollTask.row == &row) FYScrollTask = {};
  delete row.FLayout;
  FRows.Remove(&row);
}

void TQZRestView::RowChanged(TQZViewRow& row) {
  // Without a layout the row is configured and measured anew in the next pass if it is in view.
  delete row.FLayout;
  UpdateView();
}

void TQZRestView::EditorTextEdited(TQZInplaceEditor& editor) {
  if (&editor == FEditor && editor.FRow != nullptr) RowChanged(*editor.FRow);
}

bool TQZRestView::EditorModified() const { return FEditor->FModified; }
bool TQZRestView::EditorShown() const { return FEditor->Visible(); }

// Closes the editor, first handing changed text to the source if apply is set. False means the
// source threw: the box stays open with its text selected and the focus, and callers give up the
// move they were about to make.
bool TQZRestView::TryCloseEditor(bool apply) {
  TQZInplaceEditor& box = *FEditor;
  try {
    if (box.FModified) {
      // RowEdited may free the very row it is given. RowFreeing then sets FFlushingRow to null,
      // which is why the row is tested again before it is refreshed.
      FFlushingRow = box.FRow;
      // Cleared before the text is handed over, so that MakeLayout shows the source's text again
      // and a nested call does not write the same edit twice.
      box.FModified = false;
      UpdateBracket bracket(*this);
      if (apply && FDataSource != nullptr && FFlushingRow != nullptr)
        FDataSource->RowEdited(*FFlushingRow, box.FChunkId, box.Text());
      if (FFlushingRow != nullptr) RowChanged(*FFlushingRow);
      FFlushingRow = nullptr;
    }
    if (box.Visible()) box.HideBox();
    return true;
  } catch (...) {
    FFlushingRow = nullptr;
    ui::Application::HandleException(std::current_exception());
    if (box.Visible()) {
      box.SelectAll();
      if (box.CanFocus()) box.SetFocus();
      box.FModified = true;
    }
    return false;
  }
}

// Selects a row and leaves the editor's move to the coming layout pass, because the row may have
// no layout until it has been scrolled into view. An edit open on another row is cancelled, not
// applied, so callers that want it kept call TryCloseEditor(true) first.
void TQZRestView::SelectRow(TQZViewRow* row, TQZShowEditor show_editor) {
  UpdateBracket bracket(*this);
  if (FEditor->Visible() && FEditor->FRow != row) CancelEditing();
  FSelected = row;
  FEditorTask = show_editor;
  ScrollTo(row);
  UpdateEditorColors();
  // The scroll request lays nothing out when the row is already in view, but the editor task still
  // needs a pass.
  FNeedUpdate = true;
  Invalidate();
}

void TQZRestView::UpdateEditor() {
  // The task is taken and reset at once, so that a layout started from within does not carry it
  // out a second time. The box's place is noted before CancelEditing can change it.
  TQZShowEditor task = FEditorTask;
  FEditorTask = seNoChange;
  TQZInplaceEditor& box = *FEditor;
  const bool was_shown = box.Visible();
  TQZViewRow* const was_row = box.FRow;
  const int was_chunk = box.FChunkId;
  if (task != seNoChange) CancelEditing();

  TQZViewRow* row = FSelected;
  TQZViewRowLayout* layout = row != nullptr ? row->FLayout : nullptr;
  TQZRowChunk* target = nullptr;
  const bool on_row = was_row == row;
  switch (task) {
    case seNoChange:
      if (was_shown) box.ShowOn(was_row, was_chunk);  // follows its chunk
      return;
    case seHide:
      break;
    case seDefaultChunk:
      // On the same row the box returns to the chunk it was on, if that can still be edited;
      // otherwise the first editable chunk is taken.
      if (layout != nullptr && !(on_row && layout->TryGetChunk(was_chunk, true, target)))
        layout->TryGetFirstEditable(target);
      break;
    case seFirstChunk:
      if (layout != nullptr) layout->TryGetFirstEditable(target);
      break;
    case seLastChunk:
      if (layout != nullptr) layout->TryGetLastEditable(target);
      break;
    case seNextChunk:
      // After the last editable chunk, or on another row, this starts at the row's first one; the
      // case below mirrors it from the other end.
      if (layout != nullptr && !(on_row && layout->TryGetNextEditable(was_chunk, target)))
        layout->TryGetFirstEditable(target);
      break;
    case sePrevChunk:
      if (layout != nullptr && !(on_row && layout->TryGetPrevEditable(was_chunk, target)))
        layout->TryGetLastEditable(target);
      break;
  }
  // A row with no editable chunk, or without a layout, is selected with the editor left closed.
  if (target == nullptr) return;
  box.ShowOn(row, target->Id);
  if (!(was_shown && on_row && was_chunk == target->Id)) {
    box.SelectAll();
    if (box.CanFocus()) box.SetFocus();
  }
  UpdateEditorColors();
}

// Runs after each layout as well as on mouse moves, since rows can shift under a resting pointer.
// The hover box keeps off the chunk being edited, and it does not open while the left button is
// down.
void TQZRestView::TrackHover() {
  TQZRowChunk* chunk = nullptr;
  TQZViewRow* row = nullptr;
  if (FMouseInside) {
    TQZHitTest hit = GetHitTest(FMousePos);
    if ((hit.Flags & htChunk) && hit.Chunk->IsEditable) {
      row = hit.Row;
      chunk = hit.Chunk;
    }
  }
  const bool editor_there = chunk != nullptr && FEditor->Visible() && FEditor->FRow == row &&
                            FEditor->FChunkId == chunk->Id;
  if (chunk != nullptr && !editor_there && !ui::Mouse::IsButtonDown(ui::MouseButton::mbLeft))
    FHover->ShowOn(row, chunk->Id);
  else if (FHover->Visible())
    FHover->HideBox();
}

// The hover box has received the focus, so it becomes the editor by swapping pointers; the focus
// need not move. If the former edit is refused nothing is swapped, and TryCloseEditor gives the
// focus back to that box.
void TQZRestView::HoverFocused() {
  if (!TryCloseEditor(true)) return;
  std::swap(FEditor, FHover);
  SelectRow(FEditor->FRow, seNoChange);
}

// --- Mouse and keys --------------------------------------------------------------------------

void TQZRestView::MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  if (CanFocus()) SetFocus();
  ui::CustomControl::MouseDown(button, shift, x, y);
  TQZHitTest hit = GetHitTest({x, y});
  // A refused edit leaves selection and editor as they are. Otherwise the row is selected without
  // opening a box.
  if (hit.Row != nullptr && TryCloseEditor(true)) SelectRow(hit.Row, seHide);
}

void TQZRestView::MouseMove(ui::ShiftState shift, int x, int y) {
  ui::CustomControl::MouseMove(shift, x, y);
  FMouseInside = true;
  FMousePos = {x, y};
  TrackHover();
}

void TQZRestView::MouseLeave() {
  ui::CustomControl::MouseLeave();
  // The hover box is not hidden here; the next layout or mouse move decides about it.
  FMouseInside = false;
}

void TQZRestView::DblClick() {
  ui::CustomControl::DblClick();
  if (FDataSource != nullptr) FDataSource->DblClick();
}

// Without a target row, as at either end of the list, the edit is still applied and the selection
// stays.
void TQZRestView::MoveToRow(TQZViewRow* row) {
  if (TryCloseEditor(true) && row != nullptr) SelectRow(row, seDefaultChunk);
}

// Returns true when the key is used up. With editable chunks 1 and 3 and the box on 1, Tab goes to
// 3 and the next Tab to the following row's first chunk; Shift+Tab from 1 goes to the row above,
// at its last.
bool TQZRestView::MoveTab(bool forward) {
  TQZInplaceEditor& box = *FEditor;
  const bool box_on_row = box.Visible() && box.FRow == FSelected && FSelected != nullptr;
  TQZRowChunk* next = nullptr;
  // Decided before the editor closes, as applying the text can discard the layout. UpdateEditor
  // later looks the chunk up again from the place the closed box remembers.
  const bool within_row =
      box_on_row && FSelected->FLayout != nullptr &&
      (forward ? FSelected->FLayout->TryGetNextEditable(box.FChunkId, next)
               : FSelected->FLayout->TryGetPrevEditable(box.FChunkId, next));
  // A refused edit uses up the key too, so that the focus stays in the box.
  if (!TryCloseEditor(true)) return true;
  if (FSelected == nullptr) {
    TQZViewRow* row = EndRow(!forward);
    if (row == nullptr) return false;
    SelectRow(row, forward ? seFirstChunk : seLastChunk);
  } else if (within_row) {
    SelectRow(FSelected, forward ? seNextChunk : sePrevChunk);
  } else if (TQZViewRow* row = Neighbour(FSelected, forward)) {
    SelectRow(row, forward ? seFirstChunk : seLastChunk);
  } else {
    SelectRow(FSelected, seNoChange);
    // Past the last chunk the box closes first; a Tab from the view itself goes to the next
    // control, so that the page's buttons and links are reached.
    return box_on_row;
  }
  return true;
}

void TQZRestView::KeyDown(std::uint16_t& key, ui::ShiftState shift) {
  // The source's handler and the inherited one may destroy this view, so it is checked after each
  // call before a member is touched. A key set to 0 has been dealt with.
  rtl::ComponentRef<TQZRestView> alive(this);
  if (FDataSource != nullptr) FDataSource->KeyDown(key, shift);
  if (key == 0 || !alive) return;
  ui::CustomControl::KeyDown(key, shift);
  if (key == 0 || !alive) return;
  const bool ctrl = (shift & ui::ssCtrl) != 0;
  switch (key) {
    case ui::vkTab:
      if (MoveTab((shift & ui::ssShift) == 0)) key = 0;
      break;
    case ui::vkReturn:
      if (ctrl) break;  // the page's command (Execute)
      if (TryCloseEditor(true)) key = 0;
      break;
    case ui::vkEscape:
      CancelEditing();
      key = 0;
      break;
    case ui::vkHome:
    case ui::vkEnd:
      // Plain Home and End are left for the caret in the edit box.
      if (!ctrl) break;
      MoveToRow(EndRow(key == ui::vkEnd));
      key = 0;
      break;
    case ui::vkUp:
      MoveToRow(FSelected != nullptr ? Neighbour(FSelected, false) : EndRow(false));
      key = 0;
      break;
    case ui::vkDown:
      // With nothing selected, Down and Up both begin at the first row.
      MoveToRow(FSelected != nullptr ? Neighbour(FSelected, true) : EndRow(false));
      key = 0;
      break;
    default:
      break;
  }
}

// --- Edit commands ---------------------------------------------------------------------------

bool TQZRestView::CanUndo() const { return FEditor->Visible() && FEditor->CanUndo(); }
bool TQZRestView::CanCut() const { return FEditor->Visible() && FEditor->SelLength() > 0; }
bool TQZRestView::CanCopy() const { return CanCut(); }
bool TQZRestView::CanPaste() const { return FEditor->Visible() && ui::Clipboard::HasText(); }
bool TQZRestView::CanSelectAll() const {
  return FEditor->Visible() &&
         FEditor->SelLength() < static_cast<int>(ui::ToUtf16(FEditor->Text()).size());
}
void TQZRestView::Undo() { FEditor->Undo(); }
void TQZRestView::Cut() { FEditor->CutToClipboard(); }
void TQZRestView::Copy() { FEditor->CopyToClipboard(); }
void TQZRestView::Paste() { FEditor->PasteFromClipboard(); }
void TQZRestView::SelectAll() { FEditor->SelectAll(); }

// Acts as if Ctrl+Delete had been pressed. The view has no case of its own for that key, so the
// deletion is up to the data source's KeyDown.
void TQZRestView::DeleteRow() {
  std::uint16_t key = ui::vkDelete;
  KeyDown(key, ui::ssCtrl);
}

}  // namespace qz
