// The socket layer's last error, mapped from errno.
#include <fcntl.h>

#include <cerrno>

#include "net_internal.h"

namespace plat::net {
namespace internal {

// Keeps one last error per thread and folds errno values into the layer's smaller set of codes.
// Succeed and Fail set it and supply the return value in one step, FailTransfer does so for sends
// and receives, and LastError reads it back.
thread_local int tLastError = kOk;

int MapErrno(int e) {
  switch (e) {
    case 0: return kOk;
    case EWOULDBLOCK:
#if EAGAIN != EWOULDBLOCK
    // Where both names share one value, a second case label would not compile.
    case EAGAIN:
#endif
    case EINPROGRESS:
    case EALREADY: return kWouldBlock;
    case ECONNREFUSED: return kConnRefused;
    case ECONNRESET:
    case ECONNABORTED:
    case EPIPE: return kConnReset;
    case ETIMEDOUT: return kTimedOut;
    case ENOTCONN: return kNotConnected;
    case EADDRINUSE:
    case EADDRNOTAVAIL: return kAddrInUse;
    case ENETUNREACH:
    case EHOSTUNREACH:
    case ENETDOWN: return kNetUnreachable;
    case EACCES:
    case EPERM: return kAccessDenied;
    case EINVAL:
    case EBADF:
    case ENOTSOCK:
    case EAFNOSUPPORT:
    case EDESTADDRREQ:
    case EMSGSIZE: return kInvalidArgument;
    default: return kOtherError;
  }
}

int Succeed(int result) {
  tLastError = kOk;
  return result;
}

// Call it straight after the failing system call, before anything else can change errno.
int Fail() {
  tLastError = MapErrno(errno);
  return kSocketError;
}

namespace {

bool IsNonBlocking(int fd) {
  int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && (flags & O_NONBLOCK);
}

}  // namespace

int FailTransfer(int fd) {
  // Saved first, because the fcntl in IsNonBlocking may overwrite errno.
  int e = errno;
  if ((e == EAGAIN || e == EWOULDBLOCK) && !IsNonBlocking(fd)) {
    tLastError = kTimedOut;
    return kSocketError;
  }
  tLastError = MapErrno(e);
  return kSocketError;
}

}  // namespace internal

using namespace internal;

int LastError() { return tLastError; }

}  // namespace plat::net
