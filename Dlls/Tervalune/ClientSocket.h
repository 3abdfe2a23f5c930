// The client's stream connections to the game server and the sign-up server.
//
// A connection reports its socket's notices through a notification window
// (a child of the main window), collects the received bytes in its class's
// receive ring and hands the frames cut from it to the main window. Sends
// complete: what the socket does not take at once is kept and sent when it
// can write again. A failure that loses the connection ends the program with
// the link-lost notice, once.
#pragma once

#include <string>
#include <vector>

#include "NetworkHost.h"
#include "PacketRing.h"
#include "SocketNotifyWindow.h"
#include "platform/net.h"

class CClientSocket {
 public:
  static constexpr int kStreamKind = 1;
  static constexpr int kAddressTextSize = 20;

  virtual ~CClientSocket();
  CClientSocket(const CClientSocket&) = delete;
  CClientSocket& operator=(const CClientSocket&) = delete;

  // Starts connecting to the dotted IPv4 `address` (no name lookup): a stream
  // socket for kind 1, otherwise a datagram socket whose sends go to the
  // address. A connect refused at once ends the program with the
  // server-absent notice; one that fails later, with the link-lost notice.
  // Returns 1.
  int Connect(const char* address, int port, int kind, HWND notifyWindow);
  int ConnectServer(HWND notifyWindow, const char* address, int port) {
    return Connect(address, port, kStreamKind, notifyWindow);
  }
  // Sends all `length` bytes, now or once the socket can write again;
  // returns `length`, or kSocketError when the connection is lost or closed.
  int Send(const BYTE* bytes, int length);
  // The platform's receive result.
  int Receive(BYTE* buffer, int size);
  // Closes the socket and gives the notification window its procedure back.
  void Close();

  const std::string& AddressText() const { return addressText_; }
  int Port() const { return port_; }

 protected:
  explicit CClientSocket(INetworkHost* host);
  virtual void OnReceive() = 0;
  virtual void OnClose() {}
  // Ends the program with the link-lost notice (only the first loss counts).
  void ReportLinkLost();

  INetworkHost* host_;

 private:
  void OnNotice(long event, int error);
  void FlushPending();

  plat::net::Socket socket_ = plat::net::kInvalidSocket;
  CSocketNotifyWindow notifyWindow_;
  plat::net::Address peer_;
  int kind_ = kStreamKind;
  std::string addressText_;
  int port_ = 0;
  std::vector<BYTE> pending_;  // bytes accepted by Send and not yet sent
  bool linkLost_ = false;
};

// The game-server connection: hands every frame it receives to the main
// window. Its receive ring belongs to the class and starts empty with each
// new connection object.
class CGameServerSocket : public CClientSocket {
 public:
  static constexpr int kReceiveSize = 1024;

  explicit CGameServerSocket(INetworkHost* host);
  int SendPacket(const BYTE* bytes, int length) { return Send(bytes, length); }
  // Cuts the received bytes into frames for the main window.
  void AssemblePackets(const BYTE* bytes, int n) { ring_.AssemblePackets(bytes, n, *host_); }

 protected:
  CGameServerSocket(INetworkHost* host, CPacketRing& ring);
  // Receives up to 1024 bytes; a receive error loses the connection.
  void OnReceive() override;
  // The server closed the connection.
  void OnClose() override { ReportLinkLost(); }

 private:
  // The ring outlives the object: a frame's receiver may delete the
  // connection while the cut goes on.
  CPacketRing& ring_;
};

// The sign-up-server connection: the same connection with its own ring.
class CNewUserServerSocket : public CGameServerSocket {
 public:
  explicit CNewUserServerSocket(INetworkHost* host);
};
