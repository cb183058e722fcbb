#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/QZ.Connection.Http.h"
#include "core/datatypes/rest_service.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/private_file.h"
#include "platform/rtl/replacing_file.h"
#include "platform/rtl/stream.h"
#include "tests/support/temp_dir.h"
#include "wrappers/QZ.CWrappers.DropBox.h"
#include "wrappers/internal/dropbox_path.h"
#include "wrappers/tests/fake_dropbox.h"
#include "wrappers/tests/fake_listing.h"
#include "wrappers/tests/fake_request_text.h"
#include "wrappers/tests/operation_errors.h"
#include "wrappers/tests/wrapper_on_fake.h"

namespace qz {
namespace {

using ::testing::ContainsRegex;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::StrEq;
using testing::Text;
using ::testing::ThrowsMessage;
using Item = testing::FakeDropBox::Item;

// A Dropbox wrapper signed in with a fixed token, both Dropbox hosts sent to the fake.
struct DropBoxFixture {
  DropBoxFixture() {
    testing::SendToFake(wrapper, dropbox.Address(),
                        {"api.dropboxapi.com", "content.dropboxapi.com"});
    testing::SignInWithToken(wrapper, "app-key");
  }
  testing::RecordedRequest Last() { return dropbox.Server().LastRequest(); }

