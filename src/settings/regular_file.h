// Opening a file for reading only when it is an ordinary file: a named pipe, a device or a folder
// put under a file's name must neither block the game nor feed it without end.
#pragma once

#include <sys/stat.h>

#include <string>

#include "settings/unique_fd.h"

namespace qorv::settings {

// The open file, or an invalid one with errno ENOENT when nothing is there and EINVAL when what is
// there is not an ordinary file. `info` describes the open file.
UniqueFd open_regular_file(const std::string& path, struct stat& info);

}  // namespace qorv::settings
