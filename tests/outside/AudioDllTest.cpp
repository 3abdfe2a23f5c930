// The sound library driven through its real exports with manual mixing:
// the library-wide queue, positional gains, channels, loops and bad input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AudioDll/AudioDll.h"
#include "Plugin.h"

namespace outside_test {
namespace {

// Loads the sound library as a plug-in, binds its exports by name and checks what it starts and
// mixes. The fixture restarts the library for each test with manual mixing on and writes a
// constant tone to disk. Tests load that tone under an id, queue it at a position and start the
// queue with a play call that passes the listener. Results are read back as the list of started
// voices, the voice count, or samples pulled through Mix. Voices and the queue live in the
// library, not in the fixture, hence the Destroy calls around each test.
struct AudioApi {
// clang-format off
#define AUDIO_ENTRIES(X)                                                                         \
  X(SoundMDllInitialize) X(SoundMDllDestroy) X(SoundMDllLoadSound) X(SoundMDllDeleteSound)       \
  X(SoundMDllPlaySetting) X(SoundMDllPlaySound) X(SoundMDllStopSound) X(SoundMDllLoadSoundLoop)  \
  X(SoundMDllPlaySoundLoop) X(SoundMDllStopSoundLoop) X(SoundMDllDeleteSoundLoop)                \
  X(SoundMDllPlaySettingLoop) X(AudioDllTestSetManualMixing) X(AudioDllTestMix)                  \
  X(AudioDllTestTakeStarted) X(AudioDllTestVoiceCount)
// clang-format on
#define AUDIO_ENTRY(name) name##Fn name = nullptr;
  AUDIO_ENTRIES(AUDIO_ENTRY)
#undef AUDIO_ENTRY
  void BindAll(HMODULE module) {
// One name yields the function type, the member and the export string, so a new entry in the list
// needs a matching type ending in Fn.
#define AUDIO_BIND(name) name = Bind<name##Fn>(module, #name);
    AUDIO_ENTRIES(AUDIO_BIND)
#undef AUDIO_BIND
  }
};

// A PCM WAV file; `cutData` bytes are missing from the end of its data chunk.
std::vector<BYTE> Wave(int rate, int channels, int bits, int frames, int value, std::size_t cutData = 0) {
  std::vector<BYTE> out;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&](unsigned v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
  };
  // The header states the full size even when cutData is set: 1000 mono 16-bit frames cut by 10
  // announce 2000 bytes but carry 1990.
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * channels * bits / 8);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data chunk's header make 36.
  u32(36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  u16(1);
  u16(channels);
  u32(rate);
  u32(rate * channels * bits / 8);
  u16(channels * bits / 8);
  u16(bits);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  u32(dataBytes);
  for (int i = 0; i < frames * channels; ++i) {
    if (bits == 16) u16(static_cast<unsigned>(value) & 0xFFFF);
    else out.push_back(static_cast<BYTE>(value));
  }
  out.resize(out.size() - cutData);
  return out;
}

struct Block {
  std::int32_t x, y;
};

class AudioDllTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HMODULE module = LoadPlugin("AudioDll");
    ASSERT_NE(module, nullptr) << plat::GetLastErrorText();
    api.BindAll(module);
    // Clears what an earlier test left in the library. The mixing mode is then chosen while the
    // library is down, before Initialize.
    api.SoundMDllDestroy();
    api.AudioDllTestSetManualMixing(1);
    ASSERT_TRUE(api.SoundMDllInitialize(nullptr, nullptr));
    Started();  // forget earlier starts
    // At the output rate no resampling is needed, and with each sample at 10000 a mixed value
    // shows the gain directly, whatever frame is looked at.
    WriteFile("Sound/Tone.wav", Wave(audiodll::kOutputRate, 1, 16, 4410, 10000));
  }
  void TearDown() override {
    // TearDown also runs when SetUp stopped at a failed assertion, and the entry is still null if
    // the plug-in did not load.
    if (api.SoundMDllDestroy) api.SoundMDllDestroy();
  }

  std::vector<AudioDllStartedVoice> Started() {
    // The call returns how many records it wrote, and the resize trims to that. Taking also
    // empties the library's list, so a second call reports only newer starts.
    std::vector<AudioDllStartedVoice> out(256);
    out.resize(static_cast<std::size_t>(api.AudioDllTestTakeStarted(out.data(), 256)));
    return out;
  }
  std::vector<std::int16_t> Mix(int frames) {
    // Frames are interleaved stereo: frame f has its left sample at 2f and its right at 2f + 1.
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
    api.AudioDllTestMix(out.data(), frames);
    return out;
  }

  AudioApi api;
};

