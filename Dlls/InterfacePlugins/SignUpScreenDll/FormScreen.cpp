/*
 * Runs a form of several text fields with a single edit line. texts_ holds the contents at the
 * same index as fields_, and focus_ names the field being edited. StoreFieldText has to run before
 * focus_ changes, or the typed text is lost; FocusField then loads the next text into the line.
 * The edit line is a window of its own, so it is hidden when a box opens and its rectangle is kept
 * out of the present.
 */
#include "SignUpForm/FormScreen.h"

#include <string.h>

#include "ScreenKit/ResidentNumber.h"
#include "common/CommonUtil.h"
#include "platform/system.h"
#include "platform/window.h"

namespace signup {

namespace {

constexpr const char* kButtonsMin = ".\\Picdata\\Interface\\NewUser.min";
constexpr const char* kButtonsBit = ".\\Picdata\\Interface\\NewUser.bit";
constexpr int kEditFontHeight = 16;

}  // namespace

CFormScreen::CFormScreen(std::vector<FormField> fields)
    : fields_(std::move(fields)), texts_(fields_.size()) {}

CFormScreen::~CFormScreen() {
  for (std::string& text : texts_) Wipe(text);
  // The edit line goes before its font: WM_SETFONT does not pass on ownership, and the control
  // uses the font until it is destroyed.
  if (edit_.hwnd()) edit_.Destroy();
  if (font_) plat::DeleteFont(font_);
}

const FormField* CFormScreen::Field(BYTE focus) const {
  for (const FormField& f : fields_)
    if (f.focus == focus) return &f;
  return nullptr;
}

std::string& CFormScreen::Text(BYTE focus) {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].focus == focus) return texts_[i];
  // An unknown focus value gets a shared scratch string, emptied on each such lookup, so whatever
  // is written to it does not last.
  static std::string none;
  none.clear();
  return none;
}

const std::string& CFormScreen::FieldText(BYTE focus) const {
  return const_cast<CFormScreen*>(this)->Text(focus);
}

void CFormScreen::Wipe(std::string& text) {
  // Clearing alone would leave the characters in memory, and an ordinary memset before it could be
  // optimised away.
  explicit_bzero(text.data(), text.size());
  text.clear();
}

void CFormScreen::WipeFrame() { explicit_bzero(frame_, sizeof frame_); }

void CFormScreen::LoadButtons() {
  sprites_.Bind(gfx_.BitToSurfaceGxBmp, gfx_.ReleaseSprite);
  if (!sprites_.Open(kButtonsMin, kButtonsBit)) return;
  // Frames 0 to 2 belong to OK and 3 to 5 to Cancel, each in the order normal, hovered, pressed
  // that DrawButtons expects.
  for (DWORD i = 0; i < 3; ++i) {
    okButton_[i] = sprites_.Load("NewUserButton", i, kOkRect.left, kOkRect.top);
    cancelButton_[i] = sprites_.Load("NewUserButton", i + 3, kCancelRect.left, kCancelRect.top);
  }
}

void CFormScreen::CreateEditLine() {
  edit_.Create(mainWindow_, RECT{0, 0, 10, 10}, kEditId);
  font_ = plat::CreateFont(kEditFontHeight, false);
  plat::SendMessage(edit_.hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), 1);
}

// An unknown focus value changes nothing. The line's present text is overwritten without being
// stored, so call StoreFieldText first if it matters.
void CFormScreen::FocusField(BYTE focus) {
  const FormField* field = Field(focus);
  if (!field) return;
  HWND edit = edit_.hwnd();
  // Set before the text, so that a password does not show in clear for a moment; 0 turns the
  // masking off.
  plat::SendMessage(edit, EM_SETPASSWORDCHAR, field->password ? '*' : 0, 0);
  plat::SetFocus(edit);
  plat::SetWindowText(edit, Text(focus).c_str());
  edit_.SetBounds(field->rect);
  plat::SendMessage(edit, EM_LIMITTEXT, static_cast<WPARAM>(field->limit), 0);
  focus_ = focus;
}

