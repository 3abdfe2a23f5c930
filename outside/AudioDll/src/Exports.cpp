// The exported entries of the sound library.
#include <type_traits>

#include "AudioDll/AudioDll.h"
#include "Mixer.h"

using audiodll::Mixer;

// Both arguments are ignored. The result is TRUE even when no audio device opens, because
// Mixer::Initialize returns true on each of its paths.
PLUGIN_EXPORT BOOL SoundMDllInitialize(HWND, CErrorLog*) { return Mixer::Get().Initialize(); }
PLUGIN_EXPORT void SoundMDllDestroy() { Mixer::Get().Destroy(); }

PLUGIN_EXPORT BOOL SoundMDllLoadSound(const char* path, int soundId, int channels) {
  return Mixer::Get().LoadSound(path, soundId, channels, false);
}
PLUGIN_EXPORT void SoundMDllDeleteSound(int soundId) { Mixer::Get().DeleteSound(soundId, false); }
// The position is copied out of the block during this call, but the voice starts only at the next
// SoundMDllPlaySound. A SoundMDllStopSound in between stops playing voices and leaves this queued
// start in place.
PLUGIN_EXPORT void SoundMDllPlaySetting(const void* playBlock, int soundId) {
  Mixer::Get().Queue(playBlock, soundId, false);
}
PLUGIN_EXPORT void SoundMDllPlaySound(const void* playBlock) { Mixer::Get().PlayQueued(playBlock); }
PLUGIN_EXPORT void SoundMDllStopSound(int soundId) { Mixer::Get().Stop(soundId, false); }

// Loops share the loader with sounds. The true flag selects a separate id map, so sound 5 and loop
// 5 can exist side by side.
PLUGIN_EXPORT BOOL SoundMDllLoadSoundLoop(const char* path, int loopId) {
  return Mixer::Get().LoadSound(path, loopId, 1, true);
}
PLUGIN_EXPORT void SoundMDllPlaySoundLoop(int loopId) { Mixer::Get().StartLoop(loopId); }
PLUGIN_EXPORT void SoundMDllStopSoundLoop(int loopId) { Mixer::Get().Stop(loopId, true); }
PLUGIN_EXPORT void SoundMDllDeleteSoundLoop(int loopId) { Mixer::Get().DeleteSound(loopId, true); }
PLUGIN_EXPORT void SoundMDllPlaySettingLoop(const void* playBlock, int loopId) {
  Mixer::Get().Queue(playBlock, loopId, true);
}

PLUGIN_EXPORT void AudioDllTestSetManualMixing(BOOL on) { Mixer::Get().SetManualMixing(on != 0); }
PLUGIN_EXPORT void AudioDllTestMix(std::int16_t* stereo, int frames) { Mixer::Get().Mix(stereo, frames); }
PLUGIN_EXPORT int AudioDllTestTakeStarted(AudioDllStartedVoice* out, int capacity) {
  // A null buffer returns 0 before the mixer is asked, so the kept records stay for a later call.
  return out == nullptr ? 0 : Mixer::Get().TakeStarted(out, capacity);
}
PLUGIN_EXPORT int AudioDllTestVoiceCount() { return Mixer::Get().VoiceCount(); }

// Each export has exactly the type its callers bind.
#define SAME_TYPE(name) static_assert(std::is_same_v<decltype(&name), name##Fn>, #name)
// A lookup by name carries no type, so a signature changed on one side only would surface as a bad
// call at run time; here it stops the build.
SAME_TYPE(SoundMDllInitialize);
SAME_TYPE(SoundMDllDestroy);
SAME_TYPE(SoundMDllLoadSound);
SAME_TYPE(SoundMDllDeleteSound);
SAME_TYPE(SoundMDllPlaySetting);
SAME_TYPE(SoundMDllPlaySound);
SAME_TYPE(SoundMDllStopSound);
SAME_TYPE(SoundMDllLoadSoundLoop);
SAME_TYPE(SoundMDllPlaySoundLoop);
SAME_TYPE(SoundMDllStopSoundLoop);
SAME_TYPE(SoundMDllDeleteSoundLoop);
SAME_TYPE(SoundMDllPlaySettingLoop);
SAME_TYPE(AudioDllTestSetManualMixing);
SAME_TYPE(AudioDllTestMix);
SAME_TYPE(AudioDllTestTakeStarted);
SAME_TYPE(AudioDllTestVoiceCount);
