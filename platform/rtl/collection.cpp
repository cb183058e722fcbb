/*
 * Keeps an ordered list of owned items; an item finds its index by having its collection search
 * for its address, so no index is stored and none goes stale after a move or deletion.
 */
#include "platform/rtl/collection.h"

#include <stdexcept>

namespace qz::rtl {

QZ_DEFINE_CLASS(CollectionItem, Persistent)
QZ_DEFINE_CLASS(Collection, Persistent)

int CollectionItem::Index() const { return collection_.IndexOf(*this); }

Collection::~Collection() = default;

CollectionItem& Collection::Add() {
  items_.push_back(NewItem());
  return *items_.back();
}

void Collection::Delete(int index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("collection index");
  items_.erase(items_.begin() + index);
}

void Collection::Move(int from, int to) {
  if (from < 0 || from >= Count() || to < 0 || to >= Count())
    throw std::out_of_range("collection index");
  std::unique_ptr<CollectionItem> item = std::move(items_[from]);
  items_.erase(items_.begin() + from);
  // The target counts positions after the removal: with A, B, C, Move(0, 2) gives B, C, A.
  items_.insert(items_.begin() + to, std::move(item));
}

int Collection::IndexOf(const CollectionItem& item) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[i].get() == &item) return i;
  return -1;
}

}  // namespace qz::rtl
