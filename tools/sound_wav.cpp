// Writes every sound effect to a WAV file, for listening to them and looking them over with sox
// (`sox brick.wav -n stat`, `sox brick.wav -n spectrogram -o brick.png`): sound-wav FOLDER
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sound.h"
#include "sound/effects.h"

namespace {

void put(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool write_wav(const std::string& file, const std::vector<std::int16_t>& samples) {
  std::ofstream out(file, std::ios::binary);
  const auto data = static_cast<std::uint32_t>(samples.size() * 2);
  out << "RIFF";
  put(out, 36 + data, 4);
  out << "WAVEfmt ";
  put(out, 16, 4);
  put(out, 1, 2);  // PCM
  put(out, 1, 2);  // mono
  put(out, qorv::kSoundRate, 4);
  put(out, qorv::kSoundRate * 2, 4);
  put(out, 2, 2);
  put(out, 16, 2);
  out << "data";
  put(out, data, 4);
  for (std::int16_t s : samples) put(out, static_cast<std::uint16_t>(s), 2);
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sound-wav FOLDER\n");
    return 2;
  }
  for (int i = 0; i < qorv::kSoundCount; ++i) {
    const auto sound = static_cast<qorv::Sound>(i);
    const std::string file = std::string(argv[1]) + "/" + std::string(qorv::sound_name(sound)) + ".wav";
    if (!write_wav(file, qorv::sound::make_effect(sound))) {
      std::fprintf(stderr, "sound-wav: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
