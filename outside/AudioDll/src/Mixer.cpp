/*
 * Loads WAV files into samples of one output format, starts voices from them and sums those voices
 * into the output. Callers queue positioned sounds, PlayQueued turns the queue into voices with
 * gains fixed at that moment, and Mix advances the voices, called by the device's callback or
 * directly under manual mixing. One mutex covers the voices and the sound maps that both sides
 * reach. Initialize has to come first, since loading, queueing and starting are refused until
 * then.
 */
#include "Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "Wave.h"
#include "platform/system.h"
#include "platform/testing.h"

namespace audiodll {
namespace {

// Each started voice is recorded even if nobody collects the records; the cap keeps that list from
// growing without end.
constexpr std::size_t kMaxStartedKept = 256;

// Converts a parsed file to interleaved stereo 16-bit samples at kOutputRate.
std::optional<std::vector<std::int16_t>> ToOutputFormat(const WaveData& wave) {
  SDL_AudioCVT cvt;
  const SDL_AudioFormat from = wave.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  if (SDL_BuildAudioCVT(&cvt, from, static_cast<Uint8>(wave.channels), wave.rate, AUDIO_S16SYS, 2,
                        kOutputRate) < 0)
    return std::nullopt;
  // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
  // times the input. The max with 1 covers a file already in the output format.
  std::vector<std::uint8_t> buffer(wave.samples.size() * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(buffer.data(), wave.samples.data(), wave.samples.size());
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(wave.samples.size());
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return std::nullopt;
  // Without a conversion SDL_ConvertAudio is not run, so the input length is the result length.
  const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
  // A stereo frame is 4 bytes. Rounding down to whole frames keeps the sample count even, which
  // Mix relies on when it reads position + 1: 4002 bytes give 1000 frames, 2000 samples.
  std::vector<std::int16_t> samples(static_cast<std::size_t>(bytes) / 4 * 2);
  std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(std::int16_t));
  return samples;
}

}  // namespace

Gains GainsFor(std::int32_t x, std::int32_t y, std::int32_t listenerX, std::int32_t listenerY) {
  // Widening to double first keeps the difference of two far apart 32-bit positions from
  // overflowing.
  const double dx = static_cast<double>(x) - listenerX, dy = static_cast<double>(y) - listenerY;
  const double distance = std::sqrt(dx * dx + dy * dy);
  // At distance 800 this is (1280 - 800) / 960 = 0.5.
  const double volume = std::clamp((kSilentRange - distance) / (kSilentRange - kFullVolumeRange), 0.0, 1.0);
  const double pan = std::clamp(dx / kFullPanOffset, -1.0, 1.0);
  // Panning only lowers the far side. A sound 320 pixels to the right has volume 1 and pan 0.5,
  // giving left 0.5 and right 1.
  return {static_cast<float>(volume * (1.0 - std::max(0.0, pan))),
          static_cast<float>(volume * (1.0 + std::min(0.0, pan)))};
}

Mixer& Mixer::Get() {
  static Mixer mixer;
  return mixer;
}

bool Mixer::Initialize() {
  if (initialized_) return true;
  initialized_ = true;
  if (manual_ || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return true;  // silent without a device
  SDL_AudioSpec want{};
  want.freq = kOutputRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  // A device that plays nowhere (the dummy driver of headless runs) takes
  // long periods: every period wakes the mixing thread, and nobody hears the delay.
  const char* driver = SDL_GetCurrentAudioDriver();
  want.samples = driver != nullptr && std::strcmp(driver, "dummy") == 0 ? 8192 : 1024;
  want.callback = &Mixer::Callback;
  want.userdata = this;
  // With no changes allowed, SDL converts to the hardware's format itself, so the callback can
  // count on 16-bit stereo at kOutputRate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return true;
  }
  // SDL opens a device paused; the callback begins only after this.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void Mixer::Destroy() {
  if (!initialized_) return;
  // The device is closed before the mutex is taken. The callback locks the same mutex in Mix, so
  // waiting for it while holding the lock would deadlock.
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // waits for a running callback
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  std::lock_guard lock(mutex_);
  voices_.clear();
  queue_.clear();
  sounds_.clear();
  loops_.clear();
  initialized_ = false;
}

bool Mixer::LoadSound(const char* path, int id, int channels, bool loop) {
  if (!initialized_ || path == nullptr) return false;
  std::vector<BYTE> bytes;
  // Reading, parsing and converting happen before the lock is taken, so a slow load does not hold
  // up the mixing. A failure on the way leaves the sound already registered under this id
  // unchanged.
  if (!plat::ReadWholeFile(path, &bytes)) return false;
  const std::optional<WaveData> wave = ParseWave(bytes.data(), bytes.size());
  if (!wave) return false;
  std::optional<std::vector<std::int16_t>> samples = ToOutputFormat(*wave);
  if (!samples || samples->empty()) return false;
  auto sound = std::make_shared<Sound>();
  sound->samples = std::move(*samples);
  sound->channels = std::clamp(channels, 1, 16);
  std::lock_guard lock(mutex_);
  MapFor(loop)[id] = std::move(sound);  // playing voices keep the old sound to their end
  return true;
}

void Mixer::DeleteSound(int id, bool loop) {
  if (!initialized_) return;
  // Stop takes and releases the mutex itself, so it has to run before the lock below; std::mutex
  // cannot be locked twice by one thread.
  Stop(id, loop);
  std::lock_guard lock(mutex_);
  MapFor(loop).erase(id);
}

void Mixer::Queue(const void* block, int id, bool loop) {
  if (!initialized_ || block == nullptr || queue_.size() >= static_cast<std::size_t>(kMaxQueued)) return;
  std::int32_t xy[2];
  std::memcpy(xy, block, sizeof xy);
  queue_.push_back({id, loop, xy[0], xy[1]});
}

void Mixer::PlayQueued(const void* listenerBlock) {
  if (!initialized_) return;
  // Without a listener block the sounds are heard from the map's origin.
  std::int32_t listener[2] = {0, 0};
  if (listenerBlock != nullptr) std::memcpy(listener, listenerBlock, sizeof listener);
  std::lock_guard lock(mutex_);
  for (const Queued& q : queue_) StartVoice(q.id, q.loop, GainsFor(q.x, q.y, listener[0], listener[1]));
  queue_.clear();
}

void Mixer::StartLoop(int id) {
  if (!initialized_) return;
  std::lock_guard lock(mutex_);
  StartVoice(id, true, Gains{});
}

void Mixer::StartVoice(int id, bool loop, Gains gains) {
  const SoundMap& map = MapFor(loop);
  const auto found = map.find(id);
  if (found == map.end()) return;  // unknown id
  auto same = [&](const Voice& v) { return v.id == id && v.loop == loop; };
  const auto playing = std::count_if(voices_.begin(), voices_.end(), same);
  if (loop && playing > 0) return;  // a loop plays once
  // Voices are appended in start order, so the first match is the oldest. With 2 channels and
  // starts A, B, C, the third start removes A and leaves B and C.
  if (playing >= found->second->channels)
    voices_.erase(std::find_if(voices_.begin(), voices_.end(), same));  // the oldest gives way
  voices_.push_back({found->second, id, loop, 0, gains});
  started_.push_back({id, loop, gains.left, gains.right});
  if (started_.size() > kMaxStartedKept) started_.pop_front();
  plat::test::NoteRunEvent("sound", std::to_string(id));  // what a scripted run can wait for
}

void Mixer::Stop(int id, bool loop) {
  if (!initialized_) return;
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](const Voice& v) { return v.id == id && v.loop == loop; });
}

