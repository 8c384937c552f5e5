// The cache folder for the parsed Compose table.
#include "platform/sdl/user_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace qorv {

namespace {

// Every missing folder of an absolute path, private to the player as cache folders should be.
bool make_private_folders(const std::string& path) {
  // For /home/a/.cache this makes /home, /home/a, then the whole path, where the search gives
  // npos. It starts at 1 so that the leading slash yields no empty part.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  // EEXIST also comes for a plain file, so the end result must prove to be a folder this process
  // can write to.
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::string compose_cache_folder(const ComposeCacheEnvironment& env) {
  if (env.xcomposecache != nullptr || env.root) return "";
  std::string base;
  // A relative path counts as unset, and HOME is tried instead.
  if (env.xdg_cache_home != nullptr && env.xdg_cache_home[0] == '/') {
    base = env.xdg_cache_home;
  } else if (env.home != nullptr && env.home[0] == '/') {
    base = std::string(env.home) + "/.cache";
  } else {
    return "";
  }
  const std::string folder = base + "/qorv2000/compose";
  return make_private_folders(folder) ? folder : "";
}

void keep_compose_table_cached() {
  const std::string folder = compose_cache_folder(
      {std::getenv("XCOMPOSECACHE"), std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"), ::geteuid() == 0});
  // Overwriting loses no choice of the player's: the folder is empty whenever XCOMPOSECACHE is
  // set, even to nothing.
  if (!folder.empty()) ::setenv("XCOMPOSECACHE", folder.c_str(), 1);
}

}  // namespace qorv
