// Waveform audio devices over SDL2 audio.
//
// A device keeps the caller's buffers in a FIFO. The SDL callback (or, with
// test audio, StepTestAudio) moves sound between the device and the front
// buffer; a buffer that has been played or filled is marked done and posted
// to the notify window. Buffer memory is read and written only when its turn
// comes, so a caller may still write into a buffer it has queued behind
// others. Where SDL opens no device, there is none: the caller is told so.
#include "platform/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <vector>

#include "platform/testing.h"
#include "platform/window.h"

namespace plat::audio {

struct PlatAudioDevice {
  bool capture = false;
  WaveFormat format;
  HWND notify = nullptr;
  UINT msg = 0;
  BYTE silence = 0x80;
  SDL_AudioDeviceID sdlDevice = 0;  // 0: a test device
  bool stepped = false;             // moved only by StepTestAudio

  std::mutex mutex;
  std::deque<WaveBuffer*> queue;
  DWORD position = 0;    // bytes done of the front buffer
  bool running = false;  // output: always; input: between StartInput and StopInput/Reset
};

namespace {

// Test audio: the hooks and the devices that StepTestAudio moves.
std::mutex gTestMutex;
bool gTestAudio = false;
test::TestAudio gTestHooks;
std::set<Device> gSteppedDevices;

bool StartSdlAudio() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] { ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; });
  return ok;
}

// Moves `length` bytes between `stream` and the queued buffers. Buffers
// finished on the way are appended to `finished`. Called with the lock held.
void Transfer(Device d, BYTE* stream, int length, std::vector<WaveBuffer*>* finished) {
  int offset = 0;
  while (offset < length && d->running && !d->queue.empty()) {
    WaveBuffer* b = d->queue.front();
    int step = static_cast<int>(std::min<DWORD>(b->size - d->position, length - offset));
    BYTE* at = b->data + d->position;
    if (d->capture) std::memcpy(at, stream + offset, step);
    else std::memcpy(stream + offset, at, step);
    offset += step;
    d->position += step;
    if (d->position >= b->size) {
      b->recorded = d->capture ? b->size : 0;
      b->done = true;
      d->queue.pop_front();
      d->position = 0;
      finished->push_back(b);
    }
  }
  if (!d->capture && offset < length) std::memset(stream + offset, d->silence, length - offset);
}

void PostFinished(Device d, const std::vector<WaveBuffer*>& finished) {
  for (WaveBuffer* b : finished)
    plat::PostMessage(d->notify, d->msg, reinterpret_cast<WPARAM>(d), reinterpret_cast<LPARAM>(b));
}

void SdlCallback(void* user, Uint8* stream, int length) {
  Device d = static_cast<Device>(user);
  std::vector<WaveBuffer*> finished;
  {
    std::lock_guard<std::mutex> lock(d->mutex);
    Transfer(d, stream, length, &finished);
  }
  PostFinished(d, finished);
}

SDL_AudioDeviceID OpenSdlDevice(Device d) {
  if (!StartSdlAudio()) return 0;
  SDL_AudioSpec want{};
  want.freq = d->format.samplesPerSecond;
  want.format = d->format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  want.channels = static_cast<Uint8>(d->format.channels);
  want.samples = 256;
  want.callback = SdlCallback;
  want.userdata = d;
  SDL_AudioSpec have{};
  return SDL_OpenAudioDevice(nullptr, d->capture ? 1 : 0, &want, &have, 0);
}

Device Open(bool capture, const WaveFormat& format, HWND notify, UINT msg) {
  if (format.samplesPerSecond <= 0 || format.channels <= 0 ||
      (format.bitsPerSample != 8 && format.bitsPerSample != 16))
    return nullptr;
  Device d = new PlatAudioDevice;
  d->capture = capture;
  d->format = format;
  d->notify = notify;
  d->msg = msg;
  d->silence = format.bitsPerSample == 8 ? 0x80 : 0x00;
  d->running = !capture;
  {
    std::lock_guard<std::mutex> lock(gTestMutex);
    if (gTestAudio) {
      d->stepped = true;
      gSteppedDevices.insert(d);
      return d;
    }
  }
  d->sdlDevice = OpenSdlDevice(d);
  if (d->sdlDevice == 0) {
    delete d;
    return nullptr;
  }
  SDL_PauseAudioDevice(d->sdlDevice, 0);
  return d;
}

