// The server selection dialog's datagram socket to the server-list service.
#pragma once

#include <array>
#include <string>

#include "ServerList.h"
#include "SocketNotifyWindow.h"
#include "platform/net.h"

class CBroadcastUdpSocket {
 public:
  static constexpr int kBufferSize = 4096;

  CBroadcastUdpSocket() = default;
  ~CBroadcastUdpSocket() { CloseSocket(); }
  CBroadcastUdpSocket(const CBroadcastUdpSocket&) = delete;
  CBroadcastUdpSocket& operator=(const CBroadcastUdpSocket&) = delete;

  // Opens a broadcast-capable datagram socket bound to local port `port`,
  // whose sends go to `address`:`port`. Succeeds at once when open already.
  // Every datagram that arrives from that address and port (from that port
  // on any address when `address` is a broadcast address: the services
  // answer from their own) reaches `owner` as WM_SERVERLIST_DATAGRAM (wParam
  // the bytes, lParam their count) before the next one is read.
  bool Open(HWND owner, int port, const char* address);
  // The sent byte count, or -1 when not open.
  int SendTo(const BYTE* bytes, int length);
  // Abortive close (linger 0) when open.
  void CloseSocket();
  bool IsOpen() const { return open_; }

 private:
  void OnReceive();

  plat::net::Socket socket_ = plat::net::kInvalidSocket;
  CSocketNotifyWindow notifyWindow_;
  BYTE buffer_[kBufferSize];
  std::string addressText_;
  plat::net::Address service_;
  bool broadcast_ = false;
  bool open_ = false;
  HWND owner_ = nullptr;
  // The last request sent: when the service's address is a broadcast
  // address, the socket receives its own request too.
  std::array<BYTE, serverlist::kRequestSize> lastRequest_{};
};