  testing::FakeDropBox dropbox;
  TQZDropBoxWrapper wrapper;
};

TEST(DropBoxPathTest, JoinsChildPathsWithForwardSlashes) {
  using cloudwrap_internal::CombineDropBoxPath;
  EXPECT_EQ(CombineDropBoxPath("", "Docs"), "/Docs");
  EXPECT_EQ(CombineDropBoxPath("/Docs", "a.txt"), "/Docs/a.txt");
  // Dropbox separates by "/" alone: everything else is part of the name.
  EXPECT_EQ(CombineDropBoxPath("/Docs", "sub\\a.txt"), "/Docs/sub\\a.txt");
  EXPECT_EQ(CombineDropBoxPath("/New \"q\"", "a:b|c?.txt"), "/New \"q\"/a:b|c?.txt");
  for (const char* name : {"a/b", "/a", "", ".", ".."}) {
    EXPECT_THAT([&] { CombineDropBoxPath("/Docs", name); },
                ThrowsMessage<EQZRestWrapperError>(
                    StrEq("\"" + std::string(name) + "\" is not a Dropbox name")));
  }
  EXPECT_EQ(cloudwrap_internal::DropBoxName("/Docs/a.txt"), "a.txt");
  EXPECT_EQ(cloudwrap_internal::DropBoxName("/Docs/a\\b:c.txt"), "a\\b:c.txt");
  EXPECT_EQ(cloudwrap_internal::DropBoxName(""), "");
}

// Names were read and joined by Windows path rules: "a\\b.txt" made a folder "a" and a file
// "b.txt", "a:b.txt" was uploaded as such but named "b.txt", and a folder named New "q" could not
// take a file (a bare std::invalid_argument).
TEST(TQZDropBoxWrapperTest, HandlesKeepTheNamesTheServiceStores) {
  DropBoxFixture f;
  const TQZCloudFile quoted = f.wrapper.Root().CreateFolder("New \"q\"");
  EXPECT_EQ(quoted.GetName(), "New \"q\"");
  for (const char* name : {"a\\b.txt", "a:b.txt", "x|y?.txt"}) {
    SCOPED_TRACE(name);
    rtl::MemoryStream content(rtl::Bytes{'h', 'i'});
    const TQZCloudFile file = quoted.createFile(name, content);
    const std::string path = "/New \"q\"/" + std::string(name);
    EXPECT_EQ(testing::JsonString(testing::QueryValue(f.Last().target, "arg"), "path"), path);
    EXPECT_EQ(file.GetName(), name);
    EXPECT_EQ(f.dropbox.Get(path).content, "hi");
  }
  const auto files = quoted.Files();
  ASSERT_EQ(files.size(), 3u);
  for (const auto& file : files) EXPECT_EQ(file.GetParent().Data(), quoted.Data());
  EXPECT_EQ(files[0].GetName(), "a:b.txt");
  EXPECT_EQ(files[1].GetName(), "a\\b.txt");
  EXPECT_EQ(f.dropbox.Get("/New \"q\"/a\\b.txt").display_path, "/New \"q\"/a\\b.txt");
  EXPECT_FALSE(f.dropbox.Has("/New \"q\"/a"));

  // What Dropbox cannot store under a folder is refused before anything is sent.
  const auto count = f.dropbox.Server().RequestCount();
  rtl::MemoryStream content(rtl::Bytes{'x'});
  EXPECT_THROW(quoted.createFile("a/b.txt", content), EQZRestWrapperError);
  EXPECT_THROW(quoted.CreateFolder(".."), EQZRestWrapperError);
  EXPECT_EQ(f.dropbox.Server().RequestCount(), count);
}

TEST(TQZDropBoxWrapperTest, ListsTheRootByTheEmptyPathAndTellsFilesFromFolders) {
  DropBoxFixture f;
  f.dropbox.Add(Item{"/Docs", true});
  f.dropbox.Add(Item{"/Report.PDF", false, "12345"});
  Item hidden{"/Docs/Lower.TXT", false, "in"};
  hidden.hide_display = true;
  f.dropbox.Add(hidden);
  f.dropbox.Add(Item{"/Docs/report.pdf", false, "pdf"});
  const TQZCloudFile root = f.wrapper.Root();
  EXPECT_EQ(root.GetName(), "");
  EXPECT_TRUE(root.GetIsFolder());
  const auto files = root.Files();
  EXPECT_EQ(f.Last().target, "/2/files/list_folder");
  EXPECT_THAT(f.Last().body, ContainsRegex(R"("path"[[:space:]]*:[[:space:]]*"")"));
  ASSERT_EQ(files.size(), 2u);
  EXPECT_TRUE(files[0].GetIsFolder());
  EXPECT_EQ(files[0].GetName(), "Docs");
  EXPECT_EQ(files[0].GetMimeType(), "inode/directory");
  EXPECT_EQ(files[0].GetSize(), 0);
  EXPECT_FALSE(files[0].GetHasModifiedAt());
  EXPECT_FALSE(files[1].GetIsFolder());
  EXPECT_EQ(files[1].GetName(), "Report.PDF");
  EXPECT_EQ(files[1].GetMimeType(), "application/octet-stream");
  EXPECT_EQ(files[1].GetSize(), 5);
  EXPECT_TRUE(files[1].GetHasModifiedAt());
  for (const auto& file : files) {
    EXPECT_FALSE(file.GetHasCreatedAt());
    EXPECT_EQ(file.GetParent().Data(), root.Data());
  }
  const auto inner = files[0].Files();
  ASSERT_EQ(inner.size(), 2u);
  EXPECT_EQ(inner[0].GetName(), "lower.txt");  // addressed by its lower-case path
  EXPECT_EQ(inner[1].GetMimeType(), "application/pdf");
  rtl::MemoryStream downloaded;
  inner[0].Download(downloaded);
  EXPECT_EQ(Text(downloaded), "in");
}

// An entry of a kind the wrapper does not know, or without its ".tag", was listed as a folder of
// that name, and one without a path as a folder at the root's path. A listing holds what the
// wrapper can act on as what it is, folders and files with their paths; an entry of another kind
// takes the place of what lay at its path and is not listed.
TEST(TQZDropBoxWrapperTest, AListingHoldsOnlyFoldersAndFiles) {
  DropBoxFixture f;
  f.dropbox.Server().Enqueue(testing::ScriptedResponse::Json(
      R"({"entries":[)"
      R"({".tag":"file","name":"a.txt","path_lower":"/a.txt","id":"id:A","rev":"01","size":3},)"
      R"({".tag":"file","name":"x.txt","path_lower":"/x.txt","id":"id:X","rev":"02","size":3},)"
      R"({".tag":"folder","name":"Docs","path_lower":"/docs","id":"id:D"}],)"
      R"("cursor":"c1","has_more":true})"));
  f.dropbox.Server().Enqueue(testing::ScriptedResponse::Json(
      R"({"entries":[)"
      R"({".tag":"paper","name":"x.txt","path_lower":"/x.txt","id":"id:X2"},)"
      R"({"name":"untagged","path_lower":"/untagged","id":"id:U"},)"
      R"({".tag":"file","name":"no path.txt","id":"id:N","rev":"03","size":1}],)"
      R"("cursor":"c2","has_more":false})"));
  std::vector<std::string> names;
  for (const auto& item : f.wrapper.Root().Files()) names.push_back(item.GetName());
  EXPECT_THAT(names, ElementsAreArray({"a.txt", "docs"}));
}

// A folder listed only the first answer's entries.
TEST(TQZDropBoxWrapperTest, ListsEveryAnswerUntilNoMoreAreLeft) {
  DropBoxFixture f;
  for (const char* path : {"/a", "/b", "/c", "/d", "/e"}) f.dropbox.Add(Item{path, true});
  f.dropbox.Add(Item{"/a/inner.txt", false, "x"});
  f.dropbox.SetPageSize(2);
  const auto files = f.wrapper.Root().Files();
  ASSERT_EQ(files.size(), 5u);
  EXPECT_EQ(files[4].GetName(), "e");
  const auto requests = f.dropbox.Server().Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].target, "/2/files/list_folder");
  EXPECT_EQ(requests[1].target, "/2/files/list_folder/continue");
  EXPECT_THAT(requests[1].body, ContainsRegex(R"("cursor"[[:space:]]*:[[:space:]]*"2:")"));
  EXPECT_THAT(requests[2].body, ContainsRegex(R"("cursor"[[:space:]]*:[[:space:]]*"4:")"));
}

