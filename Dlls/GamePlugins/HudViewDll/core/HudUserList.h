// The screen view's user list board and the player's alliances.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "BlitDll/BlitDll.h"
#include "RivalsDll/RivalsEntries.h"
#include "platform/types.h"

struct UserRecord;

namespace hudview {

struct UserListNode {
  UserRecord* record;
  UserListNode* next;
};

// The ids the player allies with, kept in ".\Data\<own id>.aly".
class CAllyList {
 public:
  ~CAllyList() { Clear(); }
  void Init(HWND mainWindow, HMODULE rivals, std::uint32_t ownId);
  void LoadFile(std::uint32_t ownId);
  void SaveFile();
  void Clear();
  bool Contains(std::uint32_t id) const;
  void AddAlly(std::uint32_t id);
  void RemoveAlly(std::uint32_t id);
  void AnnounceIfAlly(std::uint32_t id);
  void SendAllyMessage(std::uint32_t id, bool set);

 private:
  struct AllyNode {
    std::uint32_t id;
    AllyNode* next;
  };
  std::int32_t count_ = 0;
  BYTE frame_[8] = {};
  HWND mainWindow_ = nullptr;
  AllyNode* first_ = nullptr;
  std::string path_;
  RivalsDllSearchOtherUserInfoFn search_ = nullptr;
};

struct HudUserListState {
  std::int32_t userCount = 1;
  UserListNode* arrival = nullptr;
  UserListNode* score = nullptr;
  UserListNode* name = nullptr;
  UserListNode* kills = nullptr;
  UserListNode* allyPage = nullptr;
  BYTE mode = 0;  // 0 closed, 1 player tabs, 2 ally page
  BYTE tab = 1;   // 1 arrival, 2 score, 3 name, 4 kills
  std::int32_t scroll = 0;
  BYTE allyAll = 0;
  BYTE hover = 0;  // 6 on the [All] row
  CAllyList allies;

  // Pictures (sheets GameInt_UserList and GameInt_Ally).
  SpriteRecord menu{}, board{}, boardBack{}, selectPlayer{}, selectTeam{}, upButton{}, downButton{},
      selectUser{}, allyBox{}, allyBoxCheck{}, allyBoxOtherCheck{}, allyBoxAllCheck{};
  std::array<SpriteRecord, 4> allyAllPictures{};
};

}  // namespace hudview
