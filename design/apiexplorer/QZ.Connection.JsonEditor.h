// Unit QZ.Connection.JsonEditor: the row view of the API explorer and what it stands on.
// TQZRestView is an own-drawn, vertically scrolling list of rows, each made of text chunks, some
// of them edited in place. A data source (a TQZDataSource descendant) decides what the rows are:
// it adds and removes them, fills each visible row with chunks and receives edits, keys and
// double clicks. The intrusive linked list TQZLinkedList holds the view's rows and the layouts of
// its visible rows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/datatypes/type_info.h"
#include "core/datatypes/upload_download.h"
#include "core/datatypes/value_data.h"
#include "core/datatypes/value_holder.h"
#include "platform/qz_export.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/child_edit.h"
#include "platform/ui/control.h"
#include "platform/ui/types.h"
#include "platform/ui/vert_scroll_bar.h"

namespace qz {

template <class T = void>
class TQZLinkedList;

// The untyped list: elements are TItem objects, each in at most one list. The list never frees
// its elements; an element that is destroyed leaves its list. Every change of the list (adding,
// removing, moving, clearing) calls OnChange.
template <>
class QZ_EXPORT TQZLinkedList<void> {
 public:
  struct THeader {
    THeader* Next = nullptr;
    THeader* Prev = nullptr;
  };

  class QZ_EXPORT TItem : private THeader {
   public:
    TItem() = default;
    TItem(const TItem&) = delete;
    TItem& operator=(const TItem&) = delete;
    virtual ~TItem();

    // The list the element is in, or null.
    TQZLinkedList* List() const { return FList; }
    // The neighbours in the list; null at the ends and outside a list.
    TItem* NextItem() const;
    TItem* PrevItem() const;

   private:
    friend class TQZLinkedList<void>;
    TQZLinkedList* FList = nullptr;
  };

  TQZLinkedList();
  TQZLinkedList(const TQZLinkedList&) = delete;
  TQZLinkedList& operator=(const TQZLinkedList&) = delete;
  // Unlinks the elements that are still in the list (without calling OnChange).
  ~TQZLinkedList();

  int Count() const { return FCount; }
  TItem* FirstItem() const;
  TItem* LastItem() const;
  // Take `item` out of the list it is in and link it next to the anchor. A null anchor (or one
  // in another list) means the end for InsertBefore and the start for InsertAfter.
  void InsertBeforeItem(TItem* before, TItem* item);
  void InsertAfterItem(TItem* after, TItem* item);
  void AddItem(TItem* item) { InsertBeforeItem(nullptr, item); }
  // Does nothing for an element of another list.
  void Remove(TItem* item);
  // Moves `start` .. `end` (inclusive, in this order, all in this list) as one block next to the
  // anchor (a null anchor as for the inserts). Nothing happens when they are not such a range or
  // the anchor lies inside it.
  void MoveRangeBeforeItem(TItem* before, TItem* start, TItem* end);
  void MoveRangeAfterItem(TItem* after, TItem* start, TItem* end);
  void Clear();
  std::vector<TItem*> ToItemArray() const;

  std::function<void()> OnChange;

 private:
  static void Unlink(THeader* start, THeader* end);
  static void Link(THeader* after, THeader* start, THeader* end);
  void LinkAfter(THeader* after, TItem* item);
  bool IsRange(TItem* start, TItem* end, TItem* anchor) const;
  void Changed();