// A deletion that a later page reported was listed as a folder of the deleted file's name, and a
// file replaced at its path between pages three times (file, folder, new file). Entries apply in
// order, as Dropbox documents its pages: a deleted entry removes what lies at its path and is
// never listed, a file or folder entry replaces what lies there.
TEST(TQZDropBoxWrapperTest, APageAppliesItsChangesToWhatWasReadBefore) {
  struct Row {
    const char* change;  // made between the first two pages
    std::function<void(testing::FakeDropBox&)> make;
    std::vector<std::string> listed;  // name:size
  };
  const Row rows[] = {
      {"a file read is deleted",
       [](testing::FakeDropBox& dropbox) { dropbox.Remove("/a.txt"); },
       {"b.txt:1", "c.txt:1"}},
      {"a file read is replaced",
       [](testing::FakeDropBox& dropbox) {
         dropbox.Remove("/a.txt");
         dropbox.Put(Item{"/a.txt", false, "new"});
       },
       {"b.txt:1", "a.txt:3", "c.txt:1"}},
      {"a file read is renamed",
       [](testing::FakeDropBox& dropbox) { dropbox.Rename("/a.txt", "/z.txt"); },
       {"b.txt:1", "c.txt:1", "z.txt:1"}},
      {"a file not read yet is deleted",
       [](testing::FakeDropBox& dropbox) { dropbox.Remove("/c.txt"); },
       {"a.txt:1", "b.txt:1"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.change);
    DropBoxFixture f;
    for (const char* path : {"/a.txt", "/b.txt", "/c.txt"}) f.dropbox.Add(Item{path, false, "x"});
    f.dropbox.SetPageSize(2);
    testing::ChangeAfterNextAnswer(f.dropbox.Server(), [&] { row.make(f.dropbox); });
    std::vector<std::string> listed;
    for (const auto& file : f.wrapper.Root().Files()) {
      listed.push_back(file.GetName() + ":" + std::to_string(file.GetSize()));
    }
    EXPECT_THAT(listed, ElementsAreArray(row.listed));
  }
}

// A page of deletions cost quadratic time, each deleted entry looked for among every item held
// (seconds for 10,000 of 20,000 files; the benchmark dropbox_listing_bench measures it). Each is
// found by its path, and what the pages leave is listed as the service holds it: the files not
// deleted, in their order, and one that came after the deletions.
TEST(TQZDropBoxWrapperTest, APageOfTenThousandDeletionsLeavesWhatTheServiceHolds) {
  constexpr int kFiles = 15000;
  const auto path = [](int i) { return "/f" + std::to_string(i); };
  std::string first = R"({"entries":[)";
  std::string last = R"({"entries":[)";
  std::vector<std::string> kept;
  for (int i = 0; i < kFiles; ++i) {
    first += (i ? "," : "") + std::string(R"({".tag":"file","name":"f)") + std::to_string(i) +
             R"(","path_lower":")" + path(i) + R"(","id":"id:)" + std::to_string(i) +
             R"(","rev":"01","size":1})";
    if (i % 3 == 0) {
      kept.push_back("f" + std::to_string(i));
    } else {
      last += R"({".tag":"deleted","name":"x","path_lower":")" + path(i) + R"("},)";
    }
  }
  last += R"({".tag":"deleted","name":"never","path_lower":"/never"},)"
          R"({".tag":"file","name":"F1","path_lower":"/f1","path_display":"/F1","id":"id:new",)"
          R"("rev":"02","size":2}],)"
          R"("cursor":"end","has_more":false})";
  first += R"(],"cursor":"next","has_more":true})";
  kept.push_back("F1");
  DropBoxFixture f;
  f.dropbox.Server().Enqueue(testing::ScriptedResponse::Json(first));
  f.dropbox.Server().Enqueue(testing::ScriptedResponse::Json(last));
  std::vector<std::string> names;
  for (const auto& file : f.wrapper.Root().Files()) names.push_back(file.GetName());
  EXPECT_THAT(names, ElementsAreArray(kept));
}

