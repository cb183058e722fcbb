// A loopback fake of Dropbox (API v2) for the wrapper's tests. It keeps folders and files by path,
// each with an id that stays with it through a rename and, for a file, a revision that changes
// with its content, and answers like the service on one server for the API and content hosts:
// folder listings (answers of at most `page_size` entries, has_more and a cursor to continue with
// beyond) with ".tag" telling files from folders, metadata, uploads in add mode (409 when the path
// exists), overwrite mode or update mode (409 unless the file at the path has the revision
// given), new folders, deletes and downloads. Routes that Dropbox lets address an item by its id
// take "id:..." in place of a path (listings, metadata, deletes, downloads); uploads take paths.
// Changes made as another client would (Rename, Remove, Put) are reported to a listing under way
// as Dropbox reports them, at the head of its next page: a deleted entry for what went, the
// entry of what came; its pages go on where they were. Add, as a setting up, reports nothing: a
// page after it may give an item again or leave one out, as pages by position do.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/loopback_server.h"

namespace qz::testing {

class FakeDropBox {
 public:
  struct Item {
    Item() = default;
    Item(std::string display_path, bool folder, std::string content = "")
        : display_path(std::move(display_path)), folder(folder), content(std::move(content)) {}
    std::string display_path;
    bool folder = false;
    std::string content;
    bool hide_display = false;  // reported with its lower-case path only
    std::string modified = "2024-05-06T07:08:09Z";
    std::string id;   // "id:..."; given by the fake when empty
    std::string rev;  // of a file; given by the fake, and again with each new content
  };

  FakeDropBox();
  ~FakeDropBox();

  LoopbackServer& Server() { return server_; }
  std::string Address() const { return server_.Url(""); }

  // Stores `item` at its path (replacing what was there) and returns its id.
  std::string Add(Item item);
  bool Has(const std::string& path) const;  // any letter case
  Item Get(const std::string& path) const;
  // Moves the item at `from`, with what it holds, to `to`, as another client would; it keeps its
  // id and revision.
  void Rename(const std::string& from, const std::string& to);
  // Deletes the item at `path`, with what it holds, as another client would.
  void Remove(const std::string& path);
  // Stores `item` at its path as another client would (replacing what was there).
  void Put(Item item);
  void SetPageSize(int page_size);
  // Answers every request with this status (0: behave normally).
  void SetFailure(int status);

 private:
  ScriptedResponse Answer(const RecordedRequest& request);
  std::string MetadataJson(const Item& item, bool tagged) const;
  // A change made elsewhere, for the next page of a listing of its folder.
  struct Change {
    std::string key;      // the lower-case path changed
    std::string display;  // its display path
    bool deleted = false;
    int position = -1;  // among the folder's entries, of what went or came; -1: none moved
  };

  // The entries `changed` (JSON texts), then those of the folder at `path` from position `first`
  // on.
  ScriptedResponse ListPage(const std::string& path, int first,
                            const std::string& changed = "") const;
  // The changes to the folder at `path` as entries (JSON texts), which they leave; `first` is
  // moved past what came before it and back over what went.
  std::string TakeChanges(const std::string& path, int& first);
  // The place of the item at lower-case path `key` among its folder's entries.
  int PositionOf(const std::string& key) const;
  // The lower-case path of the item that a request's path names: a path, or "id:..." where
  // `by_id`; nullopt for an id of no item.
  std::optional<std::string> KeyOf(const std::string& path, bool by_id) const;
  void Store(Item item);  // gives the item an id and a file a revision where it has none
  void EraseTree(const std::string& key);  // the item at lower-case path `key` and what it holds

  mutable std::mutex mutex_;
  std::map<std::string, Item> items_;  // by lower-case path
  std::vector<Change> changes_;        // since the listings under way began
  int page_size_ = 100;
  int next_id_ = 1;
  int next_rev_ = 1;
  int failure_ = 0;
  LoopbackServer server_;  // last: stopped before the items go away
};

}  // namespace qz::testing