  THeader FFirst;  // sentinels
  THeader FLast;
  int FCount = 0;
};

// An element class T of a typed list derives from TQZLinkedItem<T>.
template <class T>
class TQZLinkedItem : public TQZLinkedList<>::TItem {
 public:
  T* Next() const { return static_cast<T*>(NextItem()); }
  T* Prev() const { return static_cast<T*>(PrevItem()); }
};

// The typed list of elements of class T (derived from TQZLinkedItem<T> or TQZLinkedList<>::TItem).
template <class T>
class TQZLinkedList : public TQZLinkedList<void> {
 public:
  T* First() const { return static_cast<T*>(FirstItem()); }
  T* Last() const { return static_cast<T*>(LastItem()); }
  T* InsertBefore(T* before, T* item) {
    InsertBeforeItem(before, item);
    return item;
  }
  T* InsertAfter(T* after, T* item) {
    InsertAfterItem(after, item);
    return item;
  }
  T* Add(T* item) {
    AddItem(item);
    return item;
  }
  void MoveRangeBefore(T* before, T* start, T* end) { MoveRangeBeforeItem(before, start, end); }
  void MoveRangeAfter(T* after, T* start, T* end) { MoveRangeAfterItem(after, start, end); }
  std::vector<T*> ToArray() const {
    std::vector<T*> items;
    items.reserve(static_cast<std::size_t>(Count()));
    for (TItem* i = FirstItem(); i != nullptr; i = i->NextItem()) items.push_back(static_cast<T*>(i));
    return items;
  }
};

class TQZDataSource;
class TQZRestView;
class TQZViewRowLayout;

// "DataSource is not connected to view.": a row operation of a data source without a view.
class QZ_EXPORT EQZRestView : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
  ~EQZRestView() override;
};

// A row of a view. Data sources derive their row classes from it; a row added through a data
// source belongs to the view's row list and is freed by the source (Remove, Clear) or the view.
class QZ_EXPORT TQZViewRow : public TQZLinkedItem<TQZViewRow> {
 public:
  TQZViewRow() = default;
  // A row of a source with a view leaves the view first: edit boxes on it are hidden, the
  // selection dropped, its layout freed, and the view lays out again.
  ~TQZViewRow() override;

  // The data source that added the row, or null.
  TQZDataSource* Source() const { return FSource; }
  int Level() const { return FLevel; }
  void SetLevel(int value);
  // Whether the row stands for rows that its source makes only when they are wanted
  // (TQZDataSource::MakeRows), and the lines it takes: 1, or as many as those rows.
  bool Pending() const { return FPending; }
  int Span() const { return FSpan; }
  // Makes the row stand for rows not made yet, which take `lines` lines.
  void SetPendingLines(int lines);
  // The row's layout while it is visible, or null.
  TQZViewRowLayout* Layout() const { return FLayout; }
  // Asks for the row's chunks again: frees its layout and lays out again.
  virtual void Changed();

 private:
  friend class TQZDataSource;
  friend class TQZRestView;
  friend class TQZViewRowLayout;
  TQZDataSource* FSource = nullptr;
  TQZViewRowLayout* FLayout = nullptr;
  int FLevel = 0;
  int FSpan = 1;
  bool FPending = false;
};

// The colour class of a chunk: the font colour, GrayColor, SymbolColor, ErrorColor.
enum TQZChunkToken { ctNormal, ctGray, ctSymbol, ctError };

// One text chunk of a row; Bounds are relative to the row's layout.
struct TQZRowChunk {
  int Id = 0;  // chosen by the data source, unique within a row
  ui::Rect Bounds;
  bool IsEditable = false;
  std::string Text;  // drawn with its control characters made visible (rtl::EscapeControls)
  TQZChunkToken TextToken = ctNormal;
};

// The chunks of one visible row and where the row is (Bounds, in the view's client coordinates).
// The view makes layouts for visible rows only and keeps them until the row changes.
class QZ_EXPORT TQZViewRowLayout : public TQZLinkedItem<TQZViewRowLayout> {
 public:
  TQZViewRowLayout(TQZRestView& view, TQZViewRow& row);
  // Clears the row's layout and leaves the view's layout list.
  ~TQZViewRowLayout() override;

  TQZRestView& View() const { return FView; }
  TQZViewRow& Row() const { return FRow; }
  const ui::Rect& Bounds() const { return FBounds; }

