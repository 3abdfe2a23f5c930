// The Velka event's pictures: the room list screen
// (".\Picdata\Interface\Velka_INTERFACE_PIC", animation "RoomList": the
// screen, six selection bars, the entry and exit buttons hovered and
// pressed) and the event's start picture (".\Picdata\GameData\map\EventStart"). The end picture is
// an animation of the event sprite set Event_815 (WorldData.cpp).
#include "DataWriter.h"
#include "Picture.h"
#include "PictureText.h"
#include "SpriteSetWriter.h"

namespace datamaker {
namespace {

// A 203-pixel-wide banner with `text`, as the event screens place it.
Picture EventBanner(const char* text, std::uint16_t colour) {
  Picture p(203, 60);
  p.Fill(0, 0, 203, 60, Rgb565(20, 20, 30));
  p.Frame(0, 0, 203, 60, colour);
  p.Frame(3, 3, 200, 57, colour);
  DrawLabel(p, text, 0xFFFFFF, 18);
  return p;
}

constexpr int kRowBoxRight = 522;

bool WriteRoomScreen() {
  SpriteAnimationSpec list{"RoomList", "", 0, {}};
  Picture screen(800, 600);
  screen.Fill(0, 0, 800, 600, Rgb565(24, 28, 44));
  DrawTextLine(screen, 200, 120, "VELKA EVENT ROOMS", 0xF0D080, 20, true);
  // The rows are (200, 171 + 35i) to (507, 201 + 35i); the screen writes each
  // room's "(users/capacity)" right-aligned to x 507, so the boxes reach past it.
  for (int i = 0; i < 8; ++i)
    screen.Frame(200, 171 + 35 * i, kRowBoxRight, 201 + 35 * i, Rgb565(70, 80, 120));
  screen.Fill(562, 532, 688, 570, Rgb565(40, 90, 60));
  DrawLabel(screen, RECT{562, 532, 688, 570}, "ENTER", 0xC0C0C0, 16);
  screen.Fill(688, 532, 800, 570, Rgb565(90, 40, 40));
  DrawLabel(screen, RECT{688, 532, 800, 570}, "EXIT", 0xC0C0C0, 16);
  list.frames.push_back(screen);
  // Three light steps for even rows, three for odd rows, as wide as the boxes.
  for (int i = 0; i < 6; ++i) {
    constexpr int kBarWidth = kRowBoxRight - 200;
    Picture bar(kBarWidth, 30);
    const int light = 90 + 50 * (i % 3);
    bar.Frame(0, 0, kBarWidth, 30, i < 3 ? Rgb565(light, light, 40) : Rgb565(40, light, light));
    bar.Frame(1, 1, kBarWidth - 1, 29, i < 3 ? Rgb565(light, light, 40) : Rgb565(40, light, light));
    list.frames.push_back(bar);
  }
  for (const char* label : {"ENTER", "EXIT"}) {
    const int width = label[1] == 'N' ? 126 : 112;
    for (int pressed = 0; pressed < 2; ++pressed) {
      Picture button(width, 38);
      button.Fill(0, 0, width, 38, pressed ? Rgb565(200, 160, 40) : Rgb565(90, 160, 220));
      DrawLabel(button, label, 0x000000, 16);
      list.frames.push_back(button);
    }
  }
  SpriteSetWriter set;
  set.Add(std::move(list));
  return set.Write(".\\Picdata\\Interface\\Velka_INTERFACE_PIC");
}

bool WriteEventStart() {
  SpriteAnimationSpec start{"EventStart", "", 0, {}};
  start.frames.push_back(EventBanner("EVENT START", Rgb565(80, 220, 120)));
  SpriteSetWriter set;
  set.Add(std::move(start));
  return set.Write(".\\Picdata\\GameData\\map\\EventStart");
}

const bool registeredRooms = RegisterDataWriter("Velka room list", 30, &WriteRoomScreen);
const bool registeredStart = RegisterDataWriter("event start picture", 30, &WriteEventStart);

}  // namespace
}  // namespace datamaker
