// ICMP sockets: raw where allowed, else the system's ping sockets made to
// look raw.
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "net_internal.h"

namespace plat::net {
namespace internal {

bool IsPingSocket(int fd) {
  return SocketOption(fd, SOL_SOCKET, SO_PROTOCOL) == IPPROTO_ICMP &&
         SocketOption(fd, SOL_SOCKET, SO_TYPE) == SOCK_DGRAM;
}

bool BindPingIdentifier(int fd, const void* request, int length) {
  sockaddr_in bound{};
  socklen_t len = sizeof bound;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len) == 0 && bound.sin_port != 0) return true;
  if (length < 8) {
    errno = EINVAL;
    return false;
  }
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  std::memcpy(&sa.sin_port, static_cast<const BYTE*>(request) + 4, 2);  // as on the wire
  return bind(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0;
}

ssize_t PutIpHeader(BYTE* buffer, std::size_t size, ssize_t length, const sockaddr_in& source) {
  BYTE header[kIpHeaderSize] = {0x45, 0, 0, 0, 0, 0, 0, 0, 64, IPPROTO_ICMP};
  std::uint16_t total = htons(static_cast<std::uint16_t>(length + kIpHeaderSize));
  std::memcpy(header + 2, &total, 2);
  std::memcpy(header + 12, &source.sin_addr, 4);
  std::memcpy(buffer, header, size);
  return length + static_cast<ssize_t>(size);
}

}  // namespace internal

using namespace internal;

Socket CreateIcmp() {
  Socket s = CreateSocket(SOCK_RAW, IPPROTO_ICMP);
  if (s != kInvalidSocket || tLastError != kAccessDenied) return s;
  // Without the right to raw sockets, an ICMP datagram ("ping") socket where
  // the system allows one; SendTo and RecvFrom make it look raw.
  s = CreateSocket(SOCK_DGRAM, IPPROTO_ICMP);
  if (s == kInvalidSocket) tLastError = kAccessDenied;
  return s;
}

}  // namespace plat::net
