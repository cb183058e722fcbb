// The examples' stand-in server answers the Dropbox folder listing as the service does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bindings/dropbox/QZ.Connection.DropBox.h"
#include "core/http/http_errors.h"
#include "examples/cloud_connection.h"
#include "tests/support/scoped_environment.h"

namespace examples {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Property;
using ::testing::Throws;

std::vector<std::string> ListFolder(qz::TQZDropBox& dropbox, const std::string& path) {
  auto arg = std::make_unique<qz::TQZListFolderArg>();
  arg->SetPath(path);
  const std::unique_ptr<qz::TQZListFolderResult> folder =
      dropbox.ListFolder().Arg(std::move(arg)).Execute();
  std::vector<std::string> paths;
  for (qz::TQZMetadata* entry : folder->GetEntries()) {
    paths.push_back(entry->GetPathDisplay().ValueOrDefault(""));
  }
  return paths;
}

// A folder that does not exist is Dropbox's 409 path/not_found, not the sample.
TEST(StandInServerTest, ListsDropBoxFoldersAsTheServiceDoes) {
  qz::testing::ScopedEnvironment no_token("QZ_DROPBOX_ACCESS_TOKEN", std::nullopt);
  CloudConnection connection;
  qz::TQZDropBox dropbox;
  connection.Connect(dropbox, "QZ_DROPBOX_ACCESS_TOKEN", {"api.dropboxapi.com"});

  EXPECT_THAT(ListFolder(dropbox, ""), ElementsAre("/Photos", "/notes.txt"));
  EXPECT_THAT(ListFolder(dropbox, "/PHOTOS"), ElementsAre("/Photos/beach.jpg"));
  EXPECT_THAT([&] { ListFolder(dropbox, "/does/not/exist"); },
              Throws<qz::EQZHttpError>(
                  AllOf(Property(&qz::EQZHttpError::StatusCode, 409),
                        Property(&qz::EQZHttpError::StatusText, "HTTP 409 Conflict"),
                        Property(&qz::EQZHttpError::ErrorInfo, HasSubstr("\"path/not_found/\"")))));
}

}  // namespace
}  // namespace examples
