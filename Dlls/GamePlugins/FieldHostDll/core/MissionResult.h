// The money count of a solo mission's result.
#pragma once

#include <cstdint>

namespace fieldhost {

// The result pictures of the missions and matches, and the sound that
// closes a result.
inline constexpr const char* kMissionMin = ".\\Picdata\\GameData\\GameInterface\\Mission.min";
inline constexpr const char* kMissionBit = ".\\Picdata\\GameData\\GameInterface\\Mission.bit";
inline constexpr const char* kEndSoundPath = ".\\Sound\\MoneyResult.wav";
inline constexpr int kEndSound = 602;

// The score the five-digit count can show as a reward (99999 x 50 + 49);
// a negative score counts as 0.
inline constexpr std::int32_t kMaxMissionScore = 4999999;
// The count shows at most this many frames: a large reward counts in
// larger steps instead of one frame per unit.
inline constexpr std::int32_t kMaxCountFrames = 300;

// The reward of a mission score, the score clamped first.
std::int32_t MissionReward(std::int32_t score);
// The counter's step for `reward`.
std::int32_t CountStep(std::int32_t reward);

// Moves one value toward a target by a fixed step.
class CStepCounter {
 public:
  void Start(std::int32_t target, std::int32_t start, std::int32_t step);
  // The next value: `step` nearer the target, never past it.
  std::int32_t Next();

 private:
  std::int32_t start_ = 0, target_ = 0, current_ = 0, step_ = 0;
};

}  // namespace fieldhost