  // Appends a chunk (in display order) and returns it; the view measures it.
  TQZRowChunk& AddChunk(int id);
  TQZRowChunk& AddChunk(int id, std::string text, bool is_editable, TQZChunkToken text_token);
  int ChunkCount() const { return static_cast<int>(FChunks.size()); }
  TQZRowChunk& Chunks(int index) const { return *FChunks.at(static_cast<std::size_t>(index)); }
  // The chunk at `p` (relative to the layout).
  bool TryGetChunk(ui::Point p, TQZRowChunk*& chunk) const;
  bool TryGetChunk(int id, bool editable_only, TQZRowChunk*& chunk) const;
  bool TryGetFirstEditable(TQZRowChunk*& chunk) const;
  bool TryGetLastEditable(TQZRowChunk*& chunk) const;
  // The nearest editable chunk after (before) the chunk `id`; false when `id` is not in the row.
  bool TryGetNextEditable(int id, TQZRowChunk*& chunk) const;
  bool TryGetPrevEditable(int id, TQZRowChunk*& chunk) const;

 private:
  friend class TQZRestView;
  int IndexOf(int id) const;

  TQZRestView& FView;
  TQZViewRow& FRow;
  ui::Rect FBounds;
  std::vector<std::unique_ptr<TQZRowChunk>> FChunks;
};

enum TQZHitTestFlag : unsigned { htRow = 1, htChunk = 2 };

struct TQZHitTest {
  unsigned Flags = 0;  // TQZHitTestFlag bits
  TQZViewRow* Row = nullptr;
  TQZRowChunk* Chunk = nullptr;
};

// What the next layout pass does with the edit box.
enum TQZShowEditor {
  seNoChange,
  seHide,
  seDefaultChunk,
  seFirstChunk,
  seLastChunk,
  seNextChunk,
  sePrevChunk
};

// An edit box of the view, laid exactly over an editable chunk. The view has two: the active
// box and the one that follows the mouse over editable chunks.
class QZ_EXPORT TQZInplaceEditor : public ui::ChildEdit {
  QZ_UI_CLASS(TQZInplaceEditor)
  TQZInplaceEditor(ui::Component* owner, TQZRestView& view);

  TQZViewRow* Row() const { return FRow; }
  int ChunkId() const { return FChunkId; }
  // Typed into since it was shown or last applied.
  bool Modified() const { return FModified; }

  void DoEnter() override;
  void DoExit() override;

 private:
  friend class TQZRestView;
  // Shows the box on the row's chunk (an empty box when the row has no such editable chunk).
  void ShowOn(TQZViewRow* row, int chunk_id);
  void HideBox();
  void TextEdited();

  TQZRestView& FView;
  TQZViewRow* FRow = nullptr;
  int FChunkId = -1;
  bool FModified = false;
  bool FHiding = false;
  bool FShowing = false;
};

// The base of the view's data sources. The virtual operations do nothing here; the row
// operations raise EQZRestView when no view is attached.
class QZ_EXPORT TQZDataSource {
 public:
  TQZDataSource() = default;
  TQZDataSource(const TQZDataSource&) = delete;
  TQZDataSource& operator=(const TQZDataSource&) = delete;
  // Leaves its view (which frees the source's rows).
  virtual ~TQZDataSource();

  TQZRestView* View() const { return FView; }
  TQZViewRow* First() const;
  TQZViewRow* Last() const;

  // Rebuilds all rows.
  virtual void RefreshContent();
  // Adds the row's chunks to its new layout.
  virtual void ConfigureRow(TQZViewRow& row, TQZViewRowLayout& layout);
  // Applies an edit of a chunk; an exception refuses it.
  virtual void RowEdited(TQZViewRow& row, int chunk_id, const std::string& text);
  // Sees every key first; setting `key` to 0 takes it.
  virtual void KeyDown(std::uint16_t& key, ui::ShiftState shift);
  virtual void DblClick();
  // `row` stands for rows not made yet (it is Pending) and its line `line` (0 for its first) is
  // wanted: to be shown, selected or scrolled to. Replaces the row by made rows, at
  // least the one at that line (which may stand for rows again). Nothing here.
  virtual void MakeRows(TQZViewRow& row, int line);

