// The main window's two server connections and its handlers of the
// connection messages (WM_PACKET_SEND, WM_SEND_TEXT_ONCE, WM_NEWUSER_*).
#pragma once

#include <memory>

#include "ClientSocket.h"

class CServerConnections {
 public:
  // The longest text WM_SEND_TEXT_ONCE sends.
  static constexpr int kMaxOnceText = 99;
  static constexpr int kAddressSize = 101;

  explicit CServerConnections(INetworkHost& host) : host_(host) {}

  // Start-up: connects the game server at "IP" and "Port" of "SelectLine"
  // in TV.ini, with `notifyWindow` ("SocketWnd") receiving its notices.
  void ConnectGameServer(HWND notifyWindow);
  // The close path: closes and deletes the game-server connection.
  void CloseGameServer() { gameServer_.reset(); }

  // WM_PACKET_SEND: the bytes on the game-server connection; the sent byte
  // count or kSocketError.
  LRESULT OnPacketSend(const BYTE* frame, int length);
  // WM_SEND_TEXT_ONCE: the first text of at most 99 bytes goes out followed
  // by '|' (no frame); every later one does nothing.
  void OnSendTextOnce(const char* text);
  // WM_NEWUSER_CONNECT: replaces the sign-up connection with a new one to
  // "IP" and "Port" of "Newuser IP", with `notifyWindow`
  // ("NewUserSocketWnd") receiving its notices.
  void OnNewUserConnect(HWND notifyWindow);
  // WM_NEWUSER_CLOSE: closes and deletes the sign-up connection.
  void OnNewUserClose() { newUser_.reset(); }
  // WM_NEWUSER_SEND: refused (kSocketError) while there is no sign-up connection.
  LRESULT OnNewUserSend(const BYTE* frame, int length);

  CGameServerSocket* GameServer() const { return gameServer_.get(); }
  CNewUserServerSocket* NewUser() const { return newUser_.get(); }

 private:
  INetworkHost& host_;
  std::unique_ptr<CGameServerSocket> gameServer_;
  std::unique_ptr<CNewUserServerSocket> newUser_;
  bool textOncePending_ = true;
};
