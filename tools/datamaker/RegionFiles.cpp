// The region event files of the two solo missions (".\map\MS_01.rgn" and
// ".\map\MS_02.rgn"): message boards, warnings, monsters and rewards placed
// around each mission's start cell, where the player meets them first.
//
// The spawn word of the sample data: the low byte is the species code
// (4 Coyote, 3 Koshare, 2 Licue, 1 Rumany, 0 Xauhqui), the high byte how
// many monsters the family manager makes.
#include <initializer_list>
#include <string>
#include <vector>

#include "DataWriter.h"
#include "RegionFile.h"

namespace datamaker {
namespace {

using namespace region_file;

constexpr BYTE kMoney = 12, kMinerals = 11;
constexpr BYTE kBoard = 0, kWarning = 1, kBoardToo = 2;

std::uint16_t Spawn(int species, int count) { return static_cast<std::uint16_t>(species | (count << 8)); }

// One trigger list per cell of [x0, x1] x [y0, y1], each running `events`.
void Triggers(RegionFileData& data, int x0, int y0, int x1, int y1, std::initializer_list<int> events) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) data.triggerLists.push_back(TriggerList(x, y, events));
}

// Mission 1 starts at (131, 131) in a corridor that leads east to a shaft
// down to the exit. At the start a board greets the player and a Xauhqui,
// held in place in the corridor, waits with the money it drops; a board
// further along, and a warning at the corridor's end, above the shaft. The
// way holds no other item, so what the robot picks up there is the monster's.
RegionFileData MissionOne() {
  RegionFileData data;
  data.events = {
      MessageEvent(127, 125, {122, 122, 142, 142}, kBoard),
      SpawnEvent(140, 130, {140, 130, 140, 130}, Spawn(0, 1), 1, kMoney, 200),
      MessageEvent(170, 126, {160, 124, 190, 134}, kBoardToo),
      MessageEvent(212, 130, {208, 126, 218, 200}, kWarning),
  };
  data.texts = {
      "첫 번째 미션: 기지 정찰\n복도를 지키는 적을 물리치고 남동쪽의 출구로 나가십시오.",
      "출구는 복도 끝에서 아래쪽입니다.",
      "경고",
  };
  Triggers(data, 124, 129, 139, 130, {0, 1});
  Triggers(data, 166, 129, 168, 130, {2});
  Triggers(data, 210, 129, 215, 130, {3});
  return data;
}

// Mission 2 starts on its exit, (56, 94), in a walled base. East of the
// start a warning lets two packs of Coyotes out behind the player, free to
// roam the whole base; west of it lies the money of the goal.
RegionFileData MissionTwo() {
  RegionFileData data;
  data.events = {
      MessageEvent(52, 88, {48, 86, 66, 102}, kBoard),
      MessageEvent(60, 94, {62, 86, 80, 104}, kWarning),
      SpawnEvent(58, 88, {35, 83, 72, 111}, Spawn(4, 12), 1, kMoney, 300),
      SpawnEvent(58, 98, {35, 83, 72, 111}, Spawn(4, 12), 0, kMinerals, 15),
      RewardEvent(50, 100, kMoney, 400),
      MessageEvent(44, 98, {40, 96, 54, 106}, kBoard),
      SpawnEvent(40, 104, {34, 98, 50, 112}, Spawn(4, 2), 1),
  };
  // Events 7 to 15: west of the start, a column of money rewards that each
  // reach the mission's goal (10000 on hand) for a robot that walks west.
  for (int y = 88; y <= 96; ++y) data.events.push_back(RewardEvent(51, y, kMoney, 10000));
  data.texts = {
      "두 번째 미션: 기지 방어\n기지로 몰려오는 적을 막아 내십시오.",
      "경고",
      "출구는 처음 도착한 지점입니다.\n적을 모두 물리친 뒤 돌아오십시오.",
  };
  Triggers(data, 53, 91, 59, 97, {0, 7, 8, 9, 10, 11, 12, 13, 14, 15});
  Triggers(data, 62, 86, 63, 103, {1, 2, 3});
  Triggers(data, 42, 100, 52, 101, {4, 5, 6});
  return data;
}

bool WriteRegionFiles() {
  return WriteGameFile(".\\map\\MS_01.rgn", WriteRegionFile(MissionOne())) &&
         WriteGameFile(".\\map\\MS_02.rgn", WriteRegionFile(MissionTwo()));
}

const bool registered = RegisterDataWriter("solo mission region files", 20, &WriteRegionFiles);

}  // namespace
}  // namespace datamaker
