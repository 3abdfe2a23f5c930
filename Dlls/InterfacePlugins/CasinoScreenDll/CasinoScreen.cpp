// The casino hall: animated neon signs and three game buttons that leave
// for the mini-game screens (pampam, roulette, slot machine), and an exit to
// the main menu. The hall exchanges no frames and plays no sounds.
#include <iterator>

#include "ScreenKit/Screen.h"
#include "ScreenKit/SpriteLoader.h"
#include "common/CommonUtil.h"
#include "common/SpriteSet.h"
#include "platform/system.h"

namespace {

using screenkit::SpriteFrames;

// The values double as positions: DrawScreen reads kHotspots[hovered_ - 1], so the three games
// must stand in the table in the order of their codes. Roulette is 2 and sits at index 1.
enum CasinoHotspot : BYTE { kHotNone = 0, kHotPampam = 1, kHotRoulette = 2, kHotSlot = 3, kHotExit = 4 };

// The coin point is where the coin sprite goes while a game is hovered. The exit gets no coin, so
// its point is never read.
struct Hotspot {
  CasinoHotspot code;
  RECT rect;  // edges inside
  POINT coin;
  ScreenId next;
};

// Test order: the first hit wins.
constexpr Hotspot kHotspots[] = {
    {kHotPampam, {236, 105, 596, 184}, {248, 115}, ScreenPampam},
    {kHotRoulette, {236, 282, 596, 361}, {248, 292}, ScreenRoulette},
    {kHotSlot, {236, 194, 596, 273}, {248, 204}, ScreenSlot},
    {kHotExit, {629, 556, 788, 590}, {0, 0}, ScreenMenu},
};

constexpr int kNeonFrames = 8;
// Both counts are in drawn frames, not milliseconds: the welcome sign shows for 6 frames out of
// every 30.
constexpr int kWelcomeCycle = 30;
constexpr int kWelcomeShown = 6;
constexpr DWORD kBlinkMs = 300;

// "CasinoBack" frames: background, welcome, then four neon signs of eight.
constexpr int kBackFrames = 34;
// Each sign owns eight frames in a row, so the last sign ends at 26 + 7 = 33, the final index of
// the 34 background frames.
constexpr int kNeonFirst[4] = {2, 10, 18, 26};  // top, bottom, left, right
constexpr POINT kNeonAt[4] = {{79, 10}, {79, 58}, {79, 14}, {719, 14}};
// "CasinoButton" frames.
constexpr int kButtonFrames = 9;
constexpr int kPampam = 0, kPampamLit = 1, kSlot = 2, kSlotLit = 3, kRoulette = 4, kRouletteLit = 5,
              kExit = 6, kExitLit = 7, kCoin = 8;
constexpr POINT kButtonAt[kButtonFrames] = {{236, 105}, {329, 124}, {236, 194}, {312, 212}, {236, 282},
                                            {368, 302}, {629, 556}, {629, 556}, {0, 0}};

// Carried from frame to frame while the library is loaded.
int g_neonCounter = 0;
int g_blinkPhase = 0;
DWORD g_blinkTick = 0;

class CCasinoScreen : public screenkit::CScreen {
 public:
  // The sprites go back through gfx_, a base class member that is still alive while this body
  // runs.
  ~CCasinoScreen() override {
    screenkit::ReleaseSpriteFrames(back_, gfx_.ReleaseSprite);
    screenkit::ReleaseSpriteFrames(buttons_, gfx_.ReleaseSprite);
  }

 protected:
  void Initialize() override {
    printNoKey_ = BIND_EXPORT(context_->hBlitDll, BlitDllPreviousPrintNotColorKeySprite);
    CSpriteSet set;
    // A failed load leaves both frame lists empty. The drawing code checks for that, so the screen
    // still runs and its buttons still react.
    if (!set.LoadSprite(".\\Picdata\\Interface.min", ".\\Picdata\\Interface.bit")) return;
    back_ = screenkit::LoadAnimationFrames(set, "CasinoBack", kBackFrames, gfx_.BitToSurfaceGxBmp);
    if (back_[1]) back_[1]->SetPosition(190, 13);
    for (int sign = 0; sign < 4; ++sign) {
      for (int f = 0; f < kNeonFrames; ++f) {
        if (auto& r = back_[static_cast<std::size_t>(kNeonFirst[sign] + f)])
          r->SetPosition(kNeonAt[sign].x, kNeonAt[sign].y);
      }
    }
    buttons_ = screenkit::LoadAnimationFrames(set, "CasinoButton", kButtonFrames, gfx_.BitToSurfaceGxBmp);
    for (int f = 0; f < kButtonFrames; ++f) {
      if (auto& r = buttons_[static_cast<std::size_t>(f)]) r->SetPosition(kButtonAt[f].x, kButtonAt[f].y);
    }
  }

