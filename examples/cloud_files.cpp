// The main job in small: the generated Google Drive and Dropbox bindings list the user's Drive
// files and a Dropbox folder, each request typed, sent and its JSON answer decoded into data
// classes. Without credentials in the environment (cloud_connection.h) both go to a stand-in
// server on 127.0.0.1. A failure of one half is reported and the other half still runs.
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
  for (qz::google::drive::TQZFile* file : list->GetFiles()) {
    std::printf("  %-30s %s\n", file->GetName().ValueOrDefault("").c_str(),
                file->GetMimeType().ValueOrDefault("").c_str());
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
  for (qz::TQZMetadata* entry : folder->GetEntries()) {
    const bool is_folder = dynamic_cast<qz::TQZFolderMetadata*>(entry) != nullptr;
    std::printf("  %-30s %s\n", entry->GetPathDisplay().ValueOrDefault("").c_str(),
                is_folder ? "folder" : "file");
  }
}

// Runs one half; false when it failed, which it reports.
bool Run(const char* what, void (*half)(examples::CloudConnection&),
         examples::CloudConnection& connection) {
  try {
    half(connection);
    return true;
  } catch (const std::exception& e) {
    std::fflush(stdout);  // the half's heading stays above its error, piped or not
    std::fprintf(stderr, "%s failed: %s\n", what, e.what());
    return false;
  }
}

}  // namespace

int main() {
  std::printf("== Cloud files: Google Drive and Dropbox through the generated bindings ==\n");
  examples::CloudConnection connection;
  const bool drive = Run("Google Drive", ListDriveFiles, connection);
  const bool dropbox = Run("Dropbox", ListDropBoxFolder, connection);
  return drive && dropbox ? 0 : 1;
}
