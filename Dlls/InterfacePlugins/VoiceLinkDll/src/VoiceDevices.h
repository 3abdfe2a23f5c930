// The capture and playback sides of a connection: hidden windows that own an
// audio device each, so that the device's notices reach them as messages.
//
// Capture hands every filled block (its 12-byte header and 320 samples) to
// the owner window synchronously as WM_VOICE_CAPTURED. Playback keeps 16
// blocks queued in the device (640 ms) and refills each played buffer from a
// ring of received blocks, or with silence when the ring is empty.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "VoicePacket.h"
#include "platform/audio.h"
#include "platform/window.h"

namespace voice {

constexpr int kBufferCount = 16;
constexpr int kRingSlots = 16;

// Window messages of the voice windows.
constexpr UINT WM_VOICE_DATAGRAM = WM_USER + 300;  // the socket's notices
constexpr UINT WM_VOICE_CAPTURED = WM_USER + 301;  // wParam length, lParam the buffer
constexpr UINT WM_VOICE_WAVE_IN = WM_USER + 302;   // a capture buffer filled
constexpr UINT WM_VOICE_WAVE_OUT = WM_USER + 303;  // an output buffer played

constexpr int kVoiceWindowId = 221021;
constexpr int kRecordWindowId = 230142;
constexpr int kPlayWindowId = 100230;

// Registers the class of the hidden voice windows (once per process is enough).
const char* VoiceWindowClass();

// The received blocks waiting to be played. A full ring drops its oldest
// block to take a new one, so a burst keeps the newest 15 blocks.
class CVoiceRing {
 public:
  void Queue(const BYTE* block, std::size_t length);
  // The next block, or silence when empty.
  void Fill(BYTE* target);
  bool Empty() const { return read_ == write_; }

 private:
  std::array<std::array<BYTE, kBlockSamples>, kRingSlots> slots_{};
  int write_ = 0;
  int read_ = 0;
};

class CRecWnd : public plat::Window {
 public:
  explicit CRecWnd(plat::Window* owner) : owner_(owner) {}
  ~CRecWnd() override;
  // Creates the hidden window, makes the buffers, opens the capture device
  // and starts it; false when any of it fails.
  bool Create();
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Release();

  plat::Window* owner_;
  plat::audio::Device device_ = nullptr;
  bool started_ = false;
  std::vector<BYTE> memory_;  // 16 buffers of header + samples
  std::array<plat::audio::WaveBuffer, kBufferCount> headers_{};
};

class CPlayWnd : public plat::Window {
 public:
  explicit CPlayWnd(plat::Window* owner) : owner_(owner) {}
  ~CPlayWnd() override;
  // Creates the hidden window, opens the output device and starts it with
  // 16 buffers of silence; false when it fails.
  bool Create();
  void QueueBlock(const BYTE* block, std::size_t length) { ring_.Queue(block, length); }
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Release();

  plat::Window* owner_;
  CVoiceRing ring_;
  plat::audio::Device device_ = nullptr;
  bool started_ = false;
  std::vector<BYTE> memory_;
  std::array<plat::audio::WaveBuffer, kBufferCount> headers_{};
};

}  // namespace voice
