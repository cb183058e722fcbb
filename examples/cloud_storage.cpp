// The cloud-drive interface in small: a Box wrapper, pointed at a loopback fake of Box, creates a
// folder, uploads a file into it, lists the folder and downloads the file again, all through
// TQZCloudFile handles.
#include <cstdio>
#include <exception>
#include <string>

#include "platform/rtl/stream.h"
#include "wrappers/QZ.CWrappers.BoxNet.h"
#include "wrappers/tests/fake_box.h"

int main() {
  try {
    qz::testing::FakeBox box;
    qz::TQZBoxNetWrapper storage;
    for (const char* host : {"api.box.com", "upload.box.com"}) {
      storage.Service().Http().SetHostOverride(host, box.Address());
    }
    storage.SetClientId("example-client");
    storage.Service().State().SetToken("example-token", "", 2958000.0);  // signed in already

    const qz::TQZCloudFile docs = storage.Root().CreateFolder("Docs");
    const std::string text = "Hello from the cloud-drive interface.\n";
    qz::rtl::MemoryStream upload(qz::rtl::Bytes(text.begin(), text.end()));
    docs.createFile("hello.txt", upload);

    std::printf("%s/\n", docs.GetName().c_str());
    for (const qz::TQZCloudFile& file : docs.Files()) {
      std::printf("  %-10s %-12s %lld bytes\n", file.GetName().c_str(), file.GetMimeType().c_str(),
                  static_cast<long long>(file.GetSize()));
      qz::rtl::MemoryStream content;
      file.Download(content);
      std::printf("  content: %s",
                  std::string(content.Data().begin(), content.Data().end()).c_str());
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cloud storage example failed: %s\n", e.what());
    return 1;
  }
}
