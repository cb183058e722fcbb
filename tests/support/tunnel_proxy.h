// A proxy for tests that tunnels HTTPS as a forward proxy does: it listens on 127.0.0.1 on a free
// port, answers each CONNECT with "200 Connection established" and a field of its own, then
// passes bytes both ways between the client and the place it named. The destructor stops it and
// joins its threads.
#pragma once

#include <memory>
#include <string>

namespace qz::testing {

class TunnelProxy {
 public:
  TunnelProxy();
  ~TunnelProxy();
  TunnelProxy(const TunnelProxy&) = delete;
  TunnelProxy& operator=(const TunnelProxy&) = delete;

  // "http://127.0.0.1:<port>", as https_proxy names a proxy.
  std::string Url() const;
  // How many tunnels the proxy has opened.
  int Tunnels() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qz::testing
