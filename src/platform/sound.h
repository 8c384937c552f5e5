// The game's sound effects by name, the player's switch for them, and where their samples come
// from: the program registers a provider (the effects are made in code, as the pictures are) and
// the backend plays them. The game asks for an effect; it never waits for one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qorv {

enum class Sound : std::uint8_t {
  PaddleFarLeft,
  PaddleInnerLeft,
  PaddleCentre,
  PaddleInnerRight,
  PaddleFarRight,
  Wall,
  Brick,
  LifeLost,
  LevelCleared,
  Won,
  GameOver,
  HighScore,
  Tick,  // the menu's hover pairs
};
constexpr int kSoundCount = static_cast<int>(Sound::Tick) + 1;

// The effect's name as scenarios and tools see it ("brick", "paddle-centre").
std::string_view sound_name(Sound sound);

// An effect's samples: mono, signed 16 bits, kSoundRate a second. They stay where they are until
// the program ends; an empty one (count 0) plays nothing.
constexpr int kSoundRate = 48000;
struct SoundSamples {
  const std::int16_t* samples = nullptr;
  std::size_t count = 0;
};

class SoundProvider {
 public:
  virtual ~SoundProvider() = default;
  virtual SoundSamples find(Sound sound) = 0;
};

// Registered at start by the program, before the backend; without one every effect is silent.
void set_sound_provider(SoundProvider* provider);
SoundSamples find_sound(Sound sound);

// The player's switch (on until the program is told otherwise).
bool sound_on();
void set_sound_on(bool on);

// Hands the effect to the backend when sound is on: it only queues it, so a pass of the game never
// waits for audio.
void play_sound(Sound sound);

}  // namespace qorv
