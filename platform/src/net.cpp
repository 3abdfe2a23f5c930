// Sockets over POSIX, IPv4 only, with notification by window message.
//
// Sockets registered with AsyncSelect are watched by the message loop: it asks
// NetCollectPollFds what to wait for, polls, and hands the readiness back to
// NetOnReady, which posts the notices. Each registration remembers which
// notices are pending so that level-triggered readiness posts one notice at a
// time and the loop does not spin while the program has not reacted yet.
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
#include "platform/testing.h"
#include "platform/window.h"

namespace plat::net {
namespace {

thread_local int tLastError = kOk;

// The host address a test stands in for (0: the real host).
std::atomic<std::uint32_t> gTestHostAddress{0};

struct Registration {
  HWND hwnd = nullptr;
  UINT msg = 0;
  long events = 0;
  bool stream = false;
  bool listening = false;
  bool connecting = false;     // non-blocking connect under way: FD_CONNECT follows
  bool readPending = false;    // FD_READ posted, re-armed by Recv/RecvFrom
  bool acceptPending = false;  // FD_ACCEPT posted, re-armed by Accept
  bool writeArmed = false;     // FD_WRITE to post once the socket is writable
  bool finished = false;       // FD_CLOSE posted or the connect failed: nothing more
};

struct Notice {
  HWND hwnd;
  UINT msg;
  Socket socket;
  long event;
  int error;
};

std::mutex gMutex;
std::map<int, Registration> gRegistry;

int MapErrno(int e) {
  switch (e) {
    case 0:
      return kOk;
    case EWOULDBLOCK:
#if EAGAIN != EWOULDBLOCK
    case EAGAIN:
#endif
    case EINPROGRESS:
    case EALREADY:
      return kWouldBlock;
    case ECONNREFUSED:
      return kConnRefused;
    case ECONNRESET:
    case ECONNABORTED:
    case EPIPE:
      return kConnReset;
    case ETIMEDOUT:
      return kTimedOut;
    case ENOTCONN:
      return kNotConnected;
    case EADDRINUSE:
    case EADDRNOTAVAIL:
      return kAddrInUse;
    case ENETUNREACH:
    case EHOSTUNREACH:
    case ENETDOWN:
      return kNetUnreachable;
    case EACCES:
    case EPERM:
      return kAccessDenied;
    case EINVAL:
    case EBADF:
    case ENOTSOCK:
    case EAFNOSUPPORT:
    case EDESTADDRREQ:
    case EMSGSIZE:
      return kInvalidArgument;
    default:
      return kOtherError;
  }
}

int Succeed(int result) {
  tLastError = kOk;
  return result;
}

int Fail() {
  tLastError = MapErrno(errno);
  return kSocketError;
}

bool IsNonBlocking(int fd) {
  int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && (flags & O_NONBLOCK);
}

// A blocking call that gives up with EAGAIN ran into its SO_RCVTIMEO or
// SO_SNDTIMEO: that is a time-out, not a would-block.
int FailTransfer(int fd) {
  int e = errno;
  if ((e == EAGAIN || e == EWOULDBLOCK) && !IsNonBlocking(fd)) {
    tLastError = kTimedOut;
    return kSocketError;
  }
  tLastError = MapErrno(e);
  return kSocketError;
}

sockaddr_in ToSockaddr(const Address& a) {
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(a.port);
  sa.sin_addr.s_addr = htonl(a.ip);
  return sa;
}

Address FromSockaddr(const sockaddr_in& sa) {
  return Address{ntohl(sa.sin_addr.s_addr), ntohs(sa.sin_port)};
}

int SocketOption(int fd, int level, int name) {
  int value = 0;
  socklen_t len = sizeof value;
  if (getsockopt(fd, level, name, &value, &len) != 0) return -1;
  return value;
}

int SetIntOption(Socket s, int level, int name, int value) {
  if (setsockopt(static_cast<int>(s), level, name, &value, sizeof value) != 0) return Fail();
  return Succeed(0);
}

Socket CreateSocket(int type, int protocol) {
  int fd = socket(AF_INET, type | SOCK_CLOEXEC, protocol);
  if (fd < 0) {
    Fail();
    return kInvalidSocket;
  }
  Succeed(0);
  return fd;
}

void PostNotices(const std::vector<Notice>& notices) {
  for (const Notice& n : notices)
    plat::PostMessage(n.hwnd, n.msg, static_cast<WPARAM>(n.socket),
                      MAKELPARAM(static_cast<unsigned>(n.event), static_cast<unsigned>(n.error)));
}

// Runs `change` on the registration of `s`, if it has one.
template <class Fn>
void WithRegistration(Socket s, Fn change) {
  std::lock_guard<std::mutex> lock(gMutex);
  auto it = gRegistry.find(static_cast<int>(s));
  if (it != gRegistry.end()) change(it->second);
}

// Readiness of a connected stream socket for reading: data, the peer's
// orderly close, or a reset. Looks without consuming anything.
void OnStreamReadable(int fd, Registration& r, std::vector<Notice>* out) {
  char probe;
  ssize_t n = recv(fd, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
  if (n > 0) {
    if ((r.events & FD_READ) && !r.readPending) {
      r.readPending = true;
      out->push_back({r.hwnd, r.msg, fd, FD_READ, kOk});
    } else if (!(r.events & FD_READ) && (r.events & FD_CLOSE)) {
      // Only the close is wanted and the data will not be read: the
      // readiness came from the peer's close (POLLRDHUP).
      r.finished = true;
      out->push_back({r.hwnd, r.msg, fd, FD_CLOSE, kOk});
    }
    return;
  }
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
  r.finished = true;
  if (r.events & FD_CLOSE)
    out->push_back({r.hwnd, r.msg, fd, FD_CLOSE, n == 0 ? kOk : MapErrno(errno)});
}

constexpr std::size_t kIpHeaderSize = 20;

bool IsPingSocket(int fd) {
  return SocketOption(fd, SOL_SOCKET, SO_PROTOCOL) == IPPROTO_ICMP &&
         SocketOption(fd, SOL_SOCKET, SO_TYPE) == SOCK_DGRAM;
}

// The system puts its own identifier, the socket's port, into the echo
// requests of a ping socket. Binding the socket to the identifier of the
// caller's first request keeps it, so replies carry what the caller expects.
bool BindPingIdentifier(int fd, const void* request, int length) {
  sockaddr_in bound{};
  socklen_t len = sizeof bound;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len) == 0 && bound.sin_port != 0)
    return true;
  if (length < 8) {
    errno = EINVAL;
    return false;
  }
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  std::memcpy(&sa.sin_port, static_cast<const BYTE*>(request) + 4, 2);  // as on the wire
  return bind(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0;
}

// Writes an IPv4 header of `size` bytes (20, or fewer when the buffer is
// that small) in front of an ICMP message of `length` bytes from `source`;
// returns the length with the header.
ssize_t PutIpHeader(BYTE* buffer, std::size_t size, ssize_t length, const sockaddr_in& source) {
  BYTE header[kIpHeaderSize] = {0x45, 0, 0, 0, 0, 0, 0, 0, 64, IPPROTO_ICMP};
  std::uint16_t total = htons(static_cast<std::uint16_t>(length + kIpHeaderSize));
  std::memcpy(header + 2, &total, 2);
  std::memcpy(header + 12, &source.sin_addr, 4);
  std::memcpy(buffer, header, size);
  return length + static_cast<ssize_t>(size);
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
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", (ip >> 24) & 0xFF, (ip >> 16) & 0xFF,
                (ip >> 8) & 0xFF, ip & 0xFF);
  return text;
}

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
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return false;
  return ResolveHost(name, ip);
}

