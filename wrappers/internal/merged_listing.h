// A listing read page by page, each item held once by its id, what the wrapper addresses it by.
// A service's pages overlap when the listing changes while it is read: an item added before the
// next page moves the last one read onto that page too. The copy on the later page is the more
// recent reading, so it replaces the earlier one and takes its place in the order. A service that
// reports deletions among its pages has the items they name dropped, each found by its id.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qz::cloudwrap_internal {

template <class T>
class MergedListing {
 public:
  // Appends `item`, dropping an earlier item of the same `id`. An item without id ("") is left
  // out: what the wrapper addresses it by is missing, so it can be neither acted on nor told
  // from another.
  void Add(const std::string& id, T item) {
    if (id.empty()) return;
    const auto [at, added] = positions_.try_emplace(id, items_.size());
    if (!added) {
      items_[at->second].reset();
      at->second = items_.size();
    }
    items_.emplace_back(std::move(item));
  }

  // Drops the item held under `id` and, where ids are paths, every item below it: those whose id
  // continues `id` with `separator`. What it costs grows with what it drops, not with what is
  // held.
  void DropTree(const std::string& id, char separator) {
    if (id.empty()) return;
    if (const auto at = positions_.find(id); at != positions_.end()) Erase(at);
    const std::string below = id + separator;
    for (auto at = positions_.lower_bound(below);
         at != positions_.end() && at->first.starts_with(below);) {
      at = Erase(at);
    }
  }

  // Calls `proc` with each item held, in listing order.
  template <class F>
  void ForEach(F&& proc) const {
    for (const auto& item : items_) {
      if (item) proc(*item);
    }
  }

 private:
  using Positions = std::map<std::string, std::size_t>;

  Positions::iterator Erase(Positions::iterator at) {
    items_[at->second].reset();
    return positions_.erase(at);
  }

  std::vector<std::optional<T>> items_;  // a dropped copy leaves an empty slot
  Positions positions_;                  // of each id's item in items_, in the order of the ids
};

}  // namespace qz::cloudwrap_internal
