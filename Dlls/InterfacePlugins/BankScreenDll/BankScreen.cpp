// The bank: the money on hand and three trades chosen from a menu (ore sold
// for money paid into the account, deposit, withdrawal). A trade's amount is
// set with a slider and two arrows; OK sends the trade and asks for the
// account figures again.
#include <cstdio>
#include <cstdint>

#include "ScreenKit/FrameReader.h"
#include "ScreenKit/Screen.h"
#include "ScreenKit/SpriteLoader.h"
#include "common/CommonUtil.h"
#include "common/SpriteSet.h"
#include "platform/system.h"
#include "tervalune/Messages.h"

namespace {

using screenkit::SpriteFrames;

// The values also serve as offsets: Draw adds mode_ to kSubScreenFirst, which picks "BankBack"
// frames 1 to 4.
enum BankTradeMode : BYTE { kModeMenu = 0, kModeOre = 1, kModeDeposit = 2, kModeWithdraw = 3 };

enum BankHotspot : BYTE {
  kHotNone = 0,
  kHotExit,
  kHotOreMenu,
  kHotDepositMenu,
  kHotWithdrawMenu,
  kHotDecrease,
  kHotIncrease,
  kHotKnob,
  kHotOk,
  kHotCancel,
  kHotUpperLeft,
  kHotUpperRight,
};

constexpr BYTE kIdAccount = 21, kIdDeposit = 22, kIdOreSale = 23, kIdWithdraw = 24;

// width is the travel in pixels that stands for the whole source value. UpdateInput uses it to
// turn pixels into an amount, and DrawKnob to go the other way.
struct Slider {
  int left, width, top, bottom;
};
constexpr Slider kOreSlider{373, 45, 214, 230};
constexpr Slider kMoneySlider{335, 233, 241, 257};

// "BankBack" frames.
constexpr int kBackFrames = 9;
constexpr int kBackground = 0, kSubScreenFirst = 1, kExplainFirst = 5, kMoneyViewer = 8;
// "BankButton" frames.
constexpr int kButtonFrames = 18;
constexpr int kOreMenu = 0, kDepositMenu = 3, kWithdrawMenu = 6;    // normal, hovered, pressed
constexpr int kExitButton = 9, kCancelButton = 11, kOkButton = 13;  // normal, pressed
constexpr int kLeftArrow = 15, kRightArrow = 16, kKnob = 17;
constexpr DWORD kSqueezeFlags = 0x01008000;

// The item that last played the hover sound; kept while the library is loaded.
BYTE g_lastHovered = 0;

// The mouse handlers mostly record state, and each Play applies it: UpdateInput changes the chosen
// amount, then Draw shows the result in the same frame. mode_ decides which hotspots exist, which
// figure is the source and which amount is edited. The figures themselves change only in
// OnProtocol; choosing an amount leaves them alone.
class CBankScreen : public screenkit::CScreen {
 public:
  ~CBankScreen() override {
    screenkit::ReleaseSpriteFrames(back_, gfx_.ReleaseSprite);
    screenkit::ReleaseSpriteFrames(buttons_, gfx_.ReleaseSprite);
  }

  void OnProtocol(const BYTE* bytes) override {
    screenkit::FrameReader frame(bytes);
    if (!frame.IsValid()) return;
    switch (frame.Id()) {
      case kIdAccount:
        // The three figures fill twelve bytes from offset 3, so a short frame changes none of
        // them. A full one also clears both chosen amounts, which were picked against the old
        // figures.
        if (!frame.Has(3, 12)) return;
        balance_ = frame.I32(3);
        money_ = frame.I32(7);
        ore_ = frame.I32(11);
        oreAmount_ = 0;
        amount_ = 0;
        break;
      case kIdDeposit:
      case kIdWithdraw:
        if (frame.Has(3, 4)) money_ = frame.I32(3);
        break;
      default: break;
    }
  }

 protected:
  void Initialize() override {
    // Until the reply reaches OnProtocol the figures read 0. The entries and sprites must be ready
    // before PlayOpening, which draws with both.
    Send(kIdAccount);
    BindEntries();
    LoadSprites();
    PlaySound(kSoundBankWindowOpen);
    if (playSound_) playSound_(playBlock_);
    PlayOpening();
  }

