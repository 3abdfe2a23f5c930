// The own robot's handling of the server's frames (zone enter and move, the
// robot data of parts, money and stats): a stream of frames (a length byte,
// then the frame's bytes, at least 4, whose own length byte is made to agree,
// as the host guarantees) fed to a robot on a small map, with an idle pass of
// the test clock between them. Each stream goes to the normal robot and to a
// solo-mission robot, which reads id 0x01 as robot data and links bag items
// into an item-box chain, and to the event robots with their own robot data,
// team points and presets.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "LootDll/ItemRecord.h"
#include "PlayerRobot.h"
#include "tervalune/SharedGameContext.h"

namespace {

constexpr robot::RobotVariant kSolo = robot::SoloRobot(robot::kPresetSolo2, "solo");
constexpr robot::RobotVariant kPrivateCombat = robot::PrivateCombatRobot();
constexpr robot::RobotVariant kAugust15 = robot::August15Robot();
constexpr robot::RobotVariant kVelka = robot::VelkaRobot();
// The box of slots; its first slot anchors the solo chain.
ItemRecord g_box[kItemBoxSlots]{};
ItemRecord& g_itemBox = g_box[0];

void Feed(const robot::RobotVariant& variant, const std::uint8_t* data, std::size_t size) {
  plat::test::UseManualClock(100000);
  robot::Module() = robot::ModuleState{};
  SharedGameContext context;
  context.screenWidth = 800;
  context.screenHeight = 600;
  context.gameId = "me";
  context.ownUserId = 7;
  robot::CPlayerRobot robot(variant);
  robot::RobotIo& io = robot.Io();
  io.sendFrame = [](HWND, const BYTE*, int) {};
  io.keyState = [](int) -> short { return 0; };
  io.cursor = [](POINT* p) {
    *p = POINT{500, 294};
    return true;
  };
  robot.Initialize(nullptr, &context, nullptr);
  if (variant.data.keepsItemBox || variant.preset == &robot::kPresetVelka)
    robot.Links().itemBoxList = [] { return g_box; };
  MapLayerSize layer{16, 16};
  MapHeader header{};
  header.layerCount = 1;
  header.layerSizes = &layer;
  std::vector<MapCell> cells(16 * 16);
  std::vector<MapCellState> states(16 * 16);
  robot.SetMapInfo(&header, cells.data(), states.data());
  robot.InitializeAfter();

  ForEachFrame(
      data, size,
      [&](std::size_t) {
        plat::test::AdvanceClock(60);
        robot.OnIdle();
      },
      [&](const BYTE* frame) { robot.GetProtocol(frame); });
  // The chain owns what the robot linked into it.
  for (ItemRecord* r = g_itemBox.next; r;) {
    ItemRecord* next = r->next;
    delete r;
    r = next;
  }
  g_itemBox.next = nullptr;
  plat::test::UseRealClock();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool silenced = SilenceMessageBoxes();
  (void)silenced;
  Feed(robot::kNormalRobot, data, size);
  Feed(kSolo, data, size);
  for (const robot::RobotVariant* event : {&kPrivateCombat, &kAugust15, &kVelka}) Feed(*event, data, size);
  return 0;
}
