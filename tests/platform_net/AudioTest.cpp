// Audio devices: played buffers and filled capture buffers come back by
// message, in order (headless: SDL's dummy driver); without a sound device
// none opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "Recorder.h"

namespace audio = plat::audio;

namespace {

constexpr UINT kDoneMsg = WM_USER + 50;
constexpr DWORD kBlock = 320;  // 40 ms at 8 kHz, 8-bit mono

struct Buffers {
  explicit Buffers(std::size_t count, BYTE fill) : memory(count), headers(count) {
    for (std::size_t i = 0; i < count; ++i) {
      memory[i].fill(fill);
      headers[i].data = memory[i].data();
      headers[i].size = kBlock;
    }
  }
  std::vector<std::array<BYTE, kBlock>> memory;
  std::vector<audio::WaveBuffer> headers;
};

bool IsDone(const RecordedMessage& m) { return m.msg == kDoneMsg; }

class AudioDeviceTest : public ::testing::Test {
 protected:
  void TearDown() override { audio::Close(device_); }

  // Buffers that outlive the device (closed in TearDown).
  Buffers& MakeBuffers(std::size_t count, BYTE fill) {
    buffers_ = std::make_unique<Buffers>(count, fill);
    return *buffers_;
  }

  void OpenInputWith(Buffers& buffers) {
    device_ = audio::OpenInput({}, recorder_.hwnd(), kDoneMsg);
    ASSERT_NE(device_, nullptr);
    for (auto& b : buffers.headers) ASSERT_TRUE(audio::AddInputBuffer(device_, &b));
  }

  // Waits for every buffer of `buffers` and checks they came back done, in order.
  void ExpectAllReturnedInOrder(Buffers& buffers) {
    ASSERT_TRUE(recorder_.WaitFor(IsDone, buffers.headers.size()));
    auto notices = recorder_.Of(kDoneMsg);
    ASSERT_EQ(notices.size(), buffers.headers.size());
    for (std::size_t i = 0; i < notices.size(); ++i) {
      EXPECT_EQ(notices[i].wParam, reinterpret_cast<WPARAM>(device_));
      EXPECT_EQ(notices[i].lParam, reinterpret_cast<LPARAM>(&buffers.headers[i])) << i;
      EXPECT_TRUE(buffers.headers[i].done) << i;
    }
  }

  MessageRecorder recorder_;
  std::unique_ptr<Buffers> buffers_;
  audio::Device device_ = nullptr;
};

TEST_F(AudioDeviceTest, OutputBuffersComeBackPlayedInOrder) {
  device_ = audio::OpenOutput({}, recorder_.hwnd(), kDoneMsg);
  ASSERT_NE(device_, nullptr);
  Buffers& buffers = MakeBuffers(3, 0x80);
  for (auto& b : buffers.headers) ASSERT_TRUE(audio::QueueOutput(device_, &b));
  EXPECT_FALSE(audio::QueueOutput(device_, &buffers.headers[1])) << "still queued";
  ExpectAllReturnedInOrder(buffers);
}

TEST_F(AudioDeviceTest, InputBuffersComeBackFilledWithSilence) {
  Buffers& buffers = MakeBuffers(3, 0x11);
  OpenInputWith(buffers);
  recorder_.Pump(100);
  EXPECT_TRUE(recorder_.Of(kDoneMsg).empty()) << "nothing is recorded before the start";

  ASSERT_TRUE(audio::StartInput(device_));
  ExpectAllReturnedInOrder(buffers);
  for (std::size_t i = 0; i < buffers.headers.size(); ++i) {
    EXPECT_EQ(buffers.headers[i].recorded, kBlock);
    EXPECT_TRUE(
        std::all_of(buffers.memory[i].begin(), buffers.memory[i].end(), [](BYTE b) { return b == 0x80; }));
  }
}

TEST_F(AudioDeviceTest, ResetReturnsPendingBuffersAndStopsInput) {
  Buffers& buffers = MakeBuffers(2, 0x11);
  OpenInputWith(buffers);
  ASSERT_TRUE(audio::Reset(device_));
  ExpectAllReturnedInOrder(buffers);
  EXPECT_EQ(buffers.headers[0].recorded + buffers.headers[1].recorded, 0u);

  // A buffer handed back at once (as the voice chat does) is filled again
  // once the device is started.
  ASSERT_TRUE(audio::AddInputBuffer(device_, &buffers.headers[0]));
  EXPECT_FALSE(buffers.headers[0].done);
  ASSERT_TRUE(audio::StartInput(device_));
  ASSERT_TRUE(recorder_.WaitFor(IsDone, 3));
  EXPECT_EQ(buffers.headers[0].recorded, kBlock);
}

TEST_F(AudioDeviceTest, RefusesUnsupportedFormatsAndWrongDirection) {
  EXPECT_EQ(audio::OpenOutput({8000, 12, 1}, recorder_.hwnd(), kDoneMsg), nullptr);
  device_ = audio::OpenOutput({8000, 16, 1}, recorder_.hwnd(), kDoneMsg);
  ASSERT_NE(device_, nullptr);
  Buffers& buffers = MakeBuffers(1, 0);
  EXPECT_FALSE(audio::AddInputBuffer(device_, &buffers.headers[0]));
  EXPECT_FALSE(audio::StartInput(device_));
}

// Run where SDL has no sound driver at all (CMakeLists.txt): the caller is
// told there is no device instead of getting one that pretends.
TEST(AudioWithoutSoundDevice, NoDeviceOpens) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (!driver || std::string(driver) != "none") GTEST_SKIP() << "SDL has a sound driver here";
  MessageRecorder recorder;
  EXPECT_EQ(audio::OpenOutput({}, recorder.hwnd(), kDoneMsg), nullptr);
  EXPECT_EQ(audio::OpenInput({}, recorder.hwnd(), kDoneMsg), nullptr);
}

}  // namespace
