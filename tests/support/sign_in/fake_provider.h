// A fake OAuth provider on 127.0.0.1 and a service component that signs in against it: the
// provider's authorization page redirects the browser with a code, its token endpoint exchanges
// that code for a token only with the matching PKCE verifier and redirect URL.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "core/datatypes/rest_service.h"
#include "tests/support/loopback_server.h"

namespace qz::testing {

class FakeProvider {
 public:
  FakeProvider();
  // "http://127.0.0.1:<port>", without a slash at the end.
  std::string BaseUrl() const { return "http://" + server_.Host(); }
  int TokenRequests() const { return token_requests_; }

 private:
  ScriptedResponse Answer(const RecordedRequest& request);

  LoopbackServer server_;
  std::mutex mutex_;
  std::string challenge_;
  std::string redirect_;
  std::atomic<int> token_requests_{0};
};

// The type of the operation listing files: GET files on the service's host.
const TQZTypeInfo* FakeFilesListType();
extern TQZTypeNode g_fake_files_list_node;

// What a binding adds to the core: the token exchange in RefreshAccess, against `provider`
// with client id "client-1".
class TFakeApi : public TQZRestService {
 public:
  static TQZTypeNode type_node;
  static inline std::string provider;  // the fake provider's base URL

  TFakeApi() : TQZRestService(type_node, nullptr) {}
  void RefreshAccess() override;
};

}  // namespace qz::testing
