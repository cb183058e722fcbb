/*
 * Links items into a doubly linked list through pointers inside the items themselves, between two
 * fixed end nodes, FFirst and FLast. The end nodes give each item a neighbour on both sides, so
 * linking needs no special case for the ends. An item's FList names the list it is in and is null
 * outside one; the list does not own its items. Link and Unlink touch pointers only, and their
 * callers keep FList and FCount right and then report through Changed.
 */
#include "design/apiexplorer/QZ.Connection.JsonEditor.h"

namespace qz {

// A destroyed item takes itself out of its list, so the list keeps no dangling pointer; this
// raises the list's OnChange.
TQZLinkedList<void>::TItem::~TItem() {
  if (FList != nullptr) FList->Remove(this);
}

TQZLinkedList<void>::TItem* TQZLinkedList<void>::TItem::NextItem() const {
  return FList != nullptr && Next != &FList->FLast ? static_cast<TItem*>(Next) : nullptr;
}

TQZLinkedList<void>::TItem* TQZLinkedList<void>::TItem::PrevItem() const {
  return FList != nullptr && Prev != &FList->FFirst ? static_cast<TItem*>(Prev) : nullptr;
}

TQZLinkedList<void>::TQZLinkedList() {
  FFirst.Next = &FLast;
  FLast.Prev = &FFirst;
}

// OnChange is dropped first so that Clear does not call out of a list being destroyed. The items
// live on, detached.
TQZLinkedList<void>::~TQZLinkedList() {
  OnChange = nullptr;
  Clear();
}

TQZLinkedList<void>::TItem* TQZLinkedList<void>::FirstItem() const {
  return FCount == 0 ? nullptr : static_cast<TItem*>(FFirst.Next);
}

TQZLinkedList<void>::TItem* TQZLinkedList<void>::LastItem() const {
  return FCount == 0 ? nullptr : static_cast<TItem*>(FLast.Prev);
}

// Closes the gap around the range; the range's own outer pointers stay stale until Link or the
// caller sets them.
void TQZLinkedList<void>::Unlink(THeader* start, THeader* end) {
  start->Prev->Next = end->Next;
  end->Next->Prev = start->Prev;
}

void TQZLinkedList<void>::Link(THeader* after, THeader* start, THeader* end) {
  THeader* before = after->Next;
  after->Next = start;
  start->Prev = after;
  end->Next = before;
  before->Prev = end;
}

void TQZLinkedList<void>::Changed() {
  if (OnChange) OnChange();
}

void TQZLinkedList<void>::LinkAfter(THeader* after, TItem* item) {
  // An item is in one list at a time, so its present list gives it up first, with its own count
  // and OnChange.
  if (item->FList != nullptr) item->FList->Remove(item);
  Link(after, item, item);
  item->FList = this;
  ++FCount;
  Changed();
}

void TQZLinkedList<void>::InsertBeforeItem(TItem* before, TItem* item) {
  if (item == before) return;
  LinkAfter(before != nullptr && before->FList == this ? before->Prev : FLast.Prev, item);
}

// With `after` null or in another list, the item goes to the front.
void TQZLinkedList<void>::InsertAfterItem(TItem* after, TItem* item) {
  if (item == after) return;
  LinkAfter(after != nullptr && after->FList == this ? static_cast<THeader*>(after) : &FFirst,
            item);
}

void TQZLinkedList<void>::Remove(TItem* item) {
  if (item == nullptr || item->FList != this) return;
  Unlink(item, item);
  item->Next = item->Prev = nullptr;
  item->FList = nullptr;
  --FCount;
  Changed();
}

// Walks from `start` and succeeds on reaching `end` before `anchor` or the end of the list. In A B
// C D, B to D with anchor C fails at C, since a range cannot move next to one of its own items; C
// to B fails by running off the end.
bool TQZLinkedList<void>::IsRange(TItem* start, TItem* end, TItem* anchor) const {
  if (start == nullptr || end == nullptr || start->FList != this || end->FList != this)
    return false;
  for (TItem* i = start;; i = i->NextItem()) {
    if (i == nullptr || i == anchor) return false;
    if (i == end) return true;
  }
}

void TQZLinkedList<void>::MoveRangeBeforeItem(TItem* before, TItem* start, TItem* end) {
  if (!IsRange(start, end, before)) return;
  Unlink(start, end);
  // The neighbour is read after Unlink, so it cannot be part of the range being moved. FCount
  // stays, as the items remain in this list.
  Link(before != nullptr && before->FList == this ? before->Prev : FLast.Prev, start, end);
  Changed();
}

void TQZLinkedList<void>::MoveRangeAfterItem(TItem* after, TItem* start, TItem* end) {
  if (!IsRange(start, end, after)) return;
  Unlink(start, end);
  Link(after != nullptr && after->FList == this ? static_cast<THeader*>(after) : &FFirst, start,
       end);
  Changed();
}

void TQZLinkedList<void>::Clear() {
  THeader* h = FFirst.Next;
  while (h != &FLast) {
    // The successor is read before the item's pointers are cleared, or the walk would lose its
    // way.
    THeader* next = h->Next;
    auto* item = static_cast<TItem*>(h);
    item->Next = item->Prev = nullptr;
    item->FList = nullptr;
    h = next;
  }
  FFirst.Next = &FLast;
  FLast.Prev = &FFirst;
  FCount = 0;
  // One notification covers the whole clearing, and it comes for an empty list too.
  Changed();
}

std::vector<TQZLinkedList<void>::TItem*> TQZLinkedList<void>::ToItemArray() const {
  std::vector<TItem*> items;
  items.reserve(static_cast<std::size_t>(FCount));
  for (TItem* i = FirstItem(); i != nullptr; i = i->NextItem()) items.push_back(i);
  return items;
}

}  // namespace qz
