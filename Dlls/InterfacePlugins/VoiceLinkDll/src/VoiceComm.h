// The voice object: a hidden child window of the caller's window that owns
// the datagram socket, the codec and, while connected, the capture and
// playback windows. Captured blocks are sent to the peer while push-to-talk
// is on; datagrams from the peer are decoded and queued for playback.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "GsmCodec.h"
#include "VoiceDevices.h"
#include "VoicePacket.h"
#include "platform/net.h"
#include "platform/window.h"

namespace voice {

// The datagram socket on the voice port, bound on every local interface;
// broadcasts are not allowed, talk goes to one host. Its readable-data
// notices go to the owner window.
class CUdp {
 public:
  ~CUdp() { Close(); }
  bool Create(HWND owner, std::uint16_t port, UINT msg);
  bool Close();
  bool IsOpen() const { return open_; }
  // One datagram; 0 for a failed read or one from this host's own address.
  int ReceiveFrom(BYTE* buffer, int capacity, std::uint32_t* source);
  // -1 when not open.
  int SendTo(const BYTE* data, int length, std::uint32_t address);
  std::uint32_t LocalAddress() const { return localAddress_; }
  bool BroadcastAllowed() const { return open_ && plat::net::GetBroadcast(socket_); }

 private:
  bool open_ = false;
  plat::net::Socket socket_ = plat::net::kInvalidSocket;
  HWND owner_ = nullptr;
  UINT msg_ = 0;
  std::uint16_t port_ = 0;
  std::uint32_t localAddress_ = 0;
};

class CVoiceComm : public plat::Window {
 public:
  static constexpr std::size_t kBufferSize = 10240;

  explicit CVoiceComm(plat::Window* parent);
  ~CVoiceComm() override;

  // 1 when connected to `address` (or already connected: later packets then
  // go to the new address); 0 when the address is not a host address or the
  // socket, the codec or a device cannot be opened.
  int Connect(const char* address);
  int Disconnect();
  void SetVoiceHook(BYTE on) { pushToTalk_ = on; }
  bool IsConnected() const { return connected_; }

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnVoiceCaptured(std::size_t length, BYTE* header);
  void OnVoiceReceived();
  void ReleaseDevices();

  bool connected_ = false;
  CUdp socket_;
  std::unique_ptr<CRecWnd> recordWindow_;
  std::unique_ptr<CPlayWnd> playWindow_;
  CGsmCodec codec_;
  std::array<BYTE, kBufferSize> receiveBuffer_{};
  std::array<BYTE, kBufferSize> sendBuffer_{};
  std::uint32_t peerAddress_ = 0;
  plat::Window* parent_;
  BYTE pushToTalk_ = 0;
};

// The sequence number of the next packet this process sends.
std::uint32_t NextSequence();

}  // namespace voice
