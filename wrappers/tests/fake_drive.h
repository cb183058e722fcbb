// A loopback fake of Google Drive for the wrapper's tests. It keeps folders and files in memory
// and answers like the service: listings by the "'<id>' in parents and trashed = false" query
// (pages of at most `page_size` items, each but the last with a next-page token), new folders from
// a JSON body, multipart uploads of new files, media uploads of new content, downloads and
// deletes. Folders and Google documents are reported without a size.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "tests/support/loopback_server.h"
#include "wrappers/tests/fake_listing.h"

namespace qz::testing {

class FakeDrive {
 public:
  struct Item {
    Item() = default;
    Item(std::string name, std::string mime_type, std::string parent, std::string content = "")
        : name(std::move(name)),
          mime_type(std::move(mime_type)),
          parent(std::move(parent)),
          content(std::move(content)) {}
    std::string name;
    std::string mime_type;
    std::string parent;
    std::string content;
    bool trashed = false;
    bool has_created = true;
    std::string modified = "2024-05-06T07:08:09.000Z";
    int rank = 0;  // listings give lower ranks first, then go by id
  };

  static constexpr char kFolderType[] = "application/vnd.google-apps.folder";

  FakeDrive();
  ~FakeDrive();

  LoopbackServer& Server() { return server_; }
  std::string Address() const { return server_.Url(""); }

  // Adds an item (its parent "root" is the root folder) and returns its id.
  std::string Add(Item item, At at = At::kEnd);
  bool Has(const std::string& id) const;
  Item Get(const std::string& id) const;
  // Changes a stored item as another client would.
  void Edit(const std::string& id, const std::function<void(Item&)>& edit);
  void SetPageSize(int page_size);
  // Answers every request with this status (0: behave normally).
  void SetFailure(int status);

 private:
  ScriptedResponse Answer(const RecordedRequest& request);
  std::string ItemJson(const std::string& id) const;

  mutable std::mutex mutex_;
  std::map<std::string, Item> items_;
  int next_id_ = 100;
  int front_rank_ = 0;  // the rank of the item added at the front last
  int page_size_ = 100;
  int failure_ = 0;
  LoopbackServer server_;  // last: stopped before the items go away
};

}  // namespace qz::testing
