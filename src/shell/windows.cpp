// The registry of the game's windows by name.
#include "shell/windows.h"

#include <array>
#include <stdexcept>
#include <string>

namespace qorv {
namespace {

// Holds one unowned pointer per window name, which form_object checks for null and form then
// loads. The size relies on AboutBox staying the last FormName.
constexpr std::size_t kNames = static_cast<std::size_t>(FormName::AboutBox) + 1;

std::array<Form*, kNames>& registry() {
  // The braces null every slot, which is how form_object recognises a name nobody registered.
  static std::array<Form*, kNames> forms{};
  return forms;
}

}  // namespace

void register_form(FormName name, Form& form) { registry()[static_cast<std::size_t>(name)] = &form; }

Form& form_object(FormName name) {
  Form* const form = registry()[static_cast<std::size_t>(name)];
  if (form == nullptr)
    throw std::logic_error("window " + std::to_string(static_cast<int>(name)) + " was never registered");
  return *form;
}

Form& form(FormName name) {
  Form& window = form_object(name);
  window.Load();
  return window;
}

}  // namespace qorv
