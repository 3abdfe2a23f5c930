// Sockets over POSIX, IPv4 only, with notification by window message.
// The readiness notices are in net_loop.cpp, ICMP in net_icmp.cpp and the
// error mapping in net_errors.cpp.
#include "platform/net.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "internal.h"
#include "net_internal.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace plat::net {
namespace internal {

// Wraps POSIX IPv4 sockets so that addresses stay in host byte order for callers and results
// arrive as a value plus a per-thread last error. Calls finish through Succeed, Fail or
// FailTransfer, which set that error from errno. Sockets with an entry in gRegistry also have
// their flags updated here under gMutex, and Connect, Accept and a blocked Send then wake the
// message loop to act on them. A nonzero gTestHostAddress replaces the machine's own address in
// Bind and GetHostAddress.
std::atomic<std::uint32_t> gTestHostAddress{0};

sockaddr_in ToSockaddr(const Address& a) {
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(a.port);
  sa.sin_addr.s_addr = htonl(a.ip);
  return sa;
}

Address FromSockaddr(const sockaddr_in& sa) { return Address{ntohl(sa.sin_addr.s_addr), ntohs(sa.sin_port)}; }

// A failed read gives -1 and leaves tLastError alone, so IsPingSocket can probe any descriptor
// without disturbing the caller's error.
int SocketOption(int fd, int level, int name) {
  int value = 0;
  socklen_t len = sizeof value;
  if (getsockopt(fd, level, name, &value, &len) != 0) return -1;
  return value;
}

// SOCK_CLOEXEC keeps the descriptor from leaking into programs started with exec.
Socket CreateSocket(int type, int protocol) {
  int fd = socket(AF_INET, type | SOCK_CLOEXEC, protocol);
  if (fd < 0) {
    Fail();
    return kInvalidSocket;
  }
  Succeed(0);
  return fd;
}

}  // namespace internal

using namespace internal;

namespace {

int SetIntOption(Socket s, int level, int name, int value) {
  if (setsockopt(static_cast<int>(s), level, name, &value, sizeof value) != 0) return Fail();
  return Succeed(0);
}

}  // namespace

bool Startup() { return true; }

bool ParseIPv4(const char* text, std::uint32_t* ip) {
  in_addr addr{};
  if (text == nullptr || inet_pton(AF_INET, text, &addr) != 1) return false;
  if (ip) *ip = ntohl(addr.s_addr);
  return true;
}

std::string FormatIPv4(std::uint32_t ip) {
  char text[16];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", (ip >> 24) & 0xFF, (ip >> 16) & 0xFF, (ip >> 8) & 0xFF,
                ip & 0xFF);
  return text;
}

// Numeric text is answered without a lookup. Otherwise the first IPv4 result wins, copied out
// before the list is freed.
bool ResolveHost(const char* name, std::uint32_t* ip) {
  if (name == nullptr) return false;
  if (ParseIPv4(name, ip)) return true;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* list = nullptr;
  if (getaddrinfo(name, nullptr, &hints, &list) != 0 || list == nullptr) return false;
  if (ip) *ip = ntohl(reinterpret_cast<const sockaddr_in*>(list->ai_addr)->sin_addr.s_addr);
  freeaddrinfo(list);
  return true;
}

bool IsBroadcastAddress(std::uint32_t ip) {
  if (ip == 0xFFFFFFFFu) return true;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
    if (!(entry->ifa_flags & IFF_BROADCAST) || !entry->ifa_broadaddr ||
        entry->ifa_broadaddr->sa_family != AF_INET)
      continue;
    found = ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_broadaddr)->sin_addr.s_addr) == ip;
  }
  freeifaddrs(list);
  return found;
}

bool GetHostAddress(std::uint32_t* ip) {
  if (const std::uint32_t test = gTestHostAddress.load()) {
    if (ip) *ip = test;
    return true;
  }
  // Zero-filled and passed one byte short, so the name stays terminated even if gethostname cuts
  // it.
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return false;
  return ResolveHost(name, ip);
}

Socket CreateTcp() { return CreateSocket(SOCK_STREAM, IPPROTO_TCP); }
Socket CreateUdp() { return CreateSocket(SOCK_DGRAM, IPPROTO_UDP); }

int Close(Socket s) {
  {
    // The entry goes before the descriptor is closed: afterwards the system may hand the same
    // number to a new socket, whose registration would then be erased instead.
    std::lock_guard<std::mutex> lock(gMutex);
    gRegistry.erase(static_cast<int>(s));
  }
  if (close(static_cast<int>(s)) != 0) return Fail();
  return Succeed(0);
}

