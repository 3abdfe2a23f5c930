/*
 * Connects to the game server and the sign-up server at the addresses in TV.ini and sends the main
 * window's outgoing bytes to them. Both sending paths end in SendOn, which refuses while the
 * connection does not exist, so a connect has to come first. The handlers run on the caller's
 * thread, and their sleeps hold up its message loop.
 */
#include "ServerConnections.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/system.h"

namespace {

struct ServerAddress {
  char ip[CServerConnections::kAddressSize] = {};
  int port = 0;
};

// Missing keys give an empty address and port 0, which go to ConnectServer unchanged.
ServerAddress ReadServerAddress(const char* section) {
  ServerAddress address;
  plat::GetPrivateProfileString(section, "IP", "", address.ip, sizeof address.ip, "TV.ini");
  address.port = static_cast<int>(plat::GetPrivateProfileInt(section, "Port", 0, "TV.ini"));
  return address;
}

LRESULT SendOn(CGameServerSocket* connection, const BYTE* frame, int length) {
  if (!connection || !frame) return plat::net::kSocketError;
  return connection->SendPacket(frame, length);
}

}  // namespace

void CServerConnections::ConnectGameServer(HWND notifyWindow) {
  ServerAddress address = ReadServerAddress("SelectLine");
  gameServer_ = std::make_unique<CGameServerSocket>(&host_);
  gameServer_->ConnectServer(notifyWindow, address.ip, address.port);
}

LRESULT CServerConnections::OnPacketSend(const BYTE* frame, int length) {
  return SendOn(gameServer_.get(), frame, length);
}

void CServerConnections::OnSendTextOnce(const char* text) {
  if (!textOncePending_ || !text) return;
  // Looks one byte past the limit to tell 99 from longer: 99 characters pass, while 100 or more
  // give 100 and are refused. A refused text leaves textOncePending_ set, so a shorter one can
  // still go out.
  std::size_t length = strnlen(text, kMaxOnceText + 1);
  if (length > static_cast<std::size_t>(kMaxOnceText)) return;
  std::string line(text, length);
  line += '|';
  plat::Sleep(100);
  SendOn(gameServer_.get(), reinterpret_cast<const BYTE*>(line.data()), static_cast<int>(line.size()));
  // The text is the login, password included: it does not stay in memory.
  std::fill(line.begin(), line.end(), '\0');
  plat::Sleep(100);
  textOncePending_ = false;
}

void CServerConnections::OnNewUserConnect(HWND notifyWindow) {
  ServerAddress address = ReadServerAddress("Newuser IP");
  // Closes the old connection before the new one is built; assignment alone would have both alive
  // for a moment.
  newUser_.reset();
  newUser_ = std::make_unique<CNewUserServerSocket>(&host_);
  newUser_->ConnectServer(notifyWindow, address.ip, address.port);
  // Gives the connection time to be made before the screen sends on it.
  plat::Sleep(1000);
}

LRESULT CServerConnections::OnNewUserSend(const BYTE* frame, int length) {
  return SendOn(newUser_.get(), frame, length);
}
