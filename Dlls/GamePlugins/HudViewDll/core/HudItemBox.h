// The screen view's item box strip, the held item and the equipment changes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "BlitDll/BlitDll.h"
#include "LootDll/ItemRecord.h"
#include "platform/types.h"

namespace hudview {

constexpr int kItemBoxCells = 6;

struct HudItemBoxState {
  ItemRecord* box = nullptr;  // the map-item component's 100 entries
  std::int32_t scroll = 0;
  std::int32_t selected = 0;  // -1: none
  std::unique_ptr<ItemRecord> held;
  // The equipment change that SendProtocol(10) sends.
  BYTE changeKind = 0;
  WORD changeItemId = 0;
  std::int32_t changeValue = 0;
};

}  // namespace hudview
