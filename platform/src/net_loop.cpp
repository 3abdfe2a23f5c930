// The message loop's side of the sockets: AsyncSelect registers a socket, the
// loop asks NetCollectPollFds what to wait for, polls, and hands the
// readiness back to NetOnReady, which posts the notices. Each registration
// remembers which notices are pending so that level-triggered readiness posts
// one notice at a time and the loop does not spin while the program has not
// reacted yet.
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <vector>

#include "internal.h"
#include "net_internal.h"
#include "platform/window.h"

namespace plat::net {
namespace internal {

std::mutex gMutex;
std::map<int, Registration> gRegistry;

}  // namespace internal

using namespace internal;

namespace {

void PostNotices(const std::vector<Notice>& notices) {
  for (const Notice& n : notices)
    plat::PostMessage(n.hwnd, n.msg, static_cast<WPARAM>(n.socket),
                      MAKELPARAM(static_cast<unsigned>(n.event), static_cast<unsigned>(n.error)));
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
  if (r.events & FD_CLOSE) out->push_back({r.hwnd, r.msg, fd, FD_CLOSE, n == 0 ? kOk : MapErrno(errno)});
}

}  // namespace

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
        r.writeArmed =
            !r.stream || (!r.listening && getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) == 0);
      }
    }
  }
  detail::WakeLoop();
  return Succeed(0);
}

}  // namespace plat::net

namespace plat::detail {

using namespace plat::net;
using namespace plat::net::internal;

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
