// The solo mode of the mission room: the mission list read at start, its
// scrolling, selection and description, and the start button.
#include <cstdio>

#include "MissionScreen.h"
#include "common/CommonUtil.h"
#include "common/EditCodeReader.h"

namespace mission {

namespace {

constexpr int kMissionRows = 5;
constexpr RECT kMissionRows0{311, 146, 522, 166};
// Rows are 20 pixels high, so the 6 pixels between them belong to no row. Row 2 runs from y 146 +
// 52 = 198 to 218.
constexpr int kRowPitch = 26;
constexpr RECT kStartRect{361, 308, 470, 336};
constexpr RECT kUpRect{400, 124, 432, 143};
constexpr RECT kDownRect{400, 274, 432, 293};

RECT RowRect(int r) {
  return RECT{kMissionRows0.left, kMissionRows0.top + kRowPitch * r, kMissionRows0.right,
              kMissionRows0.bottom + kRowPitch * r};
}
bool Holds(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

// A missing list leaves no missions. A missing description leaves its text empty but keeps the
// mission, so titles and descriptions stay on the same index.
void CMissionScreen::LoadMissionList() {
  CEditCodeReader reader;
  missionCount_ = 0;
  auto list = reader.ReadFile(kListPath);
  if (!list) return;
  for (const std::string& title : SplitMissionTitles(list.get())) {
    CCommonUtil::CopyStringToBuffer(titles_[missionCount_], title);
    if (auto description = reader.ReadFile(DescriptionPath(missionCount_))) {
      CCommonUtil::CopyStringToBuffer(descriptions_[missionCount_], description.get());
    }
    ++missionCount_;
  }
}

BYTE CMissionScreen::HitTestSolo(POINT p) const {
  if (BYTE common = HitTestCommon(p)) return common;
  if (Holds(kStartRect, p)) return kButtonStart;
  if (Holds(kUpRect, p)) return kButtonMissionUp;
  if (Holds(kDownRect, p)) return kButtonMissionDown;
  return kButtonNone;
}

void CMissionScreen::ClickSolo(POINT p) {
  if (!ClickCommon()) {
    switch (hovered_) {
      case kButtonStart: EnterGame(); break;
      case kButtonMissionUp:
        if (missionScroll_ > 0) --missionScroll_;
        break;
      case kButtonMissionDown:
        // Lets the last mission reach the top row: with 8 missions the scroll goes up to 7. With
        // none, 0 < -1 fails and it stays 0.
        if (missionScroll_ < missionCount_ - 1) ++missionScroll_;
        break;
      default: break;
    }
  }
  // EnterGame or ExitToMenu may have set leaving_ above, and the selection must then stay as it
  // was.
  if (leaving_) return;
  for (int r = 0; r < kMissionRows; ++r) {
    // Rows are tested by the release point because they have no button code; the count test
    // rejects blank rows below the last mission.
    if (Holds(RowRect(r), p) && missionScroll_ + r < missionCount_) {
      selectedMission_ = missionScroll_ + r;
      PlaySound(kSoundPushButton);
    }
  }
}

void CMissionScreen::DrawSoloHighlights() {
  Print(buttons_, 2, 95, 123);
  switch (hovered_) {
    case kButtonStart: Print(single_, 2, kStartRect.left, kStartRect.top); break;
    case kButtonMissionUp: Print(buttons_, 0, kUpRect.left, kUpRect.top); break;
    case kButtonMissionDown: Print(buttons_, 1, kDownRect.left, kDownRect.top); break;
    default: break;
  }
}

void CMissionScreen::DrawMissionList() {
  for (int r = 0; r < kMissionRows && missionScroll_ + r < missionCount_; ++r) {
    const int index = missionScroll_ + r;
    const RECT row = RowRect(r);
    COLORREF colour = 0x00FF00;
    if (index == selectedMission_) {
      Print(single_, 1, row.left, row.top);
      colour = 0xB04F6F;
    }
    // An int takes at most 11 characters, so with the dot and space a full title still fits.
    char text[kTitleSize + 16];
    std::snprintf(text, sizeof text, "%d. %s", index + 1, titles_[index]);
    if (gfx_.DrawTextEx)
      gfx_.DrawTextEx(RECT{row.left + 4, row.top + 2, row.right, row.bottom}, text, colour, 9, 0, 0);
  }
  // selectedMission_ starts at 0, so an empty list needs the count test: 0 < 0 fails and no
  // description is drawn.
  if (selectedMission_ >= 0 && selectedMission_ < missionCount_ && gfx_.DrawTextEx) {
    gfx_.DrawTextEx(RECT{556, 147, 739, 346}, descriptions_[selectedMission_], 0x00FFFF, 2, 0, 0);
  }
}

}  // namespace mission