bool Enqueue(Device d, WaveBuffer* b) {
  if (d == nullptr || b == nullptr || b->data == nullptr || b->size == 0) return false;
  std::lock_guard<std::mutex> lock(d->mutex);
  if (std::find(d->queue.begin(), d->queue.end(), b) != d->queue.end()) return false;  // still queued
  b->done = false;
  b->recorded = 0;
  d->queue.push_back(b);
  return true;
}

bool SetInputRunning(Device d, bool running) {
  if (d == nullptr || !d->capture) return false;
  std::lock_guard<std::mutex> lock(d->mutex);
  d->running = running;
  return true;
}

// Takes every queued buffer off the device, marked done.
std::vector<WaveBuffer*> TakePending(Device d) {
  std::vector<WaveBuffer*> pending(d->queue.begin(), d->queue.end());
  if (!pending.empty()) {
    pending.front()->recorded = d->capture ? d->position : 0;
    for (size_t i = 1; i < pending.size(); ++i) pending[i]->recorded = 0;
  }
  for (WaveBuffer* b : pending) b->done = true;
  d->queue.clear();
  d->position = 0;
  return pending;
}

}  // namespace

Device OpenOutput(const WaveFormat& format, HWND notify, UINT doneMsg) {
  return Open(false, format, notify, doneMsg);
}

Device OpenInput(const WaveFormat& format, HWND notify, UINT dataMsg) {
  return Open(true, format, notify, dataMsg);
}

bool QueueOutput(Device device, WaveBuffer* buffer) {
  return device && !device->capture && Enqueue(device, buffer);
}

bool AddInputBuffer(Device device, WaveBuffer* buffer) {
  return device && device->capture && Enqueue(device, buffer);
}

bool StartInput(Device device) { return SetInputRunning(device, true); }
bool StopInput(Device device) { return SetInputRunning(device, false); }

bool Reset(Device device) {
  if (device == nullptr) return false;
  std::vector<WaveBuffer*> pending;
  {
    std::lock_guard<std::mutex> lock(device->mutex);
    pending = TakePending(device);
    // Input stops until started again; output plays what is queued next.
    if (device->capture) device->running = false;
  }
  PostFinished(device, pending);
  return true;
}

void Close(Device device) {
  if (device == nullptr) return;
  if (device->stepped) {
    std::lock_guard<std::mutex> lock(gTestMutex);
    gSteppedDevices.erase(device);
  } else {
    SDL_CloseAudioDevice(device->sdlDevice);
  }
  TakePending(device);  // marked done, not posted: the device is gone
  delete device;
}

}  // namespace plat::audio

namespace plat::test {

void UseTestAudio(TestAudio hooks) {
  std::lock_guard<std::mutex> lock(audio::gTestMutex);
  audio::gTestAudio = true;
  audio::gTestHooks = std::move(hooks);
}

void UseRealAudio() {
  std::lock_guard<std::mutex> lock(audio::gTestMutex);
  audio::gTestAudio = false;
  audio::gTestHooks = {};
}

void StepTestAudio(int bytes) {
  if (bytes <= 0) return;
  std::vector<audio::Device> devices;
  TestAudio hooks;
  {
    std::lock_guard<std::mutex> lock(audio::gTestMutex);
    devices.assign(audio::gSteppedDevices.begin(), audio::gSteppedDevices.end());
    hooks = audio::gTestHooks;
  }
  for (audio::Device d : devices) {
    std::vector<BYTE> stream(static_cast<std::size_t>(bytes), d->silence);
    if (d->capture && hooks.capture) hooks.capture(d->notify, stream.data(), bytes);
    std::vector<audio::WaveBuffer*> finished;
    {
      std::lock_guard<std::mutex> lock(d->mutex);
      audio::Transfer(d, stream.data(), bytes, &finished);
    }
    if (!d->capture && hooks.playback) hooks.playback(d->notify, stream.data(), bytes);
    audio::PostFinished(d, finished);
  }
}

}  // namespace plat::test
