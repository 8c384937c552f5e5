// Observable properties: a control or window property that reads like a plain value and, when it
// changes, tells its owner (so the window is repainted and special properties take effect).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/twips.h"

namespace qorv {

class PropOwner {
 public:
  virtual ~PropOwner() = default;
  // Called after a property of this owner took a new value.
  virtual void property_changed(const void* which) = 0;
};

template <typename T>
class Prop {
 public:
  explicit Prop(PropOwner* owner, T initial = T{}) : owner_(owner), value_(std::move(initial)) {}
  Prop(const Prop&) = delete;
  Prop& operator=(const Prop& other) { return *this = other.get(); }

  operator const T&() const { return value_; }  // NOLINT: reads like the plain value
  const T& get() const { return value_; }

  Prop& operator=(const T& v) {
    if (!(value_ == v)) {
      value_ = v;
      owner_->property_changed(this);
    }
    return *this;
  }
  // Changes the value without telling the owner (creation values, internal bookkeeping).
  void init(const T& v) { value_ = v; }

 private:
  PropOwner* owner_;
  T value_;
};

struct Color {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Color&, const Color&) = default;
  std::uint32_t argb() const { return 0xFF000000u | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b; }
};

inline constexpr Color RGB(int r, int g, int b) {
  return Color{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}
inline constexpr Color kBlack = RGB(0, 0, 0);
inline constexpr Color kWhite = RGB(255, 255, 255);
inline constexpr Color kGreen = RGB(0, 255, 0);
inline constexpr Color kRed = RGB(255, 0, 0);
inline constexpr Color kYellow = RGB(255, 255, 0);

struct FontSpec {
  std::string family = "Verdana";
  float size = 8.25f;  // points
  bool bold = false;
  bool italic = false;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

}  // namespace qorv
