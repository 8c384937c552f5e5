// The registered picture provider.
#include "platform/pictures.h"

namespace qorv {

namespace {
// One pointer, registered from outside and never deleted here, serves every lookup; while it is
// null, lookups return an empty picture.
PictureProvider* g_provider = nullptr;
}  // namespace

Picture find_picture(std::string_view name) { return g_provider ? g_provider->find(name) : Picture{}; }

void set_picture_provider(PictureProvider* provider) { g_provider = provider; }

PictureProvider* picture_provider() { return g_provider; }

}  // namespace qorv