  // The order is the layering: AnimateNeon prints the lit buttons over the plain ones that
  // DrawScreen has just put down.
  void Play() override {
    DrawScreen();
    AnimateNeon();
  }

  void OnMouseMove(POINT point) override {
    hovered_ = kHotNone;
    for (const Hotspot& h : kHotspots) {
      if (CCommonUtil::IsPointInRect(h.rect, point)) {
        hovered_ = h.code;
        break;
      }
    }
  }
  void OnLButtonDown(POINT) override { pressed_ = true; }
  // The target is the spot found by the last mouse move, not the release point. kHotNone matches
  // no table entry, so a release elsewhere only ends the press.
  void OnLButtonUp(POINT) override {
    pressed_ = false;
    for (const Hotspot& h : kHotspots) {
      if (h.code == hovered_) {
        Leave(h.next);
        return;
      }
    }
  }
  bool IsCursorOverActiveArea() const override { return hovered_ != kHotNone; }

 private:
  void Draw(const SpriteFrames& frames, int index) {
    // The cast also covers a negative index: it becomes a huge unsigned value and fails the size
    // test.
    SpriteRecord* record = static_cast<std::size_t>(index) < frames.size()
                               ? frames[static_cast<std::size_t>(index)].get()
                               : nullptr;
    if (record && gfx_.PreviousPrintSprite) gfx_.PreviousPrintSprite(record, 0);
  }

  void DrawScreen() {
    if (!back_.empty() && back_[0] && printNoKey_) printNoKey_(back_[0].get(), 0);
    Draw(buttons_, kPampam);
    Draw(buttons_, kRoulette);
    Draw(buttons_, kSlot);
    // The range test keeps the index at 0 to 2, leaving out both kHotNone and the exit.
    if (hovered_ >= kHotPampam && hovered_ <= kHotSlot && buttons_.size() > kCoin && buttons_[kCoin]) {
      const POINT at = kHotspots[hovered_ - 1].coin;
      buttons_[kCoin]->SetPosition(at.x, at.y);
      Draw(buttons_, kCoin);
    }
    // All signs share one counter. At 11 the step is 11 % 8 = 3, so the second sign shows frame 10
    // + 3 = 13.
    for (int sign = 0; sign < 4; ++sign) Draw(back_, kNeonFirst[sign] + g_neonCounter % kNeonFrames);
    ++g_neonCounter;
    if (g_neonCounter % kWelcomeCycle < kWelcomeShown) Draw(back_, 1);
  }

  void AnimateNeon() {
    const DWORD now = plat::GetTickCount();
    // Unsigned subtraction gives the right interval even when the tick count wraps to zero.
    if (now - g_blinkTick > kBlinkMs) {
      ++g_blinkPhase;
      g_blinkTick = now;
    }
    // The phase keeps turning without a press, so a held button may wait up to one blink interval
    // before it first lights.
    const bool lit = pressed_ && g_blinkPhase % 2 == 1;
    if (lit) {
      if (hovered_ == kHotPampam) Draw(buttons_, kPampamLit);
      if (hovered_ == kHotRoulette) Draw(buttons_, kRouletteLit);
      if (hovered_ == kHotSlot) Draw(buttons_, kSlotLit);
    }
    // DrawScreen leaves the exit out, so its button appears only while hovered, in one of its two
    // looks.
    if (hovered_ == kHotExit) Draw(buttons_, lit ? kExitLit : kExit);
  }

  SpriteFrames back_;
  SpriteFrames buttons_;
  BlitDllPreviousPrintNotColorKeySpriteFn printNoKey_ = nullptr;
  bool pressed_ = false;
  BYTE hovered_ = kHotNone;
};

screenkit::CScreenModule g_module(&screenkit::Make<CCasinoScreen>, "casino가 해지 되지 않았습니다");

}  // namespace

SCREEN_PLUGIN_EXPORTS(g_module);
