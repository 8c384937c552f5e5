// The text engine in use, set by the backend at start.
#include "platform/text.h"

#include <cstdlib>

#include "platform/twips.h"

namespace qorv {

namespace {
TextEngine* g_engine = nullptr;
}

FontSpec on_screen(const FontSpec& font) {
  FontSpec f = font;
  f.size = static_cast<float>(f.size * display_scale());
  return f;
}

TextEngine& text_engine() {
  if (!g_engine) std::abort();  // a backend sets the engine before any window loads
  return *g_engine;
}

void set_text_engine(TextEngine* engine) { g_engine = engine; }

bool text_engine_ready() { return g_engine != nullptr; }

}  // namespace qorv
