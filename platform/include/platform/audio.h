// Waveform audio devices for the voice chat: PCM capture and playback whose
// finished buffers are reported to a window by message.
#pragma once

#include "platform/types.h"

namespace plat::audio {

struct WaveFormat {
  int samplesPerSecond = 8000;
  int bitsPerSample = 8;  // 8: unsigned bytes centred on 0x80; 16: signed little-endian
  int channels = 1;
};

// A buffer handed to a device. The device fills `recorded` (capture) and sets
// `done` before the notice is posted; the caller owns the memory and must keep
// it until the notice arrives or the device is reset.
struct WaveBuffer {
  BYTE* data = nullptr;
  DWORD size = 0;
  DWORD recorded = 0;
  bool done = false;
  void* user = nullptr;
};

struct PlatAudioDevice;
using Device = PlatAudioDevice*;

// Opens the default playback device. Each queued buffer, once played, is
// posted to `notify` as `doneMsg` with wParam = the device and
// lParam = the WaveBuffer*. Null where there is no sound device (or it
// refuses the format); silent devices are for tests (plat::test audio, or
// SDL's dummy driver).
PLATFORM_API Device OpenOutput(const WaveFormat& format, HWND notify, UINT doneMsg);
// Opens the default capture device; filled buffers are posted as `dataMsg`.
// Null where there is no capture device.
PLATFORM_API Device OpenInput(const WaveFormat& format, HWND notify, UINT dataMsg);
PLATFORM_API bool QueueOutput(Device device, WaveBuffer* buffer);
PLATFORM_API bool AddInputBuffer(Device device, WaveBuffer* buffer);
PLATFORM_API bool StartInput(Device device);
PLATFORM_API bool StopInput(Device device);
// Returns every pending buffer to the caller (posted with done set, recorded
// as far as it got) and stops the device.
PLATFORM_API bool Reset(Device device);
PLATFORM_API void Close(Device device);

}  // namespace plat::audio