void Mixer::Callback(void* self, std::uint8_t* stream, int bytes) {
  static_cast<Mixer*>(self)->Mix(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

void Mixer::Mix(std::int16_t* stereo, int frames) {
  if (stereo == nullptr || frames <= 0) return;
  // Floats let overlapping voices exceed the 16-bit range until the final clamp: 30000 + 10000
  // sums to 40000 and is written as 32767.
  std::vector<float> sum(static_cast<std::size_t>(frames) * 2, 0.0f);
  {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
      const std::vector<std::int16_t>& s = v.sound->samples;
      for (int f = 0; f < frames; ++f) {
        // The check runs before each frame, so a loop wraps in the middle of a block without a
        // gap. The wrap needs at least one frame of samples; LoadSound refuses empty sounds.
        if (v.position >= s.size()) {
          if (!v.loop) break;
          v.position = 0;
        }
        sum[2 * f] += s[v.position] * v.gains.left;
        sum[2 * f + 1] += s[v.position + 1] * v.gains.right;
        v.position += 2;
      }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.sound->samples.size(); });
  }
  for (std::size_t i = 0; i < sum.size(); ++i)
    stereo[i] = static_cast<std::int16_t>(std::clamp(sum[i], -32768.0f, 32767.0f));
}

int Mixer::TakeStarted(AudioDllStartedVoice* out, int capacity) {
  std::lock_guard lock(mutex_);
  int n = 0;
  // Records beyond the capacity stay for the next call.
  while (n < capacity && !started_.empty()) {
    out[n++] = started_.front();
    started_.pop_front();
  }
  return n;
}

int Mixer::VoiceCount() {
  std::lock_guard lock(mutex_);
  return static_cast<int>(voices_.size());
}

}  // namespace audiodll
