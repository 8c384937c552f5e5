// The registered sound provider, the switch, and the way from the game to the backend.
#include "platform/sound.h"

#include <array>
#include <atomic>

#include "platform/app.h"

namespace qorv {

namespace {
// Read by the audio thread too.
std::atomic<SoundProvider*> g_provider = nullptr;
bool g_sound_on = true;

constexpr std::array<std::string_view, kSoundCount> kNames = {
    "paddle-far-left", "paddle-inner-left", "paddle-centre", "paddle-inner-right", "paddle-far-right", "wall", "brick",
    "life-lost",       "level-cleared",     "won",           "game-over",          "high-score",       "tick"};
}  // namespace

std::string_view sound_name(Sound sound) { return kNames[static_cast<std::size_t>(sound)]; }

void set_sound_provider(SoundProvider* provider) { g_provider = provider; }

SoundSamples find_sound(Sound sound) {
  SoundProvider* provider = g_provider.load();
  return provider ? provider->find(sound) : SoundSamples{};
}

bool sound_on() { return g_sound_on; }

void set_sound_on(bool on) { g_sound_on = on; }

void play_sound(Sound sound) {
  if (g_sound_on && app().has_backend()) app().backend().play_sound(sound);
}

}  // namespace qorv
