/*
 * Moves sound between the audio devices and the voice window in blocks of 320 samples. Each device
 * reports a finished buffer to its hidden window, which gives the buffer straight back, so the
 * same 16 buffers circulate until Release. Captured blocks go to the owner by message; received
 * blocks wait in the ring until a played buffer asks for one. The buffers live in the window
 * objects and must outlast the open device.
 */
#include "VoiceDevices.h"

#include <algorithm>
#include <cstring>

namespace voice {
namespace {

const plat::audio::WaveFormat kFormat{kSampleRate, 8, 1};

// The buffer of `headers` that a device notice names, or null for a stale one.
template <class Headers>
plat::audio::WaveBuffer* OwnBuffer(Headers& headers, LPARAM lParam) {
  // The pointer is only compared, not followed, until it matches one of our own headers.
  auto* buffer = reinterpret_cast<plat::audio::WaveBuffer*>(lParam);
  for (auto& header : headers)
    if (&header == buffer) return buffer;
  return nullptr;
}

}  // namespace

const char* VoiceWindowClass() {
  static const char* const name = "VoiceLinkWindow";
  plat::RegisterClass(name, plat::DefWindowProc);
  return name;
}

void CVoiceRing::Queue(const BYTE* block, std::size_t length) {
  auto& slot = slots_[write_];
  // A block shorter than the slot is thus padded with silence instead of the tail of an older
  // block.
  std::fill(slot.begin(), slot.end(), kSilence);
  std::memcpy(slot.data(), block, std::min(length, slot.size()));
  write_ = (write_ + 1) % kRingSlots;
  // Equal indexes mean empty, so one slot stays unused. With read 0 and write 15, the next block
  // goes into slot 15, write wraps to 0 and read moves to 1, giving up slot 0.
  if (write_ == read_) read_ = (read_ + 1) % kRingSlots;  // full: the oldest goes
}

void CVoiceRing::Fill(BYTE* target) {
  if (Empty()) {
    std::memset(target, kSilence, kBlockSamples);
    return;
  }
  std::memcpy(target, slots_[read_].data(), kBlockSamples);
  read_ = (read_ + 1) % kRingSlots;
}

// ---- Capture -----------------------------------------------------------------------

CRecWnd::~CRecWnd() {
  // The device closes while its notice window and the buffer memory still exist.
  Release();
  Destroy();
}

bool CRecWnd::Create() {
  if (!plat::Window::Create(0, VoiceWindowClass(), "RECORD", WS_CHILD, RECT{0, 0, 0, 0}, owner_->hwnd(),
                            kRecordWindowId))
    return false;
  // Every buffer: a zeroed 12-byte header, then the samples the device fills.
  const std::size_t stride = kHeaderSize + kBlockSamples;
  // Sized once before any pointer into it is taken; a later resize could move the samples away
  // from the device. Buffer 1 starts at byte 332 and its samples at 344.
  memory_.assign(stride * kBufferCount, 0);
  device_ = plat::audio::OpenInput(kFormat, hwnd(), WM_VOICE_WAVE_IN);
  if (!device_) return false;
  for (int i = 0; i < kBufferCount; ++i) {
    BYTE* buffer = memory_.data() + stride * i;
    std::memset(buffer + kHeaderSize, kSilence, kBlockSamples);
    headers_[i] = {};
    headers_[i].data = buffer + kHeaderSize;
    headers_[i].size = kBlockSamples;
    plat::audio::AddInputBuffer(device_, &headers_[i]);
  }
  started_ = plat::audio::StartInput(device_);
  return true;
}

LRESULT CRecWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_VOICE_WAVE_IN) return plat::Window::WindowProc(msg, wParam, lParam);
  plat::audio::WaveBuffer* buffer = OwnBuffer(headers_, lParam);
  // Ignores notices that come before the start, after the release or from another device.
  if (!started_ || !buffer || reinterpret_cast<plat::audio::Device>(wParam) != device_) return 0;
  // Back into the device at once; it reaches this buffer again after the 15 others.
  plat::audio::AddInputBuffer(device_, buffer);
  BYTE* header = buffer->data - kHeaderSize;
  // SendMessage returns only when the owner is done with the block. The other 15 buffers give it
  // about 600 ms before the device writes here again.
  plat::SendMessage(owner_->hwnd(), WM_VOICE_CAPTURED, kHeaderSize + kBlockSamples,
                    reinterpret_cast<LPARAM>(header));
  return 0;
}

void CRecWnd::Release() {
  // Cleared first, so buffers handed back while the device stops are not queued again.
  started_ = false;
  if (device_) {
    plat::audio::StopInput(device_);
    plat::audio::Close(device_);
    device_ = nullptr;
  }
}

// ---- Playback ----------------------------------------------------------------------

CPlayWnd::~CPlayWnd() {
  Release();
  Destroy();
}

bool CPlayWnd::Create() {
  if (!plat::Window::Create(0, VoiceWindowClass(), "RECORD", WS_CHILD, RECT{0, 0, 0, 0}, owner_->hwnd(),
                            kPlayWindowId))
    return false;
  // Unsigned 8-bit sound rests at 0x80; zeros would be full negative deflection, not silence.
  memory_.assign(kBlockSamples * kBufferCount, kSilence);
  device_ = plat::audio::OpenOutput(kFormat, hwnd(), WM_VOICE_WAVE_OUT);
  if (!device_) return false;
  // Playback starts with 640 ms of silence.
  for (int i = 0; i < kBufferCount; ++i) {
    headers_[i] = {};
    headers_[i].data = memory_.data() + kBlockSamples * i;
    headers_[i].size = kBlockSamples;
    plat::audio::QueueOutput(device_, &headers_[i]);
  }
  started_ = true;
  return true;
}

LRESULT CPlayWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_VOICE_WAVE_OUT) return plat::Window::WindowProc(msg, wParam, lParam);
  plat::audio::WaveBuffer* buffer = OwnBuffer(headers_, lParam);
  if (!started_ || !buffer || reinterpret_cast<plat::audio::Device>(wParam) != device_) return 0;
  // The device reaches this buffer again only after the 15 queued ahead of it.
  ring_.Fill(buffer->data);
  // Queued even when the ring gave only silence: the played notices drive playback, and a buffer
  // not returned would drop out of the cycle.
  plat::audio::QueueOutput(device_, buffer);
  return 0;
}

void CPlayWnd::Release() {
  started_ = false;
  if (device_) {
    plat::audio::Close(device_);
    device_ = nullptr;
  }
}

}  // namespace voice
