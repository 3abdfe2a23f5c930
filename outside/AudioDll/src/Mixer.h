// The sound library's state: registered sounds and loops, the library-wide
// play queue, and the voices mixed into the audio device's callback.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "AudioDll/AudioDll.h"

namespace audiodll {

// Interleaved stereo 16-bit samples at kOutputRate.
struct Sound {
  std::vector<std::int16_t> samples;
  int channels = 1;  // voices of this sound allowed at once
};

struct Gains {
  float left = 1, right = 1;
};
// Volume and balance of a sound at (x, y) heard from (listenerX, listenerY).
Gains GainsFor(std::int32_t x, std::int32_t y, std::int32_t listenerX, std::int32_t listenerY);

class Mixer {
 public:
  static Mixer& Get();

  bool Initialize();
  void Destroy();
  bool LoadSound(const char* path, int id, int channels, bool loop);
  void DeleteSound(int id, bool loop);
  void Queue(const void* block, int id, bool loop);
  void PlayQueued(const void* listenerBlock);
  void StartLoop(int id);
  void Stop(int id, bool loop);

  void SetManualMixing(bool on) { manual_ = on; }
  void Mix(std::int16_t* stereo, int frames);
  int TakeStarted(AudioDllStartedVoice* out, int capacity);
  int VoiceCount();

 private:
  struct Voice {
    std::shared_ptr<const Sound> sound;
    int id = 0;
    bool loop = false;
    std::size_t position = 0;  // in samples
    Gains gains;
  };
  struct Queued {
    int id;
    bool loop;
    std::int32_t x, y;
  };
  using SoundMap = std::map<int, std::shared_ptr<const Sound>>;

  static void Callback(void* self, std::uint8_t* stream, int bytes);
  SoundMap& MapFor(bool loop) { return loop ? loops_ : sounds_; }
  void StartVoice(int id, bool loop, Gains gains);  // caller holds mutex_

  bool initialized_ = false;
  bool manual_ = false;
  std::uint32_t device_ = 0;
  std::mutex mutex_;  // guards voices_ against the device's callback
  SoundMap sounds_;
  SoundMap loops_;
  std::vector<Queued> queue_;
  std::vector<Voice> voices_;
  std::deque<AudioDllStartedVoice> started_;
};

}  // namespace audiodll