// Whoever queues, the next play call starts every queued sound, heard from
// the block it passes; the queue is then empty.
TEST_F(AudioDllTest, QueueIsLibraryWideAndPlaysFromTheListener) {
  ASSERT_TRUE(api.SoundMDllLoadSound(".\\Sound\\Tone.wav", 122, 4));
  const Block near{100, 100}, far{5000, 100}, listener{100, 100};
  api.SoundMDllPlaySetting(&near, 122);
  api.SoundMDllPlaySetting(&far, 122);
  const Block otherCallersBlock{0, 0};
  api.SoundMDllPlaySetting(&otherCallersBlock, 122);
  EXPECT_TRUE(Started().empty()) << "nothing starts before the play call";
  api.SoundMDllPlaySound(&listener);
  const auto started = Started();
  // A sound out of hearing still counts as started, only with both gains at 0. The far block is
  // 4900 pixels from the listener, well past the 1280 where volume reaches 0.
  ASSERT_EQ(started.size(), 3u);
  EXPECT_FLOAT_EQ(started[0].leftGain, 1.0f);
  EXPECT_FLOAT_EQ(started[0].rightGain, 1.0f);
  EXPECT_FLOAT_EQ(started[1].leftGain, 0.0f) << "out of hearing";
  EXPECT_FLOAT_EQ(started[1].rightGain, 0.0f);
  api.SoundMDllPlaySound(&listener);
  EXPECT_TRUE(Started().empty()) << "the queue was emptied";
}

TEST_F(AudioDllTest, DistanceAndSideSetVolumeAndBalance) {
  ASSERT_TRUE(api.SoundMDllLoadSound(".\\Sound\\Tone.wav", 1, 1));
  const Block right{640, 0}, listener{0, 0};
  api.SoundMDllPlaySetting(&right, 1);
  api.SoundMDllPlaySound(&listener);
  const auto out = Mix(100);
  // 640 pixels away: volume (1280 - 640) / (1280 - 320); all to the right.
  EXPECT_EQ(out[20], 0);
  // Indices 20 and 21 are the two sides of frame 10. The expected value is 6666.67, and the
  // tolerance of 2 covers rounding to whole samples.
  EXPECT_NEAR(out[21], 10000 * 640.0 / 960.0, 2);
}

TEST_F(AudioDllTest, ChannelCountLimitsVoicesOfASound) {
  ASSERT_TRUE(api.SoundMDllLoadSound(".\\Sound\\Tone.wav", 7, 2));
  const Block here{0, 0};
  for (int i = 0; i < 3; ++i) api.SoundMDllPlaySetting(&here, 7);
  api.SoundMDllPlaySound(&here);
  EXPECT_EQ(api.AudioDllTestVoiceCount(), 2);
  // 4410 frames is exactly the tone's length, so both voices run out within this one call.
  Mix(4410);
  EXPECT_EQ(api.AudioDllTestVoiceCount(), 0) << "finished voices end";
}

TEST_F(AudioDllTest, LoopsPlayOnceByIdUntilStopped) {
  ASSERT_TRUE(api.SoundMDllLoadSoundLoop(".\\Sound\\Tone.wav", 700));
  api.SoundMDllPlaySoundLoop(700);
  api.SoundMDllPlaySoundLoop(700);
  EXPECT_EQ(api.AudioDllTestVoiceCount(), 1);
  const auto later = Mix(3 * 4410);
  // Frame 2 * 4410 + 5 = 8825 falls in the third pass of the tone, and doubling it gives the left
  // sample at index 17650.
  EXPECT_EQ(later[2 * (2 * 4410 + 5)], 10000) << "still playing after its length";
  api.SoundMDllStopSoundLoop(700);
  EXPECT_EQ(api.AudioDllTestVoiceCount(), 0);
  api.SoundMDllDeleteSoundLoop(700);
  api.SoundMDllPlaySoundLoop(700);
  EXPECT_EQ(api.AudioDllTestVoiceCount(), 0);

  // The never-called forms do the same by position and by sound id.
  ASSERT_TRUE(api.SoundMDllLoadSoundLoop(".\\Sound\\Tone.wav", 701));
  const Block here{0, 0};
  // A loop queued by position waits for the next play call, just like an ordinary sound.
  api.SoundMDllPlaySettingLoop(&here, 701);
  api.SoundMDllPlaySound(&here);
  EXPECT_EQ(api.AudioDllTestVoiceCount(), 1);
  ASSERT_TRUE(api.SoundMDllLoadSound(".\\Sound\\Tone.wav", 5, 1));
  api.SoundMDllPlaySetting(&here, 5);
  api.SoundMDllPlaySound(&here);
  // Stopping and deleting sound 5 must leave loop 701 running, so one voice remains.
  api.SoundMDllStopSound(5);
  api.SoundMDllDeleteSound(5);
  EXPECT_EQ(api.AudioDllTestVoiceCount(), 1);
}

