// The folder and the last name of a path, as the settings code splits them.
#pragma once

#include <string>

namespace qorv::settings {

// "." for a bare name, "/" for a name in the root folder.
std::string folder_of(const std::string& path);
// The part after the last slash.
std::string name_of(const std::string& path);

}  // namespace qorv::settings
