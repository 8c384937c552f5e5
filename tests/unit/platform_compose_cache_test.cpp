// The folder libX11 is given for its parsed Compose table: the game's own under the player's cache
// folder, made private, and none where the player chose one or libX11 would not use it.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/user_folder.h"

namespace qorv {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary folder, so paths built with at() start out missing and whatever
// exists there later was made during that test.
class ComposeCacheFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "qorv-compose-XXXXXX").string();
    // mkdtemp replaces the X's inside templ itself, so dir_ can take the name only after this
    // call.
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
  }
  void TearDown() override {
    // With an error_code, remove_all reports a failure there instead of throwing out of the
    // teardown.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::string at(const std::string& name) const { return (dir_ / name).string(); }
  // The permission bits alone, or 0 when stat fails, so a missing folder can't pass for one of
  // mode 0700.
  static unsigned mode_of(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777u : 0u;
  }

  fs::path dir_;
};

TEST_F(ComposeCacheFolder, IsTheGamesOwnUnderThePlayersCacheFolderAndPrivate) {
  // Neither folder is created here: the calls must make every level. The strings must outlive the
  // cases, whose environments point into them.
  const std::string home = at("home"), xdg = at("xdg-cache");
  struct Case {
    const char* what;
    ComposeCacheEnvironment env;
    std::string folder;
  };
  // The order counts: the second case makes the folder under home, and the later ones find it
  // already there.
  const Case cases[] = {
      {"the cache folder the player named", {nullptr, xdg.c_str(), home.c_str(), false}, xdg + "/qorv2000/compose"},
      {"else the usual one in the home folder",
       {nullptr, nullptr, home.c_str(), false},
       home + "/.cache/qorv2000/compose"},
      {"a relative cache folder counts for none",
       {nullptr, "cache", home.c_str(), false},
       home + "/.cache/qorv2000/compose"},
      {"an existing folder is used again", {nullptr, nullptr, home.c_str(), false}, home + "/.cache/qorv2000/compose"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(compose_cache_folder(c.env), c.folder);
    EXPECT_TRUE(fs::is_directory(c.folder));
    EXPECT_EQ(mode_of(c.folder), 0700u);
  }
  // Folders made on the way are private too; one that was there keeps its mode.
  EXPECT_EQ(mode_of(home + "/.cache"), 0700u);
  EXPECT_EQ(mode_of(xdg + "/qorv2000"), 0700u);
  // 0700 for the owner plus 0040 and 0010 for the group gives 0750, which a call that reset the
  // mode to 0700 would change.
  fs::permissions(home + "/.cache", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  EXPECT_EQ(compose_cache_folder({nullptr, nullptr, home.c_str(), false}), home + "/.cache/qorv2000/compose");
  EXPECT_EQ(mode_of(home + "/.cache"), 0750u);
}

TEST_F(ComposeCacheFolder, NoneWhereThePlayerChoseOneOrLibX11WouldNotUseIt) {
  const std::string home = at("home"), file = at("file");
  // The temporary stream closes at the end of this statement, so the file is on disk before the
  // cases run.
  std::ofstream(file) << "x";
  struct Case {
    const char* what;
    ComposeCacheEnvironment env;
  };
  const Case cases[] = {
      {"the player's own XCOMPOSECACHE stays", {"/somewhere", nullptr, home.c_str(), false}},
      {"an empty XCOMPOSECACHE is the player's too", {"", nullptr, home.c_str(), false}},
      {"never for root", {nullptr, nullptr, home.c_str(), true}},
      {"no home folder", {nullptr, nullptr, nullptr, false}},
      {"a relative home folder", {nullptr, nullptr, "home", false}},
      {"a file where a folder should be", {nullptr, file.c_str(), nullptr, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(compose_cache_folder(c.env), "");
  }
  // Three cases name this home folder and the test never makes it, so finding it would mean a
  // refused call had created folders first.
  EXPECT_FALSE(fs::exists(home)) << "a folder was made for nothing";
}

}  // namespace
}  // namespace qorv
