// Named access to properties and variables by their text form: what lets a scenario script read
// and set any property of any window without the runner knowing the window.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/prop.h"

namespace qorv {

// Shortest decimal form that reads back as the same single-precision number.
std::string format_float(float v);
std::optional<float> parse_float(const std::string& text);
std::optional<long long> parse_integer(const std::string& text);
std::string format_color(Color c);  // "R G B"
std::optional<Color> parse_color(const std::string& text);

struct Accessor {
  std::function<std::string()> get;
  // Returns false when the text does not parse as the property's type.
  std::function<bool(const std::string&)> set;
};
using AccessorMap = std::map<std::string, Accessor>;

namespace detail {
template <typename T>
std::string to_text(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v ? "true" : "false";
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    return format_float(static_cast<float>(v));
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(static_cast<long long>(v));
  } else if constexpr (std::is_same_v<T, Color>) {
    return format_color(v);
  } else {
    return v;
  }
}

template <typename T>
std::optional<T> from_text(const std::string& s) {
  if constexpr (std::is_same_v<T, bool>) {
    if (s == "true" || s == "True" || s == "-1") return true;
    if (s == "false" || s == "False" || s == "0") return false;
    return std::nullopt;
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    auto f = parse_float(s);
    if (!f) return std::nullopt;
    return static_cast<T>(*f);
  } else if constexpr (std::is_integral_v<T>) {
    auto i = parse_integer(s);
    if (!i || *i < static_cast<long long>(std::numeric_limits<T>::min()) ||
        *i > static_cast<long long>(std::numeric_limits<T>::max()))
      return std::nullopt;
    return static_cast<T>(*i);
  } else if constexpr (std::is_same_v<T, Color>) {
    return parse_color(s);
  } else {
    return s;
  }
}
}  // namespace detail

template <typename T>
Accessor access(Prop<T>& p) {
  return {[&p] { return detail::to_text(p.get()); },
          [&p](const std::string& s) {
            auto v = detail::from_text<T>(s);
            if (!v) return false;
            p = *v;
            return true;
          }};
}

template <typename T>
Accessor access(T& v) {
  return {[&v] { return detail::to_text(v); },
          [&v](const std::string& s) {
            auto parsed = detail::from_text<T>(s);
            if (!parsed) return false;
            v = *parsed;
            return true;
          }};
}

template <typename T>
Accessor read_only(const T& v) {
  return {[&v] { return detail::to_text(v); }, nullptr};
}

}  // namespace qorv
