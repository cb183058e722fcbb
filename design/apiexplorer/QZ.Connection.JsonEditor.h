// Unit QZ.Connection.JsonEditor: the row view of the API explorer and what it stands on. The
// intrusive linked list TQZLinkedList holds the view's rows and the layouts of its visible rows.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/qz_export.h"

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

}  // namespace qz
