// A sound library that records the calls made to it, for tests of the
// order in which a host uses and shuts down its sounds.
#include "AudioDll/AudioDll.h"
#include "StandInLog.h"

PLUGIN_EXPORT BOOL SoundMDllInitialize(HWND, CErrorLog*) {
  StandInLog("SoundMDllInitialize");
  return 1;
}
PLUGIN_EXPORT void SoundMDllDestroy() { StandInLog("SoundMDllDestroy"); }
PLUGIN_EXPORT BOOL SoundMDllLoadSound(const char*, int, int) { return 1; }
PLUGIN_EXPORT void SoundMDllPlaySetting(const void*, int) {}
PLUGIN_EXPORT void SoundMDllPlaySound(const void*) {}
PLUGIN_EXPORT BOOL SoundMDllLoadSoundLoop(const char*, int loopId) {
  StandInLog("SoundMDllLoadSoundLoop %d", loopId);
  return 1;
}
PLUGIN_EXPORT void SoundMDllPlaySoundLoop(int loopId) { StandInLog("SoundMDllPlaySoundLoop %d", loopId); }
PLUGIN_EXPORT void SoundMDllStopSoundLoop(int loopId) { StandInLog("SoundMDllStopSoundLoop %d", loopId); }
PLUGIN_EXPORT void SoundMDllDeleteSoundLoop(int loopId) { StandInLog("SoundMDllDeleteSoundLoop %d", loopId); }
