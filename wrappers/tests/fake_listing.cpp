#include "wrappers/tests/fake_listing.h"

#include <memory>
#include <mutex>
#include <utility>

namespace qz::testing {

void ChangeAfterNextAnswer(LoopbackServer& server, std::function<void()> change) {
  // The server answers with copies of its handler: the flag is shared by all of them.
  auto once = std::make_shared<std::once_flag>();
  server.SetHandler([answer = server.CurrentHandler(), change = std::move(change),
                     once](const RecordedRequest& request) {
    ScriptedResponse response = answer(request);
    std::call_once(*once, change);
    return response;
  });
}

}  // namespace qz::testing
