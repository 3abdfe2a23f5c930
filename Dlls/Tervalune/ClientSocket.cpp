/*
 * Connects, sends and receives without blocking, driven by socket notices. Connect opens the
 * socket and hooks the notification window, after which OnNotice passes each event on: reads go to
 * the derived class, and write notices go to the queue of unsent bytes. Received bytes pass from
 * the game server socket into a packet ring that cuts them into frames for the host. Failures on
 * the way meet in ReportLinkLost, whose flag also makes later sends fail.
 */
#include "ClientSocket.h"

#include "tervalune/Messages.h"
#include "platform/system.h"

namespace {

CPacketRing& GameServerRing() {
  // Created on first use and shared by every connection of this class, so two live connections
  // would mix their bytes.
  static CPacketRing ring;
  return ring;
}

CPacketRing& NewUserRing() {
  static CPacketRing ring;
  return ring;
}

bool IsWouldBlock(int error) { return error == plat::net::kWouldBlock; }

}  // namespace

CClientSocket::CClientSocket(INetworkHost* host) : host_(host) {
  if (!plat::net::Startup()) host_->CloseWithNotice(notice::kSocketSetup);
}

CClientSocket::~CClientSocket() { Close(); }

int CClientSocket::Connect(const char* address, int port, int kind, HWND notifyWindow) {
  Close();
  // Keeps at most 19 characters, and a null address becomes an empty text.
  addressText_ = std::string(address ? address : "").substr(0, kAddressTextSize - 1);
  port_ = port;
  kind_ = kind;
  peer_ = plat::net::Address{0, static_cast<std::uint16_t>(port)};
  bool parsed = plat::net::ParseIPv4(addressText_.c_str(), &peer_.ip);

  socket_ = kind == kStreamKind ? plat::net::CreateTcp() : plat::net::CreateUdp();
  if (socket_ == plat::net::kInvalidSocket) {
    host_->CloseWithNotice(notice::kServerAbsent);
    return 1;
  }
  notifyWindow_.Serve(notifyWindow, socket_, [this](long event, int error) { OnNotice(event, error); });
  plat::net::AsyncSelect(socket_, notifyWindow, WM_SOCKET_NOTIFY,
                         plat::net::FD_READ | plat::net::FD_OOB | plat::net::FD_WRITE |
                             plat::net::FD_CONNECT | plat::net::FD_CLOSE);
  // Would-block is the normal answer here, since the connection is still being made; its outcome
  // arrives later as FD_CONNECT.
  if (kind == kStreamKind &&
      (!parsed || (plat::net::Connect(socket_, peer_) != 0 && !IsWouldBlock(plat::net::LastError())))) {
    host_->CloseWithNotice(notice::kServerAbsent);
  }
  return 1;
}

int CClientSocket::Send(const BYTE* bytes, int length) {
  if (socket_ == plat::net::kInvalidSocket || linkLost_ || length < 0) return plat::net::kSocketError;
  if (kind_ != kStreamKind) return plat::net::SendTo(socket_, bytes, length, peer_);
  // Behind bytes still waiting, these wait too: the order is kept.
  bool waiting = !pending_.empty();
  // The bytes are copied, so the caller may reuse its buffer at once.
  pending_.insert(pending_.end(), bytes, bytes + length);
  if (!waiting) FlushPending();
  return linkLost_ ? plat::net::kSocketError : length;
}

int CClientSocket::Receive(BYTE* buffer, int size) { return plat::net::Recv(socket_, buffer, size); }

void CClientSocket::Close() {
  // The notices are stopped before the socket is closed, so none arrives for a dead handle.
  notifyWindow_.Stop();
  if (socket_ != plat::net::kInvalidSocket) {
    plat::net::AsyncSelect(socket_, nullptr, 0, 0);
    plat::net::Close(socket_);
    socket_ = plat::net::kInvalidSocket;
  }
  pending_.clear();
}

void CClientSocket::ReportLinkLost() {
  if (linkLost_) return;
  // Set before the host is told, so a further failure during that call is not reported again.
  // Close and Connect leave the flag set.
  linkLost_ = true;
  host_->CloseWithNotice(notice::kLinkLost);
}

void CClientSocket::OnNotice(long event, int error) {
  switch (event) {
    case plat::net::FD_READ:
    case plat::net::FD_OOB: OnReceive(); break;
    case plat::net::FD_WRITE: FlushPending(); break;
    case plat::net::FD_CONNECT:
      if (error != plat::net::kOk) ReportLinkLost();
      break;
    case plat::net::FD_CLOSE: OnClose(); break;
    default: break;
  }
}

// Sends until everything went or the socket would block; the platform then
// reports FD_WRITE once it can write again.
void CClientSocket::FlushPending() {
  std::size_t sent = 0;
  while (sent < pending_.size()) {
    int n = plat::net::Send(socket_, pending_.data() + sent, static_cast<int>(pending_.size() - sent));
    if (n < 0) {
      if (!IsWouldBlock(plat::net::LastError())) ReportLinkLost();
      break;
    }
    sent += static_cast<std::size_t>(n);
  }
  // Only what went out is removed. If 600 of 1000 bytes were taken before the socket would block,
  // the last 400 stay at the front for the next FD_WRITE.
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(sent));
}

CGameServerSocket::CGameServerSocket(INetworkHost* host) : CGameServerSocket(host, GameServerRing()) {}

CGameServerSocket::CGameServerSocket(INetworkHost* host, CPacketRing& ring)
    : CClientSocket(host), ring_(ring) {
  // Drops a partial frame left by an earlier connection, which would otherwise be joined to the
  // first bytes of this one.
  ring_.Clear();
}

void CGameServerSocket::OnReceive() {
  BYTE buffer[kReceiveSize];
  int n = Receive(buffer, kReceiveSize);
  if (n > 0) {
    // A frame's receiver may delete this object during the call, so no member may be touched after
    // it.
    AssemblePackets(buffer, n);
  } else if (n < 0 && !IsWouldBlock(plat::net::LastError())) {
    ReportLinkLost();
  }
}

CNewUserServerSocket::CNewUserServerSocket(INetworkHost* host) : CGameServerSocket(host, NewUserRing()) {}
