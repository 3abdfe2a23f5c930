// The sign-up screen: the nine fields of a new player's form, checked and
// sent to the sign-up server, and the server's answer.
#pragma once

#include "SignUpForm/FormScreen.h"

namespace signup {

// Focus values of the fields.
enum SignUpField : BYTE {
  kFieldGameId = 11,
  kFieldPassword = 12,
  kFieldPasswordConfirm = 13,
  kFieldRealName = 14,
  kFieldResidentFirst = 15,
  kFieldResidentSecond = 16,
  kFieldEmail = 17,
  kFieldAddress = 18,
  kFieldHomePage = 19,
};

constexpr BYTE kSignUpFormId = 2;
constexpr BYTE kSignUpResultId = 2;
// The answer code of a sign-up that succeeded.
constexpr BYTE kSignUpDone = 1;

class CSignUpScreen : public CFormScreen {
 public:
  static constexpr const char* kWaitingText = "Checking user id!!!";
  static constexpr const char* kNotConnectedText =
      "가입 서버와 연결되어 있지 않습니다.\n잠시 후 다시 시도해 주십시오.";

  CSignUpScreen();
  void OnProtocol(const BYTE* frame) override;
  BYTE Result() const { return result_; }

  // Builds the form frame from the fields into `out` (255 bytes); its length.
  int BuildSignUpFrame(BYTE* out) const;

 protected:
  void Initialize() override;
  void Play() override;
  void OnLButtonUp(POINT point) override;
  void OnDialogClick(BYTE button) override;
  void OnOtherMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void RefocusField();
  void OnOk();
  void FailCheck(UINT stringId, BYTE field);
  // Empties the password, its confirmation and the resident number.
  void WipeSecrets();
  void DrawBackground();
  void DrawLabels();

  screenkit::CScreenSprites background_;
  SpriteRecord* mainScreen_ = nullptr;
  SpriteRecord* logo_[3] = {};
  SpriteRecord* explainWindow_ = nullptr;
  SpriteRecord* scanFrame_ = nullptr;
  SpriteRecord* scanBar_ = nullptr;
  SpriteRecord* handle_ = nullptr;
  BYTE result_ = 0;
  BYTE logoStep_ = 0;
  DWORD logoTick_ = 0;
};

}  // namespace signup