Socket CreateTcp() { return CreateSocket(SOCK_STREAM, IPPROTO_TCP); }
Socket CreateUdp() { return CreateSocket(SOCK_DGRAM, IPPROTO_UDP); }

Socket CreateIcmp() {
  Socket s = CreateSocket(SOCK_RAW, IPPROTO_ICMP);
  if (s != kInvalidSocket || tLastError != kAccessDenied) return s;
  // Without the right to raw sockets, an ICMP datagram ("ping") socket where
  // the system allows one; SendTo and RecvFrom make it look raw.
  s = CreateSocket(SOCK_DGRAM, IPPROTO_ICMP);
  if (s == kInvalidSocket) tLastError = kAccessDenied;
  return s;
}

int Close(Socket s) {
  {
    std::lock_guard<std::mutex> lock(gMutex);
    gRegistry.erase(static_cast<int>(s));
  }
  if (close(static_cast<int>(s)) != 0) return Fail();
  return Succeed(0);
}

int LastError() { return tLastError; }

int Connect(Socket s, const Address& to) {
  int fd = static_cast<int>(s);
  sockaddr_in sa = ToSockaddr(to);
  int result = connect(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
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
  if (at.ip == 0) at.ip = gTestHostAddress.load();
  sockaddr_in sa = ToSockaddr(at);
  if (bind(static_cast<int>(s), reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0)
    return Fail();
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
  ssize_t n = send(static_cast<int>(s), data, static_cast<size_t>(length), MSG_NOSIGNAL);
  if (n >= 0) return Succeed(static_cast<int>(n));
  int result = FailTransfer(static_cast<int>(s));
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
  std::size_t skip = ping ? std::min<std::size_t>(kIpHeaderSize, size) : 0;
  sockaddr_in sa{};
  socklen_t len = sizeof sa;
  ssize_t n = recvfrom(fd, static_cast<char*>(buffer) + skip, size - skip, 0,
                       reinterpret_cast<sockaddr*>(&sa), &len);
  WithRegistration(s, [](Registration& r) { r.readPending = false; });
  if (n < 0) return FailTransfer(fd);
  if (ping) n = PutIpHeader(static_cast<BYTE*>(buffer), skip, n, sa);
  if (from) *from = FromSockaddr(sa);
  return Succeed(static_cast<int>(n));
}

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
int SetReuseAddress(Socket s, bool on) { return SetIntOption(s, SOL_SOCKET, SO_REUSEADDR, on); }

int SetLinger(Socket s, bool on, int seconds) {
  linger l{on ? 1 : 0, seconds};
  if (setsockopt(static_cast<int>(s), SOL_SOCKET, SO_LINGER, &l, sizeof l) != 0) return Fail();
  return Succeed(0);
}

int SetTimeouts(Socket s, int receiveMs, int sendMs) {
  for (auto [name, ms] : {std::pair{SO_RCVTIMEO, receiveMs}, std::pair{SO_SNDTIMEO, sendMs}}) {
    timeval tv{ms / 1000, (ms % 1000) * 1000};
    if (setsockopt(static_cast<int>(s), SOL_SOCKET, name, &tv, sizeof tv) != 0) return Fail();
  }
  return Succeed(0);
}

int SetNonBlocking(Socket s, bool on) {
  int fd = static_cast<int>(s);
  int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, on ? flags | O_NONBLOCK : flags & ~O_NONBLOCK) != 0)
    return Fail();
  return Succeed(0);
}

