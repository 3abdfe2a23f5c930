#include "BroadcastUdpSocket.h"

#include <algorithm>

#include "tervalune/Messages.h"
#include "platform/window.h"

bool CBroadcastUdpSocket::Open(HWND owner, int port, const char* address) {
  if (open_) return true;
  owner_ = owner;
  addressText_ = address ? address : "";
  service_ = plat::net::Address{0, static_cast<std::uint16_t>(port)};
  if (!plat::net::ResolveHost(addressText_.c_str(), &service_.ip)) return false;
  socket_ = plat::net::CreateUdp();
  if (socket_ == plat::net::kInvalidSocket) return false;
  // Shared use of the port lets a server-list service on another local
  // address (127.0.0.2) hold the same port on this host.
  if (plat::net::SetReuseAddress(socket_, true) != 0 ||
      plat::net::Bind(socket_, plat::net::Address{0, service_.port}) != 0 ||
      plat::net::SetBroadcast(socket_, true) != 0 ||
      !notifyWindow_.ServeOnChild(owner, socket_, [this](long, int) { OnReceive(); }) ||
      plat::net::AsyncSelect(socket_, notifyWindow_.hwnd(), WM_SOCKET_NOTIFY, plat::net::FD_READ) != 0) {
    notifyWindow_.Stop();
    plat::net::Close(socket_);
    socket_ = plat::net::kInvalidSocket;
    return false;
  }
  open_ = true;
  return true;
}

int CBroadcastUdpSocket::SendTo(const BYTE* bytes, int length) {
  if (!open_) return -1;
  if (length == serverlist::kRequestSize) std::copy(bytes, bytes + length, lastRequest_.begin());
  return plat::net::SendTo(socket_, bytes, length, service_);
}

void CBroadcastUdpSocket::CloseSocket() {
  if (!open_) return;
  notifyWindow_.Stop();
  plat::net::AsyncSelect(socket_, nullptr, 0, 0);
  plat::net::SetLinger(socket_, true, 0);
  plat::net::Close(socket_);
  socket_ = plat::net::kInvalidSocket;
  open_ = false;
}

void CBroadcastUdpSocket::OnReceive() {
  plat::net::Address from;
  int n = plat::net::RecvFrom(socket_, buffer_, kBufferSize, &from);
  if (n <= 0 || from.ip != service_.ip || from.port != service_.port) return;
  if (n == serverlist::kRequestSize && std::equal(lastRequest_.begin(), lastRequest_.end(), buffer_))
    return;
  plat::SendMessage(owner_, WM_SERVERLIST_DATAGRAM, reinterpret_cast<WPARAM>(buffer_), n);
}
