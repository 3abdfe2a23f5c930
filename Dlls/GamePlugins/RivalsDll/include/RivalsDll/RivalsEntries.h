// Entries of the other-players plug-in (RivalsDll and its mode builds).
#pragma once

#include <cstdint>

#include "RivalsDll/UserRecord.h"
#include "TerrainDll/MapInfo.h"
#include "platform/types.h"

struct ProjectileRecord;
struct SharedGameContext;

// "RivalsDllInitialize": creates the other-players manager.
using RivalsDllInitializeFn = void (*)(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule);
// "RivalsDllInitializeAfter": keeps the own robot's record.
using RivalsDllInitializeAfterFn = void (*)();
using RivalsDllSetMapInfoFn = void (*)(MapHeader* header, MapCell* cells, MapCellState* states);
// "RivalsDllSCProtocol": a received frame of the other players' ids.
using RivalsDllSCProtocolFn = void (*)(const BYTE* frame);
// "RivalsDllDraw": moves and draws the listed robots and their effects.
using RivalsDllDrawFn = void (*)();
// "RivalsDllDeleteAllUsers": empties the list (before a zone reload).
using RivalsDllDeleteAllUsersFn = void (*)();
using RivalsDllDestroyFn = void (*)();
// "RivalsDllGetOtheruserinfo": the list anchor (its `next` is the first user).
using RivalsDllGetOtheruserinfoFn = UserRecord* (*)();
// "RivalsDllDrawMytype": draws the own robot from its part pictures.
using RivalsDllDrawMytypeFn = void (*)();
using RivalsDllGetSelectedOtherUserInfoFn = UserRecord* (*)();
using RivalsDllMytypePartExpireFn = void (*)();
// "RivalsDllGetAllyCheck": non-zero when `b` is in the alliance list of user `a`.
using RivalsDllGetAllyCheckFn = BYTE (*)(std::uint32_t a, std::uint32_t b);
using RivalDllSetBodyPicID_MytypeFn = void (*)();
using RivalsDllSetBodyPicID_OtheruserFn = void (*)(UserRecord* record);
// "RivalsDllCheckBombCrash": sets the bomb's hit flag when it touches the target's box.
using RivalsDllCheckBombCrashFn = void (*)(ProjectileRecord* bomb, std::uint32_t targetId);
// "RivalsDllProcessSwordAttack": takes over the stroke (allocated with new).
using RivalsDllProcessSwordAttackFn = void (*)(ProjectileRecord* stroke);
// The listed record of the id, else the own record for the own id, else null.
using RivalsDllSearchOtherUserInfoFn = UserRecord* (*)(std::uint32_t id);
using RivalsDllSearchOtherUserInfo_FromNameFn = UserRecord* (*)(const char* name);
// "RivalsDllAllUser_ZeroScore": every listed record's and the own record's statS (the event score) to 0.
using RivalsDllAllUser_ZeroScoreFn = void (*)();
// "RivalsDllGetAllyCheckMytype": 1 when `other` is in the own alliance list.
using RivalsDllGetAllyCheckMytypeFn = BYTE (*)(UserRecord* other);
// "RivalsDllGetAllyCheckOthertype_with_Mytype": 1 when the own record is in `other`'s list.
using RivalsDllGetAllyCheckOthertype_with_MytypeFn = BYTE (*)(UserRecord* other);

// Message ids of the other players.
constexpr BYTE kMsgUserEnter = 0x03;
constexpr BYTE kMsgUserAction = 0x04;
constexpr BYTE kMsgUserLeave = 0x0A;
constexpr BYTE kMsgUserDefeat = 0x0B;
constexpr BYTE kMsgPartChange = 0x0D;
// The team events: [3] nonzero = team 2 scores, 0 = team 3 scores; [4..7] the amount.
constexpr int kTeamPointsLength = 9;
// Sent: the own robot's kill, echoing the defeat's score value and points.
constexpr BYTE kMsgKillReport = 0x20;

// MsgUserAction: [12] the action, [13] the weapon kind of a shot.
constexpr int kUserActionAt = 12;
constexpr int kUserActionWeaponAt = 13;
constexpr BYTE kActionMove = 0;
constexpr BYTE kActionFire = 1;
constexpr BYTE kActionDropItem = 2;
constexpr BYTE kActionPickUpItem = 3;
constexpr BYTE kWeaponKindSpecial = 8;
