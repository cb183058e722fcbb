/*
 * Defines the static type node that TFakeService's constructor passes to its base; constinit has
 * it ready before dynamic initialization.
 */
#include "wrappers/tests/fake_service.h"

#include "core/datatypes/service_state.h"

namespace qz::testing {
namespace {

constexpr TQZRef kRefs[] = {TQZRef(&TQZServiceState::ClassRef), "127.0.0.1:9", "a", "b"};

}  // namespace

constinit TQZTypeNode TFakeService::type_node{"QZ.Test.TFakeService",
                                              "R<.stt>@<.svr>@<.scp>@[D]<.scp>@", kRefs};

}  // namespace qz::testing
