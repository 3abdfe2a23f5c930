// The game host's routing and its own frames, through the host core of the
// normal game, the free match, the August-15 event, the Velka event and a
// solo mission, each started with no component library present: the zone
// moves (0x22, 0x23), the match's defeat and end (0x3A, 0x44), the events'
// end and team result (0x28, 0x29), the Velka event's start (0x2B) and
// every other id's route. The input is a stream of frames (FuzzSupport.h);
// at each gap the host draws a game frame, and when the gap's next byte is
// odd a component first asks for a zone move made of the bytes after it.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "FieldHost.h"
#include "FuzzSupport.h"
#include "HostVariant.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tervalune/SharedGameContext.h"

namespace {

const std::vector<const fieldhost::HostVariant*>& Variants() {
  static const fieldhost::HostVariant field = fieldhost::FieldVariant();
  static const fieldhost::HostVariant match = fieldhost::MatchVariant(
      ".\\Dlls\\MissionPlugins_Match\\MissionPlugins_Match_Free\\MissionMatch_Free_RobotDll.dll", nullptr);
  static const fieldhost::HostVariant event = fieldhost::EventVariant("Eve8_15");
  static const fieldhost::HostVariant velka = fieldhost::VelkaVariant();
  static const fieldhost::HostVariant solo = fieldhost::SoloMissionVariant("MS_02", {56, 94}, {56, 94});
  static const std::vector<const fieldhost::HostVariant*> variants = {&field, &match, &event, &velka, &solo};
  return variants;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StartQuietOnTestClock();
  static SharedGameContext* context = [] {
    auto* c = new SharedGameContext;
    c->screenWidth = 800;
    c->screenHeight = 600;
    return c;
  }();
  for (const fieldhost::HostVariant* variant : Variants()) {
    context->inGame = 1;
    context->zoneX = context->zoneY = 0;
    context->bodyEnergy = 100;
    auto host = std::make_unique<fieldhost::CFieldHost>(*variant);
    host->Initialize(nullptr, context, nullptr);
    ForEachFrame(
        data, size,
        [&](std::size_t at) {
          if (at + 5 <= size && data[at] % 2) {
            host->ZoneMove(data[at + 1] % 3, data[at + 2] % 2, data[at + 3], data[at + 4]);
          }
          // The own robot's end mark now and then, as a defeat leaves it.
          if (at < size && data[at] % 7 == 3) context->bodyEnergy = -2;
          plat::test::AdvanceClock(34);
          host->DoPlay();
        },
        [&](const BYTE* frame) { host->RouteProtocol(frame, frame[1]); });
    host->Unload();
  }
  // What the hosts posted (the return to the interface) goes.
  plat::PumpMessages();
  return 0;
}
