// The X server's screen as the latency bench reads it: straight from Xvfb's shared memory
// segment (Xvfb -shmem), so that looking sends the server no request.
#pragma once

#include <sys/shm.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "latency_common.h"
#include "latency_core.h"

namespace latency {

class Screen {
 public:
  explicit Screen(int shmid) {
    shmid_ds info{};
    if (shmctl(shmid, IPC_STAT, &info) != 0) fail("no shared memory segment " + std::to_string(shmid));
    void* at = shmat(shmid, nullptr, SHM_RDONLY);
    if (at == reinterpret_cast<void*>(-1)) fail("cannot attach segment " + std::to_string(shmid));
    base_ = static_cast<const unsigned char*>(at);
    std::string why;
    const auto layout = latency::parse_xwd_header(base_, info.shm_segsz, why);
    if (!layout) fail(why);
    layout_ = *layout;
  }
  int width() const { return layout_.width; }
  int height() const { return layout_.height; }
  // The server writes these pixels while we read them: every read goes to memory.
  std::uint32_t pixel(int x, int y) const {
    const auto* row = reinterpret_cast<const volatile std::uint32_t*>(
        base_ + layout_.pixel_offset + layout_.bytes_per_line * static_cast<std::size_t>(y));
    return row[x];
  }

 private:
  const unsigned char* base_ = nullptr;
  latency::ScreenLayout layout_;
};

// A window's place on the screen; coordinates below are the window's unless said otherwise.
struct Area {
  int x = 0, y = 0, width = 0, height = 0;
};

// The window's pixels as the server shows them now.
Image grab(const Screen& screen, const Area& area);
// With LATENCY_DUMP=PREFIX the calibration's three images are written as PREFIX-a.ppm, -b, -c:
// what the bench saw when it finds no paddle.
void write_ppm(const Image& image, const std::string& path);
// Hashes of window columns `columns` over the paddle's rows, straight from the server's memory.
void hash_columns(const Screen& screen, const Area& area, const Paddle& paddle, const std::vector<int>& columns,
                  std::vector<std::uint64_t>& out);

}  // namespace latency