int Connect(Socket s, const Address& to) {
  int fd = static_cast<int>(s);
  sockaddr_in sa = ToSockaddr(to);
  int result = connect(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
  // Kept because the registration and wake-up calls below may overwrite errno; it is put back
  // before Fail reads it.
  int error = result == 0 ? 0 : errno;
  bool notified = false;
  // A registered stream socket reports every outcome that is not known at
  // once through FD_CONNECT, an immediate success included.
  WithRegistration(s, [&](Registration& r) {
    if (!r.stream || (error != 0 && error != EINPROGRESS)) return;
    r.connecting = true;
    r.finished = false;
    notified = true;
  });
  if (notified) {
    detail::WakeLoop();
    // An immediate success is reported as would-block too, so a registered caller has one path:
    // wait for FD_CONNECT. A pending connect reaches the same result through Fail, which maps
    // EINPROGRESS to kWouldBlock.
    if (error == 0) {
      tLastError = kWouldBlock;
      return kSocketError;
    }
  }
  if (result != 0) {
    errno = error;
    return Fail();
  }
  return Succeed(0);
}

int Bind(Socket s, const Address& local) {
  Address at = local;
  // Only an unspecified address is replaced. With no test address set it stays 0, which binds to
  // all interfaces.
  if (at.ip == 0) at.ip = gTestHostAddress.load();
  sockaddr_in sa = ToSockaddr(at);
  if (bind(static_cast<int>(s), reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) return Fail();
  return Succeed(0);
}

int Listen(Socket s, int backlog) {
  if (listen(static_cast<int>(s), backlog) != 0) return Fail();
  WithRegistration(s, [](Registration& r) { r.listening = true; });
  return Succeed(0);
}

Socket Accept(Socket s, Address* peer) {
  sockaddr_in sa{};
  socklen_t len = sizeof sa;
  int fd = accept4(static_cast<int>(s), reinterpret_cast<sockaddr*>(&sa), &len, SOCK_CLOEXEC);
  Registration inherited;
  bool registered = false;
  // The flag is cleared even when accept4 failed, so a later connection can be announced again.
  // The registration is copied under the lock because its entry may be gone once the lock is
  // released.
  WithRegistration(s, [&](Registration& r) {
    r.acceptPending = false;
    inherited = r;
    registered = true;
  });
  if (registered) detail::WakeLoop();
  if (fd < 0) {
    FailTransfer(static_cast<int>(s));
    return kInvalidSocket;
  }
  if (peer) *peer = FromSockaddr(sa);
  // The accepted socket is registered like the listening one.
  if (registered) AsyncSelect(fd, inherited.hwnd, inherited.msg, inherited.events);
  Succeed(0);
  return fd;
}

// True also for a hang-up or socket error, since poll reports those unasked. A time-out gives
// false with kOk, a failure false with the mapped error.
bool WaitReadable(Socket s, int timeoutMs) {
  pollfd p{static_cast<int>(s), POLLIN, 0};
  int n;
  do {
    n = poll(&p, 1, timeoutMs);
  } while (n < 0 && errno == EINTR);
  if (n < 0) Fail();
  else Succeed(0);
  return n > 0;
}

int Send(Socket s, const void* data, int length) {
  if (length < 0) {
    tLastError = kInvalidArgument;
    return kSocketError;
  }
  // MSG_NOSIGNAL turns a write to a closed connection into EPIPE, reported as kConnReset, instead
  // of a SIGPIPE that would end the process. Fewer bytes than asked may be sent.
  ssize_t n = send(static_cast<int>(s), data, static_cast<size_t>(length), MSG_NOSIGNAL);
  if (n >= 0) return Succeed(static_cast<int>(n));
  int result = FailTransfer(static_cast<int>(s));
  // FailTransfer has already told a send time-out on a blocking socket from a full buffer on a
  // non-blocking one; only the latter arms FD_WRITE.
  if (tLastError == kWouldBlock) {
    WithRegistration(s, [](Registration& r) { r.writeArmed = true; });
    detail::WakeLoop();
  }
  return result;
}

int Recv(Socket s, void* buffer, int size) {
  if (size < 0) {
    tLastError = kInvalidArgument;
    return kSocketError;
  }
  ssize_t n = recv(static_cast<int>(s), buffer, static_cast<size_t>(size), 0);
  WithRegistration(s, [](Registration& r) { r.readPending = false; });
  if (n >= 0) return Succeed(static_cast<int>(n));
  return FailTransfer(static_cast<int>(s));
}

int SendTo(Socket s, const void* data, int length, const Address& to) {
  if (length < 0) {
    tLastError = kInvalidArgument;
    return kSocketError;
  }
  int fd = static_cast<int>(s);
  // Must precede the first send, after which the system would have picked its own identifier. A
  // request under 8 bytes on an unbound ping socket fails with kInvalidArgument.
  if (IsPingSocket(fd) && !BindPingIdentifier(fd, data, length)) return Fail();
  sockaddr_in sa = ToSockaddr(to);
  ssize_t n = sendto(fd, data, static_cast<size_t>(length), MSG_NOSIGNAL,
                     reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
  if (n >= 0) return Succeed(static_cast<int>(n));
  return FailTransfer(fd);
}

int RecvFrom(Socket s, void* buffer, int size, Address* from) {
  if (size < 0) {
    tLastError = kInvalidArgument;
    return kSocketError;
  }
  int fd = static_cast<int>(s);
  // A ping socket gives the ICMP message alone: it goes behind a stand-in IP
  // header, as a raw socket would deliver it.
  bool ping = IsPingSocket(fd);
  // With a 100-byte buffer, 20 bytes are reserved and up to 80 received, so a 64-byte message
  // returns 84. A 12-byte buffer holds only part of the header.
  std::size_t skip = ping ? std::min<std::size_t>(kIpHeaderSize, size) : 0;
  sockaddr_in sa{};
  socklen_t len = sizeof sa;
  ssize_t n =
      recvfrom(fd, static_cast<char*>(buffer) + skip, size - skip, 0, reinterpret_cast<sockaddr*>(&sa), &len);
  WithRegistration(s, [](Registration& r) { r.readPending = false; });
  if (n < 0) return FailTransfer(fd);
  if (ping) n = PutIpHeader(static_cast<BYTE*>(buffer), skip, n, sa);
  if (from) *from = FromSockaddr(sa);
  return Succeed(static_cast<int>(n));
}

// After a Bind to port 0 this yields the port the system chose.
bool GetLocalAddress(Socket s, Address* local) {
  sockaddr_in sa{};
  socklen_t len = sizeof sa;
  if (getsockname(static_cast<int>(s), reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
    Fail();
    return false;
  }
  if (local) *local = FromSockaddr(sa);
  Succeed(0);
  return true;
}

int SetBroadcast(Socket s, bool on) { return SetIntOption(s, SOL_SOCKET, SO_BROADCAST, on); }

bool GetBroadcast(Socket s) {
  int value = 0;
  socklen_t length = sizeof value;
  if (getsockopt(static_cast<int>(s), SOL_SOCKET, SO_BROADCAST, &value, &length) != 0) {
    Fail();
    return false;
  }
  Succeed(0);
  return value != 0;
}
int SetReuseAddress(Socket s, bool on) { return SetIntOption(s, SOL_SOCKET, SO_REUSEADDR, on); }

// With on set and seconds 0, closing a TCP connection drops unsent data and resets it.
int SetLinger(Socket s, bool on, int seconds) {
  linger l{on ? 1 : 0, seconds};
  if (setsockopt(static_cast<int>(s), SOL_SOCKET, SO_LINGER, &l, sizeof l) != 0) return Fail();
  return Succeed(0);
}

int SetTimeouts(Socket s, int receiveMs, int sendMs) {
  for (auto [name, ms] : {std::pair{SO_RCVTIMEO, receiveMs}, std::pair{SO_SNDTIMEO, sendMs}}) {
    // Milliseconds are split into seconds and microseconds: 1500 becomes 1 s and 500000 us. Zero
    // means wait without limit.
    timeval tv{ms / 1000, (ms % 1000) * 1000};
    if (setsockopt(static_cast<int>(s), SOL_SOCKET, name, &tv, sizeof tv) != 0) return Fail();
  }
  return Succeed(0);
}

int SetNonBlocking(Socket s, bool on) {
  int fd = static_cast<int>(s);
  int flags = fcntl(fd, F_GETFL);
  // The other status flags are kept. FailTransfer later reads this flag to tell would-block from
  // time-out.
  if (flags < 0 || fcntl(fd, F_SETFL, on ? flags | O_NONBLOCK : flags & ~O_NONBLOCK) != 0) return Fail();
  return Succeed(0);
}

}  // namespace plat::net

namespace plat::test {
// Passing 0 returns to the real host address.
void UseHostAddress(std::uint32_t ip) { net::internal::gTestHostAddress = ip; }
}  // namespace plat::test
