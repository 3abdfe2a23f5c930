// Two instances of the voice chat library in one process, each standing for
// a host of its own on a loopback address, talk over real UDP sockets; the
// audio devices are the platform's test devices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "BuildPaths.h"
#include "TempFolderTest.h"
#include "VoiceLinkDll/VoiceLinkEntries.h"
#include "platform/net.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace {

// The loopback net of the running test, 127.2.N.0 with N from its name, so
// that tests run in parallel hold the voice port on addresses of their own.
std::uint32_t TestNet() {
  const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  return 0x7F020000u | static_cast<std::uint32_t>(1 + std::hash<std::string>{}(name) % 250) << 8;
}

struct Instance {
  HMODULE module = nullptr;
  VoiceLinkDll_InitializeFn Initialize = nullptr;
  VoiceLinkDll_DestroyFn Destroy = nullptr;
  VoiceLinkDll_ConnectFn Connect = nullptr;
  VoiceLinkDll_DisconnectFn Disconnect = nullptr;
  VoiceLinkDll_Voice_HookFn Talk = nullptr;
  plat::Window parent;  // the window the voice object hangs under
  int heard = 0;        // played bytes that were not silence
};

class VoiceLinkTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    plat::test::ResetWindows();
    plat::RegisterClass("VoiceTestParent", plat::DefWindowProc);
    plat::test::UseTestAudio({
        [this](HWND notify, BYTE* samples, int length) {
          // Host A speaks a square wave; B is silent.
          if (OwnerOf(notify) == &a_)
            for (int i = 0; i < length; ++i) samples[i] = (i / 10) % 2 ? 0xC0 : 0x40;
        },
        [this](HWND notify, const BYTE* samples, int length) {
          if (Instance* owner = OwnerOf(notify))
            owner->heard += static_cast<int>(
                std::count_if(samples, samples + length, [](BYTE b) { return b < 0x70 || b > 0x90; }));
        },
    });
    Load(a_, "A");
    Load(b_, "B");
  }
  void TearDown() override {
    for (Instance* i : {&a_, &b_})
      if (i->Destroy) i->Destroy();
    plat::test::UseRealAudio();
    plat::test::UseHostAddress(0);
    plat::test::ResetWindows();
    TempFolderTest::TearDown();
  }

  // Each instance is its own copy of the library, so each has its own globals.
  void Load(Instance& i, const std::string& folder) {
    std::filesystem::create_directories(root_ / folder);
    std::filesystem::copy_file(
        std::filesystem::path(build_paths::kGameDir) / "Dlls/InterfacePlugins/VoiceLinkDll.so",
        root_ / folder / "VoiceLinkDll.so");
    i.module = plat::LoadLibrary((".\\" + folder + "\\VoiceLinkDll.dll").c_str());
    ASSERT_NE(i.module, nullptr) << plat::GetLastErrorText();
    i.Initialize = BIND_EXPORT(i.module, VoiceLinkDll_Initialize);
    i.Destroy = BIND_EXPORT(i.module, VoiceLinkDll_Destroy);
    i.Connect = BIND_EXPORT(i.module, VoiceLinkDll_Connect);
    i.Disconnect = BIND_EXPORT(i.module, VoiceLinkDll_Disconnect);
    i.Talk = BIND_EXPORT(i.module, VoiceLinkDll_Voice_Hook);
    ASSERT_TRUE(i.Initialize && i.Destroy && i.Connect && i.Disconnect && i.Talk);
    ASSERT_TRUE(
        i.parent.Create(0, "VoiceTestParent", folder.c_str(), WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    i.Initialize(&i.parent);
  }

  // The instance whose device reports to `notify` (device window, voice window, parent).
  Instance* OwnerOf(HWND notify) {
    const HWND parent = plat::GetParent(plat::GetParent(notify));
    if (parent == a_.parent.hwnd()) return &a_;
    if (parent == b_.parent.hwnd()) return &b_;
    return nullptr;
  }

  // Connects A and B, each as its own host.
  void ConnectBoth() {
    plat::test::UseHostAddress(hostA_);
    ASSERT_EQ(a_.Connect(plat::net::FormatIPv4(hostB_).c_str()), 1);
    plat::test::UseHostAddress(hostB_);
    ASSERT_EQ(b_.Connect(plat::net::FormatIPv4(hostA_).c_str()), 1);
  }

  // Moves 40 ms of sound through every device per round and lets the loop
  // carry the datagrams, until `done` or the rounds run out.
  bool RunRounds(int rounds, const std::function<bool()>& done) {
    for (int n = 0; n < rounds; ++n) {
      plat::test::StepTestAudio(320);
      plat::test::RunLoopUntil(done, 30);
      if (done()) return true;
    }
    return false;
  }

  const std::uint32_t net_ = TestNet();
  const std::uint32_t hostA_ = net_ | 1, hostB_ = net_ | 2, strangerHost_ = net_ | 3;
  Instance a_, b_;
};

TEST_F(VoiceLinkTest, TwoHostsTalkOnlyWhilePushToTalkIsHeld) {
  ConnectBoth();
  // The connection starts silent: 30 rounds (more than the 16 buffers of
  // playback delay) bring nothing to B.
  RunRounds(30, [] { return false; });
  EXPECT_EQ(b_.heard, 0);

  a_.Talk(1);
  EXPECT_TRUE(RunRounds(60, [&] { return b_.heard > 320; })) << "B never played A's voice";
  EXPECT_EQ(a_.heard, 0) << "B sent nothing";

  // After a disconnect and a new connect the microphone is silent again.
  a_.Disconnect();
  plat::test::UseHostAddress(hostA_);
  ASSERT_EQ(a_.Connect(plat::net::FormatIPv4(hostB_).c_str()), 1);
  RunRounds(20, [] { return false; });  // what was already on its way drains
  const int before = b_.heard;
  RunRounds(30, [] { return false; });
  EXPECT_EQ(b_.heard, before);
}

TEST_F(VoiceLinkTest, DatagramsFromOtherHostsAreNotPlayed) {
  ConnectBoth();
  // A third host sends well-formed voice packets to B.
  plat::test::UseHostAddress(0);
  const plat::net::Socket stranger = plat::net::CreateUdp();
  ASSERT_EQ(plat::net::Bind(stranger, plat::net::Address{strangerHost_, 0}), 0);
  std::vector<BYTE> packet(77, 0x55);
  packet[4] = 1;
  RunRounds(40, [&] {
    plat::net::SendTo(stranger, packet.data(), static_cast<int>(packet.size()),
                      plat::net::Address{hostB_, 7771});
    return false;
  });
  plat::net::Close(stranger);
  EXPECT_EQ(b_.heard, 0);
}

TEST_F(VoiceLinkTest, PacketsCarryTheSequenceAcrossConnections) {
  // The peer is a plain socket that reads what A sends.
  const plat::net::Socket listener = plat::net::CreateUdp();
  ASSERT_EQ(plat::net::Bind(listener, plat::net::Address{strangerHost_, 7771}), 0);
  std::vector<std::vector<BYTE>> packets;
  auto collect = [&](std::size_t count) {
    return RunRounds(60, [&] {
      while (plat::net::WaitReadable(listener, 0)) {
        std::vector<BYTE> packet(200);
        plat::net::Address from;
        const int n = plat::net::RecvFrom(listener, packet.data(), static_cast<int>(packet.size()), &from);
        if (n <= 0) break;
        packet.resize(static_cast<std::size_t>(n));
        packets.push_back(packet);
      }
      return packets.size() >= count;
    });
  };
  auto sequenceOf = [](const std::vector<BYTE>& p) { return p[4] | p[5] << 8 | p[6] << 16 | p[7] << 24; };

  plat::test::UseHostAddress(hostA_);
  ASSERT_EQ(a_.Connect(plat::net::FormatIPv4(strangerHost_).c_str()), 1);
  a_.Talk(1);
  ASSERT_TRUE(collect(3));
  for (std::size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(packets[i].size(), 77u);
    EXPECT_EQ(sequenceOf(packets[i]), static_cast<int>(i)) << "the first packet after loading is 0";
    EXPECT_EQ(std::vector<BYTE>(packets[i].begin(), packets[i].begin() + 4), std::vector<BYTE>(4, 0));
  }

  a_.Disconnect();
  const std::size_t before = packets.size();
  ASSERT_EQ(a_.Connect(plat::net::FormatIPv4(strangerHost_).c_str()), 1);
  a_.Talk(1);
  ASSERT_TRUE(collect(before + 1));
  EXPECT_EQ(sequenceOf(packets[before]), static_cast<int>(before)) << "the sequence goes on";
  plat::net::Close(listener);
}

TEST_F(VoiceLinkTest, ConnectFailures) {
  plat::test::UseHostAddress(hostA_);
  EXPECT_EQ(a_.Connect("not an address"), 0);
  EXPECT_EQ(a_.Connect("255.255.255.255"), 0);
  a_.Disconnect();  // not connected: nothing to end

  // The port is held by another program on this host: the second connect fails.
  const plat::net::Socket holder = plat::net::CreateUdp();
  ASSERT_EQ(plat::net::Bind(holder, plat::net::Address{hostA_, 7771}), 0);
  const std::string peer = plat::net::FormatIPv4(hostB_);
  EXPECT_EQ(a_.Connect(peer.c_str()), 0);
  plat::net::Close(holder);
  EXPECT_EQ(a_.Connect(peer.c_str()), 1);
  EXPECT_EQ(a_.Connect(plat::net::FormatIPv4(strangerHost_).c_str()), 1)
      << "connected: only the peer changes";

  a_.Destroy();
  EXPECT_EQ(a_.Connect(peer.c_str()), 0) << "no voice object";
  a_.Destroy = nullptr;
}

// Run once more where SDL has no sound driver (CMakeLists.txt): no device
// opens there, so the voice does not connect; a silent device is for tests.
TEST_F(VoiceLinkTest, WithoutASoundDeviceConnectFails) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (!driver || std::string(driver) != "none") GTEST_SKIP() << "SDL has a sound driver here";
  plat::test::UseRealAudio();
  plat::test::UseHostAddress(hostA_);
  EXPECT_EQ(a_.Connect(plat::net::FormatIPv4(hostB_).c_str()), 0);
  // Nothing stays open: the port is free for another program.
  const plat::net::Socket other = plat::net::CreateUdp();
  EXPECT_EQ(plat::net::Bind(other, plat::net::Address{hostA_, 7771}), 0);
  plat::net::Close(other);
}

}  // namespace
