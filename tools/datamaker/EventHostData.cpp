// The event hosts' result pictures in the event set
// (".\Picdata\GameData\map\Event_815"): "EventEnd", the end of the event,
// and "Victory", a team contest's result (picture 0 the own team gains,
// picture 1 it loses). Each is 203 pixels wide, the width the hosts centre.
#include "DataWriter.h"
#include "PictureText.h"
#include "SpriteSetWriter.h"

namespace datamaker {
namespace {

constexpr int kWidth = 203, kHeight = 72;

Picture Banner(std::uint16_t fill, const char* label) {
  Picture p(kWidth, kHeight);
  p.Fill(0, 0, kWidth, kHeight, fill);
  p.Frame(0, 0, kWidth, kHeight, Rgb565(250, 230, 140));
  p.Frame(3, 3, kWidth - 3, kHeight - 3, Rgb565(120, 90, 40));
  DrawLabel(p, label, RGB(255, 255, 255), 20);
  return p;
}

SpriteAnimationSpec EventEnd() { return {"EventEnd", "", 0, {Banner(Rgb565(40, 140, 60), "이벤트 종료")}}; }

SpriteAnimationSpec Victory() {
  return {"Victory", "", 0, {Banner(Rgb565(40, 120, 200), "승리"), Banner(Rgb565(160, 60, 60), "패배")}};
}

const bool registeredEnd = RegisterEventSetAnimation(&EventEnd);
const bool registeredVictory = RegisterEventSetAnimation(&Victory);

}  // namespace
}  // namespace datamaker
