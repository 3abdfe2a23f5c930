#include "BroadcastUdpSocket.h"

#include <algorithm>

#include "tervalune/Messages.h"
#include "platform/window.h"

namespace {

// The address of this host that datagrams to `to` leave from (any address
// when the system has no route to it).
std::uint32_t LocalAddressToward(const plat::net::Address& to) {
  plat::net::Socket probe = plat::net::CreateUdp();
  plat::net::Address local{};
  if (probe != plat::net::kInvalidSocket) {
    plat::net::SetBroadcast(probe, true);
    if (plat::net::Connect(probe, to) != 0 || !plat::net::GetLocalAddress(probe, &local)) local.ip = 0;
    plat::net::Close(probe);
  }
  return local.ip;
}

}  // namespace

bool CBroadcastUdpSocket::Open(HWND owner, int port, const char* address) {
  if (open_) return true;
  owner_ = owner;
  addressText_ = address ? address : "";
  service_ = plat::net::Address{0, static_cast<std::uint16_t>(port)};
  if (!plat::net::ResolveHost(addressText_.c_str(), &service_.ip)) return false;
  broadcast_ = plat::net::IsBroadcastAddress(service_.ip);
  socket_ = plat::net::CreateUdp();
  if (socket_ == plat::net::kInvalidSocket) return false;
  // The socket takes the service's port on the address its datagrams leave
  // from, not on every address: a service on another address of this host
  // (the test server on 127.0.0.2) can then hold the same port.
  if (plat::net::Bind(socket_, plat::net::Address{LocalAddressToward(service_), service_.port}) != 0 ||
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
  if (n <= 0 || from.port != service_.port || (!broadcast_ && from.ip != service_.ip)) return;
  if (n == serverlist::kRequestSize && std::equal(lastRequest_.begin(), lastRequest_.end(), buffer_)) return;
  plat::SendMessage(owner_, WM_SERVERLIST_DATAGRAM, reinterpret_cast<WPARAM>(buffer_), n);
}
