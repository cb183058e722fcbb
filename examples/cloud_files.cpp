// The main job in small: the generated Google Drive and Dropbox bindings list the user's Drive
// files and a Dropbox folder, each request typed, sent and its JSON answer decoded into data
// classes. Without credentials in the environment (cloud_connection.h) both go to a stand-in
// server on 127.0.0.1.
#include <cstdio>
#include <exception>
#include <memory>

#include "bindings/dropbox/QZ.Connection.DropBox.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleDrive.h"
#include "cloud_connection.h"

namespace {

void ListDriveFiles(examples::CloudConnection& connection) {
  qz::google::drive::TQZGDrive drive;
  std::printf("Google Drive, through %s:\n",
              connection.Connect(drive, "QZ_GOOGLE_ACCESS_TOKEN", {"www.googleapis.com"}).c_str());
  const std::unique_ptr<qz::google::drive::TQZFileList> list =
      drive.Files_List().PageSize(10).Fields("files(id,name,mimeType)").Execute();
  auto files = list->GetFiles();
  for (int i = 0; i < files.Count(); ++i) {
    std::printf("  %-30s %s\n", files[i]->GetName().ValueOrDefault("").c_str(),
                files[i]->GetMimeType().ValueOrDefault("").c_str());
  }
}

void ListDropBoxFolder(examples::CloudConnection& connection) {
  qz::TQZDropBox dropbox;
  std::printf(
      "Dropbox, through %s:\n",
      connection.Connect(dropbox, "QZ_DROPBOX_ACCESS_TOKEN", {"api.dropboxapi.com"}).c_str());
  auto arg = std::make_unique<qz::TQZListFolderArg>();
  arg->SetPath(examples::Environment("QZ_DROPBOX_FOLDER", ""));
  const std::unique_ptr<qz::TQZListFolderResult> folder =
      dropbox.ListFolder().Arg(std::move(arg)).Execute();
  auto entries = folder->GetEntries();
  for (int i = 0; i < entries.Count(); ++i) {
    const bool is_folder = dynamic_cast<qz::TQZFolderMetadata*>(entries[i]) != nullptr;
    std::printf("  %-30s %s\n", entries[i]->GetPathDisplay().ValueOrDefault("").c_str(),
                is_folder ? "folder" : "file");
  }
}

}  // namespace

int main() {
  std::printf("== Cloud files: Google Drive and Dropbox through the generated bindings ==\n");
  try {
    examples::CloudConnection connection;
    ListDriveFiles(connection);
    ListDropBoxFolder(connection);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cloud files failed: %s\n", e.what());
    return 1;
  }
}
