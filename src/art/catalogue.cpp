// Names of the built-in pictures, each drawn once when it is first asked for.
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include <cmath>

#include "art/drawings.h"
#include "art/shapes.h"

namespace qorv::art {
namespace {

struct Entry {
  std::string name;
  std::function<Picture()> draw;
};

// Bricks, paddles, balls, menu art, cursor, icon, message-box icons: the order picture_names() promises.
const std::vector<Entry>& entries() {
  static const std::vector<Entry> kEntries = [] {
    std::vector<Entry> list;
    for (int n = 50; n <= 62; ++n) {
      list.push_back({"texture" + std::to_string(n), [n] { return draw_brick_texture(n); }});
    }
    list.push_back({"paddle", draw_field_paddle});
    for (int n = 1; n <= 6; ++n) {
      list.push_back({"Paddle" + std::to_string(n), [n] { return draw_paddle_skin(n); }});
    }
    for (int left = 1200; left <= 4200; left += 600) {
      list.push_back({std::to_string(left), [left] { return draw_ball_skin(left); }});
    }
    list.push_back({"redbrick", [] { return draw_menu_brick(true); }});
    list.push_back({"yellowbrick", [] { return draw_menu_brick(false); }});
    list.push_back({"menupaddle", draw_menu_paddle});
    list.push_back({"pointer", draw_pointer});
    // The window's icon, at the screen's density (64 pixels at 2x).
    list.push_back({"icon", [] { return draw_icon_of_size(static_cast<int>(std::lround(32 * density()))); }});
    list.push_back({"boxstop", [] { return draw_box_icon(BoxIcon::Stop); }});
    list.push_back({"boxquestion", [] { return draw_box_icon(BoxIcon::Question); }});
    list.push_back({"boxexclamation", [] { return draw_box_icon(BoxIcon::Exclamation); }});
    list.push_back({"boxinformation", [] { return draw_box_icon(BoxIcon::Information); }});
    return list;
  }();
  return kEntries;
}

}  // namespace

const std::vector<std::string>& picture_names() {
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> names;
    for (const Entry& e : entries()) names.push_back(e.name);
    return names;
  }();
  return kNames;
}

// Each picture is drawn the first time it is asked for at a density: the first frame needs six of
// the 35, and most games never show the other paddle and ball skins. A window drawn at a scale of
// its own (the field filling a monitor) asks for the same names at another density, and gets
// them drawn again at that density; every one drawn is kept, as a picture's pixels must be.
const Picture* find_picture(std::string_view name) {
  static const std::map<std::string, std::size_t, std::less<>> kIndex = [] {
    std::map<std::string, std::size_t, std::less<>> index;
    for (std::size_t i = 0; i < entries().size(); ++i) index.emplace(entries()[i].name, i);
    return index;
  }();
  static std::mutex guard;
  static std::map<std::pair<std::size_t, float>, std::unique_ptr<Picture>> drawn;
  const auto it = kIndex.find(name);
  if (it == kIndex.end()) return nullptr;
  const std::lock_guard lock(guard);
  std::unique_ptr<Picture>& slot = drawn[{it->second, density()}];
  if (!slot) {
    const Entry& e = entries()[it->second];
    slot = std::make_unique<Picture>(e.draw());
    slot->name = e.name;
  }
  return slot.get();
}

}  // namespace qorv::art
