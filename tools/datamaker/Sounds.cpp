// The sound effects and background loops: short, quiet tones (8-bit mono
// PCM), a different pitch for each file.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "DataWriter.h"
#include "common/ByteOrder.h"

namespace datamaker {
namespace {

constexpr const char* kSounds[] = {
    "MoneyResult.wav",
    "GunFire.wav",
    "ok.wav",
    "button on.wav",
    "Mob\\Create_Mob.wav",
    "Gateway.wav",
    "Background\\BG_Zone00.wav",
    "Background\\BG_Otherzone.wav",
    "shieldfilm.wav",
    "mineral_out.wav",
    "energy_gun_fire.wav",
    "accel.wav",
    "Warning.wav",
    "Sword_defeat.wav",
    "Sword_Using.wav",
    "ShadowShark.wav",
    "OpenWindow03.wav",
    "Nuclear_Time.wav",
    "Nuclear_Bomb.wav",
    "Missile01.wav",
    "GunExpire.wav",
    "GetItem.wav",
    "GatherExpire.wav",
    "FlashBomb.wav",
    "Expire10.wav",
    "Empty_gun.WAV",
    "CloseWindow01.wav",
    "MoneyCount.wav",
    "BeAttacked.wav",
    "window02.wav",
    "swordlight.wav",
    "swordbomb.wav",
    "raisershot.wav",
    "push button02.wav",
    "open.wav",
    "mob1_Die.wav",
    "mob1_.attacked.wav",
    "missile6.wav",
    "missile4.wav",
    "missile2.wav",
    "main01-11khz8bit.wav",
    "main ship.wav",
    "m6bomb.wav",
    "lobby.wav",
    "energytanbomb.wav",
    "energytan.wav",
    "energypobomb.wav",
    "energypo.wav",
    "connect.wav",
    "char02.wav",
};

bool WriteSounds() {
  // n gives each file the next of 16 pitches, from 330 Hz to 930 Hz in steps of 40, and the 17th
  // name starts again at 330 Hz. The order of kSounds therefore sets the pitches: a name inserted
  // in the middle shifts those after it. The first failed write ends the loop, and files already
  // written stay.
  int n = 0;
  for (const char* name : kSounds) {
    if (!WriteGameFile(std::string(".\\Sound\\") + name, ToneWave(330.0 + 40.0 * (n++ % 16)))) return false;
  }
  return true;
}

const bool registered = RegisterDataWriter("sounds", 30, &WriteSounds);

}  // namespace

constexpr DWORD kRate = 11025;
constexpr double kPi = 3.14159265358979323846;

// A 0.15 s tone that fades out, as a RIFF WAVE file (8-bit mono PCM).
std::vector<std::uint8_t> ToneWave(double frequency) {
  // Integer arithmetic needs the multiplication first: 15 / 100 alone would be 0, while 11025 * 15
  // / 100 gives 1653 samples, so 1697 bytes with the header.
  const DWORD samples = kRate * 15 / 100;
  std::vector<std::uint8_t> out(44 + samples);
  std::memcpy(&out[0], "RIFF", 4);
  // The RIFF size leaves out the tag and the size field itself: 44 + samples - 8.
  common::StoreU32(&out[4], 36 + samples);
  std::memcpy(&out[8], "WAVEfmt ", 8);
  common::StoreU32(&out[16], 16);
  common::StoreU16(&out[20], 1);  // PCM
  common::StoreU16(&out[22], 1);  // mono
  common::StoreU32(&out[24], kRate);
  common::StoreU32(&out[28], kRate);  // bytes per second
  common::StoreU16(&out[32], 1);      // block align
  common::StoreU16(&out[34], 8);      // bits per sample
  std::memcpy(&out[36], "data", 4);
  common::StoreU32(&out[40], samples);
  for (DWORD i = 0; i < samples; ++i) {
    double fade = 1.0 - static_cast<double>(i) / samples;
    // Samples are unsigned with silence at 128, so a swing of 40 stays within 88 to 168 and the
    // cast to BYTE cannot wrap.
    double v = std::sin(2.0 * kPi * frequency * i / kRate) * 40.0 * fade;
    out[44 + i] = static_cast<BYTE>(128 + static_cast<int>(v));
  }
  return out;
}

}  // namespace datamaker
