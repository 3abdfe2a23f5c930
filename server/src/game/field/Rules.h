// The field's rules that the client leaves to the server, each a small
// function: how fast a robot may go, how often a weapon may fire, what a
// kill scores, the level a robot's points give. server/README.md states
// them and why.
#pragma once

#include <cstdint>

namespace server::field {

// ---- Speed ---------------------------------------------------------------

// What bounds a robot's speed: its legs' speed (the speed table's entry for
// their class), its booster's push (acceleration / 100) and capacity.
struct Mobility {
  double legSpeed = 0.1;  // pixels per millisecond; the robot's limit before it has legs
  double boosterFactor = 0;
  int boosterCapacity = 0;  // 0: no booster
};

// The fastest the robot moves along either axis, in pixels per millisecond:
// the arrow keys keep it at its legs' speed; a booster press first cuts each
// axis to 0.4, then every 50 ms pass of the dash adds 0.015 x factor for as
// long as the booster holds (it spends 60 every 300 ms and gains back at
// most 2 every 100 ms, so a full booster of capacity C holds at most
// 6 x (C / 54 + 1) passes), and three passes after the button is let go.
double TopSpeed(const Mobility& mobility);

// A hit pushes the robot back by 0.015 x factor per 10 points of damage;
// the speed it gains fades by 0.0005 every 50 ms.
double KnockbackSpeed(double boosterFactor, int damage);
inline constexpr double kSpeedFadePerMs = 0.0005 / 50;

// Reports arrive as the network carries them: two sent 200 ms apart may
// arrive together. A report is measured against the last one the server
// took, over the time between them plus this much, plus a few pixels.
inline constexpr std::int64_t kJitterMs = 500;
inline constexpr int kSlackPixels = 64;
// How far along each axis a robot of top speed `speed` may have moved in `elapsedMs`.
double Allowance(double speed, std::int64_t elapsedMs);

// After this many refused reports in a row the server puts the robot back
// where it last stood (a zone move to its own zone).
inline constexpr int kRefusalsBeforeCorrection = 3;

// ---- Fire ----------------------------------------------------------------

// How often a weapon fires: the client allows `burst` shots every
// `windowMs` (a burst weapon: its burst size per fire interval; a sword:
// one a second; free fire: one a frame). The gauge holds up to two windows'
// worth, so shots that the network bunched pass; it refills with the time
// since the last shot.
class FireGauge {
 public:
  void Configure(int burst, std::int64_t windowMs);
  // True, and one shot taken, when the weapon may fire at `nowMs`.
  bool Take(std::int64_t nowMs);

 private:
  double shots_ = 0, capacity_ = 0, perMs_ = 0;
  std::int64_t lastMs_ = 0;
  bool started_ = false;
};

// The fire window of a weapon of `fireKind` with `fireInterval` (100 ms
// units) and `burstSize`: {shots, milliseconds}.
struct FireWindow {
  int shots;
  std::int64_t ms;
};
FireWindow WindowOf(std::uint8_t fireKind, std::uint8_t fireInterval, std::uint8_t burstSize);
// Whether a right weapon of `fireKind` spends a round of its magazine a shot
// (the burst kinds; a shoulder weapon always does), as its client counts.
bool SpendsRounds(std::uint8_t fireKind);

// A shot or bomb carries at most this much damage: the clients create
// nothing from 2000 on.
inline constexpr int kMaxDamage = 1999;

// ---- Defeats -------------------------------------------------------------

// A defeat counts for the attacker the victim names when that robot is in
// the victim's zone and fired within this time; otherwise the victim blew
// itself up.
inline constexpr std::int64_t kKillWindowMs = 10000;

// What a kill is worth: the kill's score value, which the killer's score
// gains, and the points it gains (the same: a fifth of the victim's points,
// at least 1).
struct KillScore {
  int value = 0;
  int points = 0;
};
KillScore ScoreOfKill(std::int64_t victimPoints);
// What the victim's points change by: -(points / 5), as its own client reckons.
std::int64_t DefeatPenalty(std::int64_t victimPoints);

// ---- Levels --------------------------------------------------------------

// The level of a robot's points and the attack and defence it adds: the
// first of the ten rows whose threshold the points' size exceeds, negative
// for negative points.
struct Level {
  int level = 0, attack = 0, defence = 0;
};
Level LevelOf(std::int64_t points);

}  // namespace server::field
