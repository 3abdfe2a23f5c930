/*
 * Carries the sign-up form as eight zero-ended texts and its result as one byte, both under
 * kSignUpId, with the form's fields told apart by their order alone.
 */
#include "protocol/SignUp.h"

namespace protocol {

// No text is cut here: one over its limit makes DecodeSignUpForm refuse the form, and a form too
// long for a frame gives empty Bytes.
Bytes EncodeSignUpForm(const SignUpForm& form) {
  return FrameWriter(kSignUpId)
      .Text(form.realName)
      .Text(form.gameId)
      .Text(form.email)
      .Text(form.address)
      .Text(form.homePage)
      .Text(form.password)
      .Text(form.residentFirst)
      .Text(form.residentSecond)
      .Finish();
}

std::optional<SignUpForm> DecodeSignUpForm(const FrameView& frame) {
  if (frame.id != kSignUpId) return std::nullopt;
  PayloadReader reader(frame.payload);
  SignUpForm form;
  form.realName = reader.Text(kMaxSignUpRealName);
  form.gameId = reader.Text(kMaxSignUpGameId);
  form.email = reader.Text(kMaxSignUpEmail);
  form.address = reader.Text(kMaxSignUpAddress);
  form.homePage = reader.Text(kMaxSignUpHomePage);
  form.password = reader.Text(kMaxSignUpPassword);
  // Both lengths act as upper limits in Text, so a shorter text passes here.
  form.residentFirst = reader.Text(kResidentFirstLength);
  form.residentSecond = reader.Text(kResidentSecondLength);
  if (!reader.Done()) return std::nullopt;
  return form;
}

Bytes EncodeSignUpResult(SignUpResult result) {
  return FrameWriter(kSignUpId).U8(static_cast<std::uint8_t>(result)).Finish();
}

std::optional<SignUpResult> DecodeSignUpResult(const FrameView& frame) {
  if (frame.id != kSignUpId || frame.payload.size() != 1) return std::nullopt;
  return static_cast<SignUpResult>(frame.payload[0]);
}

}  // namespace protocol
