// A loopback fake of the Box API for the wrapper's tests and example. It keeps a tree of folders
// and files in memory and answers like the service: folder listings with "type" first in every
// item (pages of at most `page_size` entries by marker, usemarker=true: from the marker asked for,
// with the next page's marker), new
// folders, multipart uploads of new files and versions on the upload host, deletes (a folder that
// holds items only with recursive=true), and downloads that answer 302 with the content's address
// on the same server. A new version whose attributes name the file renames it, as the service
// does.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "tests/support/loopback_server.h"
#include "wrappers/tests/fake_listing.h"

namespace qz::testing {

class FakeBox {
 public:
  struct Item {
    Item() = default;
    Item(std::string type, std::string name, std::string parent, std::string content = "")
        : type(std::move(type)),
          name(std::move(name)),
          parent(std::move(parent)),
          content(std::move(content)) {}
    std::string type;  // "folder" or "file"
    std::string name;
    std::string parent;
    std::string content;
    std::string modified_at = "2024-05-06T07:08:09Z";
    int rank = 0;  // listings give lower ranks first, then go by id
  };

  FakeBox();
  ~FakeBox();

  LoopbackServer& Server() { return server_; }
  // "http://127.0.0.1:<port>": where every Box host of the service goes.
  std::string Address() const { return server_.Url(""); }

  // Adds an item to folder `parent` ("0" is the root) and returns its id.
  std::string Add(const std::string& parent, const std::string& type, const std::string& name,
                  const std::string& content = "", At at = At::kEnd);
  bool Has(const std::string& id) const;
  // A copy of the item; throws std::out_of_range when there is none.
  Item Get(const std::string& id) const;
  // Changes a stored item as another client would.
  void Edit(const std::string& id, const std::function<void(Item&)>& edit);
  // Deletes a file as another client would.
  void Remove(const std::string& id);

  void SetPageSize(int page_size);
  // Answers uploads with an empty entry list.
  void SetEmptyUploadAnswer(bool empty);
  // Answers every request with this status (0: behave normally).
  void SetFailure(int status);

 private:
  ScriptedResponse Answer(const RecordedRequest& request);
  ScriptedResponse Upload(const RecordedRequest& request, const std::string& version_of);
  std::string ItemJson(const std::string& id) const;

  mutable std::mutex mutex_;
  std::map<std::string, Item> items_;
  int next_id_ = 100;
  int front_rank_ = 0;  // the rank of the item added at the front last
  int page_size_ = 100;
  bool empty_upload_answer_ = false;
  int failure_ = 0;
  LoopbackServer server_;  // last: stopped before the tree goes away
};

}  // namespace qz::testing
