// Replaces a file's whole content atomically: a reader, or a crash, sees the old or the new file.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace qorv::settings {

// Writes `content` to a fresh temporary file beside `path`, flushes it to disk, renames it over
// `path` and flushes the folder. Returns false, leaving `path` untouched and no temporary file
// behind, when any step before the rename fails.
bool replace_file_atomically(const std::string& path, std::string_view content, mode_t mode);

}  // namespace qorv::settings
