/*
 * Asks the kernel by binding a TCP socket to ::1 with port 0, so a port already in use cannot make
 * the answer false.
 */
#include "tests/support/ipv6_loopback.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qz::testing {

bool HasIpv6Loopback() {
  const int fd = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in6 addr{};
  addr.sin6_family = AF_INET6;
  addr.sin6_addr = in6addr_loopback;
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return bound;
}

}  // namespace qz::testing
