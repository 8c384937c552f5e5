// Opening a file for reading only when it is an ordinary file: a named pipe, a device or a folder
// put under a file's name must neither block the game nor feed it without end. For the settings
// file, also only through a symbolic link the player may trust.
#pragma once

#include <sys/stat.h>

#include <string>

#include "settings/unique_fd.h"

namespace qorv::settings {

// The open file, or an invalid one with errno ENOENT when nothing is there and EINVAL when what is
// there is not an ordinary file. `info` describes the open file.
UniqueFd open_regular_file(const std::string& path, struct stat& info);

// Why the symbolic link at `path` must not be followed to the settings, or "" when it may be (or
// no link stands there). A link made by the player or by root is followed. One made by anybody
// else, in a folder others can write, is not: another user could otherwise point the player's
// settings at any file of the player's (~/.profile, say) and have the game rewrite it. Stricter
// than the kernel's protected_symlinks, which a machine may not even turn on and which lets the
// folder's owner through.
std::string untrusted_link(const std::string& path);

// Follows the symbolic links from `path` to the first name that is not one (it need not exist),
// judging every link of the chain as untrusted_link does: a link the player made may lead to one
// another user may replace. False, with the reason in `why`, at the first link not to be followed
// or a chain too long to be anything but a loop.
bool follow_trusted_links(const std::string& path, std::string& end, std::string& why);
// Why the chain from `path` must not be followed, or "" when it may be.
std::string untrusted_chain(const std::string& path);

// open_regular_file for the settings file: a chain of links that is not to be followed counts as
// something that is not an ordinary file (errno EPERM).
UniqueFd open_settings_file(const std::string& path, struct stat& info);

}  // namespace qorv::settings
