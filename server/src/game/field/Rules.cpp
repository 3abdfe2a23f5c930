/*
 * Turns mobility, weapon values, damage and points into the limits and scores the field works
 * with. The functions are pure arithmetic on their arguments; only FireGauge keeps state, and it
 * needs Configure before Take can grant a shot. Times are in milliseconds and speeds in pixels per
 * millisecond throughout.
 */
#include "game/field/Rules.h"

#include <algorithm>
#include <cstdlib>

namespace server::field {
namespace {

constexpr double kDashPush = 0.015;
constexpr double kBoosterStartClamp = 0.4;
constexpr int kDrainPassesPerDrain = 6;  // 300 ms of 50 ms passes
constexpr int kNetDrain = 60 - 6;        // spent per 300 ms, less what comes back
constexpr int kPassesAfterRelease = 3;

}  // namespace

double TopSpeed(const Mobility& m) {
  if (m.boosterCapacity <= 0 || m.boosterFactor <= 0) return m.legSpeed;
  // A capacity of 540 gives 6 x (10 + 1) + 3 = 69 passes; with a factor of 1 and legs below 0.4
  // the top speed is 0.4 + 0.015 x 69 = 1.435.
  const double passes =
      kDrainPassesPerDrain * (static_cast<double>(m.boosterCapacity) / kNetDrain + 1) + kPassesAfterRelease;
  return std::max(m.legSpeed, kBoosterStartClamp) + kDashPush * m.boosterFactor * passes;
}

double KnockbackSpeed(double boosterFactor, int damage) {
  return kDashPush * boosterFactor * std::max(0, damage) / 10;
}

double Allowance(double speed, std::int64_t elapsedMs) {
  return speed * static_cast<double>(std::max<std::int64_t>(0, elapsedMs) + kJitterMs) + kSlackPixels;
}

void FireGauge::Configure(int burst, std::int64_t windowMs) {
  // A burst of 3 per 600 ms holds 6 shots and regains one every 200 ms.
  capacity_ = 2.0 * std::max(1, burst);
  perMs_ = static_cast<double>(std::max(1, burst)) / static_cast<double>(std::max<std::int64_t>(1, windowMs));
  shots_ = capacity_;
  started_ = false;
}

bool FireGauge::Take(std::int64_t nowMs) {
  // The first call has no earlier time to refill from. A refused call also moves `lastMs_`, but
  // the fraction regained so far stays in `shots_`.
  if (started_) shots_ = std::min(capacity_, shots_ + perMs_ * static_cast<double>(nowMs - lastMs_));
  started_ = true;
  lastMs_ = nowMs;
  if (shots_ < 1) return false;
  shots_ -= 1;
  return true;
}

FireWindow WindowOf(std::uint8_t fireKind, std::uint8_t fireInterval, std::uint8_t burstSize) {
  // An interval of 0 counts as 1, so the window is at least 100 ms.
  const std::int64_t interval = std::max<std::int64_t>(1, fireInterval) * 100;
  switch (fireKind) {
    case 1: return {1, 1000};
    case 2:
    case 5: return {std::max(1, static_cast<int>(burstSize)), interval};
    case 4: return {1, interval};
    default: return {1, 33};  // free fire: the client fires at most once a frame
  }
}

bool SpendsRounds(std::uint8_t fireKind) { return fireKind == 2 || fireKind == 5; }

KillScore ScoreOfKill(std::int64_t victimPoints) {
  const int value = static_cast<int>(std::max<std::int64_t>(1, std::llabs(victimPoints) / 5));
  return {value, value};
}

// Negative points move towards zero: 52 changes by -10, -52 by +10, and 3 by nothing.
std::int64_t DefeatPenalty(std::int64_t victimPoints) { return -(victimPoints / 5); }

Level LevelOf(std::int64_t points) {
  struct Row {
    std::int64_t above;
    int attack, defence;
  };
  static constexpr Row kRows[10] = {{1, 0, 0},       {100, 0, 10},     {400, 10, 14},   {1000, 20, 20},
                                    {2000, 20, 30},  {5000, 30, 30},   {10000, 40, 35}, {20000, 50, 40},
                                    {40000, 60, 50}, {100000, 100, 60}};
  const std::int64_t size = std::llabs(points);
  // Searched from the highest row down, with a strict comparison: 1500 gives level 4, -1500 level
  // -4 with the same bonuses, and exactly 100 still level 1.
  for (int row = 9; row >= 0; --row) {
    if (size > kRows[row].above) {
      const int level = points < 0 ? -(row + 1) : row + 1;
      return {level, kRows[row].attack, kRows[row].defence};
    }
  }
  return {};
}

}  // namespace server::field
