// The screen view's chat: the input line, the six-line chat log, the chat
// list box, the balloons over the speaking robots and the operator message.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BlitDll/BlitDll.h"
#include "ListContents/ListContents.h"
#include "KeyForwardEdit/KeyForwardEdit.h"
#include "common/IntervalGate.h"
#include "platform/types.h"

struct UserRecord;

namespace hudview {

// ChatLogLine::kind.
enum ChatLogKind : BYTE { kChatOwn = 1, kChatOther = 2, kChatShout = 3, kChatSystem = 4 };

struct ChatLogLine {
  char text[112];
  std::int32_t fade;  // frames left
  BYTE kind;
};

struct ChatBalloon {
  const std::int32_t* position;  // the speaker's x, y pair
  char text[200];
  UserRecord* speaker;
  DWORD expiry;
  BYTE active;
};

constexpr int kChatLogLines = 6;
constexpr int kChatBalloons = 100;
constexpr int kChatEditId = 20008;

struct HudChatState {
  // The input box.
  std::int32_t openRequest = 0;
  BYTE openingStage = 0;
  std::int32_t chatOpen = 0;
  std::int32_t lastChatKey = 0;
  BYTE shout = 0;
  BYTE listBoxShown = 0;
  BYTE newLineBlink = 0;
  BYTE listBoxHover = 0;  // 0 none, 1 close, 2 scroll up, 3 scroll down
  BYTE scrollDrag = 0;    // a left press on the list box's scroll area, until the release
  std::unique_ptr<CKeyForwardEdit> edit;
  std::unique_ptr<CKeyForwardEdit> retiredEdit;  // closed, freed at the next frame
  std::string outgoing;
  std::string lastSent;

  // The log ring and the copy of the last kill line.
  std::array<ChatLogLine, kChatLogLines> log{};
  BYTE oldest = 0;
  BYTE next = 0;
  ChatLogLine lastKill{};
  char topScore[120] = {};  // the best score of the map, under the last-kill line (when the build has it)

  CListContents listBox;

  char masterText[200] = {};
  DWORD masterExpiry = 0;

  std::array<ChatBalloon, kChatBalloons> balloons{};
  std::int32_t balloonOldest = 0;
  std::int32_t balloonNext = 0;

  std::int32_t masterBlink = 0;
  std::int32_t balloonLight = 0;
  BYTE shoutMark = 0;

  // Pictures (sheet GameInt_Chat).
  SpriteRecord inputBox{}, enterButton{}, escButton{}, shoutMarkPicture{};
  std::array<SpriteRecord, 6> listBoxPictures{};
  SpriteRecord balloonBoard{}, balloonSide{}, balloonLightPicture{};
  SpriteRecord masterBox{};
  std::array<SpriteRecord, 4> masterRight{}, masterLeft{};
};

}  // namespace hudview
