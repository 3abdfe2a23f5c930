// Entries of the screen-view plug-in (HudViewDll and its mode builds; the
// exports are named ScrDll...) that the game hosts bind.
#pragma once

#include "TerrainDll/MapInfo.h"
#include "platform/types.h"

struct SharedGameContext;

using ScrDllInitializeFn = void (*)(SharedGameContext* context, HWND mainWindow,
                                    HINSTANCE hostModule);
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

// Message ids of the screen view.
constexpr BYTE kMsgChat = 0x07;
constexpr BYTE kMsgChatShout = 0x08;
constexpr BYTE kMsgAllySet = 0x25;
constexpr BYTE kMsgAllyUnset = 0x26;

struct UserRecord;
// "ScrDllSetNewUser" / "ScrDllReleaseUser": a player entered or left the list.
using ScrDllSetNewUserFn = void (*)(UserRecord* record);
using ScrDllReleaseUserFn = void (*)(UserRecord* record);
// "ScrDllDrawOtherUserInfo": the information panel of the robot under the cursor.
using ScrDllDrawOtherUserInfoFn = void (*)(UserRecord* record);
