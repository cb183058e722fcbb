// The main job in small: a typed operation is configured, sent to a loopback server and its JSON
// answer decoded into a data class.
#include <cstdio>
#include <exception>

#include "examples/files_service.h"
#include "tests/support/loopback_server.h"

int main() {
  using qz::testing::LoopbackServer;
  using qz::testing::ScriptedResponse;
  try {
    LoopbackServer server;
    server.Enqueue(ScriptedResponse::Json(demo::kFileAnswer));

    demo::TFilesService service(server.Url(""));
    std::unique_ptr<demo::TFile> file =
        service.FilesGet().SetFileId("1a2b3c").SetFields("id,name,size").Execute();

    const auto request = server.LastRequest();
    std::printf("sent:     %s %s (Authorization: %s)\n", request.method.c_str(),
                request.target.c_str(), request.Header("Authorization").c_str());
    std::printf("answer:   %s\n", demo::kFileAnswer);
    std::printf("decoded:  %s, %lld bytes, modified %s\n", file->GetName().Value().c_str(),
                static_cast<long long>(file->GetSize().Value()),
                qz::TQZRfc3339::ToStr(file->GetModifiedTime().Value()).c_str());
    std::printf("as text:\n%s\n", file->ToString().c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "typed request failed: %s\n", e.what());
    return 1;
  }
}
