// The cloud-drive interface in small: the Dropbox drive wrapper lists a folder through
// TQZCloudFile handles, the same calls for Google Drive and Box. Without a token in the
// environment (cloud_connection.h) it asks a stand-in server on 127.0.0.1.
#include <cstdio>
#include <exception>

#include "cloud_connection.h"
#include "wrappers/QZ.CWrappers.DropBox.h"

int main() {
  std::printf("== Cloud storage: a Dropbox folder through the drive wrapper ==\n");
  try {
    examples::CloudConnection connection;
    qz::TQZDropBoxWrapper storage;
    std::printf(
        "Dropbox, through %s:\n",
        connection.Connect(storage.Service(), "QZ_DROPBOX_ACCESS_TOKEN", {"api.dropboxapi.com"})
            .c_str());
    for (const qz::TQZCloudFile& file : storage.Root().Files()) {
      std::printf("  %-20s %-12s %lld bytes\n", file.GetName().c_str(),
                  file.GetIsFolder() ? "folder" : file.GetMimeType().c_str(),
                  static_cast<long long>(file.GetSize()));
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cloud storage failed: %s\n", e.what());
    return 1;
  }
}