  // Row management. The inserts take the row over, set its source and return it.
  template <class R>
  R* Add(std::unique_ptr<R> row) {
    return static_cast<R*>(AddRow(std::move(row)));
  }
  template <class R>
  R* InsertBefore(TQZViewRow* before, std::unique_ptr<R> row) {
    return static_cast<R*>(InsertRowBefore(before, std::move(row)));
  }
  template <class R>
  R* InsertAfter(TQZViewRow* after, std::unique_ptr<R> row) {
    return static_cast<R*>(InsertRowAfter(after, std::move(row)));
  }
  void MoveRangeBefore(TQZViewRow* before, TQZViewRow* start, TQZViewRow* end);
  void MoveRangeAfter(TQZViewRow* after, TQZViewRow* start, TQZViewRow* end);
  // Frees the row.
  void Remove(TQZViewRow* row);
  // Frees every row of the view.
  void Clear();
  // Defer the view's layout passes; the outermost EndUpdate runs one when one was asked for.
  void BeginUpdate();
  void EndUpdate();

 protected:
  // Leaves the view, which frees the source's rows; a source whose rows refer back to it calls
  // this from its own destructor, while it is still whole.
  void DetachFromView();

 private:
  friend class TQZRestView;
  TQZRestView& CheckView() const;
  TQZViewRow* AddRow(std::unique_ptr<TQZViewRow> row);
  TQZViewRow* InsertRowBefore(TQZViewRow* before, std::unique_ptr<TQZViewRow> row);
  TQZViewRow* InsertRowAfter(TQZViewRow* after, std::unique_ptr<TQZViewRow> row);

  TQZRestView* FView = nullptr;
};

// The row view. Only visible rows have layouts; layout passes run when the window exists, are
// batched by BeginUpdate/EndUpdate and end by placing the edit box and the scroll bar. Text is
// measured with the layer's text measurer.
class QZ_EXPORT TQZRestView : public ui::CustomControl {
  QZ_UI_CLASS(TQZRestView)
  explicit TQZRestView(ui::Component* owner);
  ~TQZRestView() override;

  TQZDataSource* DataSource() const { return FDataSource; }
  // Attaches a source (null detaches): the old source's rows are freed and, with
  // OwnDataSource, the old source too; then the content is refreshed.
  void SetDataSource(TQZDataSource* value);
  // Attaches a source that the view owns (OwnDataSource becomes true and stays so for the
  // sources attached after it).
  void SetDataSource(std::unique_ptr<TQZDataSource> value);
  bool OwnDataSource() const { return FOwnDataSource; }
  void SetOwnDataSource(bool value) { FOwnDataSource = value; }

  TQZViewRow* Selected() const { return FSelected; }
  ui::Color SelectedColor() const { return FSelectedColor; }
  void SetSelectedColor(ui::Color value);
  ui::Color GrayColor() const { return FGrayColor; }
  void SetGrayColor(ui::Color value);
  ui::Color SymbolColor() const { return FSymbolColor; }
  void SetSymbolColor(ui::Color value);
  ui::Color ErrorColor() const { return FErrorColor; }
  void SetErrorColor(ui::Color value);
  // Line count (the rows' spans) times the row height.
  int ContentHeight() const { return FContentHeight; }
  // With AutoSize the view's height follows the content height, up to MaxAutoHeight (0: no
  // limit); longer content scrolls inside the view, which lays out and paints only the rows that
  // show, so its memory is bounded by its window whatever the number of rows.
  void SetAutoSize(bool auto_size) override;
  int MaxAutoHeight() const { return FMaxAutoHeight; }
  void SetMaxAutoHeight(int value);