TEST_F(AudioDllTest, UnknownIdsAndCallsAfterDestroyAreHarmless) {
  const Block here{0, 0};
  api.SoundMDllPlaySetting(&here, 999);
  api.SoundMDllPlaySetting(nullptr, 999);
  api.SoundMDllPlaySound(nullptr);
  api.SoundMDllStopSound(999);
  api.SoundMDllPlaySoundLoop(999);
  api.SoundMDllDeleteSoundLoop(999);
  EXPECT_EQ(api.AudioDllTestVoiceCount(), 0);

  api.SoundMDllDestroy();
  EXPECT_FALSE(api.SoundMDllLoadSound(".\\Sound\\Tone.wav", 1, 1));
  api.SoundMDllPlaySetting(&here, 1);
  api.SoundMDllPlaySound(&here);
  api.SoundMDllDestroy();
  const auto out = Mix(10);
  EXPECT_EQ(out, std::vector<std::int16_t>(20, 0));
}

TEST_F(AudioDllTest, BadWaveFilesAreRefused) {
  // The whole file is 44 header bytes plus 20 of samples. Its first 20 bytes end right after the
  // format chunk's size, before any format field.
  const std::vector<BYTE> tiny = Wave(22050, 1, 16, 10, 5);
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
  } cases[] = {
      {"truncated data", Wave(22050, 1, 16, 1000, 5, 10)},
      {"24 bits", Wave(22050, 1, 24, 100, 5)},
      {"six channels", Wave(22050, 6, 16, 100, 5)},
      {"not RIFF", std::vector<BYTE>(64, 'x')},
      {"empty", {}},
      {"header only", std::vector<BYTE>(tiny.begin(), tiny.begin() + 20)},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case gets its own file name, so none can be judged by the contents of another.
    const std::string name = "Bad" + std::to_string(n++) + ".wav";
    WriteFile("Sound/" + name, c.bytes);
    const std::string gamePath = ".\\Sound\\" + name;
    EXPECT_FALSE(api.SoundMDllLoadSound(gamePath.c_str(), 50, 1)) << c.what;
  }
  EXPECT_FALSE(api.SoundMDllLoadSound(".\\Sound\\Missing.wav", 50, 1));
  EXPECT_FALSE(api.SoundMDllLoadSound(nullptr, 50, 1));
  // 8-bit stereo at another rate is fine.
  WriteFile("Sound/Small.wav", Wave(11025, 2, 8, 100, 200));
  EXPECT_TRUE(api.SoundMDllLoadSound(".\\Sound\\Small.wav", 51, 1));
}

// Without a usable device the library still takes every call.
TEST_F(AudioDllTest, WorksSilentlyWithoutAnAudioDevice) {
  api.SoundMDllDestroy();
  api.AudioDllTestSetManualMixing(0);
  // SDL reads this variable when audio is initialised, so it has to be set before Initialize.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  ASSERT_TRUE(api.SoundMDllInitialize(nullptr, nullptr));
  EXPECT_TRUE(api.SoundMDllLoadSound(".\\Sound\\Tone.wav", 1, 1));
  const Block here{0, 0};
  api.SoundMDllPlaySetting(&here, 1);
  api.SoundMDllPlaySound(&here);
  // Starts are recorded even when nothing can be heard.
  EXPECT_EQ(Started().size(), 1u);
  api.SoundMDllDestroy();
  // The environment outlives the test, so a driver that SDL does have is named for the tests that
  // follow.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace outside_test
