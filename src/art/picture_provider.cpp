// The pictures drawn in code, as the platform's picture provider.
#include "art/picture_provider.h"

#include "art/pictures.h"

namespace qorv::art {

namespace {
class Provider : public qorv::PictureProvider {
 public:
  qorv::Picture find(std::string_view name) override {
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
