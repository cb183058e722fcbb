// Collections: a persistent list that owns its items, each item knowing its collection and its
// index. A derived collection says which item class Add makes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/qz_export.h"
#include "platform/rtl/persistent.h"

namespace qz::rtl {

class Collection;

class QZ_EXPORT CollectionItem : public Persistent {
  QZ_CLASS(CollectionItem)
  explicit CollectionItem(Collection& collection) : collection_(collection) {}
  Collection& GetCollection() const { return collection_; }
  // The position in the collection.
  int Index() const;
  // What an editor's row shows for the item: its class name unless the item has a text of its
  // own.
  virtual std::string GetDisplayName() const { return ClassName(); }

 private:
  Collection& collection_;
};

class QZ_EXPORT Collection : public Persistent {
  QZ_CLASS(Collection)
  Collection() = default;
  ~Collection() override;
  int Count() const { return static_cast<int>(items_.size()); }
  // Throws std::out_of_range for an index outside the collection.
  CollectionItem& Items(int index) const { return *items_.at(index); }
  // A new item at the end, owned by the collection.
  CollectionItem& Add();
  // Frees the item at the index; throws std::out_of_range outside the collection.
  void Delete(int index);
  void Clear() { items_.clear(); }
  // Moves the item at `from` to position `to`; throws std::out_of_range outside the collection.
  void Move(int from, int to);
  // The item's position, or -1 when it is not in this collection.
  int IndexOf(const CollectionItem& item) const;

 protected:
  virtual std::unique_ptr<CollectionItem> NewItem() = 0;

 private:
  std::vector<std::unique_ptr<CollectionItem>> items_;
};

// A collection of one item class, which Add makes.
template <class Item>
class TypedCollection : public Collection {
 public:
  Item& Items(int index) const { return static_cast<Item&>(Collection::Items(index)); }
  Item& Add() { return static_cast<Item&>(Collection::Add()); }

 protected:
  std::unique_ptr<CollectionItem> NewItem() override { return std::make_unique<Item>(*this); }
};

}  // namespace qz::rtl
