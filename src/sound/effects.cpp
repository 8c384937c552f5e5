// How each effect sounds. Everything is soft sine tones: the paddle a short round knock whose
// pitch rises from the left end to the right one (the two end zones, which send the ball off
// faster, brighter), a wall a low dull tap, a brick a high bell-like plink, and the moments of a
// game short tunes: a glide down for a lost ball, a rising arpeggio for a cleared level, a longer
// one ending on a chord for the won game, three falling notes for the game over, and a fanfare
// for a new high score that waits until the game's end tune has played. The menu's tick is a
// quiet click. Levels stay well below full scale, so that several effects at once do not clip.
#include "sound/effects.h"

#include <array>
#include <mutex>
#include <vector>

#include "sound/synth.h"

namespace qorv::sound {

namespace {

// Pitches of the notes used, in hertz.
constexpr double kC4 = 261.63, kE4 = 329.63, kG4 = 392.00, kA4 = 440.00;
constexpr double kC5 = 523.25, kD5 = 587.33, kE5 = 659.25, kG5 = 783.99;
constexpr double kC6 = 1046.50, kE6 = 1318.51, kG6 = 1567.98;

// The end tunes (won, game over) last at most this long; the high-score fanfare starts after.
constexpr double kEndTune = 1.3;

std::vector<float> paddle(double hz, bool edge) {
  std::vector<float> out;
  add_tone(
      out, kSoundRate,
      {.length = 0.09, .from_hz = hz, .to_hz = hz * 0.96, .level = 0.32, .decay = 0.03, .overtone = edge ? 0.35 : 0.1});
  return out;
}

std::vector<float> notes(const std::vector<double>& pitches, double step, double length, double level) {
  std::vector<float> out;
  for (std::size_t i = 0; i < pitches.size(); ++i)
    add_tone(out, kSoundRate,
             {.start = static_cast<double>(i) * step,
              .length = length,
              .from_hz = pitches[i],
              .to_hz = pitches[i],
              .level = level,
              .decay = length / 2.5,
              .overtone = 0.15});
  return out;
}

std::vector<float> effect(Sound sound) {
  std::vector<float> out;
  switch (sound) {
    case Sound::PaddleFarLeft: return paddle(kG4, true);
    case Sound::PaddleInnerLeft: return paddle(kA4, false);
    case Sound::PaddleCentre: return paddle(kC5, false);
    case Sound::PaddleInnerRight: return paddle(kD5, false);
    case Sound::PaddleFarRight: return paddle(kE5, true);
    case Sound::Wall:
      add_tone(out, kSoundRate,
               {.length = 0.05, .from_hz = 200, .to_hz = 170, .level = 0.22, .decay = 0.015, .overtone = 0.3});
      return out;
    case Sound::Brick:
      add_tone(out, kSoundRate, {.length = 0.12, .from_hz = kC6, .to_hz = kC6, .level = 0.2, .decay = 0.04});
      add_tone(out, kSoundRate, {.length = 0.08, .from_hz = kG6, .to_hz = kG6, .level = 0.08, .decay = 0.02});
      return out;
    case Sound::LifeLost:
      add_tone(out, kSoundRate,
               {.length = 0.45, .from_hz = kA4, .to_hz = 147, .level = 0.3, .decay = 0.25, .overtone = 0.2});
      return out;
    case Sound::LevelCleared: return notes({kC5, kE5, kG5, kC6}, 0.08, 0.2, 0.22);
    case Sound::Won:
      out = notes({kC5, kE5, kG5, kC6, kE6}, 0.1, 0.2, 0.2);
      for (double hz : {kC5, kE5, kG5, kC6})
        add_tone(out, kSoundRate,
                 {.start = 0.5, .length = 0.8, .from_hz = hz, .to_hz = hz, .level = 0.09, .decay = 0.35});
      return out;
    case Sound::GameOver:
      out = notes({kG4, kE4}, 0.22, 0.3, 0.26);
      add_tone(out, kSoundRate,
               {.start = 0.44,
                .length = 0.7,
                .from_hz = kC4,
                .to_hz = kC4 * 0.98,
                .level = 0.26,
                .decay = 0.3,
                .overtone = 0.15});
      return out;
    case Sound::HighScore:
      // Silence first: the fanfare follows the game's end tune instead of sounding over it.
      out.resize(static_cast<std::size_t>(kEndTune * kSoundRate), 0.0f);
      for (const auto& [at, hz, length] :
           std::array<std::array<double, 3>, 4>{{{0.0, kG5, 0.1}, {0.1, kG5, 0.1}, {0.2, kG5, 0.1}, {0.32, kC6, 0.55}}})
        add_tone(out, kSoundRate,
                 {.start = kEndTune + at,
                  .length = length,
                  .from_hz = hz,
                  .to_hz = hz,
                  .level = 0.2,
                  .decay = length / 2.5,
                  .overtone = 0.2});
      return out;
    case Sound::Tick:
      add_tone(out, kSoundRate, {.length = 0.012, .from_hz = 2000, .to_hz = 1800, .level = 0.07, .decay = 0.003});
      return out;
  }
  return out;
}

// Each effect is made the first time it is asked for, so that only the effects a game reaches take
// memory (all of them together are over half a megabyte, and making them costs the start-up time).
// The audio thread asks; a test may ask from another thread.
class Effects : public SoundProvider {
 public:
  SoundSamples find(Sound sound) override {
    const auto i = static_cast<std::size_t>(sound);
    std::call_once(made_[i], [&] { pcm_[i] = make_effect(sound); });
    return {pcm_[i].data(), pcm_[i].size()};
  }

 private:
  std::array<std::once_flag, kSoundCount> made_;
  std::array<std::vector<std::int16_t>, kSoundCount> pcm_;
};

}  // namespace

std::vector<std::int16_t> make_effect(Sound sound) { return to_pcm16(effect(sound)); }

SoundProvider& sound_provider() {
  // A function's static is made once even when two threads ask at once.
  static Effects effects;
  return effects;
}

}  // namespace qorv::sound
