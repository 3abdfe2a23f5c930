// The screen view's user list board and the player's alliances.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "AllyList/AllyList.h"
#include "BlitDll/BlitDll.h"
#include "RivalsDll/UserRecord.h"
#include "platform/types.h"

namespace hudview {

// A list of the robots in view, in the board's order; the records belong to
// the other players' component.
using UserList = std::vector<UserRecord*>;

struct HudUserListState {
  std::int32_t userCount = 1;  // the own robot and every listed robot
  UserList arrival;            // in order of arrival
  UserList score;              // statS, greater first
  UserList name;               // name, byte-wise greater first
  UserList kills;              // statS1, greater first
  UserList allyPage;           // in order of arrival
  BYTE mode = 0;               // 0 closed, 1 player tabs, 2 ally page
  BYTE tab = 1;                // 1 arrival, 2 score, 3 name, 4 kills
  std::int32_t scroll = 0;
  BYTE allyAll = 0;  // [All] was used: the ally file is not written
  BYTE hover = 0;    // 6 on the [All] row
  CAllyList allies;
  // Every alliance node the view has hung on a record; the view frees them.
  std::vector<std::unique_ptr<AllianceNode>> allianceNodes;

  // Pictures (sheets GameInt_UserList and GameInt_Ally).
  SpriteRecord menu{}, board{}, boardBack{}, selectPlayer{}, selectTeam{}, upButton{}, downButton{},
      selectUser{}, allyBox{}, allyBoxCheck{}, allyBoxOtherCheck{}, allyBoxAllCheck{};
  std::array<SpriteRecord, 4> allyAllPictures{};
};

}  // namespace hudview
