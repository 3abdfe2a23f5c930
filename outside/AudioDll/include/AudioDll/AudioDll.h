// Entries of the sound library (Dlls/AudioDll.so), as the function-pointer
// types that callers bind by name with plat::GetProc.
//
// - A play block is the caller's position record: it points at two signed
//   32-bit values, x then y, in map pixels. The library reads it during the
//   call and keeps nothing of it.
// - The play queue is library-wide: SoundMDllPlaySetting queues a sound at the
//   block's position, and the next SoundMDllPlaySound, whoever calls it,
//   starts every queued sound heard from its own block (the listener).
// - Distance to the listener sets the volume (full within kFullVolumeRange
//   pixels, silent from kSilentRange on, linear between) and the horizontal
//   offset the balance (all to one side at kFullPanOffset pixels).
// - Sounds are PCM WAV files (8 or 16 bits, mono or stereo, any rate);
//   a sound id may play up to `channels` times at once, a further start
//   replaces its oldest voice.
// - Without an audio device everything works and nothing is heard. Calls
//   before SoundMDllInitialize or after SoundMDllDestroy, unknown ids and bad
//   files are refused without harm.
#pragma once

#include <cstdint>

#include "platform/types.h"

class CErrorLog;

namespace audiodll {
inline constexpr int kFullVolumeRange = 320;
inline constexpr int kSilentRange = 1280;
inline constexpr int kFullPanOffset = 640;
inline constexpr int kMaxQueued = 256;  // further queued sounds in a frame are dropped
inline constexpr int kOutputRate = 44100;
}  // namespace audiodll

using SoundMDllInitializeFn = BOOL (*)(HWND mainWindow, CErrorLog* log);
using SoundMDllDestroyFn = void (*)();
using SoundMDllLoadSoundFn = BOOL (*)(const char* path, int soundId, int channels);
using SoundMDllDeleteSoundFn = void (*)(int soundId);
using SoundMDllPlaySettingFn = void (*)(const void* playBlock, int soundId);
using SoundMDllPlaySoundFn = void (*)(const void* playBlock);
using SoundMDllStopSoundFn = void (*)(int soundId);  // stops every voice of the sound

using SoundMDllLoadSoundLoopFn = BOOL (*)(const char* path, int loopId);
using SoundMDllPlaySoundLoopFn = void (*)(int loopId);  // full volume, centred; once
using SoundMDllStopSoundLoopFn = void (*)(int loopId);
using SoundMDllDeleteSoundLoopFn = void (*)(int loopId);
// Queues the start of a loop at the block's position, like PlaySetting.
using SoundMDllPlaySettingLoopFn = void (*)(const void* playBlock, int loopId);

// ---- Test entries (not used by the game) ----------------------------------------
// Manual mixing: from the next SoundMDllInitialize on no device is opened and
// the test pulls the output with AudioDllTestMix (interleaved stereo 16-bit
// samples at kOutputRate).
using AudioDllTestSetManualMixingFn = void (*)(BOOL on);
using AudioDllTestMixFn = void (*)(std::int16_t* stereo, int frames);
// The voices started since the last call, oldest first (at most 256 kept).
struct AudioDllStartedVoice {
  int id;  // sound id, or loop id for loops
  BOOL loop;
  float leftGain;  // 0 to 1
  float rightGain;
};
using AudioDllTestTakeStartedFn = int (*)(AudioDllStartedVoice* out, int capacity);
using AudioDllTestVoiceCountFn = int (*)();  // voices playing now
