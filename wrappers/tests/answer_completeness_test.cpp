// The storage wrappers take an answer only whole: against the answers of
// tests/support/incomplete_answers.h, a Download over an existing file and a listing (Drive,
// Dropbox, Box) raise the core's HTTP error naming what is wrong, a download keeps the file byte
// for byte, and the next request gets its own answer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/QZ.Connection.Http.h"
#include "platform/rtl/stream.h"
#include "tests/support/incomplete_answers.h"
#include "tests/support/temp_dir.h"
#include "wrappers/QZ.CWrappers.BoxNet.h"
#include "wrappers/QZ.CWrappers.DropBox.h"
#include "wrappers/QZ.CWrappers.Google.h"
#include "wrappers/tests/fake_box.h"
#include "wrappers/tests/fake_drive.h"
#include "wrappers/tests/fake_dropbox.h"
#include "wrappers/tests/wrapper_on_fake.h"

namespace qz {
namespace {

using testing::OnFake;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

constexpr const char* kUsersFile = "the user's file, as it was";
constexpr const char* kContent = "the file at the service";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// `file` holds kContent at the service, whose requests `server` answers.
void ExpectDownloadsTakeOnlyWholeAnswers(const TQZCloudFile& file,
                                         testing::LoopbackServer& server) {
  testing::TempDir dir;
  const std::string target = (dir.path() / "a.txt").string();
  for (const testing::IncompleteAnswer& row : testing::IncompleteAnswers()) {
    SCOPED_TRACE(row.what);
    std::ofstream(target, std::ios::binary | std::ios::trunc) << kUsersFile;
    server.Enqueue(row.answer);
    EXPECT_THAT([&] { file.Download(target); }, ThrowsMessage<EQZHttpError>(StrEq(row.Message())));
    EXPECT_EQ(ReadFile(target), kUsersFile);
    rtl::MemoryStream next;
    file.Download(next);
    EXPECT_EQ(testing::Text(next), kContent);
  }
}

// `root` lists one file "a.txt" at the service, whose requests `server` answers.
void ExpectListingsTakeOnlyWholeAnswers(const TQZCloudFile& root, testing::LoopbackServer& server) {
  for (const testing::IncompleteAnswer& row : testing::IncompleteAnswers()) {
    SCOPED_TRACE(row.what);
    server.Enqueue(row.answer);
    EXPECT_THAT([&] { root.Files(); }, ThrowsMessage<EQZHttpError>(StrEq(row.Message())));
    const std::vector<TQZCloudFile> files = root.Files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].GetName(), "a.txt");
  }
}

// A storage wrapper's root folder with the one file its fake holds, and the fake's server.
template <class OnItsFake>
void ExpectDownloadsAndListingsTakeOnlyWholeAnswers(OnItsFake& on) {
  const TQZCloudFile root = on.wrapper.Root();
  ExpectDownloadsTakeOnlyWholeAnswers(root.Files()[0], on.fake.Server());
  ExpectListingsTakeOnlyWholeAnswers(root, on.fake.Server());
}

TEST(WrapperAnswerCompletenessTest, DriveDownloadsAndListsOnlyWholeAnswers) {
  OnFake<testing::FakeDrive, TQZGDriveWrapper> on;
  on.fake.Add({"a.txt", "text/plain", "root", kContent});
  ExpectDownloadsAndListingsTakeOnlyWholeAnswers(on);
}

TEST(WrapperAnswerCompletenessTest, DropBoxDownloadsAndListsOnlyWholeAnswers) {
  OnFake<testing::FakeDropBox, TQZDropBoxWrapper> on(
      {"api.dropboxapi.com", "content.dropboxapi.com"});
  on.fake.Add({"/a.txt", false, kContent});
  ExpectDownloadsAndListingsTakeOnlyWholeAnswers(on);
}

TEST(WrapperAnswerCompletenessTest, BoxDownloadsAndListsOnlyWholeAnswers) {
  OnFake<testing::FakeBox, TQZBoxNetWrapper> on({"api.box.com"});
  on.fake.Add("0", "file", "a.txt", kContent);
  ExpectDownloadsAndListingsTakeOnlyWholeAnswers(on);
}

}  // namespace
}  // namespace qz
