// Choosing the settings folder: a real write test in the program's folder (unless the game is
// installed), the per-user folder otherwise, and a one-time copy of the old settings file into it.
#include "platform/settings_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "settings/file_replace.h"
#include "settings/regular_file.h"
#include "settings/settings_lock.h"

namespace qorv {
namespace {

std::string without_trailing_slash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder.empty() ? std::string(".") : folder;
}

// Copies `from` to `to` as one atomic replace, so an interrupted copy never leaves a half file
// that would be taken for the player's settings at the next start, and only while nothing stands
// at `to`, under the settings lock: another copy of the game starting at the same moment may have
// made the file and kept a score in it already. The copy keeps the mode of the original.
void copy_settings_file(const std::string& from, const std::string& to) {
  struct stat info {};
  settings::UniqueFd in = settings::open_settings_file(from, info);
  if (!in.valid()) return;
  const settings::SettingsLock lock(to, settings::LockWait::kQuiet);
  struct stat standing {};
  if (!lock.held() || ::lstat(to.c_str(), &standing) == 0 || errno != ENOENT) return;
  settings::replace_file_atomically(to, {info.st_mode & 0777, nullptr}, [&](settings::FileSink& sink) {
    char buffer[16 * 1024];
    for (;;) {
      const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return false;
      if (got == 0) return sink.ok();
      sink.write(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
  });
}

void report_nowhere(const std::string& program_folder, const std::string& program_why, const std::string& user_folder,
                    const std::string& user_why, const std::string& readme) {
  std::string line = std::string(program_invocation_short_name) +
                     ": settings and scores cannot be kept: cannot create files in " + program_folder + " (" +
                     program_why + ")";
  line += user_folder.empty() ? ", and the player's own folder is not usable (" + user_why + ")"
                              : ", nor in " + user_folder + " (" + user_why + ")";
  line += "; see " + readme + ", \"Where settings and scores are kept\"\n";
  std::fputs(line.c_str(), stderr);
}

}  // namespace

std::string data_folder_for(const DataHomeEnvironment& env, std::string& why) {
  auto absolute = [](const char* path) { return path != nullptr && path[0] == '/'; };
  std::string base;
  if (absolute(env.xdg_data_home)) {
    base = env.xdg_data_home;
  } else if (absolute(env.home)) {
    base = std::string(env.home) + "/.local/share";
  } else if (!env.account_home.empty() && env.account_home[0] == '/') {
    base = env.account_home + "/.local/share";
  } else {
    why = "no home folder is known: HOME is not an absolute path and the account has none";
    return "";
  }
  const std::string folder = without_trailing_slash(base) + "/Qorv2000/qorv2000";
  // Every missing folder on the way, private to the player as the game's own data should be.
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      why = "cannot create " + part + ": " + std::strerror(errno);
      return "";
    }
    if (slash == std::string::npos) break;
  }
  return folder + "/";
}

std::string players_data_folder(std::string& why) {
  DataHomeEnvironment env{std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), {}};
  if (const passwd* account = ::getpwuid(::geteuid()); account != nullptr && account->pw_dir != nullptr)
    env.account_home = account->pw_dir;
  return data_folder_for(env, why);
}

bool can_create_files_in(const std::string& folder) {
  // A file without a name where the file system offers one: a kill at this moment leaves nothing
  // behind in the folder.
  const int unnamed = ::open(without_trailing_slash(folder).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (unnamed >= 0) {
    ::close(unnamed);
    return true;
  }
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
  std::string probe = without_trailing_slash(folder) + "/.qorv-write-test-XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

std::string choose_settings_folder(const std::string& program_folder, const std::string& file_name,
                                   const PerUserFolder& per_user_folder, SettingsHome home, const std::string& readme) {
  std::string chosen = program_folder;
  // A link planted by another user under the file's name counts like a folder the player cannot
  // write: no restart would ever make it usable.
  const std::string program_file = without_trailing_slash(program_folder) + "/" + file_name;
  const std::string planted =
      home == SettingsHome::kPlayersFolder ? std::string() : settings::untrusted_chain(program_file);
  if (!planted.empty())
    std::fprintf(stderr, "%s: %s, so settings and scores are kept in the player's own folder\n",
                 program_invocation_short_name, planted.c_str());
  if (home == SettingsHome::kPlayersFolder || !planted.empty() || !can_create_files_in(program_folder)) {
    const std::string program_why = home == SettingsHome::kPlayersFolder
                                        ? std::string("an installed game keeps its settings in the player's folder")
                                    : !planted.empty() ? planted
                                                       : std::string(std::strerror(errno));
    std::string user_why;
    const std::string user = per_user_folder ? per_user_folder(user_why) : std::string();
    if (user.empty()) {
      report_nowhere(program_folder, program_why, "", user_why.empty() ? "none known" : user_why, readme);
    } else if (!can_create_files_in(user)) {
      report_nowhere(program_folder, program_why, user, std::strerror(errno), readme);
    } else {
      chosen = user;
      const std::string old_file = without_trailing_slash(program_folder) + "/" + file_name;
      const std::string new_file = without_trailing_slash(user) + "/" + file_name;
      struct stat info {};
      if (planted.empty() && ::lstat(new_file.c_str(), &info) != 0 && errno == ENOENT)
        copy_settings_file(old_file, new_file);
    }
  }
  const std::string file = without_trailing_slash(chosen) + "/" + file_name;
  settings::remove_stale_temporaries(file);
  if (const std::string why = settings::untrusted_chain(file); !why.empty())
    std::fprintf(stderr, "%s: %s, so settings and scores are not kept\n", program_invocation_short_name, why.c_str());
  return chosen;
}

}  // namespace qorv
