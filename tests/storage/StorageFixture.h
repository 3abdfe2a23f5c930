// The storage screen loaded by the real interface host in a game folder of
// the test's own, fed with scripted reply frames; what it sends, draws and
// plays is recorded.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "NoticeBoard/NoticeBoardApi.h"
#include "ScreenKit/ScreenIds.h"
#include "ServerFrame.h"
#include "StringTable.h"
#include "common/ByteOrder.h"

// Items are written with designated initializers that name only the fields
// a test cares about.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace storage_test {

using interface_test::CountOf;

// A frame as the server sends it: F1, length, id, payload, F2.
inline std::vector<BYTE> MakeFrame(BYTE id, const std::vector<BYTE>& payload) {
  return test_support::ServerFrame(id, payload);
}

inline void Put16(std::vector<BYTE>& b, WORD v) {
  b.push_back(static_cast<BYTE>(v));
  b.push_back(static_cast<BYTE>(v >> 8));
}
inline void Put32(std::vector<BYTE>& b, DWORD v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>(v >> (8 * i)));
}

// One stored part of an item-list reply.
struct Item {
  BYTE category;
  WORD id = 0;
  std::int32_t weight = 10;
  std::int32_t output = 10;
  std::int32_t durability = 500;
  std::vector<BYTE> own;  // the category's own bytes
  BYTE mounted = 0;
  BYTE inBag = 0;
  DWORD serial = 0;
  std::string name = "part";
};

inline std::vector<BYTE> ItemFrame(const Item& item) {
  std::vector<BYTE> p{item.category};
  Put16(p, item.id);
  if (item.category == 8) {  // a special weapon: its server record
    Put32(p, static_cast<DWORD>(item.weight));
    Put32(p, 1000);  // price
    p.insert(p.end(), 12, 0);
    p.push_back(item.inBag);
  } else {
    for (std::int32_t v : {item.weight, 1000, item.output, item.durability}) Put32(p, static_cast<DWORD>(v));
    Put16(p, 7);  // attack
    Put16(p, 5);  // defence
    p.insert(p.end(), item.own.begin(), item.own.end());
    p.push_back(item.mounted);
    p.push_back(item.inBag);
  }
  Put32(p, item.serial);
  p.insert(p.end(), item.name.begin(), item.name.end());
  p.push_back(0);
  return MakeFrame(1, p);
}

// Own bytes of a weapon: fire interval, bullet speed, duration, kind,
// magazine, further byte.
inline std::vector<BYTE> WeaponBytes(BYTE kind, std::int32_t magazine, BYTE interval = 3) {
  std::vector<BYTE> b{interval, 9, 20, kind};
  Put32(b, static_cast<DWORD>(magazine));
  b.push_back(1);
  return b;
}
inline std::vector<BYTE> BagBytes(std::int32_t capacity) {
  std::vector<BYTE> b;
  Put32(b, static_cast<DWORD>(capacity));
  return b;
}

class StorageTest : public interface_test::InterfaceTest {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    MakeGameFolder(
        {{"InterfacePlugins/StorageScreenDll.so", interface_test::kStandIns / "StorageScreenDll.so"},
         {"InterfacePlugins/MenuScreen.so", interface_test::kProbe}});
    fs::create_directory_symlink(interface_test::kGameDir / "KitCharacter", folder_ / "KitCharacter");
    fs::create_symlink(interface_test::kGameDir / "Dlls/NoticeBoard.so", folder_ / "Dlls/NoticeBoard.so");
    RegisterMainStringTable();
    StartLibraries();
    context_.hNoticeBoardDll = plat::LoadLibrary(".\\Dlls\\NoticeBoard.dll");
    ASSERT_NE(context_.hNoticeBoardDll, nullptr);
    BIND_EXPORT(context_.hNoticeBoardDll, NoticeBoardDllInitialize)(context_.hBlitDll);
    context_.characterData.Init(CCharacterDataStore::kShippedData);
    context_.characterData.LoadDefault();
    context_.gameId = "tester";
    // Back from a game: the host shows the menu, which leaves for the storage.
    context_.currentScreenId = ScreenMenu;
    StartHost();
    context_.nextScreenId = ScreenStorage;
    plat::SendMessage(main_, WM_PLUGIN_DESTROY, 0, 0);
    Pump();
    ASSERT_EQ(LastLoadPath(), ".\\Dlls\\InterfacePlugins\\StorageScreenDll.dll");
  }
  void TearDown() override {
    InterfaceTest::TearDown();
    if (context_.hNoticeBoardDll) BIND_EXPORT(context_.hNoticeBoardDll, NoticeBoardDllDestory)();
  }

  void Reply(std::vector<BYTE> frame) { entries_.getProtocol(frame.data(), static_cast<int>(frame.size())); }
  void Reply(const Item& item) { Reply(ItemFrame(item)); }

  // Frames until the strip stands still at its target.
  void Settle(int frames = 12) {
    for (int i = 0; i < frames; ++i) Frame();
  }

  void Move(int x, int y) {
    plat::test::InjectMouseMove(x, y);
    Pump();
  }
  void Press(int x, int y) {
    plat::test::InjectMouseMove(x, y);
    plat::test::InjectMouseButton(VK_LBUTTON, true, x, y);
    Pump();
  }
  void Release(int x, int y) {
    plat::test::InjectMouseButton(VK_LBUTTON, false, x, y);
    Pump();
  }

  // Sent frames with the id, in order.
  std::vector<std::vector<BYTE>> Sent(BYTE id) const {
    std::vector<std::vector<BYTE>> out;
    for (const auto& f : sentFrames_)
      if (f.size() > 2 && f[2] == id) out.push_back(f);
    return out;
  }
  std::vector<int> TakeSounds() {
    AudioDllStartedVoice started[64];
    const int n = Audio<AudioDllTestTakeStartedFn>("AudioDllTestTakeStarted")(started, 64);
    std::vector<int> ids;
    for (int i = 0; i < n; ++i) ids.push_back(started[i].id);
    return ids;
  }
  bool Left() const {
    return context_.nextScreenId == ScreenMenu && LastLoadPath() == interface_test::kMenuPath;
  }

  // A complete robot: mounted head, body, arms, leg and booster, a mounted
  // bag of capacity 1000, and a stored gun.
  void ListCompleteRobot() {
    Reply(Item{.category = 1, .id = 1, .own = {6, 2}, .mounted = 1, .serial = 11, .name = "head"});
    Reply(Item{.category = 2, .id = 2, .output = 1400, .mounted = 1, .serial = 12, .name = "body"});
    Reply(Item{.category = 3, .id = 0, .mounted = 1, .serial = 13, .name = "arms"});
    Reply(
        Item{.category = 4, .id = 3, .weight = 5000, .own = {2}, .mounted = 1, .serial = 14, .name = "leg"});
    Reply(Item{.category = 9, .id = 0, .own = {120}, .mounted = 1, .serial = 15, .name = "booster"});
    Reply(Item{.category = 10,
               .id = 0,
               .weight = 40,
               .own = BagBytes(1000),
               .mounted = 1,
               .serial = 16,
               .name = "bag"});
    Reply(
        Item{.category = 5, .id = 1, .weight = 300, .own = WeaponBytes(2, 30), .serial = 17, .name = "gun"});
  }
};

}  // namespace storage_test
