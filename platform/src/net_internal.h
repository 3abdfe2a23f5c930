// What the parts of the socket layer share: the last error and its mapping,
// address conversion, socket options, the registrations of AsyncSelect that
// the message loop watches, and the ICMP helpers.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>

#include "platform/net.h"

namespace plat::net::internal {

// ---- net_errors.cpp ----
extern thread_local int tLastError;
int MapErrno(int e);
// Record success (and hand `result` on) or the failure in errno.
int Succeed(int result);
int Fail();
// A blocking call that gives up with EAGAIN ran into its SO_RCVTIMEO or
// SO_SNDTIMEO: that is a time-out, not a would-block.
int FailTransfer(int fd);

// ---- net.cpp ----
// The host address a test stands in for (0: the real host).
extern std::atomic<std::uint32_t> gTestHostAddress;
sockaddr_in ToSockaddr(const Address& a);
Address FromSockaddr(const sockaddr_in& sa);
// An integer socket option, -1 when it cannot be read.
int SocketOption(int fd, int level, int name);
Socket CreateSocket(int type, int protocol);

// ---- net_loop.cpp: sockets registered with AsyncSelect ----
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

extern std::mutex gMutex;
extern std::map<int, Registration> gRegistry;

// Runs `change` on the registration of `s`, if it has one.
template <class Fn>
void WithRegistration(Socket s, Fn change) {
  std::lock_guard<std::mutex> lock(gMutex);
  auto it = gRegistry.find(static_cast<int>(s));
  if (it != gRegistry.end()) change(it->second);
}

// ---- net_icmp.cpp ----
constexpr std::size_t kIpHeaderSize = 20;
bool IsPingSocket(int fd);
// The system puts its own identifier, the socket's port, into the echo
// requests of a ping socket. Binding the socket to the identifier of the
// caller's first request keeps it, so replies carry what the caller expects.
bool BindPingIdentifier(int fd, const void* request, int length);
// Writes an IPv4 header of `size` bytes (20, or fewer when the buffer is
// that small) in front of an ICMP message of `length` bytes from `source`;
// returns the length with the header.
ssize_t PutIpHeader(BYTE* buffer, std::size_t size, ssize_t length, const sockaddr_in& source);

}  // namespace plat::net::internal