// A service that gives the cursor it was given again would be asked for the same entries
// without end.
TEST(TQZDropBoxWrapperTest, AListingWhoseCursorComesBackEndsWithAnError) {
  DropBoxFixture f;
  const std::string page =
      R"({"entries":[{".tag":"folder","name":"a","path_lower":"/a","path_display":"/a",)"
      R"("id":"id:a"}],"cursor":"1:","has_more":true})";
  for (int i = 0; i < 2; ++i) f.dropbox.Server().Enqueue(testing::ScriptedResponse::Json(page));
  EXPECT_THAT([&] { f.wrapper.Root().Files(); },
              ThrowsMessage<EQZRestWrapperError>(StrEq("The service sent no usable answer.")));
  EXPECT_EQ(f.dropbox.Server().RequestCount(), 2u);
}

// A folder "/Photos" was not found as "photos", though Dropbox compares names without regard
// to case.
TEST(TQZDropBoxWrapperTest, NamesMatchWithoutRegardToCase) {
  DropBoxFixture f;
  f.dropbox.Add(Item{"/Photos", true});
  f.dropbox.Add(Item{"/Ärger.txt", false, "x"});
  const auto files = f.wrapper.Root().Files();
  ASSERT_EQ(files.size(), 2u);
  for (const char* name : {"Photos", "photos", "PHOTOS"}) EXPECT_TRUE(files[0].HasName(name));
  EXPECT_FALSE(files[0].HasName("Photo"));
  EXPECT_TRUE(files[1].HasName("ärger.TXT"));
  EXPECT_FALSE(files[1].HasName("photos"));
}

TEST(TQZDropBoxWrapperTest, CreatesByPathAddsAndOverwrites) {
  DropBoxFixture f;
  const TQZCloudFile docs = f.wrapper.Root().CreateFolder("Docs");
  EXPECT_EQ(f.Last().target, "/2/files/create_folder_v2");
  EXPECT_THAT(f.Last().body, ContainsRegex(R"("path"[[:space:]]*:[[:space:]]*"\\?/Docs")"));
  EXPECT_TRUE(docs.GetIsFolder());
  EXPECT_EQ(docs.GetName(), "Docs");

  rtl::MemoryStream content(rtl::Bytes{'h', 'e', 'l', 'l', 'o'});
  const TQZCloudFile file = docs.createFile("a.txt", content);
  EXPECT_THAT(f.Last().target, HasSubstr("/2/files/upload?arg="));
  EXPECT_THAT(f.Last().target, HasSubstr("%22add%22"));
  EXPECT_EQ(f.dropbox.Get("/Docs/a.txt").content, "hello");
  EXPECT_EQ(file.GetName(), "a.txt");
  EXPECT_EQ(file.GetSize(), 5);
  EXPECT_EQ(file.GetParent().Data(), docs.Data());

  rtl::MemoryStream again(rtl::Bytes{'x'});
  EXPECT_THROW(docs.createFile("a.txt", again), EQZHttpWrapperError);  // add never replaces

  const TQZCloudFile copy = file;
  rtl::MemoryStream longer(rtl::Bytes{'h', 'e', 'l', 'l', 'o', '!', '!'});
  file.Upload(longer);
  EXPECT_THAT(f.Last().target, HasSubstr("%22update%22"));
  EXPECT_EQ(copy.GetSize(), 7);
  EXPECT_EQ(rtl::DecodeDateTime(rtl::LocalToUtc(copy.GetModifiedAt())).month, 6);
  EXPECT_EQ(f.dropbox.Get("/Docs/a.txt").content, "hello!!");

  rtl::MemoryStream downloaded;
  file.Download(downloaded);
  EXPECT_THAT(f.Last().target, HasSubstr("/2/files/download?arg="));
  EXPECT_EQ(Text(downloaded), "hello!!");
}

