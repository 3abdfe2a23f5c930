// The strategy room: the room's chat line and chat list with a scroll bar,
// and the shared whiteboard on which the players draw with brush, line and
// eraser in sixteen colours. Local strokes are drawn at once and sent; the
// strokes the server passes on are drawn the same way.
#pragma once

#include <string>

#include "KeyForwardEdit/KeyForwardEdit.h"
#include "ListContents/ListContents.h"
#include "ScreenKit/Screen.h"
#include "ScreenKit/SpriteLoader.h"
#include "common/IntervalGate.h"

namespace tactics {

// Hover codes, first hit wins.
enum TacticsHover : BYTE {
  kHoverNone = 0,
  kHoverExit = 1,
  kHoverBrush = 2,
  kHoverLine = 3,
  kHoverEraser = 4,
  kHoverTakePen = 5,
  kHoverClear = 6,
  kHoverQuiet = 7,  // a small area without action
  kHoverBoard = 8,
  kHoverChatLine = 9,
};
enum ScrollHover : BYTE { kScrollNone = 0, kScrollUp = 10, kScrollDown = 12, kScrollThumb = 13 };
enum Tool : BYTE { kToolBrush = 2, kToolLine = 3, kToolEraser = 4 };

// Frame ids.
constexpr BYTE kEnterId = 10;
constexpr BYTE kChatId = 11;
constexpr BYTE kOwnerId = 15;
constexpr BYTE kEraseId = 16;
constexpr BYTE kBrushId = 17;
constexpr BYTE kSegmentId = 25;
constexpr BYTE kLocationId = 26;

constexpr int kPaletteSize = 16;
extern const COLORREF kPalette[kPaletteSize];

class CTacticsScreen : public screenkit::CScreen {
 public:
  static constexpr RECT kChatLineRect{27, 553, 527, 574};
  static constexpr POINT kBoardOrigin{411, 93};
  static constexpr int kChatLineId = 20008;
  static constexpr int kVisibleRows = 25;
  static constexpr int kTrackTop = 105, kTrackBottom = 517;
  static constexpr std::size_t kMaxNameBytes = 43;     // marker, name, " : " and a NUL in 48 bytes
  static constexpr std::size_t kMaxMessageBytes = 99;  // a 100-byte buffer
  static constexpr std::size_t kMaxOwnerBytes = 21;
  static constexpr int kLoopSound = 127;

  ~CTacticsScreen() override;
  void OnProtocol(const BYTE* frame) override;

  // Test access.
  BYTE Hover() const { return hover_; }
  BYTE CurrentTool() const { return tool_; }
  int ColourIndex() const { return colourIndex_; }
  bool MayDraw() const { return mayDraw_; }
  const std::string& OwnerName() const { return ownerName_; }
  const CListContents& ChatList() const { return chatList_; }
  const RECT& ThumbRect() const { return thumbRect_; }
  SpriteRecord* Board() const { return whiteBoard_; }
  const CKeyForwardEdit& ChatLine() const { return chatLine_; }

 protected:
  void Initialize() override;
  void Play() override;
  void OnMouseMove(POINT point) override;
  void OnLButtonDown(POINT point) override;
  void OnLButtonUp(POINT point) override;
  bool IsPressed() const override { return buttonDown_; }
  bool IsCursorOverActiveArea() const override { return hover_ >= kHoverExit && hover_ <= kHoverQuiet; }
  bool IsCursorHidden() const override { return hover_ == kHoverChatLine; }
  void OnOtherMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void LoadSprites();
  void UpdateHover(POINT point);
  void UpdateScrollHover(POINT point);
  void SendChat();
  void AddLine(const std::string& line);
  void DrawChatList();
  void ScrollUp();
  void ScrollDown();
  void DragThumb(int y);
  void MoveThumb(int y);
  // Where the thumb's top stands while `line` of `count` lines is the first shown.
  int ThumbTopOf(int line, int count) const;

  // The whiteboard.
  void DrawOnBoard(POINT point);
  void DrawReceivedStroke(BYTE id, const BYTE* frame, int length);
  void PickColour(POINT point);
  void DrawPaletteFrame();
  void PlotBlock(int x, int y, COLORREF colour);
  void PlotLine(int x1, int y1, int x2, int y2, COLORREF colour);
  void Erase(int x, int y);
  void SendStroke(BYTE id, int x1, int y1, int x2, int y2);
  bool OnBoard(int x, int y) const;

  screenkit::CScreenSprites sprites_;
  SpriteRecord* mainScreen_ = nullptr;
  SpriteRecord* whiteBoard_ = nullptr;
  SpriteRecord* exitButton_[2] = {};
  SpriteRecord* brushButton_ = nullptr;
  SpriteRecord* lineButton_ = nullptr;
  SpriteRecord* eraserButton_ = nullptr;
  SpriteRecord* meButton_ = nullptr;
  SpriteRecord* clearButton_ = nullptr;
  SpriteRecord* scrollBar_ = nullptr;
  SpriteRecord* topArrow_ = nullptr;
  SpriteRecord* bottomArrow_ = nullptr;

  RECT thumbRect_{371, kTrackTop, 389, kTrackBottom};
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  BYTE tool_ = kToolBrush;
  BYTE linePointsLeft_ = 2;
  bool buttonDown_ = false;
  bool dragging_ = false;
  CListContents chatList_;
  CKeyForwardEdit chatLine_;
  HFONT font_ = nullptr;
  BYTE scrollHover_ = kScrollNone;
  int colourIndex_ = 0;
  COLORREF currentColour_ = kPalette[0];
  std::string ownerName_;
  bool mayDraw_ = true;
  BYTE hover_ = kHoverNone;
  BYTE lastHover_ = kHoverNone;
  CIntervalGate chatGate_;

  SoundMDllPlaySoundFn playSound_ = nullptr;
  SoundMDllPlaySoundLoopFn playLoop_ = nullptr;
  SoundMDllDeleteSoundLoopFn deleteLoop_ = nullptr;
};

}  // namespace tactics
