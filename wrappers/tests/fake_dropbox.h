// A loopback fake of Dropbox (API v2) for the wrapper's tests. It keeps folders and files by path
// and answers like the service on one server for the API and content hosts: folder listings
// (answers of at most `page_size` entries, has_more and a cursor to continue with beyond) with
// ".tag" telling files from folders, uploads in add mode (409 when the path exists) or overwrite
// mode, new folders, deletes and downloads.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>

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
  };

  FakeDropBox();
  ~FakeDropBox();

  LoopbackServer& Server() { return server_; }
  std::string Address() const { return server_.Url(""); }

  void Add(Item item);
  bool Has(const std::string& path) const;  // any letter case
  Item Get(const std::string& path) const;
  void SetPageSize(int page_size);
  // Answers every request with this status (0: behave normally).
  void SetFailure(int status);

 private:
  ScriptedResponse Answer(const RecordedRequest& request);
  std::string MetadataJson(const Item& item, bool tagged) const;
  // The entries of the folder at `path` from position `first` on.
  ScriptedResponse ListPage(const std::string& path, int first) const;

  mutable std::mutex mutex_;
  std::map<std::string, Item> items_;  // by lower-case path
  int page_size_ = 100;
  int failure_ = 0;
  LoopbackServer server_;  // last: stopped before the items go away
};

}  // namespace qz::testing