// Downloads `url` into `target` as TQZCloudFile::Download does, in a child process that is
// killed with SIGKILL once `bytes` have reached the temporary file beside the target.
void KillDownloadHalfway(const std::string& url, const std::string& target, std::uintmax_t bytes) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TQZHttpClient client("unused.example");
    rtl::ReplacingFile file(target);
    client.Get(url).Execute(file);
    ::_exit(0);  // never reached: the answer stops halfway
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  const auto written = [&] {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(target).parent_path())) {
      if (entry.path() != target && entry.file_size() >= bytes) return true;
    }
    return false;
  };
  while (!written() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(written());
}

// A download killed with SIGKILL left "<target>.partXXXXXX" beside the target, and later
// downloads kept it; the next download of that target removes it.
TEST(TQZDropBoxWrapperTest, ADownloadRemovesWhatAKilledDownloadOfItsTargetLeft) {
  DropBoxFixture f;
  f.dropbox.Add(Item{"/big.bin", false, "complete"});
  const TQZCloudFile file = f.wrapper.Root().Files()[0];
  testing::TempDir dir;
  const std::string target = (dir.path() / "big.bin").string();
  testing::LoopbackServer stalling;
  testing::ScriptedResponse half =
      testing::ScriptedResponse::Text(200, "OK", std::string(std::size_t{4} << 20, 'p'));
  half.fault = testing::ScriptedResponse::Fault::kStallMidBody;
  stalling.Enqueue(half);
  KillDownloadHalfway(stalling.Url("/big.bin"), target, std::uintmax_t{2} << 20);
  ASSERT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

  file.Download(target);
  EXPECT_EQ(rtl::ReadWholeFile(target), rtl::Bytes({'c', 'o', 'm', 'p', 'l', 'e', 't', 'e'}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(TQZDropBoxWrapperTest, DeletesByPathAndKeepsTheHandlesName) {
  DropBoxFixture f;
  f.dropbox.Add(Item{"/Old", true});
  f.dropbox.Add(Item{"/Old/in.txt", false, "x"});
  const TQZCloudFile old = f.wrapper.Root().Files()[0];
  old.Delete();
  EXPECT_EQ(f.Last().target, "/2/files/delete_v2");
  EXPECT_FALSE(f.dropbox.Has("/Old"));
  EXPECT_FALSE(f.dropbox.Has("/Old/in.txt"));
  EXPECT_EQ(old.GetName(), "Old");
}

// A handle acted on whatever lay at its path: after a rename elsewhere and a colleague's new file
// at the old name, Download returned the colleague's content, Upload overwrote it and Delete
// removed it, and none raised. A handle addresses its own file, by its id, and follows the rename;
// once its file is gone, the service's error comes back and the colleague's file is untouched.
TEST(TQZDropBoxWrapperTest, AHandleActsOnItsOwnFileWhateverLiesAtItsPathNow) {
  enum class Operation { kDownload, kUpload, kDelete };
  struct Row {
    const char* label;
    Operation operation;
    bool renamed;     // the handle's file renamed to /Docs/Old.TXT, or else deleted
    std::string own;  // the content at /Docs/Old.TXT afterwards; "" for none
    std::string got;  // what the handle shows or downloads afterwards
    int status;       // of the error raised; 0 for none
  };
  const Row rows[] = {
      {"download renamed", Operation::kDownload, true, "mine", "mine", 0},
      {"upload renamed", Operation::kUpload, true, "new", "Old.TXT", 0},
      {"delete renamed", Operation::kDelete, true, "", "Readme.TXT", 0},
      {"download deleted", Operation::kDownload, false, "", "", 409},
      {"upload deleted", Operation::kUpload, false, "", "Readme.TXT", 409},
      {"delete deleted", Operation::kDelete, false, "", "Readme.TXT", 409},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    DropBoxFixture f;
    f.dropbox.Add(Item{"/Docs", true});
    f.dropbox.Add(Item{"/Docs/Readme.TXT", false, "mine"});
    const TQZCloudFile file = f.wrapper.Root().Files().at(0).Files().at(0);
    if (row.renamed) {
      f.dropbox.Rename("/Docs/Readme.TXT", "/Docs/Old.TXT");
    } else {
      f.dropbox.Remove("/Docs/Readme.TXT");
    }
    f.dropbox.Add(Item{"/Docs/Readme.TXT", false, "theirs"});
    rtl::MemoryStream downloaded;
    rtl::MemoryStream content(rtl::Bytes{'n', 'e', 'w'});
    int status = 0;
    try {
      switch (row.operation) {
        case Operation::kDownload:
          file.Download(downloaded);
          break;
        case Operation::kUpload:
          file.Upload(content);
          break;
        case Operation::kDelete:
          file.Delete();
          break;
      }
    } catch (const EQZHttpWrapperError& e) {
      status = e.StatusCode();
    }
    const auto content_at = [&](const std::string& path) {
      return f.dropbox.Has(path) ? f.dropbox.Get(path).content : "";
    };
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(content_at("/Docs/Old.TXT"), row.own);
    EXPECT_EQ(content_at("/Docs/Readme.TXT"), "theirs");
    // The handle shows the name the service gave it last.
    EXPECT_EQ(row.operation == Operation::kDownload ? Text(downloaded) : file.GetName(), row.got);
  }
}

// A folder renamed elsewhere is listed, and takes new items, where it is now: nothing is made at
// its old path.
TEST(TQZDropBoxWrapperTest, AFolderRenamedElsewhereIsFollowed) {
  DropBoxFixture f;
  f.dropbox.Add(Item{"/Docs", true});
  f.dropbox.Add(Item{"/Docs/in.txt", false, "x"});
  const TQZCloudFile docs = f.wrapper.Root().Files().at(0);
  f.dropbox.Rename("/Docs", "/Archive");
  ASSERT_EQ(docs.Files().size(), 1u);
  EXPECT_EQ(docs.Files()[0].GetName(), "in.txt");
  rtl::MemoryStream content(rtl::Bytes{'a'});
  EXPECT_EQ(docs.createFile("a.txt", content).GetName(), "a.txt");
  EXPECT_EQ(docs.CreateFolder("Sub").GetName(), "Sub");
  EXPECT_TRUE(f.dropbox.Has("/Archive/a.txt"));
  EXPECT_TRUE(f.dropbox.Has("/Archive/Sub"));
  EXPECT_FALSE(f.dropbox.Has("/Docs"));
}

// An upload names the revision its handle read: content that another client put into the file
// since is not overwritten. The refusal said only "path/conflict/file", the words of a name
// collision, and the handle stayed refused after it had downloaded the new content; it names the
// change, a Download takes the revision it read, and the next upload replaces that. A new file of
// a name in use is refused in the service's words, as before.
TEST(TQZDropBoxWrapperTest, AnUploadRefusesToReplaceContentItHasNotRead) {
  DropBoxFixture f;
  f.dropbox.Add(Item{"/a.txt", false, "v1"});
  const TQZCloudFile file = f.wrapper.Root().Files().at(0);
  const TQZCloudFile again = f.wrapper.Root().Files().at(0);
  rtl::MemoryStream theirs(rtl::Bytes{'v', '2'});
  again.Upload(theirs);
  rtl::MemoryStream mine(rtl::Bytes{'v', '3'});
  const std::string conflict = R"({"error_summary":"path/conflict/file/","error":{}})";
  testing::ExpectFailsWithAnswer(
      [&] { file.Upload(mine); }, 409,
      "\"a.txt\" changed on the service since it was read: list again\r\n" + conflict);
  EXPECT_EQ(f.dropbox.Get("/a.txt").content, "v2");
  testing::ExpectFailsWithAnswer([&] { f.wrapper.Root().createFile("a.txt", mine); }, 409,
                                 conflict);

  rtl::MemoryStream read;
  file.Download(read);
  EXPECT_EQ(Text(read), "v2");
  file.Upload(mine);
  EXPECT_EQ(f.dropbox.Get("/a.txt").content, "v3");
  EXPECT_EQ(file.GetSize(), 2);
}

// A delete or a download answered 200 by a portal, a gateway or a proxy rather than by Dropbox
// was taken for Dropbox's: the delete reported success while Dropbox still held the item, and the
// download replaced the user's file with the page. Dropbox confirms a delete with the metadata of
// what it deleted, and every download carries its file's metadata in Dropbox-API-Result: without
// them, or with a result that is no metadata of this file, the call raises, the handle keeps what
// it read, and the user's file stays as it was, byte for byte.
TEST(TQZDropBoxWrapperTest, OnlyDropboxsOwnAnswerConfirmsADeleteOrADownload) {
  DropBoxFixture f;
  f.dropbox.Add(Item{"/a.txt", false, "remote"});
  f.dropbox.Add(Item{"/Docs", true});
  const auto items = f.wrapper.Root().Files();
  ASSERT_EQ(items.size(), 2u);
  const TQZCloudFile& file = items[0];
  const TQZCloudFile& folder = items[1];
  ASSERT_TRUE(folder.GetIsFolder());
  testing::LocalFile local;
  const auto unchanged = [&] {
    local.ExpectUnchanged();
    EXPECT_TRUE(f.dropbox.Has("/a.txt"));
    EXPECT_TRUE(f.dropbox.Has("/Docs"));
    EXPECT_EQ(file.GetSize(), 6);
  };
  testing::ExpectForeignAnswersRefused(
      f.dropbox.Server(),
      {{"delete a file", [&] { file.Delete(); }}, {"delete a folder", [&] { folder.Delete(); }}},
      testing::ForeignAnswers(), true, unchanged);

  std::vector<testing::ForeignAnswer> downloads = testing::ForeignAnswers();
  const auto with_result = [](const char* what, std::string result) {
    testing::ScriptedResponse answer = testing::ScriptedResponse::Text(200, "OK", "not the file");
    answer.headers.emplace_back("Dropbox-API-Result", std::move(result));
    return testing::ForeignAnswer{what, std::move(answer)};
  };
  downloads.push_back(with_result("a result of {}", "{}"));
  downloads.push_back(with_result("a cut result", R"({"name":"a.txt","id":"id:F)"));
  downloads.push_back(with_result("a result of another shape", R"(["a.txt"])"));
  downloads.push_back(with_result(
      "another file's result",
      R"({"name":"b.txt","path_lower":"/b.txt","id":"id:other","rev":"0f1","size":12})"));
  testing::ExpectForeignAnswersRefused(f.dropbox.Server(),
                                       {{"download", [&] { file.Download(local.Path()); }}},
                                       downloads, false, unchanged);

  file.Download(local.Path());
  local.ExpectHolds("remote");
  file.Delete();
  folder.Delete();
  EXPECT_FALSE(f.dropbox.Has("/a.txt"));
  EXPECT_FALSE(f.dropbox.Has("/Docs"));
}

TEST(TQZDropBoxWrapperTest, EveryOperationConvertsServiceErrors) {
  DropBoxFixture f;
  f.dropbox.Add(Item{"/a.txt", false, "abc"});
  const TQZCloudFile root = f.wrapper.Root();
  const TQZCloudFile file = root.Files()[0];
  f.dropbox.SetFailure(500);
  testing::ExpectEveryStorageOperationFails(root, file, 500);
}

TEST(TQZDropBoxWrapperTest, AnswersWithoutMetadataAreRefused) {
  DropBoxFixture f;
  f.dropbox.Add(Item{"/a.txt", false, "abc"});
  const TQZCloudFile root = f.wrapper.Root();
  const TQZCloudFile file = root.Files()[0];
  testing::ExpectEveryStorageAnswerRefused(f.dropbox.Server(), root, file);
  using testing::ScriptedResponse;
  testing::ExpectEveryAnswerRefused(
      f.dropbox.Server(), {{"create folder", [&] { root.CreateFolder("B"); }}},
      {ScriptedResponse::Json("{}"), ScriptedResponse::Json(R"({"metadata":null})")});
  testing::ExpectEveryAnswerRefused(
      f.dropbox.Server(), {{"list", [&] { root.Files(); }}},
      {ScriptedResponse::Json(R"({"entries":[null],"cursor":"c","has_more":false})")});
  f.dropbox.Server().Enqueue(ScriptedResponse::Json(R"({"cursor":"c","has_more":false})"));
  EXPECT_TRUE(root.Files().empty());
}

// A member of the wrong kind in an answer raised a bare "Invalid class typecast"; its conversion
// error names the member and shows what it held, for lists, objects and Booleans alike.
TEST(TQZDropBoxWrapperTest, AMemberOfTheWrongKindIsNamed) {
  DropBoxFixture f;
  const TQZCloudFile root = f.wrapper.Root();
  struct Row {
    std::string answer;
    std::function<void()> operation;
    std::string message;
  };
  const Row rows[] = {
      {R"({"entries":"none","has_more":false})", [&] { root.Files(); },
       R"('"none"' is not a valid list in member entries)"},
      {R"({"entries":["a"],"has_more":false})", [&] { root.Files(); },
       R"('"a"' is not a valid object in member entries)"},
      {R"({"entries":[],"has_more":"yes"})", [&] { root.Files(); },
       R"('"yes"' is not a valid Boolean value in member has_more)"},
      {R"({"metadata":[]})", [&] { root.CreateFolder("B"); },
       "'[]' is not a valid object in member metadata"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.answer);
    f.dropbox.Server().Enqueue(testing::ScriptedResponse::Json(row.answer));
    EXPECT_THAT(row.operation, ThrowsMessage<rtl::ConvertError>(StrEq(row.message)));
  }
}

// An accepted answer without the item's values (a `200 {}` of a proxy) gave a handle named "", or
// blanked the handle it refreshed (every copy). An answer about another item (a proxy's answer
// to another request) was taken too: a path read by id for another item sent the upload or the
// new file there, and an upload answered for another file re-pointed the handle to it.
TEST(TQZDropBoxWrapperTest, AnAnswerWithoutTheItemsValuesChangesNoHandle) {
  DropBoxFixture f;
  f.dropbox.Add(Item{"/a.txt", false, "abc"});
  f.dropbox.Add(Item{"/Docs", true});
  const TQZCloudFile root = f.wrapper.Root();
  const TQZCloudFile file = root.Files()[0];
  const TQZCloudFile docs = root.Files()[1];
  rtl::MemoryStream content(rtl::Bytes{'x'});
  auto cases = testing::StorageItemCases(root, file, content);
  cases[1].answer = R"({"metadata":{}})";
  cases[2].member = "path_lower";  // the file's path now, read by its id first
  const std::string other_file =
      R"({".tag":"file","name":"b.txt","path_lower":"/b.txt","id":"id:other","rev":"0f1","size":9})";
  cases.push_back({"upload, the path read for another file", [&] { file.Upload(content); }, "id",
                   cases[2].shown, other_file, "names another item"});
  cases.push_back({"new file, the folder's path read for another",
                   [&] { docs.createFile("b.txt", content); }, "id",
                   [&] { return std::to_string(docs.Files().size()); },
                   R"({".tag":"folder","name":"Other","path_lower":"/other","id":"id:other"})",
                   "names another item"});
  testing::ExpectEmptyItemAnswersRefused(f.dropbox.Server(), cases);

  auto& server = f.dropbox.Server();
  const testing::LoopbackServer::Handler fake = server.CurrentHandler();
  server.SetHandler([&](const testing::RecordedRequest& request) {
    return request.target.starts_with("/2/files/upload")
               ? testing::ScriptedResponse::Json(other_file)
               : fake(request);
  });
  EXPECT_THAT([&] { file.Upload(content); },
              ThrowsMessage<EQZRestWrapperError>(
                  StrEq("The service sent no usable answer: \"id\" names another item.")));
  server.SetHandler(fake);
  EXPECT_EQ(file.GetName(), "a.txt");
  file.Upload(content);
  EXPECT_EQ(file.GetName(), "a.txt");
  EXPECT_EQ(f.dropbox.Get("/a.txt").content, "x");
}

}  // namespace
}  // namespace qz