  int TextHeight() const { return FTextHeight; }
  int RowHeight() const { return FRowHeight; }
  int YScroll() const { return FYScroll; }
  // The rows made (a row not made yet stands for its span among them).
  TQZLinkedList<TQZViewRow>& Rows() { return FRows; }
  // The made row at line `line` (0 for the first), making it when a row stands for it; null past
  // the end.
  TQZViewRow* RowAtLine(int line);
  // The line `row` starts at.
  int LineOf(const TQZViewRow* row) const;
  // The visible rows' layouts, top to bottom.
  const TQZLinkedList<TQZViewRowLayout>& Layouts() const { return FLayouts; }
  TQZInplaceEditor& Editor() const { return *FEditor; }
  TQZInplaceEditor& HoverEditor() const { return *FHover; }
  ui::VertScrollBar& ScrollBar() { return FScrollBar; }

  // Rows and edit boxes have the focus.
  bool Focused() const;
  TQZHitTest GetHitTest(ui::Point p) const;
  // Cancels editing and has the data source rebuild its rows.
  void RefreshContent();
  // Selects a row (null for none), scrolls it into view and does `show_editor` with the box.
  void SelectRow(TQZViewRow* row, TQZShowEditor show_editor);
  // Applies (or drops) what was typed into the active box and hides it. False when the data
  // source refused the edit: the message has gone to the application's exception handler and
  // the box stays open with its text selected.
  bool TryCloseEditor(bool apply);
  void CancelEditing() { TryCloseEditor(false); }
  bool EditorModified() const;
  bool EditorShown() const;

  // Scroll requests, carried out by the next layout pass.
  void ScrollTo(int y_offset);
  void ScrollTo(TQZViewRow* row);

  void BeginUpdate();
  void EndUpdate();
  // The layout pass (deferred inside an update bracket; nothing without a window).
  void UpdateView();

  bool CanUndo() const;
  bool CanCut() const;
  bool CanCopy() const;
  bool CanPaste() const;
  bool CanDeleteRow() const { return true; }
  bool CanSelectAll() const;
  void Undo();
  void Cut();
  void Copy();
  void Paste();
  // Sends Ctrl+Delete through the key handling; the data source decides what goes.
  void DeleteRow();
  void SelectAll();

  ui::Rect ClientRect() const override;
  void KeyDown(std::uint16_t& key, ui::ShiftState shift) override;
  void MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
  void MouseMove(ui::ShiftState shift, int x, int y) override;
  void MouseLeave() override;
  void DblClick() override;
  bool DoMouseWheel(ui::ShiftState shift, int wheel_delta, ui::Point mouse_pos) override;

  static constexpr int kScrollStep = 32;
  static constexpr int kMouseWheelStep = 96;

 protected:
  void Paint() override;
  void CreateWnd() override;
  void Resize() override;
  void FontChanged() override;
  void FocusChanged(bool focused) override;

 private:
  friend class TQZViewRow;
  friend class TQZDataSource;
  friend class TQZInplaceEditor;

  // A scroll request: a fixed offset, or a row to bring into view.
  struct TScrollTask {
    bool pending = false;
    TQZViewRow* row = nullptr;
    int offset = 0;
  };
  void SetColorField(ui::Color& field, ui::Color value);
  int EvalScrollTask() const;
  int ClampScroll(int y) const;
  void SetScrollTask(TScrollTask task);
  void OnScrollBar(ui::ScrollCode code, int position);
  void FreeLayouts();
  TQZViewRowLayout* MakeLayout(TQZViewRow& row);
  void MeasureRow(TQZViewRowLayout& layout) const;
  void UpdateEditor();
  void TrackHover();
  void UpdateEditorColors();
  void UpdateActive();
  void RowFreeing(TQZViewRow& row);
  void RowChanged(TQZViewRow& row);
  int LineCount() const;
  // Has the data source make the rows that the lines in the client area stand for.
  void MakeRowsInView();
  // Has the data source make rows of the pending `row` for its line `line`; whether it made any.
  bool MakeRowsOf(TQZViewRow& row, int line);
  // The made row next to `row` (above it when `forward` is false), or null.
  TQZViewRow* Neighbour(TQZViewRow* row, bool forward);
  // The made first or last row, or null.
  TQZViewRow* EndRow(bool last);
  void EditorTextEdited(TQZInplaceEditor& editor);
  void HoverFocused();
  // Frees the source's rows and lets it go (freeing it with `free_it`).
  void DetachDataSource(bool free_it);
  // Moves the box to the next (previous) editable chunk or row. False when there is none: the
  // Tab is left to move the focus on.
  bool MoveTab(bool forward);
  void MoveToRow(TQZViewRow* row);

