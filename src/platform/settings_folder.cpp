// Choosing the settings folder: a real write test in the program's folder (unless the game is
// installed), the per-user folder otherwise, and a one-time copy of the old settings file into it.
#include "platform/settings_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "settings/file_replace.h"
#include "settings/regular_file.h"

namespace qorv {
namespace {

std::string without_trailing_slash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder.empty() ? std::string(".") : folder;
}

// Copies `from` to `to` as one atomic replace, so an interrupted copy never leaves a half file
// that would be taken for the player's settings at the next start. The copy keeps the mode of the
// original.
void copy_settings_file(const std::string& from, const std::string& to) {
  struct stat info {};
  settings::UniqueFd in = settings::open_regular_file(from, info);
  if (!in.valid()) return;
  settings::replace_file_atomically(to, info.st_mode & 0777, [&](settings::FileSink& sink) {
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

bool can_create_files_in(const std::string& folder) {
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
  if (home == SettingsHome::kPlayersFolder || !can_create_files_in(program_folder)) {
    const std::string program_why = home == SettingsHome::kPlayersFolder
                                        ? std::string("an installed game keeps its settings in the player's folder")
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
      if (::lstat(new_file.c_str(), &info) != 0 && errno == ENOENT) copy_settings_file(old_file, new_file);
    }
  }
  settings::remove_stale_temporaries(without_trailing_slash(chosen) + "/" + file_name);
  return chosen;
}

}  // namespace qorv
