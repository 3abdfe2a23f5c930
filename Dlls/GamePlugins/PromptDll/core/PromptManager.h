// The in-game message box: the quit confirmation, the help page or the
// wait notice, drawn over the battle while SharedGameContext says a box is
// open. Beyond its pictures and layout it keeps only how long the wait
// notice has been up: a server that never answers must not keep the player
// there, so once the wait has run out the notice says that no answer came
// and its OK button leaves the game, as the quit confirmation's does.
#pragma once

#include <string>
#include <vector>

#include "BlitDll/BlitDll.h"

struct SharedGameContext;

namespace prompt {

class CPromptManager {
 public:
  // `notice` is the text of the wait notice (kind 3).
  explicit CPromptManager(std::string notice) : notice_(std::move(notice)) {}
  ~CPromptManager();
  CPromptManager(const CPromptManager&) = delete;
  CPromptManager& operator=(const CPromptManager&) = delete;

  void Initialize(SharedGameContext* context);
  void Draw(bool leftButtonDown);

  RECT OkRect() const { return okRect_; }
  RECT CancelRect() const { return cancelRect_; }

 private:
  void DrawQuitConfirmation(bool down);
  void DrawNotice(bool down);
  // Sets the marks the game host leaves the game by.
  void LeaveGame();
  void Print(SpriteRecord& record);

  std::string notice_;
  SharedGameContext* context_ = nullptr;
  BlitDllBitToSurfaceGxBmpFn upload_ = nullptr;
  BlitDllPreviousPrintPalettEffectFn print_ = nullptr;
  BlitDllDrawTextExFn drawText_ = nullptr;
  BlitDllReleaseSpriteFn release_ = nullptr;

  std::vector<SpriteRecord> box_;     // 1 frame
  std::vector<SpriteRecord> ok_;      // normal and pressed; only the first is drawn
  std::vector<SpriteRecord> cancel_;  // likewise
  std::vector<SpriteRecord> help_;    // 1 frame
  RECT okRect_{}, cancelRect_{}, textRect_{};
  bool noticeShown_ = false;  // the wait notice was up in the last frame drawn
  DWORD noticeSince_ = 0;     // the tick count of its first frame
};

}  // namespace prompt
