// A listing read page by page, each item held once by its id. A service's pages overlap when the
// listing changes while it is read: an item added before the next page moves the last one read
// onto that page too. The copy on the later page is the more recent reading, so it replaces the
// earlier one and takes its place in the order. A service that reports deletions among its pages
// has the items they name dropped.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qz::cloudwrap_internal {

template <class T>
class MergedListing {
 public:
  // Appends `item`, dropping an earlier item of the same `id`; an item without id ("") is never
  // taken for another.
  void Add(const std::string& id, T item) {
    if (!id.empty()) {
      const auto [at, added] = positions_.try_emplace(id, items_.size());
      if (!added) {
        items_[at->second].reset();
        at->second = items_.size();
      }
    }
    items_.emplace_back(std::move(item));
  }

  // Drops every item held whose id `drop` (called with the id) accepts.
  template <class F>
  void Drop(F&& drop) {
    std::erase_if(positions_, [&](const auto& entry) {
      if (!drop(entry.first)) return false;
      items_[entry.second].reset();
      return true;
    });
  }

  // Calls `proc` with each item held, in listing order.
  template <class F>
  void ForEach(F&& proc) const {
    for (const auto& item : items_) {
      if (item) proc(*item);
    }
  }

 private:
  std::vector<std::optional<T>> items_;                     // a dropped copy leaves an empty slot
  std::unordered_map<std::string, std::size_t> positions_;  // of each id's item in items_
};

}  // namespace qz::cloudwrap_internal