  int FTextHeight = 0;
  int FRowHeight = 0;
  TScrollTask FYScrollTask;
  int FYScroll = 0;
  bool FActive = false;
  TQZLinkedList<TQZViewRow> FRows;
  TQZLinkedList<TQZViewRowLayout> FLayouts;
  unsigned FRowChanges = 0;  // counts the changes of FRows
  int FUpdateCount = 0;
  bool FNeedUpdate = false;
  bool FLayingOut = false;
  int FContentHeight = 0;
  int FMaxAutoHeight = 0;
  TQZDataSource* FDataSource = nullptr;
  bool FOwnDataSource = false;
  TQZInplaceEditor* FHover = nullptr;   // child controls of the view
  TQZInplaceEditor* FEditor = nullptr;
  TQZViewRow* FSelected = nullptr;
  TQZShowEditor FEditorTask = seNoChange;
  TQZViewRow* FFlushingRow = nullptr;
  ui::Color FSelectedColor = ui::clBtnFace;
  ui::Color FErrorColor = ui::clRed;
  ui::Color FGrayColor = ui::clGrayText;
  ui::Color FSymbolColor = 0x00CC6600;
  ui::VertScrollBar FScrollBar{*this};
  bool FMouseInside = false;
  ui::Point FMousePos;
  bool FDestroying = false;
};

class QZObject;
class TQZObjectDataSource;

// May replace the text shown for an editable value (`value` is null when there is none).
using TQZGetValue = std::function<void(TQZObjectDataSource& sender, const TQZTypeInfo* type,
                                       bool has_value, const TQZValData* value,
                                       std::string& text)>;
// May take over the parsing of typed text into the value's cell (set `handled`).
using TQZSetValue = std::function<void(TQZObjectDataSource& sender, const TQZTypeInfo* type,
                                       const std::string& text, TQZValData& value,
                                       bool& handled)>;
// Lets the owner choose an upload (set `handled` to store it).
using TQZUploadDialog =
    std::function<void(TQZObjectDataSource& sender, QZUpload& upload, bool& handled)>;

// The data source that shows one value of any registered type as indented, JSON-like rows and
// lets the user edit it: scalars are typed into the value chunk; object properties, list elements
// and map items are added through an insert mode that lists the candidates in gray; union tags
// and object subtypes are chosen from lists; uploads through OnUploadDialog. Every edit is
// written into the value at once.
//
// Keys on the selected row: Insert / Shift+Insert insert after / before, Ctrl+Delete removes,
// Alt+Up / Alt+Down move a property or map item, Enter or a double click chooses a listed tag or
// subtype; Escape (with no edit box open) ends every insert mode, F5 rebuilds the rows.
class QZ_EXPORT TQZObjectDataSource : public TQZDataSource {
 public:
  enum TRowKind {
    rkRoot,
    rkOProp,
    rkUVal,
    rkMItem,
    rkLElem,
    rkOTag,
    rkOTagItem,
    rkUTag,
    rkUTagItem,
    rkEOf,
    rkPending
  };
  using TRowKinds = unsigned;  // bits 1 << TRowKind
  static constexpr TRowKinds Kinds(TRowKind kind) { return 1u << kind; }
  // What the value chunk shows: editable text, read-only text, or a bracket.
  enum TRowValue {
    rvString,
    rvStringRO,
    rvLBegin,
    rvMBegin,
    rvOBegin,
    rvUBegin,
    rvLEnd,
    rvMEnd,
    rvOEnd,
    rvUEnd
  };
  enum TEditAction {
    eaDelete,
    eaDblClick,
    eaInsertBefore,
    eaInsertAfter,
    eaDblClickEOf,
    eaInsertBeforeEOf,
    eaInsertAfterEOf
  };