  void Play() override {
    UpdateInput();
    Draw();
  }

  void OnMouseMove(POINT point) override {
    cursor_ = point;
    hovered_ = HitTest(point);
  }
  void OnLButtonDown(POINT) override {
    pressed_ = true;
    // Set only by a press on the knob and held until the release, so a money slider keeps
    // following the cursor after it slips off the knob.
    if (hovered_ == kHotKnob) dragging_ = true;
  }
  void OnLButtonUp(POINT) override {
    if (hovered_ == kHotExit) {
      Leave(ScreenMenu);
      return;
    }
    pressed_ = false;
    dragging_ = false;
    if (mode_ == kModeMenu) {
      if (hovered_ == kHotOreMenu) mode_ = kModeOre;
      if (hovered_ == kHotDepositMenu || hovered_ == kHotWithdrawMenu) {
        mode_ = hovered_ == kHotDepositMenu ? kModeDeposit : kModeWithdraw;
        // Deposit and withdrawal share amount_, so an amount left from one must not carry over to
        // the other, whose maximum differs.
        amount_ = 0;
      }
      return;
    }
    if (hovered_ == kHotOk) {
      // mode_ picks the message, so it returns to the menu only after the trade is sent. The
      // account request comes second; its reply brings the new figures and zeroes the amounts.
      Send(mode_ == kModeOre ? kIdOreSale : mode_ == kModeDeposit ? kIdDeposit : kIdWithdraw);
      Send(kIdAccount);
      mode_ = kModeMenu;
    } else if (hovered_ == kHotCancel) {
      mode_ = kModeMenu;
    }
  }
  bool IsCursorOverActiveArea() const override { return hovered_ != kHotNone; }

 private:
  // Callers test each entry for null, so a missing one costs a picture or a sound and the screen
  // still runs.
  void BindEntries() {
    HMODULE blit = context_->hBlitDll;
    printNoKey_ = BIND_EXPORT(blit, BlitDllPreviousPrintNotColorKeySprite);
    spriteCopy_ = BIND_EXPORT(blit, BlitDllSpriteToSpriteCopy);
    fillRect_ = BIND_EXPORT(blit, BlitDllSpriteFillRect);
    printExceptRect_ = BIND_EXPORT(blit, BlitDllCurrentPrintExceptRect);
    playSound_ = BIND_EXPORT(context_->hAudioDll, SoundMDllPlaySound);
  }

  void LoadSprites() {
    CSpriteSet set;
    if (!set.LoadSprite(".\\Picdata\\Interface\\Bank.min", ".\\Picdata\\Interface\\Bank.bit")) return;
    back_ = screenkit::LoadAnimationFrames(set, "BankBack", kBackFrames, gfx_.BitToSurfaceGxBmp);
    Place(back_, kSubScreenFirst, 4, 188, 86);
    Place(back_, kExplainFirst, 3, 328, 220);
    Place(back_, kMoneyViewer, 1, 550, 360);
    buttons_ = screenkit::LoadAnimationFrames(set, "BankButton", kButtonFrames, gfx_.BitToSurfaceGxBmp);
    Place(buttons_, kOreMenu, 3, 19, 86);
    Place(buttons_, kDepositMenu, 3, 19, 132);
    Place(buttons_, kWithdrawMenu, 3, 19, 181);
    Place(buttons_, kExitButton, 2, 592, 534);
    Place(buttons_, kCancelButton, 2, 518, 312);
    Place(buttons_, kOkButton, 2, 338, 312);
  }
  static void Place(SpriteFrames& frames, int first, int count, int x, int y) {
    for (int i = first; i < first + count; ++i) {
      if (auto& r = frames[static_cast<std::size_t>(i)]) r->SetPosition(x, y);
    }
  }
  static SpriteRecord* Frame(const SpriteFrames& frames, int index) {
    return static_cast<std::size_t>(index) < frames.size() ? frames[static_cast<std::size_t>(index)].get()
                                                           : nullptr;
  }
  void Print(const SpriteFrames& frames, int index) {
    if (SpriteRecord* r = Frame(frames, index); r && gfx_.PreviousPrintSprite) gfx_.PreviousPrintSprite(r, 0);
  }
  void PrintNoKey(const SpriteFrames& frames, int index) {
    if (SpriteRecord* r = Frame(frames, index); r && printNoKey_) printNoKey_(r, 0);
  }
  // Copies the record into the destination rectangle of the frame being built.
  void Squeeze(SpriteRecord* r, RECT dest) {
    if (r && spriteCopy_) spriteCopy_(nullptr, r, dest, RECT{0, 0, r->width, r->height}, 0, kSqueezeFlags);
  }

