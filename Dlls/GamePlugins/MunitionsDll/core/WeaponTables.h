// The fixed tables of the weapons: directions, muzzle and launch points,
// test points, flash and trail offsets. An offset (dx, dy) gives the point
// (x + dx, y - dy) unless its table says otherwise.
#pragma once

#include <array>
#include <cstdint>

namespace munitions {

constexpr int kDirections = 36;
constexpr int kBodyTypes = 5;

struct Offset {
  std::int32_t dx, dy;
};
using DirectionTable = std::array<Offset, kDirections>;
using BodyTable = std::array<DirectionTable, kBodyTypes>;

// -cos and -sin of 10 degrees times d, cut toward zero to two decimals.
double CosOf(int direction);
double SinOf(int direction);
// (sx, sy) moved by `distance` in `direction`, each coordinate cut toward zero.
void MoveAlong(std::int32_t sx, std::int32_t sy, double distance, int direction, std::int32_t* x,
               std::int32_t* y);

// A body type that indexes the tables: 0..4, else 0.
int BodyIndex(std::uint16_t bodyPicture);

const BodyTable& MuzzleGunTable();
const BodyTable& MuzzleEnergyTable();
const BodyTable& MuzzleBeamTable();
const DirectionTable& MuzzleItem5Table();
const DirectionTable& LaunchOffsetTable();
const DirectionTable& TwinRingTable();  // both values added
const DirectionTable& ShotTipTable();
const DirectionTable& Item5TipTable();
const DirectionTable& Item5BurstTable();

enum FlashKind { kGunFlash, kEnergyFlash, kBeamFlash, kGunSmoke, kFlashKinds };
const DirectionTable& FlashOffsetTable(FlashKind kind);
// The trail puff offsets by bomb type (type 4 starts at the bomb itself).
const DirectionTable& TrailOffsetTable(int bombType);

struct ClusterPart {
  Offset offset;
  int delay;  // effect frames
};
constexpr std::array<ClusterPart, 5> kClusterBurst = {
    ClusterPart{{28, 14}, 0}, {{-28, 12}, 2}, {{-10, 0}, 4}, {{17, -24}, 5}, {{0, 0}, 1}};

}  // namespace munitions
