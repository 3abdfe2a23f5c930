// The server's frames by id to the component that owns them, and the frames
// the host sends itself.
#include "FieldHost.h"
#include "common/ByteOrder.h"
#include "platform/window.h"
#include "tervalune/Messages.h"
#include "tervalune/SharedGameContext.h"

namespace fieldhost {
namespace {

// MsgUserAction carries its action at [12]; a move ends there, a shot
// carries its weapon byte at [13].
constexpr int kUserActionMinLength = kUserActionAt + 2;
// The 2 covers the weapon byte itself and the closing byte: with the weapon at [13] a shot needs
// 15 bytes.
constexpr int kUserFireMinLength = kUserActionWeaponAt + 2;

}  // namespace

// Looks the frame's id up in the variant's route table and calls the owner found there. The
// components get the pointer without the length, so the length has to be checked here, before any
// of them reads.
void CFieldHost::RouteProtocol(const BYTE* frame, int length) {
  if (!context_->inGame) return;
  // Every component reads its frame by the length byte: a frame whose
  // length byte disagrees with what arrived goes nowhere.
  if (!frame || length < frame::kMinLength || length > frame::kMaxLength || frame[0] != frame::kStart ||
      frame[frame::kLengthAt] != length)
    return;
  const BoundEntries& e = Bound();
  const BYTE id = frame[frame::kIdAt];
  // While this is set, ZoneMove only stores its request. A component that asks for a move from
  // inside its own frame handler thus finishes that handler before the move begins.
  routing_ = true;
  switch ((*variant_.routes)[id]) {
    case kRouteRobot: Call(e.robot.GetProtocol, frame); break;
    case kRouteMap: Call(e.map.SCProtocol, frame); break;
    case kRouteMonsters: Call(e.monsters.SCProtocol, frame); break;
    case kRouteScreenView: Call(e.screenView.SCProtocol, frame); break;
    case kRouteLoot: Call(e.loot.SCProtocol, frame); break;
    case kRouteRivals:
      // One id is split further by its action byte; the other frames of this route go to the
      // rivals whole.
      if (id != variant_.actionSplitId) {
        Call(e.rivals.SCProtocol, frame);
      } else if (length >= kUserActionMinLength) {
        switch (frame[kUserActionAt]) {
          case kActionMove: Call(e.rivals.SCProtocol, frame); break;
          case kActionFire:
            if (length < kUserFireMinLength) break;
            // The weapons get every shot that is long enough; the rivals miss the special kind
            // unless the variant wants it there too.
            if (frame[kUserActionWeaponAt] != kWeaponKindSpecial || variant_.specialShotToRivals)
              Call(e.rivals.SCProtocol, frame);
            Call(e.weapons.SCProtocol, frame);
            break;
          case kActionDropItem:
          case kActionPickUpItem:
            Call(e.rivals.SCProtocol, frame);
            Call(e.loot.SCProtocol, frame);
            break;
          default: break;
        }
      }
      break;
    case kRouteZoneMove:
      // With kConfirmOnly the short circuit skips OnZoneMovePacket, so the frame confirms the move
      // without any reload. Otherwise a frame which that method rejects leaves the flag as it was.
      if (variant_.zoneFrames == ZoneFrames::kConfirmOnly || OnZoneMovePacket(frame, length))
        zoneMoveConfirmed_ = 1;
      break;
    case kRouteNone: break;
    default:
      if (variant_.hooks.route) variant_.hooks.route(*this, (*variant_.routes)[id], frame, length);
      break;
  }
  routing_ = false;
  if (pendingMove_) {
    // The request is copied and its slot emptied first; routing_ is already off, so ZoneMove now
    // acts at once. If several moves were asked for during one frame, the last one wins.
    const PendingMove move = *pendingMove_;
    pendingMove_.reset();
    ZoneMove(move.zoneX, move.zoneY, move.cellX, move.cellY);
  }
}

// The frame is passed by address, so `bytes` must stay unchanged until the call returns.
void CFieldHost::SendFrame(const BYTE* bytes, int length) {
  plat::SendMessage(mainWindow_, WM_PACKET_SEND, reinterpret_cast<WPARAM>(bytes), length);
}

// Builds each frame in the shared packet_ buffer, so the bytes of the previous frame are lost. The
// length byte counts the whole frame, from the start byte to the closing one, and an unknown code
// sends nothing.
void CFieldHost::SendProtocol(int code) {
  BYTE* p = packet_;
  p[0] = frame::kStart;
  int length = 0;
  auto zoneAndCell = [&](BYTE id, bool withCell) {
    // Start, length, id, two 16-bit zone numbers and the end make 8 bytes; the cell adds two more
    // 16-bit numbers, giving 12.
    length = withCell ? 12 : 8;
    p[1] = static_cast<BYTE>(length);
    p[2] = id;
    common::StoreU16(&p[3], static_cast<WORD>(requestedZoneX_));
    common::StoreU16(&p[5], static_cast<WORD>(requestedZoneY_));
    if (withCell) {
      common::StoreU16(&p[7], static_cast<WORD>(targetCellX_));
      common::StoreU16(&p[9], static_cast<WORD>(targetCellY_));
    }
    p[length - 1] = frame::kEnd;
  };
  auto bare = [&](BYTE id) {
    length = 4;
    p[1] = 4;
    p[2] = id;
    p[3] = frame::kEnd;
  };
  auto oneByte = [&](BYTE id, BYTE value) {
    length = 5;
    p[1] = 5;
    p[2] = id;
    p[3] = value;
    p[4] = frame::kEnd;
  };
  auto location = [&](BYTE where) { oneByte(kMsgLocation, where); };
  switch (code) {
    case kSendLocationField: location(variant_.fieldLocation); break;
    case kSendShutdownLocation: location(kLocationShutdown); break;
    case kSendLeaveLocation: location(kLocationLeave); break;
    case kSendZoneEnter:
      if (variant_.zoneEnterWide) {
        // F1 0D 01 02, the 32-bit zone x, the start cell, F2.
        length = 13;
        p[1] = 13;
        p[2] = kMsgZoneEnter;
        p[3] = 2;
        // This is the zone the context holds now, not the requested one that zoneAndCell sends.
        common::StoreU32(&p[4], static_cast<DWORD>(context_->zoneX));
        common::StoreU16(&p[8], static_cast<WORD>(targetCellX_));
        common::StoreU16(&p[10], static_cast<WORD>(targetCellY_));
        p[12] = frame::kEnd;
        break;
      }
      // A negative value means the variant has no such byte and uses the common 12-byte form.
      if (variant_.zoneEnterByte < 0) {
        zoneAndCell(kMsgZoneEnter, true);
        break;
      }
      // The event form: a byte of the build, then the start cell.
      length = 9;
      p[1] = 9;
      p[2] = kMsgZoneEnter;
      p[3] = static_cast<BYTE>(variant_.zoneEnterByte);
      common::StoreU16(&p[4], static_cast<WORD>(targetCellX_));
      common::StoreU16(&p[6], static_cast<WORD>(targetCellY_));
      p[8] = frame::kEnd;
      break;
    case kSendZoneChange: zoneAndCell(kMsgZoneChange, false); break;
    case kSendZoneMove: zoneAndCell(kMsgZoneMove, true); break;
    case kSendDropAck: bare(kMsgDropAck); break;
    case kSendUserListLeave: bare(kMsgUserListLeave); break;
    case kSendUserListEnd: bare(kMsgUserListEnd); break;
    case kSendMatchPosition: oneByte(kMsgMatchPosition, 1); break;
    case kSendMatchEnd: bare(kMsgMatchEnd); break;
    case kSendMatchOver: bare(kMsgMatchOver); break;
    case kSendEventStart: bare(kMsgEventStart); break;
    default: return;
  }
  SendFrame(p, length);
}

void CFieldHost::SendLeaveLocation() { SendProtocol(kSendLeaveLocation); }

}  // namespace fieldhost
