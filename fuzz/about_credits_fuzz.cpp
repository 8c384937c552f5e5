// Fuzzes the about box with any credits.txt, through the headless backend: it must open, size
// its buffer within bounds, scroll, and close again, whatever line 1 announces and whatever the
// lines hold.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/windows.h"
#include "art/picture_provider.h"
#include "platform/app.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/ttf_text.h"
#include "screens/about.h"

namespace {

std::string g_folder;
qorv::HeadlessBackend* g_backend = nullptr;

void remove_folder() {
  std::error_code ignored;
  std::filesystem::remove_all(g_folder, ignored);
}

void check(bool ok, const char* what, long got) {
  if (ok) return;
  std::fprintf(stderr, "about box: %s (got %ld)\n", what, got);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // fuzz/run.sh points TMPDIR at a memory file system: the writer's fsync calls cost nothing there.
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/qorv-fuzz-about-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  g_folder = pattern;
  std::atexit(remove_folder);
  // The game's objects live until the fuzzer exits, as they do in the game.
  g_backend = new qorv::HeadlessBackend;
  g_backend->set_program_folder(g_folder);
  qorv::set_text_engine(new qorv::TtfTextEngine);
  qorv::set_picture_provider(&qorv::art::picture_provider());
  qorv::app().set_backend(g_backend);
  qorv::create_all_windows();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::ofstream(g_folder + "/credits.txt", std::ios::binary | std::ios::trunc) << text;

  // Line 1 sizes the buffer: never below the 200-pixel margin, never above the cap, for any
  // plausible line height.
  const std::string first_line = text.substr(0, text.find_first_of("\r\n"));
  for (float line_height : {0.0f, 1.0f, 14.0f, 19.5f, 400.0f}) {
    const long height = qorv::credits_buffer_height(first_line, line_height);
    check(height >= 200 && height <= qorv::AboutBox::kMaxBufferPx, "buffer height out of bounds", height);
  }

  qorv::AboutBox& about = qorv::about_box();
  // The buffer's inner height: its border takes a little of the 200 pixels.
  check(about.BufferHeight > 0 && about.BufferHeight <= qorv::AboutBox::kMaxBufferPx, "loaded buffer height",
        about.BufferHeight);
  check(about.BufferWidth > 0, "buffer width", about.BufferWidth);
  const std::int32_t start_y = about.ScrollY;
  for (int tick = 0; tick < 3; ++tick) about.scroll_credits();
  check(about.ScrollY == start_y - 3, "scroll position after three ticks", about.ScrollY);
  about.Close();
  check(!about.loaded(), "still loaded after closing", 1);
  return 0;
}
