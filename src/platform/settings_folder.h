// Where the settings file is kept: beside the program, or in the player's own folder for an installed game
// or when the program's folder cannot be written. Decided once, when the program starts.
#pragma once

#include <functional>
#include <string>

namespace qorv {

// True when a new file can really be created in `folder`: a uniquely named file is created and
// removed again. Permission bits alone do not tell (read-only mounts, ACLs, root). On false,
// errno says why.
bool can_create_files_in(const std::string& folder);

// The player's own folder, created if needed; "" with the reason in `why` when there is none.
using PerUserFolder = std::function<std::string(std::string& why)>;

// What the player's folder is made from: the environment's XDG_DATA_HOME and HOME (nullptr when
// unset), and the home folder of the player's account.
struct DataHomeEnvironment {
  const char* xdg_data_home = nullptr;
  const char* home = nullptr;
  std::string account_home;
};

// The player's folder for the game's files, $XDG_DATA_HOME/Qorv2000/qorv2000/ (by default
// ~/.local/share/Qorv2000/qorv2000/), each missing folder created private to the player. A
// relative or empty XDG_DATA_HOME or HOME is ignored, as the XDG base-directory rules ask (it
// would put the scores wherever the game happened to be started, or at the root of the file
// system); without a usable HOME the account's home folder stands in.
std::string data_folder_for(const DataHomeEnvironment& env, std::string& why);
// The player's folder from this process's environment and account.
std::string players_data_folder(std::string& why);

// How the program was built: a copy run from where it was built keeps its settings beside itself
// while it can; an installed copy always keeps them in the player's folder, whoever the player is
// (root too, who could write into the system's folders).
enum class SettingsHome { kBesideProgram, kPlayersFolder };

// The program's folder when it may keep settings there (kBesideProgram and files can be created
// in it), else `per_user_folder()` (asked only then). A read-only settings file (`file_name`) in
// a writable folder does not move the settings: the file stays in charge. On the first move to
// the per-user folder, a settings file found beside the program is copied there, so the scores
// it holds are not lost. When neither folder can take files, the program's folder stays (where
// every write fails) and one line on standard error names both folders, what went wrong and the
// `readme` to read.
// Temporary files that an interrupted write left beside the settings file in the chosen folder
// are removed.
std::string choose_settings_folder(const std::string& program_folder, const std::string& file_name,
                                   const PerUserFolder& per_user_folder,
                                   SettingsHome home = SettingsHome::kBesideProgram,
                                   const std::string& readme = "README.md");

}  // namespace qorv