  void Send(BYTE id) {
    BYTE payload[4];
    switch (id) {
      case kIdAccount: SendFrame(id, nullptr, 0); break;
      case kIdDeposit:
      case kIdWithdraw:
      case kIdOreSale:
        // The ore amount is sent as chosen; the division by ten in Draw is for display only.
        common::StoreU32(payload, static_cast<DWORD>(id == kIdOreSale ? oreAmount_ : amount_));
        SendFrame(id, payload, 4);
        break;
      default: break;
    }
  }

  // Nine steps drawn and presented at once: the menu buttons grow from the
  // left one after the other while the menu's sub screen opens vertically.
  void PlayOpening() {
    struct Grow {
      int index, first;
    };
    constexpr Grow kGrowing[] = {{kOreMenu, 1}, {kDepositMenu, 3}, {kWithdrawMenu, 5}};
    for (int step = 1; step <= 9; ++step) {
      PrintNoKey(back_, kBackground);
      for (const Grow& g : kGrowing) {
        SpriteRecord* r = Frame(buttons_, g.index);
        // k counts a button's own steps from 1. The deposit button starts at step 3, so at step 5
        // k is 3 and it is drawn at 3/5 of its width; from step 8 it is printed normally. The
        // withdrawal button starts at step 5 and reaches full width just at step 9, the last one.
        const int k = step - g.first + 1;
        if (!r || k < 1) continue;
        if (k <= 5) {
          Squeeze(r, RECT{r->x, r->y, r->x + r->width * k / 5, r->y + r->height});
        } else if (printNoKey_) {
          printNoKey_(r, 0);
        }
      }
      if (SpriteRecord* sub = Frame(back_, kSubScreenFirst)) {
        // The cut at top and bottom shrinks with the square of the steps left: 162 pixels at step
        // 1, 50 at step 5 and 2 at step 9, so the opening slows towards the end.
        const int d = 2 * (10 - step) * (10 - step);
        Squeeze(sub, RECT{sub->x, sub->y + d, sub->x + sub->width, sub->y + sub->height - d});
      }
      context_->presentExceptRect.left = 0;
      if (printExceptRect_) printExceptRect_(&context_->presentExceptRect);
    }
  }

  BankHotspot HitTest(POINT p) const {
    auto in = [p](const RECT& r) { return CCommonUtil::IsPointInRect(r, p); };
    const bool ore = mode_ == kModeOre;
    const Slider& slider = ore ? kOreSlider : kMoneySlider;
    // Exit and the menu entries can be hit only in menu mode, so a trade has to be ended with OK
    // or Cancel before the screen can be left.
    switch (mode_) {
      case kModeMenu:
        if (in({592, 534, 798, 569})) return kHotExit;
        if (in({19, 132, 185, 168})) return kHotDepositMenu;
        if (in({19, 181, 185, 217})) return kHotWithdrawMenu;
        if (in({19, 86, 185, 122})) return kHotOreMenu;
        return kHotNone;
      default:
        if (in({518, 312, 625, 342})) return kHotCancel;
        if (in({338, 312, 445, 342})) return kHotOk;
        if (ore && in({358, 185, 368, 204})) return kHotUpperLeft;
        if (ore && in({481, 185, 491, 204})) return kHotUpperRight;
        if (in(ore ? RECT{358, 213, 368, 229} : RECT{320, 239, 330, 257})) return kHotDecrease;
        if (in(ore ? RECT{481, 213, 491, 229} : RECT{633, 239, 648, 257})) return kHotIncrease;
        // knobX_ is where DrawKnob last put the knob, so the target matches what is on the screen.
        if (in({knobX_, slider.top, knobX_ + KnobWidth(), slider.top + 16})) return kHotKnob;
        return kHotNone;
    }
  }

