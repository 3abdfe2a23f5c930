#include "NetworkHost.h"

#include <cstring>
#include <string>

#include "tervalune/Messages.h"
#include "platform/net.h"
#include "platform/system.h"
#include "platform/window.h"

namespace {

constexpr BYTE kIdComIp = 0x00;
constexpr BYTE kIdRemoved = 0xFF;

// The text of an id 0x00 frame: from the payload's start to its zero byte,
// and no further than the payload's end.
std::string PayloadText(const BYTE* frame, int length) {
  const char* text = reinterpret_cast<const char*>(frame + frame::kPayloadAt);
  std::size_t payload = static_cast<std::size_t>(length - frame::kMinLength);
  return std::string(text, strnlen(text, payload));
}

}  // namespace

void StartNoticeAndClose(const char* noticeProgram) {
  plat::StartProgram(noticeProgram);
  plat::SendMessage(plat::GetMainWindow(), WM_CLOSE, 0, 0);
}

void HandleServerFrame(BYTE* frame, int length, const std::function<void(BYTE*, int)>& toPlugin,
                       INetworkHost& host) {
  if (length < frame::kMinLength || frame[0] != frame::kStart || frame[frame::kIdAt] == frame::kEnd) return;
  toPlugin(frame, length);
  switch (frame[frame::kIdAt]) {
    case kIdRemoved: host.CloseWithNotice(notice::kRemoved); break;
    case kIdComIp: {
      std::string address = PayloadText(frame, length);
      std::uint32_t ip;
      // Written only when it changes: a server repeating the frame must
      // not keep the program rewriting TV.ini.
      char stored[16] = {};
      plat::GetPrivateProfileString("UserInfo", "ComIP", "", stored, sizeof stored, "TV.ini");
      if (plat::net::ParseIPv4(address.c_str(), &ip) && address != stored)
        plat::WritePrivateProfileString("UserInfo", "ComIP", address.c_str(), "TV.ini");
      break;
    }
    default: break;
  }
}