  class TRow;
  class TDataRow;
  class TRoot;
  class TObjectProp;
  class TMapItem;
  class TListElem;
  class TUnionValue;
  class TObjectTag;
  class TObjectTagItem;
  class TUnionTag;
  class TUnionTagItem;
  class TEOf;
  class TPendingElems;

  // A copy of the variable's value of type `type`; with `own_data` the source frees an object or
  // union it holds. With `insert_mode` the root row starts in insert mode (once).
  TQZObjectDataSource(const TQZTypeInfo* type, const TQZVariable& value, bool own_data,
                      bool insert_mode);
  // A copy of the holder's value.
  TQZObjectDataSource(const TQZValueHolder& value, bool own_data, bool insert_mode);
  // The object itself, of its own type (an operation's parameter object).
  TQZObjectDataSource(QZObject* object, bool own_data, bool insert_mode);
  ~TQZObjectDataSource() override;

  const TQZTypeInfo* Type() const { return FType; }
  TQZValueHolder& Value() const { return *FValue; }

  TQZGetValue OnGetValue;
  TQZSetValue OnSetValue;
  TQZUploadDialog OnUploadDialog;

  void RefreshContent() override;
  void ConfigureRow(TQZViewRow& row, TQZViewRowLayout& layout) override;
  void RowEdited(TQZViewRow& row, int chunk_id, const std::string& text) override;
  void KeyDown(std::uint16_t& key, ui::ShiftState shift) override;
  void DblClick() override;
  // Makes the rows of the list element at that line of a row that stands for elements.
  void MakeRows(TQZViewRow& row, int line) override;

  // A list of more elements than this shows one row standing for the elements that are out of
  // view, and makes their rows as they come into view, so that a long answer costs rows only for
  // what shows. Changes take effect on the next refresh.
  static constexpr int kDefaultMadeOnDemandFrom = 64;
  int MadeOnDemandFrom() const { return FMadeOnDemandFrom; }
  void SetMadeOnDemandFrom(int elements) { FMadeOnDemandFrom = elements; }

  // Call their events; the two Boolean ones return `handled` (false without event).
  virtual void DoGetValue(const TQZTypeInfo* type, bool has_value, const TQZValData* value,
                          std::string& text);
  virtual bool DoSetValue(const TQZTypeInfo* type, const std::string& text, TQZValData& value);
  virtual bool DoUploadDialog(QZUpload& upload);

  // Rebuilds the rows from the value.
  void UpdateRows();
  // Ends the insert mode of every row and rebuilds.
  void CancelInsertMode();

  // The upload held in an upload cell, sharing its data (empty for an empty cell); and storing
  // one into a cell.
  static QZUpload UploadOf(const TQZValData& value);
  static void SetUpload(TQZValData& value, const QZUpload& upload);

 private:
  // The target container and position of an insert from `row` (into it, or next to it), whose
  // insert mode then begins.
  void DispatchInsertMode(TRow* row, bool before);
  // Refreshes from the row, or from the highest of its inserting ancestors.
  void UpdateInsertingParents(TRow* row);
  // Frees the row with its block, children first: the only way a row goes while its source
  // lives, so that no row outlives its parent and no update reads a freed one.
  void RemoveBlock(TRow* row);

  const TQZTypeInfo* FType;
  std::unique_ptr<TQZValueHolder> FValue;
  bool FInitialInsMode;
  int FMadeOnDemandFrom = kDefaultMadeOnDemandFrom;
};

}  // namespace qz
