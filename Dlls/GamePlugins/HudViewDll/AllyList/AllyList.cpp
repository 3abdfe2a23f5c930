/*
 * Keeps the ally ids in memory, moves them to and from a text file and turns changes into 8-byte
 * frames for the main window. Init stores the window and the search entry, then ends in LoadFile,
 * which also fixes the path that SaveFile writes to. Adding and removing touch only the list in
 * memory, so a change reaches the disk only when SaveFile is called.
 */
#include "AllyList/AllyList.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "HudViewDll/HudViewEntries.h"
#include "platform/system.h"
#include "platform/window.h"
#include "tervalune/Messages.h"

namespace {

// The decimal numbers of a text, in order; any other byte separates them.
std::vector<std::uint32_t> NumbersOf(const std::vector<BYTE>& text) {
  std::vector<std::uint32_t> numbers;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!std::isdigit(text[i])) {
      ++i;
      continue;
    }
    std::uint64_t value = 0;
    // Capping after each digit keeps the 64-bit product from overflowing however long the digit
    // run is; 4294967299 ends as 4294967295.
    for (; i < text.size() && std::isdigit(text[i]); ++i)
      value = std::min<std::uint64_t>(value * 10 + (text[i] - '0'), UINT32_MAX);
    numbers.push_back(static_cast<std::uint32_t>(value));
  }
  return numbers;
}

}  // namespace

std::string CAllyList::PathOf(std::uint32_t ownUserId) {
  // The id is printed as a signed number, so 4294967295 gives the name "-1.aly".
  return ".\\Data\\" + std::to_string(static_cast<std::int32_t>(ownUserId)) + ".aly";
}

void CAllyList::Init(HWND mainWindow, RivalsDllSearchOtherUserInfoFn searchUser, std::uint32_t ownUserId) {
  searchUser_ = searchUser;
  Clear();
  mainWindow_ = mainWindow;
  LoadFile(ownUserId);
}

void CAllyList::LoadFile(std::uint32_t ownUserId) {
  Clear();
  loadedUserId_ = ownUserId;
  // Set before the read, so a player without a file still gets one at the next SaveFile.
  path_ = ownUserId != 0 ? PathOf(ownUserId) : std::string();
  if (path_.empty()) return;
  std::vector<BYTE> text;
  if (!plat::ReadWholeFile(path_, &text)) return;
  // Each id goes in at the front: a file of 2, 5, 7 skips the count 2 and gives the list 7, 5.
  const std::vector<std::uint32_t> numbers = NumbersOf(text);
  // The first number is the count, which the ids that follow stand for.
  for (std::size_t k = 1; k < numbers.size(); ++k)
    if (!Contains(numbers[k])) ids_.insert(ids_.begin(), numbers[k]);
}

void CAllyList::SaveFile() const {
  if (path_.empty()) return;
  std::FILE* file = plat::OpenFile(path_, "w");
  if (!file) return;
  std::fprintf(file, "%d", GetCount());
  for (std::uint32_t id : ids_) std::fprintf(file, "\n%u", id);
  std::fclose(file);
}

void CAllyList::Clear() { ids_.clear(); }

bool CAllyList::Contains(std::uint32_t id) const {
  return std::find(ids_.begin(), ids_.end(), id) != ids_.end();
}

void CAllyList::AddAlly(std::uint32_t id) {
  if (!Contains(id)) ids_.insert(ids_.begin(), id);
  if (searchUser_ && searchUser_(id)) SendAllyMessage(id, true);
}

void CAllyList::RemoveAlly(std::uint32_t id) {
  const auto it = std::find(ids_.begin(), ids_.end(), id);
  if (it == ids_.end()) return;
  ids_.erase(it);
  SendAllyMessage(id, false);
}

void CAllyList::AnnounceIfAlly(std::uint32_t id) {
  if (Contains(id)) SendAllyMessage(id, true);
}

void CAllyList::SendAllyMessage(std::uint32_t id, bool set) {
  frame_[0] = frame::kStart;
  frame_[1] = sizeof frame_;
  frame_[2] = set ? kMsgAllySet : kMsgAllyUnset;
  // Low byte first: id 0x01020304 fills frame_[3] to frame_[6] with 04 03 02 01.
  for (int b = 0; b < 4; ++b) frame_[3 + b] = static_cast<BYTE>(id >> (8 * b));
  frame_[7] = frame::kEnd;
  if (mainWindow_)
    plat::SendMessage(mainWindow_, WM_PACKET_SEND, reinterpret_cast<WPARAM>(frame_), sizeof frame_);
}