int AsyncSelect(Socket s, HWND hwnd, UINT msg, long events) {
  int fd = static_cast<int>(s);
  if (SetNonBlocking(s, true) != 0) return kSocketError;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    if (events == 0) {
      gRegistry.erase(fd);
    } else {
      bool known = gRegistry.count(fd) != 0;
      Registration& r = gRegistry[fd];
      r.hwnd = hwnd;
      r.msg = msg;
      r.events = events;
      if (!known) {
        r.stream = SocketOption(fd, SOL_SOCKET, SO_TYPE) == SOCK_STREAM;
        r.listening = SocketOption(fd, SOL_SOCKET, SO_ACCEPTCONN) == 1;
        // A socket that can send already gets its first FD_WRITE (a stream
        // socket only once connected).
        sockaddr_in peer{};
        socklen_t len = sizeof peer;
        r.writeArmed = !r.stream || (!r.listening &&
                                     getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) == 0);
      }
    }
  }
  detail::WakeLoop();
  return Succeed(0);
}

}  // namespace plat::net

namespace plat::test {
void UseHostAddress(std::uint32_t ip) { net::gTestHostAddress = ip; }
}  // namespace plat::test

namespace plat::detail {

using namespace plat::net;

void NetCollectPollFds(std::vector<PollItem>* out) {
  std::lock_guard<std::mutex> lock(gMutex);
  for (const auto& [fd, r] : gRegistry) {
    if (r.finished) continue;
    short events = 0;
    if (r.connecting) {
      events = POLLOUT;
    } else if (r.listening) {
      if ((r.events & FD_ACCEPT) && !r.acceptPending) events = POLLIN;
    } else {
      if ((r.events & FD_READ) && !r.readPending) events |= POLLIN;
      // Without read notices the peer's close is still seen.
      if (r.stream && (r.events & FD_CLOSE) && !(r.events & FD_READ)) events |= POLLRDHUP;
      if ((r.events & FD_WRITE) && r.writeArmed) events |= POLLOUT;
    }
    if (events != 0) out->push_back({fd, events});
  }
}

void NetOnReady(int fd, short revents) {
  std::vector<Notice> notices;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    auto it = gRegistry.find(fd);
    if (it == gRegistry.end() || it->second.finished || revents == 0) return;
    Registration& r = it->second;
    if (r.connecting) {
      if (!(revents & (POLLOUT | POLLERR | POLLHUP))) return;
      r.connecting = false;
      int error = SocketOption(fd, SOL_SOCKET, SO_ERROR);
      if (error < 0) error = errno;
      // A reset means the connection was made and then lost before this
      // look: connected, then closed.
      bool reset = error == ECONNRESET || error == EPIPE;
      int code = reset ? kOk : MapErrno(error);
      if (r.events & FD_CONNECT) notices.push_back({r.hwnd, r.msg, fd, FD_CONNECT, code});
      if (code != kOk || reset) r.finished = true;
      if (reset && (r.events & FD_CLOSE)) {
        notices.push_back({r.hwnd, r.msg, fd, FD_CLOSE, kConnReset});
      } else if (!r.finished && (r.events & FD_WRITE)) {
        notices.push_back({r.hwnd, r.msg, fd, FD_WRITE, kOk});
        r.writeArmed = false;
      }
    } else if (r.listening) {
      if ((revents & POLLIN) && (r.events & FD_ACCEPT) && !r.acceptPending) {
        r.acceptPending = true;
        notices.push_back({r.hwnd, r.msg, fd, FD_ACCEPT, kOk});
      }
    } else {
      if ((revents & POLLOUT) && r.writeArmed && (r.events & FD_WRITE)) {
        r.writeArmed = false;
        notices.push_back({r.hwnd, r.msg, fd, FD_WRITE, kOk});
      }
      if (revents & (POLLIN | POLLRDHUP | POLLERR | POLLHUP)) {
        if (r.stream) {
          OnStreamReadable(fd, r, &notices);
        } else if ((revents & POLLIN) && (r.events & FD_READ) && !r.readPending) {
          r.readPending = true;
          notices.push_back({r.hwnd, r.msg, fd, FD_READ, kOk});
        } else if (revents & POLLERR) {
          // A datagram socket's pending error (an ICMP report) is dropped.
          SocketOption(fd, SOL_SOCKET, SO_ERROR);
        }
      }
    }
  }
  PostNotices(notices);
}

void NetReset() {
  std::lock_guard<std::mutex> lock(gMutex);
  gRegistry.clear();
}

}  // namespace plat::detail
