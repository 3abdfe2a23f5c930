// Screen ids of the interface (tervalune/ScreenIds.h) and the ids of the
// interface sounds that the interface host registers and the screens queue.
#pragma once

#include "tervalune/ScreenIds.h"

// Interface sounds (SoundMDllPlaySetting ids).
constexpr int kSoundConnect = 105;
constexpr int kSoundOpen = 106;
constexpr int kSoundButtonOn = 118;
constexpr int kSoundOk = 119;
constexpr int kSoundPushButton = 120;
constexpr int kSoundWave = 121;
constexpr int kSoundBankWindowOpen = 133;
constexpr int kSoundChar = 134;
constexpr int kSoundWindow = 143;
constexpr int kSoundLobbyChatWindow = 148;
constexpr int kSoundMissionLightBar = 200;
