// The entries of the cursor plug-in (every build compiles this file).
#include <memory>
#include <type_traits>

#include "CursorManager.h"
#include "PointerDll/PointerEntries.h"
#include "common/ErrorLog.h"

namespace {
// Null before PointerDllInitiailize and after PointerDllDestroy; the drawing and setting entries
// do nothing then.
std::unique_ptr<cursor::CCursorManager> g_manager;
}

PLUGIN_EXPORT void PointerDllInitiailize(SharedGameContext* context, HWND /*mainWindow*/,
                                         HINSTANCE hostModule) {
  // The message does not stop the call: the assignment below destroys the old manager, and with it
  // its frames, before the new one loads its own.
  if (g_manager) CErrorLog::ShowError("PointerDll이 Release되지 않았습니다");
  g_manager = std::make_unique<cursor::CCursorManager>();
  g_manager->Initialize(context, hostModule);
}

// Must run while the blit library is still loaded, since the destructor passes on a release entry
// bound from it.
PLUGIN_EXPORT void PointerDllDestroy() { g_manager.reset(); }

PLUGIN_EXPORT void PointerDllSCProtocol(const BYTE* /*frame*/) {}

PLUGIN_EXPORT void PointerDllSetMapInfo(MapHeader* header, MapCell* cells, MapCellState* states) {
  // Map data handed over before the manager exists is dropped, not kept for later.
  if (g_manager) g_manager->SetMapInfo(header, cells, states);
}

PLUGIN_EXPORT void PointerDllDraw() {
  if (g_manager) g_manager->Draw();
}

PLUGIN_EXPORT void PointerDllSetCursorKind(BYTE kind) {
  if (g_manager) g_manager->SetCursorKind(kind);
}

PLUGIN_EXPORT void PointerDllSetCurstomCursor(SpriteRecord* record, BYTE hotSpotMode) {
  if (g_manager) g_manager->SetCustomCursor(record, hotSpotMode);
}

// An entry looked up by name carries no type, so a signature that drifts from the header has to
// fail here, at compile time.
static_assert(std::is_same_v<decltype(&PointerDllInitiailize), PointerDllInitiailizeFn>);
static_assert(std::is_same_v<decltype(&PointerDllDestroy), PointerDllDestroyFn>);
static_assert(std::is_same_v<decltype(&PointerDllSCProtocol), PointerDllSCProtocolFn>);
static_assert(std::is_same_v<decltype(&PointerDllSetMapInfo), PointerDllSetMapInfoFn>);
static_assert(std::is_same_v<decltype(&PointerDllDraw), PointerDllDrawFn>);
static_assert(std::is_same_v<decltype(&PointerDllSetCursorKind), PointerDllSetCursorKindFn>);
static_assert(std::is_same_v<decltype(&PointerDllSetCurstomCursor), PointerDllSetCurstomCursorFn>);
