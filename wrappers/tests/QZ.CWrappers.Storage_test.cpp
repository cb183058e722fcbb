/*
 * Runs the cloud file handle and the storage base class against a tree of items held in memory. A
 * handle call passes through the base class to an override in TFakeStorage, which reads or changes
 * the FakeItem nodes and, where it stands for a service call, raises a request counter. Between
 * handle and node sits a FakeData record that copies of one handle share, so a refresh made
 * through one copy shows in the others. The tests rely on that sharing, on the parent link in each
 * listed record, and on the counter to prove that a refused call did no work.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/http/http_errors.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/private_file.h"
#include "platform/rtl/stream.h"
#include "tests/support/temp_dir.h"
#include "wrappers/QZ.CWrappers.Storage.h"
#include "wrappers/tests/fake_service.h"

namespace qz {
namespace {

using ::testing::ElementsAre;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// An item of the in-memory drive.
struct FakeItem {
  // Inside the parentheses `name` and `content` mean the parameters, not the members of the same
  // name. After the moves the parameters are spent, so code added to the body should read
  // `this->name`.
  FakeItem(std::string name, bool folder, std::string content = {})
      : name(std::move(name)), folder(folder), content(std::move(content)) {}
  std::string name;
  bool folder = false;
  std::string content;
  // The minimum date stands for "no time known": a handle reports no modified time until Upload
  // sets another value.
  double modified = rtl::kMinDateTime;
  // Kept in order of creation, which is the order a listing reports. Ownership is shared with the
  // FakeData records, so an item erased from here lives on while a handle still refers to it.
  std::vector<std::shared_ptr<FakeItem>> children;
};

// The record behind a handle. Name, content and modified time are read through the shared `item`,
// but `size` belongs to the record: two separate listings of one file give two records, and an
// upload through the first leaves the second at its old size.
class FakeData : public TQZCloudFileData {
 public:
  FakeData(const TQZStorage& storage, std::shared_ptr<FakeItem> item)
      : TQZCloudFileData(storage), item(std::move(item)) {}
  // Passing the parent's record sets the link that Delete later follows to find the siblings.
  FakeData(TQZCloudFileData& parent, std::shared_ptr<FakeItem> item)
      : TQZCloudFileData(parent), item(std::move(item)) {}
  std::shared_ptr<FakeItem> item;
  std::int64_t size = 0;  // as last reported
};

// A drive in memory. A download with `fail_download` set writes part of the content and then
// fails as a rejected status would.
class TFakeStorage : public TQZStorage {
 public:
  // Members are initialised in the order of their declaration, so `root_item_` must stay declared
  // above `root_`, whose record takes a copy of that pointer.
  TFakeStorage()
      : TQZStorage(nullptr, &CreateServiceOf<testing::TFakeService>),
        root_item_(std::make_shared<FakeItem>("", true)),
        root_(std::make_shared<FakeData>(*this, root_item_)) {}

  std::shared_ptr<FakeItem> root_item_;
  bool fail_download = false;
  // Raised by the overrides that stand for a service call; the getters leave it alone, so reading
  // a value is not counted.
  int requests = 0;

 protected:
  // Hands out the one stored root handle, so repeated Root() calls lead to the same record and
  // tests may compare Data() pointers.
  TQZCloudFile GetRoot() const override { return root_; }
  // The cast is unchecked. It holds because the records of this storage are created as FakeData,
  // either in the constructor or in Make.
  static FakeData& Of(TQZCloudFileData& data) { return static_cast<FakeData&>(data); }
  std::string GetName(TQZCloudFileData& data) override { return Of(data).item->name; }
  bool GetIsFolder(TQZCloudFileData& data) override { return Of(data).item->folder; }
  std::string GetMimeType(TQZCloudFileData& data) override {
    return TQZMimeTypes::ByFileName(Of(data).item->name);
  }
  // Answers from the record rather than from the content's length, so a test can see whether an
  // upload refreshed the record.
  std::int64_t GetSize(TQZCloudFileData& data) override { return Of(data).size; }
  double GetCreatedAt(TQZCloudFileData&) override { return rtl::kMinDateTime; }
  double GetModifiedAt(TQZCloudFileData& data) override { return Of(data).item->modified; }

  void GetFiles(TQZCloudFileData& folder, const TQZCloudFile::TProc& proc) override {
    Converting([&] {
      ++requests;
      // `proc` runs while the children are being walked, so it must not add or delete items in
      // this same folder, which would invalidate the loop.
      for (const auto& child : Of(folder).item->children) proc(TQZCloudFile(Make(folder, child)));
    });
  }
  void Download(TQZCloudFileData& data, rtl::Stream& stream) override {
    Converting([&] {
      ++requests;
      const std::string& content = Of(data).item->content;
      if (fail_download) {
        // Half the content goes out before the failure: for "new!" the stream receives "ne", then
        // the 401 is thrown.
        stream.Write(content.data(), content.size() / 2);
        throw EQZHttpError(401, "Unauthorized", "");
      }
      stream.Write(content.data(), content.size());
    });
  }
  void Upload(TQZCloudFileData& data, rtl::Stream& stream) override {
    Converting([&] {
      ++requests;
      Of(data).item->content = ReadAll(stream);
      // A fixed time; the tests only need it to differ from the minimum date.
      Of(data).item->modified = 45000.5;
      Of(data).size = static_cast<std::int64_t>(Of(data).item->content.size());
    });
  }
  void Delete(TQZCloudFileData& data) override {
    ++requests;
    // Needs an item with a parent, so the root cannot be deleted here. Items are matched by
    // pointer, not by name, so another file of the same name stays.
    auto& siblings = static_cast<FakeData&>(*data.Parent()).item->children;
    std::erase(siblings, Of(data).item);
  }
  AutoFreeW<TQZCloudFileData> CreateFolder(TQZCloudFileData& parent,
                                           const std::string& name) override {
    ++requests;
    auto item = std::make_shared<FakeItem>(name, true);
    Of(parent).item->children.push_back(item);
    return Make(parent, item);
  }
  AutoFreeW<TQZCloudFileData> createFile(TQZCloudFileData& parent, const std::string& name,
                                         rtl::Stream& stream) override {
    ++requests;
    auto item = std::make_shared<FakeItem>(name, false, ReadAll(stream));
    Of(parent).item->children.push_back(item);
    return Make(parent, item);
  }

 private:
  static std::shared_ptr<FakeData> Make(TQZCloudFileData& parent, std::shared_ptr<FakeItem> item) {
    auto data = std::make_shared<FakeData>(parent, item);
    // A folder has no content and so gets size 0.
    data->size = static_cast<std::int64_t>(item->content.size());
    return data;
  }
  // Reads from the stream's current position until Read returns 0; 300 bytes arrive as 256, then
  // 44. A stream already read to its end gives an empty string.
  static std::string ReadAll(rtl::Stream& stream) {
    std::string out;
    char buffer[256];
    while (const auto n = stream.Read(buffer, sizeof buffer)) out.append(buffer, n);
    return out;
  }

  TQZCloudFile root_;
};

// Binary mode keeps line endings as they are. A file that cannot be opened gives "", the same as
// an empty one.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(TQZCloudFileTest, RootIsAFolderWithoutParent) {
  TFakeStorage storage;
  storage.root_item_->folder = true;
  const TQZCloudFile root = storage.Root();
  EXPECT_FALSE(root.GetHasParent());
  EXPECT_THAT([&] { root.GetParent(); },
              ThrowsMessage<EQZRestWrapperError>(StrEq("File has no parent folder")));
  EXPECT_EQ(root.GetMimeType(), "inode/directory");
  EXPECT_EQ(root.GetSize(), 0);
  EXPECT_FALSE(root.GetHasCreatedAt());
  EXPECT_TRUE(root.Files().empty());
}

TEST(TQZCloudFileTest, ListedItemsKeepOrderAndTheirFolderAsParent) {
  TFakeStorage storage;
  const TQZCloudFile docs = storage.Root().CreateFolder("Docs");
  // Seventeen names tell creation order from alphabetical order: sorted as text, f10.txt would
  // come before f2.txt and the last entry would be f9.txt, not f16.txt.
  for (int i = 0; i < 17; ++i) {
    rtl::MemoryStream content(rtl::Bytes{'x'});
    docs.createFile("f" + std::to_string(i) + ".txt", content);
  }
  const auto files = docs.Files();
  ASSERT_EQ(files.size(), 17u);
  EXPECT_EQ(files[0].GetName(), "f0.txt");
  EXPECT_EQ(files[16].GetName(), "f16.txt");
  EXPECT_EQ(files[3].GetMimeType(), "text/plain");
  EXPECT_EQ(files[3].GetSize(), 1);
  // Compares record addresses: the parent is the very record that was listed, not an equal copy.
  EXPECT_EQ(files[3].GetParent().Data(), docs.Data());
  EXPECT_EQ(files[3].GetParent().Files().size(), 17u);
  EXPECT_EQ(docs.GetParent().Data(), storage.Root().Data());
}

TEST(TQZCloudFileTest, KindChecksComeBeforeAnyWork) {
  testing::TempDir dir;
  TFakeStorage storage;
  rtl::MemoryStream content(rtl::Bytes{'a'});
  const TQZCloudFile file = storage.Root().createFile("a.txt", content);
  const TQZCloudFile root = storage.Root();
  // Taken after the setup, whose createFile has already counted one request.
  const int before = storage.requests;
  EXPECT_THAT([&] { file.Files(); },
              ThrowsMessage<EQZRestWrapperError>(StrEq("\"a.txt\" should be a folder")));
  EXPECT_THAT([&] { file.CreateFolder("x"); },
              ThrowsMessage<EQZRestWrapperError>(StrEq("\"a.txt\" should be a folder")));
  EXPECT_THAT([&] { file.createFile("x", content); },
              ThrowsMessage<EQZRestWrapperError>(StrEq("\"a.txt\" should be a folder")));
  const auto target = dir.path() / "local.bin";
  // The root's name is empty, hence the bare pair of quotes in the message.
  EXPECT_THAT([&] { root.Download(target.string()); },
              ThrowsMessage<EQZRestWrapperError>(StrEq("\"\" should be a file, not a folder")));
  EXPECT_THAT([&] { root.Upload(content); },
              ThrowsMessage<EQZRestWrapperError>(StrEq("\"\" should be a file, not a folder")));
  EXPECT_EQ(storage.requests, before);
  // A name the service stores may hold control characters; they do not reach the message raw.
  const TQZCloudFile odd = storage.Root().createFile("a\r\nb\x1b.txt", content);
  EXPECT_THAT([&] { odd.Files(); },
              ThrowsMessage<EQZRestWrapperError>(StrEq("\"a%0D%0Ab%1B.txt\" should be a folder")));
  // The refused download left neither the target nor a temporary file behind.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(TQZCloudFileTest, UploadRefreshesEveryCopyAndDeleteKeepsValues) {
  TFakeStorage storage;
  rtl::MemoryStream first(rtl::Bytes{'1'});
  const TQZCloudFile file = storage.Root().createFile("n.txt", first);
  const TQZCloudFile copy = file;
  EXPECT_FALSE(copy.GetHasModifiedAt());
  rtl::MemoryStream second(rtl::Bytes{'2', '2', '2'});
  file.Upload(second);
  // `copy` was made before the upload and still shows 3, up from 1, because both handles share one
  // record.
  EXPECT_EQ(copy.GetSize(), 3);
  EXPECT_TRUE(copy.GetHasModifiedAt());
  file.Delete();
  // The item has left its folder, but the record still holds it, so its name stays readable.
  EXPECT_EQ(copy.GetName(), "n.txt");
  EXPECT_TRUE(storage.Root().Files().empty());
}

TEST(TQZCloudFileTest, DownloadToFileReplacesItOnlyOnSuccess) {
  testing::TempDir dir;
  TFakeStorage storage;
  rtl::MemoryStream content(rtl::Bytes{'n', 'e', 'w', '!'});
  const TQZCloudFile file = storage.Root().createFile("a.txt", content);
  // The braces around the next statement close the stream at once, so the text is on disk before
  // the download starts.
  const auto target = dir.path() / "a.txt";
  { std::ofstream(target) << "precious"; }
  storage.fail_download = true;
  EXPECT_THAT([&] { file.Download(target.string()); },
              ThrowsMessage<EQZHttpWrapperError>(StrEq("Unauthorized")));
  // The two bytes written before the failure must not have reached the target itself.
  EXPECT_EQ(FileText(target), "precious");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no leftovers

  storage.fail_download = false;
  file.Download(target.string());
  EXPECT_EQ(FileText(target), "new!");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(TQZCloudFileTest, LocalFilesAreReadForUploads) {
  testing::TempDir dir;
  TFakeStorage storage;
  const auto source = dir.path() / "source.csv";
  { std::ofstream(source) << "a,b"; }
  const TQZCloudFile file = storage.Root().createFile("data.csv", source.string());
  EXPECT_EQ(file.GetSize(), 3);
  // The type follows from the name given to the new item, not from the file's content.
  EXPECT_EQ(file.GetMimeType(), "text/csv");
  // Failures to open a local file reach the caller as rtl::FileOpenError, not as a wrapper error.
  EXPECT_THROW(file.Upload((dir.path() / "missing").string()), rtl::FileOpenError);
  EXPECT_THROW(file.Download((dir.path() / "no/such/folder/x").string()), rtl::FileOpenError);
}

TEST(TQZCloudFileTest, HandlesFailOnceTheirWrapperIsGone) {
  auto storage = std::make_unique<TFakeStorage>();
  rtl::MemoryStream content(rtl::Bytes{'a'});
  const TQZCloudFile file = storage->Root().createFile("a.txt", content);
  const TQZCloudFile root = storage->Root();
  storage.reset();
  // The unary plus turns each lambda into a plain function pointer. Without it the three closures
  // would have three different types and the list could not be looped over.
  for (auto* check :
       {+[](const TQZCloudFile& f) { f.GetName(); }, +[](const TQZCloudFile& f) { f.GetSize(); },
        +[](const TQZCloudFile& f) { f.Files(); }}) {
    EXPECT_THAT([&] { check(file); },
                ThrowsMessage<EQZRestWrapperError>(StrEq("Service has been destroyed.")));
  }
  EXPECT_TRUE(file.GetHasParent());  // the link is the handle's own
  EXPECT_THROW(root.GetName(), EQZRestWrapperError);
}

}  // namespace
}  // namespace qz
