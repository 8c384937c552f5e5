// The pictures drawn in code, as the platform's picture provider.
#include "art/picture_provider.h"

#include "art/pictures.h"
#include "art/shapes.h"
#include "platform/twips.h"

namespace qorv::art {

namespace {
class Provider : public qorv::PictureProvider {
 public:
  qorv::Picture find(std::string_view name) override {
    // Drawn at the screen's density, which is chosen before the first window (and so the first
    // picture) is shown.
    if (const auto d = static_cast<float>(qorv::display_scale()); d != density()) set_density(d);
    const Picture* pic = find_picture(name);
    if (!pic) return {};
    return {pic->width, pic->height, pic->pixels.data(), pic->own_width, pic->own_height};
  }
};
}  // namespace

PictureProvider& picture_provider() {
  static Provider provider;
  return provider;
}

}  // namespace qorv::art
