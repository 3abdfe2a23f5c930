// Smooth movement toward the reported places and the robots' ids in the map
// cells under their boxes.
#include "RivalsManager.h"

#include "platform/system.h"

namespace rivals {

namespace {

constexpr DWORD kStepMs = 40;
constexpr std::int32_t kStepPixels = 10;
constexpr DWORD kMostSteps = 10;
constexpr std::int32_t kSnapDistance = 400;
constexpr std::int32_t kNearDistance = 10;

// The lower two rows of the 3 x 3 cells under a robot's box, in order.
constexpr int kCellOffsets[6][2] = {{0, 1}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {0, 2}};

}  // namespace

std::int32_t StepPixels(DWORD elapsedMs) {
  DWORD steps = elapsedMs / kStepMs;
  if (steps > kMostSteps) steps = kMostSteps;
  if (steps == 0) steps = 1;
  return static_cast<std::int32_t>(steps) * kStepPixels;
}

std::int32_t StepToward(std::int32_t position, std::int32_t target, std::int32_t step) {
  // 64-bit difference: far-apart values must not wrap.
  const std::int64_t d = static_cast<std::int64_t>(target) - position;
  if (d > 0) return d < kSnapDistance && d > kNearDistance && d > step ? position + step : target;
  if (d < 0) return d > -kSnapDistance && d < -kNearDistance && d < -step ? position - step : target;
  return position;
}

void COtherUserManager::MoveStep() {
  const DWORD now = plat::GetTickCount();
  const DWORD elapsed = now - lastMoveTick_;
  lastMoveTick_ = now;
  const std::int32_t step = StepPixels(elapsed);
  for (UserRecord* r = anchor_.next; r; r = r->next) {
    r->x = StepToward(r->x, r->targetX, step);
    r->y = StepToward(r->y, r->targetY, step);
    const int cx = r->x >> 5, cy = r->y >> 5;
    if (cx != r->cellX || cy != r->cellY) {
      cells_.Unregister(r->id, r->cellX, r->cellY);
      cells_.Register(r->id, cx, cy);
      r->cellX = cx;
      r->cellY = cy;
    }
  }
}

void CellRegistry::SetMap(MapCellState* states, int width, int height) {
  states_ = states;
  width_ = states ? width : 0;
  height_ = states ? height : 0;
  // The new map's lists start empty: the old nodes are no one's now.
  nodes_.Clear();
}

template <class Fn>
void CellRegistry::ForEachCell(int cx, int cy, Fn fn) {
  if (!states_ || cx < 0 || cy < 0 || cx >= width_ || cy >= height_) return;
  for (const auto& o : kCellOffsets) {
    const int x = cx + o[0], y = cy + o[1];
    // Cells past the right or bottom edge are skipped, never wrapped onto
    // the next row.
    if (x >= width_ || y >= height_) continue;
    fn(states_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)]);
  }
}

void CellRegistry::Register(std::uint32_t id, int cx, int cy) {
  ForEachCell(cx, cy, [&](MapCellState& cell) { nodes_.Append(cell, id); });
}

void CellRegistry::Unregister(std::uint32_t id, int cx, int cy) {
  ForEachCell(cx, cy, [&](MapCellState& cell) { nodes_.RemoveFirst(cell, id); });
}

}  // namespace rivals
