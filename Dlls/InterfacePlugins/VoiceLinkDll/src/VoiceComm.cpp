/*
 * Runs one voice connection on window messages. A captured block arrives as a message, is
 * numbered, compressed and sent to the peer; a socket notice leads to a read, the acceptance test,
 * decompression and the playback ring. Connect opens the socket, then the codec, then the capture
 * and playback windows, and undoes the socket and windows when a device fails. The sequence
 * counter is shared by the whole library and is not reset by a new connection.
 */
#include "VoiceComm.h"

#include <cstring>

namespace voice {
namespace {

// Counts the packets of the whole library, across connections.
std::uint32_t g_sequence = 0;

}  // namespace

std::uint32_t NextSequence() { return g_sequence; }

// ---- Socket ------------------------------------------------------------------------

bool CUdp::Create(HWND owner, std::uint16_t port, UINT msg) {
  // An open socket keeps its first owner, port and message; the new arguments are ignored.
  if (open_) return true;
  owner_ = owner;
  msg_ = msg;
  port_ = port;
  localAddress_ = 0;
  plat::net::GetHostAddress(&localAddress_);
  socket_ = plat::net::CreateUdp();
  if (socket_ == plat::net::kInvalidSocket) return false;
  // Address 0 binds every local interface. Both calls give 0 on success, and a failure of either
  // closes the socket again.
  if (plat::net::Bind(socket_, plat::net::Address{0, port}) != 0 ||
      plat::net::AsyncSelect(socket_, owner, msg, plat::net::FD_READ) != 0) {
    plat::net::Close(socket_);
    socket_ = plat::net::kInvalidSocket;
    return false;
  }
  open_ = true;
  return true;
}

bool CUdp::Close() {
  if (open_) {
    plat::net::SetLinger(socket_, true, 0);
    plat::net::Close(socket_);
    socket_ = plat::net::kInvalidSocket;
    open_ = false;
  }
  return true;
}

int CUdp::ReceiveFrom(BYTE* buffer, int capacity, std::uint32_t* source) {
  if (!open_) return 0;
  plat::net::Address from;
  const int length = plat::net::RecvFrom(socket_, buffer, capacity, &from);
  // The datagram has already been taken off the socket here, so one from this host is dropped, not
  // left waiting.
  if (length <= 0 || from.ip == localAddress_) return 0;
  *source = from.ip;
  return length;
}

int CUdp::SendTo(const BYTE* data, int length, std::uint32_t address) {
  if (!open_) return -1;
  // The local port is also the destination port, so both ends must use the same one.
  return plat::net::SendTo(socket_, data, length, plat::net::Address{address, port_});
}

// ---- Voice object ------------------------------------------------------------------

CVoiceComm::CVoiceComm(plat::Window* parent) : parent_(parent) {
  plat::Window::Create(0, VoiceWindowClass(), "NONAME", WS_CHILD, RECT{0, 0, 0, 0},
                       parent ? parent->hwnd() : nullptr, kVoiceWindowId);
}

CVoiceComm::~CVoiceComm() {
  // The device windows are children of this window and send to its handle, so they go before
  // Destroy.
  if (connected_) Disconnect();
  codec_.Close();
  socket_.Close();
  Destroy();
}

int CVoiceComm::Connect(const char* address) {
  std::uint32_t peer = 0;
  // Talk goes to one host only, never to a whole network.
  if (!ParsePeerAddress(address, &peer)) return 0;
  // Set before the connected test, so a second call redirects a running talk. A refused address
  // has returned above and leaves the old peer in place.
  peerAddress_ = peer;
  if (connected_) return 1;
  // A new connection starts with the microphone silent until the user talks.
  pushToTalk_ = 0;
  if (!hwnd() || !socket_.Create(hwnd(), kVoicePort, WM_VOICE_DATAGRAM)) return 0;
  // FindDriver is needed for each connection because closing the codec forgets it.
  if (!codec_.FindDriver() || !codec_.Open()) {
    socket_.Close();
    return 0;
  }
  recordWindow_ = std::make_unique<CRecWnd>(this);
  bool created = recordWindow_->Create();
  if (created) {
    playWindow_ = std::make_unique<CPlayWnd>(this);
    created = playWindow_->Create();
  }
  if (!created) {
    ReleaseDevices();
    socket_.Close();
    return 0;
  }
  connected_ = true;
  return 1;
}

int CVoiceComm::Disconnect() {
  if (!connected_) return 0;
  socket_.Close();
  ReleaseDevices();
  // Open returns early on an open codec, so closing it here is what gives the next connection
  // fresh streams.
  codec_.Close();
  connected_ = false;
  return 1;
}

void CVoiceComm::ReleaseDevices() {
  recordWindow_.reset();
  playWindow_.reset();
}

LRESULT CVoiceComm::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_VOICE_CAPTURED:
      // Only a full capture buffer passes: 12 header bytes and 320 samples, 332 in all.
      if (wParam == kHeaderSize + kBlockSamples && lParam != 0)
        OnVoiceCaptured(wParam, reinterpret_cast<BYTE*>(lParam));
      return 0;
    case WM_VOICE_DATAGRAM:
      if (LOWORD(lParam) & plat::net::FD_READ) OnVoiceReceived();
      return 0;
    default: return plat::Window::WindowProc(msg, wParam, lParam);
  }
}

void CVoiceComm::OnVoiceCaptured(std::size_t /*length*/, BYTE* header) {
  // Leaves before the counter moves, so blocks captured while push-to-talk is off use up no
  // sequence numbers.
  if (pushToTalk_ == 0) return;
  // Writes into the header space in front of the samples, which is outside the area given to the
  // device.
  StampSequence(header, g_sequence++);
  std::memcpy(sendBuffer_.data(), header, kHeaderSize);
  codec_.Compress(header + kHeaderSize, kBlockSamples, sendBuffer_.data() + kHeaderSize, kGsmBlockSize);
  socket_.SendTo(sendBuffer_.data(), static_cast<int>(kPacketSize), peerAddress_);
}

void CVoiceComm::OnVoiceReceived() {
  std::uint32_t source = 0;
  const int length =
      socket_.ReceiveFrom(receiveBuffer_.data(), static_cast<int>(receiveBuffer_.size()), &source);
  if (length <= 0) return;
  // The exact length test also guarantees that the 65 bytes read after the header were received.
  if (!AcceptVoiceDatagram(receiveBuffer_.data(), length, source, socket_.LocalAddress(), peerAddress_))
    return;
  BYTE block[kBlockSamples];
  if (codec_.Decompress(receiveBuffer_.data() + kHeaderSize, kGsmBlockSize, block, sizeof block) !=
      static_cast<int>(kBlockSamples))
    return;
  if (playWindow_) playWindow_->QueueBlock(block, sizeof block);
}

}  // namespace voice
