// Entries of the screen-view plug-in (HudViewDll and its mode builds; the
// exports are named ScrDll...) that the game hosts bind.
#pragma once

#include <cstdint>

#include "TerrainDll/MapInfo.h"
#include "platform/types.h"

struct SharedGameContext;
struct ItemRecord;

using ScrDllInitializeFn = void (*)(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule);
using ScrDllInitializeAfterFn = void (*)();
using ScrDllSetMapInfoFn = void (*)(MapHeader* header, MapCell* cells, MapCellState* states);
// "ScrDllSCProtocol": chat and alliance messages, among others.
using ScrDllSCProtocolFn = void (*)(const BYTE* frame);
// "ScrDllDraw": the head-up display panels.
using ScrDllDrawFn = void (*)();
// "ScrDllDeleteUserListData": empties the user list (before a zone reload).
using ScrDllDeleteUserListDataFn = void (*)();
// "ScrDllLoadMinimapSprite": the minimap pictures of a zone.
using ScrDllLoadMinimapSpriteFn = void (*)(int zoneX, int zoneY);
// "ScrDllSetOtherUserInfoView": an empty stub.
using ScrDllSetOtherUserInfoViewFn = void (*)(int a, int b);
using ScrDllDestroyFn = void (*)();
// The mouse entries: non-zero when a panel takes the press or release.
using ScrDllLButtonDownFn = std::int32_t (*)();
using ScrDllLButtonUpFn = std::int32_t (*)();
using ScrDllRButtonDownFn = std::int32_t (*)();
using ScrDllRButtonUpFn = std::int32_t (*)();
// "ScrDllChattingKeyDown", "ScrDllChattingKeyUp": every key of the window and the edit lines.
using ScrDllChattingKeyDownFn = void (*)(WPARAM key);
using ScrDllChattingKeyUpFn = void (*)(WPARAM key);
// "ScrDllItemBoxRepaint": redraws the item box strip, the weapon slots and
// the user list pages.
using ScrDllItemBoxRepaintFn = void (*)();
// "ScrDllInitialize_AllyData": reads the player's ally file.
using ScrDllInitialize_AllyDataFn = void (*)();
// "ScrDllDrawRadarDataMob": the monsters' map pixel positions, count (x, y)
// pairs, the answer to MSoloMobDllRequestMobLocation.
using ScrDllDrawRadarDataMobFn = void (*)(int count, const std::int32_t* positions);
// "ScrDllCheckBagWeight": 0 when the trunk cannot take the item (the screen
// view says so itself).
using ScrDllCheckBagWeightFn = BYTE (*)(ItemRecord* record);

// Message ids of the screen view.
constexpr BYTE kMsgChat = 0x07;
constexpr BYTE kMsgChatShout = 0x08;
constexpr BYTE kMsgEquipChange = 0x0A;  // sent: a part put on or taken off
constexpr BYTE kMsgAllySet = 0x25;
constexpr BYTE kMsgAllyUnset = 0x26;

struct UserRecord;
// "ScrDllSetNewUser" / "ScrDllReleaseUser": a player entered or left the list.
using ScrDllSetNewUserFn = void (*)(UserRecord* record);
using ScrDllReleaseUserFn = void (*)(UserRecord* record);
// "ScrDllDrawOtherUserInfo": the information panel of the robot under the cursor.
using ScrDllDrawOtherUserInfoFn = void (*)(UserRecord* record);