  int KnobWidth() const {
    const SpriteRecord* knob = Frame(buttons_, kKnob);
    return knob ? knob->width : 0;
  }
  // For the trade modes only: in kModeMenu this would fall through to balance_, and Amount() to
  // amount_. The callers rule out the menu first.
  std::int32_t SourceValue() const {
    return mode_ == kModeOre ? ore_ : mode_ == kModeDeposit ? money_ : balance_;
  }
  std::int32_t& Amount() { return mode_ == kModeOre ? oreAmount_ : amount_; }

  void UpdateInput() {
    if (mode_ == kModeMenu) return;
    const std::int32_t maximum = SourceValue();
    std::int32_t& amount = Amount();
    const Slider& slider = mode_ == kModeOre ? kOreSlider : kMoneySlider;
    // The ore slider follows only while the pressed cursor is over the knob; the money sliders
    // follow for as long as dragging_ is set.
    const bool drag = mode_ == kModeOre ? pressed_ && hovered_ == kHotKnob : dragging_;
    if (drag) {
      // Centres the knob on the cursor. With a knob 10 wide, a cursor at x 455 on the money slider
      // gives 455 - 5 - 335 = 115, and a maximum of 1000 gives 115000 / 233 = 493. The product
      // needs 64 bits: 100,000,000 times 115 is beyond 32. A cursor past either end of the slider
      // is clamped to 0 or the maximum.
      const std::int64_t offset = cursor_.x - KnobWidth() / 2 - slider.left;
      std::int64_t value = static_cast<std::int64_t>(maximum) * offset / slider.width;
      if (value > maximum) value = maximum;
      if (value < 0) value = 0;
      amount = static_cast<std::int32_t>(value);
    }
    if (!pressed_) return;
    // Runs once for each Play while the button is down, so holding an arrow keeps counting in ones
    // until it reaches 0 or the maximum.
    if (hovered_ == kHotDecrease && amount > 0) --amount;
    if (hovered_ == kHotIncrease && amount < maximum) ++amount;
  }

  void DrawNumber(RECT rect, std::int32_t value, COLORREF colour, int size) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    if (gfx_.DrawTextEx) gfx_.DrawTextEx(rect, text, colour, size, 2, 0);
  }

  void Draw() {
    PrintNoKey(back_, kBackground);
    Print(back_, kMoneyViewer);
    PrintNoKey(back_, kSubScreenFirst + mode_);
    if (mode_ == kModeMenu && hovered_ >= kHotOreMenu && hovered_ <= kHotWithdrawMenu) {
      // Relies on the three menu codes being consecutive: the deposit entry gives 5 + 3 - 2 =
      // frame 6.
      PrintNoKey(back_, kExplainFirst + hovered_ - kHotOreMenu);
    }
    DrawNumber({648, 363, 723, 388}, money_, 0xC8C864, 4);
    if (mode_ == kModeOre) {
      if (gfx_.DrawText) gfx_.DrawText(733, 123, "0.1", 0x46FA64, 4, 0);
      DrawNumber({495, 216, 558, 227}, ore_ - oreAmount_, 0x64FA64, 0);
      // Whole tens only: 255 units of ore show as 25.
      DrawNumber({414, 240, 564, 256}, oreAmount_ / 10, 0x64FA64, 0);
      const std::string note = plat::LoadString(plat::GetMainModule(), 1100);
      if (gfx_.DrawText) gfx_.DrawText(450, 164, note.c_str(), 0x64FA64, 2, 0);
    } else if (mode_ != kModeMenu) {
      DrawNumber({360, 211, 428, 225}, SourceValue() - amount_, 0x0A0AE6, 3);
      DrawNumber({533, 211, 615, 225}, amount_, 0x0AE60A, 3);
    }
    DrawButtons();
    if (mode_ != kModeMenu) DrawKnob();
    // Compared once per frame, so several mouse moves between two frames give at most one sound.
    if (hovered_ != g_lastHovered) {
      g_lastHovered = hovered_;
      PlaySound(kSoundButtonOn);
    }
  }

