// The user ids the player has chosen as allies, kept per player in the ally
// file ".\Data\<own user id>.aly", and the alliance requests sent for them.
//
// The file is text: the count, then each id on a line of its own, in list
// order, with no line break after the last. Reading takes every number after
// the count up to the end of the file; new ids go to the front of the list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "RivalsDll/RivalsEntries.h"
#include "platform/types.h"

class CAllyList {
 public:
  // Keeps the other players' search (the caller's bound entry, may be null)
  // and the window that sends the frames, and loads the file of `ownUserId`.
  void Init(HWND mainWindow, RivalsDllSearchOtherUserInfoFn searchUser, std::uint32_t ownUserId);
  // Replaces the list with the ids of the file of `ownUserId`; a missing
  // file leaves it empty. An id listed twice is kept once. Id 0 is no user's:
  // the list is emptied and no file is read or written for it.
  void LoadFile(std::uint32_t ownUserId);
  // Writes the list to the file of the last load; nothing when it cannot be
  // opened or nothing was loaded.
  void SaveFile() const;
  // The user id whose file was loaded last; 0 for none.
  std::uint32_t LoadedUserId() const { return loadedUserId_; }
  void Clear();

  bool Contains(std::uint32_t id) const;
  // Puts a new id at the front; then asks the server for the alliance when
  // the robot is in view (also for an id already listed).
  void AddAlly(std::uint32_t id);
  // Takes the id out and asks the server to end the alliance; nothing when
  // the id is not listed.
  void RemoveAlly(std::uint32_t id);
  // Asks the server for the alliance again when the id is listed (a stored
  // ally who comes into view).
  void AnnounceIfAlly(std::uint32_t id);
  // MsgAllySet (set) or MsgAllyUnset for `id`, to the main window.
  void SendAllyMessage(std::uint32_t id, bool set);

  int GetCount() const { return static_cast<int>(ids_.size()); }
  const std::vector<std::uint32_t>& Ids() const { return ids_; }  // list order
  const std::string& FilePath() const { return path_; }

  static std::string PathOf(std::uint32_t ownUserId);

 private:
  HWND mainWindow_ = nullptr;
  RivalsDllSearchOtherUserInfoFn searchUser_ = nullptr;
  std::string path_;
  std::uint32_t loadedUserId_ = 0;
  std::vector<std::uint32_t> ids_;
  BYTE frame_[8] = {};
};