void CFormScreen::StoreFieldText() {
  const FormField* field = Field(focus_);
  if (!field) return;
  std::string text = edit_.GetText();
  // The control keeps to the limit; a text set otherwise is cut here.
  if (text.size() > static_cast<std::size_t>(field->limit))
    text.resize(static_cast<std::size_t>(field->limit));
  // The old value is overwritten first, as the assignment alone could leave its bytes behind in
  // memory.
  Wipe(Text(focus_));
  Text(focus_) = std::move(text);
}

BYTE CFormScreen::FieldAt(POINT point) const {
  for (const FormField& f : fields_)
    if (CCommonUtil::IsPointInRect(f.rect, point)) return f.focus;
  return 0;
}

void CFormScreen::ShowBox(BYTE kind, const std::string& text) {
  plat::ShowWindow(edit_.hwnd(), SW_HIDE);
  box_.Show(kind);
  box_.SetText(text.c_str());
}

void CFormScreen::ShowAnswer(BYTE code, bool knowsIdLimit) {
  box_.Initialize(context_->hBlitDll);
  ShowBox(kDialogBoxOk, MainString(screenkit::SignUpResultStringId(code, knowsIdLimit)));
}

void CFormScreen::ShowWaiting(const char* text) {
  plat::ShowWindow(edit_.hwnd(), SW_HIDE);
  box_.ShowWaiting(text);
}

void CFormScreen::DrawForm(int textSize) {
  // Each field's drawnBytes has to stay below the size of this buffer.
  char shown[128];
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const FormField& f = fields_[i];
    // The edit line itself shows the field being edited.
    if (f.focus == focus_) continue;
    const std::string& text = texts_[i];
    if (f.password) {
      std::string stars(text.size(), '*');
      gfx_.Text(f.rect.left, f.rect.top, stars.c_str(), kTextColour, textSize);
      continue;
    }
    CCommonUtil::CopyStringToBufferN(shown, text, static_cast<std::size_t>(f.drawnBytes));
    gfx_.Text(f.rect.left, f.rect.top, shown, kTextColour, textSize);
  }
}

void CFormScreen::DrawButtons() {
  // The normal pictures are drawn first and the hovered button's picture goes over its own.
  gfx_.PrintOpaque(okButton_[0]);
  gfx_.PrintOpaque(cancelButton_[0]);
  if (hover_ == kHoverOk) gfx_.PrintOpaque(okButton_[pressed_ ? 2 : 1]);
  if (hover_ == kHoverCancel) gfx_.PrintOpaque(cancelButton_[pressed_ ? 2 : 1]);
}

void CFormScreen::UpdateExcludedRect() {
  context_->presentExceptRect = edit_.GetBoundsRect();
  // A left edge of 0 turns the exclusion off, because the box may need to be presented over the
  // edit line's area.
  if (box_.GetKind() != kDialogBoxNone) context_->presentExceptRect.left = 0;
}

void CFormScreen::OnMouseMove(POINT point) {
  const BYTE before = hover_;
  hover_ = CCommonUtil::IsPointInRect(kOkRect, point)       ? kHoverOk
           : CCommonUtil::IsPointInRect(kCancelRect, point) ? kHoverCancel
                                                            : kHoverNone;
  // Plays on entering a button, also straight from one to the other, but not while moving within
  // it.
  if (hover_ != kHoverNone && hover_ != before) PlaySound(kSoundButtonOn);
}

bool CFormScreen::IsCursorHidden() const {
  const FormField* field = Field(focus_);
  POINT p{};
  plat::GetCursorPos(&p);
  return field && CCommonUtil::IsPointInRect(field->rect, p);
}

void CFormScreen::ClearHover() {
  hover_ = kHoverNone;
  pressed_ = false;
}

}  // namespace signup
