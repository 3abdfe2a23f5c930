// The resident-number check screen: the two parts of the resident
// registration number, tested and sent to the game server, then the lobby.
#pragma once

#include "SignUpForm/FormScreen.h"

namespace idcheck {

enum IdCheckField : BYTE { kFieldFirst = 15, kFieldSecond = 16 };
constexpr BYTE kIdCheckId = 81;

class CIdCheckScreen : public signup::CFormScreen {
 public:
  CIdCheckScreen();
  void OnProtocol(const BYTE* frame) override;

 protected:
  void Initialize() override;
  void Play() override;
  void OnLButtonUp(POINT point) override;
  void OnDialogClick(BYTE button) override;
  void OnOtherMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void RefocusField() { FocusField(focus_); }
  void OnOk();
  int BuildIdCheckFrame();

  screenkit::CScreenSprites background_;
  SpriteRecord* mainScreen_ = nullptr;
};

}  // namespace idcheck
