// The cloud-drive interface in small: the Dropbox drive wrapper lists a folder through
// TQZCloudFile handles, the same calls for Google Drive and Box. The folder is the one
// QZ_DROPBOX_FOLDER names (the root by default), found by name from the root down. Without a token
// in the environment (cloud_connection.h) it asks a stand-in server on 127.0.0.1.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cloud_connection.h"
#include "wrappers/QZ.CWrappers.DropBox.h"

namespace {

// The folder at `path` ("/a/b") below `folder`, one level at a time, each name compared as the
// service compares names (HasName: Dropbox without regard to case); throws std::runtime_error
// naming the folder searched when a level holds no folder of that name.
qz::TQZCloudFile FindFolder(qz::TQZCloudFile folder, const std::string& path) {
  std::istringstream names(path);
  std::string name;
  std::string searched = "/";
  while (std::getline(names, name, '/')) {
    if (name.empty()) continue;
    const std::vector<qz::TQZCloudFile> items = folder.Files();
    const auto found = std::ranges::find_if(items, [&](const qz::TQZCloudFile& item) {
      return item.GetIsFolder() && item.HasName(name);
    });
    if (found == items.end()) {
      throw std::runtime_error("the folder \"" + searched + "\" holds no folder \"" + name + "\"");
    }
    folder = *found;
    searched += (searched.size() > 1 ? "/" : "") + found->GetName();
  }
  return folder;
}

}  // namespace

int main() {
  std::printf("== Cloud storage: a Dropbox folder through the drive wrapper ==\n");
  try {
    examples::CloudConnection connection;
    qz::TQZDropBoxWrapper storage;
    std::printf(
        "Dropbox, through %s:\n",
        connection.Connect(storage.Service(), "QZ_DROPBOX_ACCESS_TOKEN", {"api.dropboxapi.com"})
            .c_str());
    const std::string path = examples::Environment("QZ_DROPBOX_FOLDER", "");
    for (const qz::TQZCloudFile& file : FindFolder(storage.Root(), path).Files()) {
      std::printf("  %-20s %-12s %lld bytes\n", file.GetName().c_str(),
                  file.GetIsFolder() ? "folder" : file.GetMimeType().c_str(),
                  static_cast<long long>(file.GetSize()));
    }
    return 0;
  } catch (const std::exception& e) {
    std::fflush(stdout);  // what was listed stays above the error, piped or not
    std::fprintf(stderr, "cloud storage failed: %s\n", e.what());
    return 1;
  }
}
