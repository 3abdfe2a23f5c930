// Entries of the solo-mission event processor (SoloEventsDll).
#pragma once

#include <cstdint>

#include "TerrainDll/MapInfo.h"
#include "platform/types.h"

struct SharedGameContext;

using Event_SoloDllInitializeFn = void (*)(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule);
using Event_SoloDllLoadEventFileFn = void (*)(const char* path);
using Event_SoloDllSetMapInfoFn = void (*)(MapHeader* header, MapCell* cells, MapCellState* states);
using Event_SoloDllInitializeAfterFn = void (*)();
// "Event_SoloDllMytypeCellChange": the own robot entered the cell; runs its events.
using Event_SoloDllMytypeCellChangeFn = void (*)(std::int32_t cellX, std::int32_t cellY);
using Event_SoloDllDoplayFn = void (*)();
// "Event_SoloDllDropItem": lays an item at the cell of (x, y), map pixels.
using Event_SoloDllDropItemFn = void (*)(BYTE itemKind, std::uint16_t itemId, std::int32_t x, std::int32_t y);
using Event_SoloDllDestroyFn = void (*)();
