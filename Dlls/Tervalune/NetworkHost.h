// What the server connections need of the main window, and the main
// window's own reactions to received frames.
#pragma once

#include <functional>

#include "PacketRing.h"
#include "platform/types.h"

// Notice programs started when the program ends on a network failure.
namespace notice {
inline constexpr const char* kSocketSetup = ".\\system\\SocketSetupNotice.exe";
inline constexpr const char* kServerAbsent = ".\\system\\ServerAbsentNotice.exe";
inline constexpr const char* kLinkLost = ".\\system\\LinkLostNotice.exe";
inline constexpr const char* kRemoved = ".\\system\\RemovedNotice.exe";
}  // namespace notice

// Implemented by the main window: it receives every frame of both
// connections and ends the program on a fatal network failure.
class INetworkHost : public IFrameReceiver {
 public:
  // Starts the notice program (one of notice::) and closes the main window.
  virtual void CloseWithNotice(const char* noticeProgram) = 0;
};

// The main window's way of closing: starts the notice program without waiting
// and sends WM_CLOSE to the application's main window.
void StartNoticeAndClose(const char* noticeProgram);

// The main window's handling of a received frame: a frame that starts with
// 0xF1 and whose id is not 0xF2 goes to the active plug-in (`toPlugin`); then
// id 0xFF (the server removed the user) ends the program with the removal
// notice, and id 0x00 stores the dotted IPv4 address it carries as "ComIP"
// of "UserInfo" in TV.ini.
void HandleServerFrame(BYTE* frame, int length, const std::function<void(BYTE*, int)>& toPlugin,
                       INetworkHost& host);
