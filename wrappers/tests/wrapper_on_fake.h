// What the wrapper tests share to reach a loopback fake of a service.
#pragma once

#include <initializer_list>
#include <string>

#include "core/datatypes/rest_service.h"
#include "core/datatypes/service_state.h"
#include "platform/rtl/stream.h"
#include "wrappers/QZ.CWrappers.WrapperUtils.h"

namespace qz::testing {

// Sends the wrapper's requests for `hosts` to the fake at `address`; with no hosts given, those
// for the service's own server.
inline void SendToFake(TQZRestWrapper& wrapper, const std::string& address,
                       std::initializer_list<const char*> hosts = {}) {
  TQZRestService& service = wrapper.Service();
  if (hosts.size() == 0) service.Http().SetHostOverride(service.ServiceType().Server(), address);
  for (const char* host : hosts) service.Http().SetHostOverride(host, address);
}

// Signs the wrapper in as app `client_id` with the access token "token" (and `refresh`), valid
// far beyond any test.
inline void SignInWithToken(TQZRestWrapper& wrapper, const std::string& client_id,
                            const std::string& refresh = "") {
  constexpr double kFarFuture = 2958000.0;
  wrapper.SetClientId(client_id);
  wrapper.Service().State().SetToken("token", refresh, kFarFuture);
}

// A wrapper W whose requests for `hosts` (none given: its service's own host) go to a fake F,
// signed in with a token.
template <class F, class W>
struct OnFake {
  explicit OnFake(std::initializer_list<const char*> hosts = {}) {
    SendToFake(wrapper, fake.Address(), hosts);
    SignInWithToken(wrapper, "client");
  }
  F fake;
  W wrapper;
};

// The bytes of a memory stream as text.
inline std::string Text(const rtl::MemoryStream& stream) {
  return std::string(stream.Data().begin(), stream.Data().end());
}

}  // namespace qz::testing