  void DrawButtons() {
    if (mode_ == kModeMenu) {
      if (hovered_ == kHotExit) Print(buttons_, kExitButton + (pressed_ ? 1 : 0));
      constexpr std::pair<BYTE, int> kMenu[] = {
          {kHotOreMenu, kOreMenu}, {kHotDepositMenu, kDepositMenu}, {kHotWithdrawMenu, kWithdrawMenu}};
      for (auto [code, first] : kMenu) {
        // Offsets 0, 1 and 2 are the normal, hovered and pressed pictures. Only the hovered entry
        // can show as pressed.
        Print(buttons_, first + (hovered_ != code ? 0 : pressed_ ? 2 : 1));
      }
      return;
    }
    for (int first : {kOreMenu, kDepositMenu, kWithdrawMenu}) Print(buttons_, first);
    if (hovered_ == kHotCancel) Print(buttons_, kCancelButton + (pressed_ ? 1 : 0));
    if (hovered_ == kHotOk) Print(buttons_, kOkButton + (pressed_ ? 1 : 0));
    const bool ore = mode_ == kModeOre;
    switch (hovered_) {
      case kHotUpperLeft: PrintAt(kLeftArrow, 358, 185); break;
      case kHotUpperRight: PrintAt(kRightArrow, 481, 185); break;
      case kHotDecrease: ore ? PrintAt(kLeftArrow, 358, 213) : PrintAt(kLeftArrow, 320, 239); break;
      case kHotIncrease: ore ? PrintAt(kRightArrow, 481, 213) : PrintAt(kRightArrow, 633, 239); break;
      default: break;
    }
  }
  // One arrow picture serves several places, so the position is set just before each print and
  // holds only for that print.
  void PrintAt(int index, int x, int y) {
    if (SpriteRecord* r = Frame(buttons_, index)) {
      r->SetPosition(x, y);
      Print(buttons_, index);
    }
  }

  void DrawKnob() {
    const Slider& slider = mode_ == kModeOre ? kOreSlider : kMoneySlider;
    const std::int32_t maximum = SourceValue();
    knobX_ = slider.left;
    // An empty source would make perPixel 0 and the division below invalid, so the knob then rests
    // at the left end. Otherwise 493 of 1000 on the money slider gives 493 / 4.29 = 114 pixels,
    // and the knob stands at 335 + 114 = 449.
    if (maximum != 0) {
      const float perPixel = static_cast<float>(maximum) / static_cast<float>(slider.width);
      knobX_ = slider.left + static_cast<int>(static_cast<float>(Amount()) / perPixel);
    }
    PrintAt(kKnob, knobX_, slider.top);
    // Fills the track from its left end up to the knob, so the bar's length shows the share
    // chosen.
    if (fillRect_) fillRect_(nullptr, RECT{slider.left, slider.top, knobX_, slider.bottom}, 0x3264C8);
  }

  SpriteFrames back_;
  SpriteFrames buttons_;
  BlitDllPreviousPrintNotColorKeySpriteFn printNoKey_ = nullptr;
  BlitDllSpriteToSpriteCopyFn spriteCopy_ = nullptr;
  BlitDllSpriteFillRectFn fillRect_ = nullptr;
  BlitDllCurrentPrintExceptRectFn printExceptRect_ = nullptr;
  SoundMDllPlaySoundFn playSound_ = nullptr;
  std::int32_t playBlock_[2] = {0, 0};

  bool pressed_ = false;
  bool dragging_ = false;
  BYTE mode_ = kModeMenu;
  std::int32_t balance_ = 0, money_ = 0, amount_ = 0, ore_ = 0, oreAmount_ = 0;
  BYTE hovered_ = kHotNone;
  POINT cursor_{};
  int knobX_ = 0;
};

screenkit::CScreenModule g_module(&screenkit::Make<CBankScreen>, "bank가 해지 되지 않았습니다");

}  // namespace

SCREEN_PLUGIN_EXPORTS(g_module);
