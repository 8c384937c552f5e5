// qorv.ini routines: exact bytes written, lookups, refused input, atomic and bounded file handling.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/file_replace.h"
#include "settings/ini.h"
#include "settings/schema.h"

namespace fs = std::filesystem;
using qorv::FileExists;
using qorv::ReadINI;
using qorv::write_ini;
using qorv::WriteINI;

namespace {

// What the main menu leaves behind after its 23 default writes on a first run.
const std::string kDefaultFile =
    "[Scores]\r\n"
    "SCORE1=0\r\nSCORE2=0\r\nSCORE3=0\r\nSCORE4=0\r\nSCORE5=0\r\n"
    "SCORE6=0\r\nSCORE7=0\r\nSCORE8=0\r\nSCORE9=0\r\nSCORE10=0\r\n"
    "[Names]\r\n"
    "SCORE1=Empty\r\nSCORE2=Empty\r\nSCORE3=Empty\r\nSCORE4=Empty\r\nSCORE5=Empty\r\n"
    "SCORE6=Empty\r\nSCORE7=Empty\r\nSCORE8=Empty\r\nSCORE9=Empty\r\nSCORE10=Empty\r\n"
    "[Skins]\r\n"
    "BALL=1200\r\n"
    "PADDLE=Paddle1\r\n"
    "[Settings]\r\n"
    "BALLSPEED=20\r\n";

void write_defaults(const std::string& path) {
  for (int rank = 1; rank <= 10; ++rank) WriteINI("Scores", "Score" + std::to_string(rank), "0", path);
  for (int rank = 1; rank <= 10; ++rank) {
    WriteINI("Names", "Score" + std::to_string(rank), "Empty", path);
  }
  WriteINI("Skins", "Ball", "1200", path);
  WriteINI("Skins", "Paddle", "Paddle1", path);
  WriteINI("Settings", "Ballspeed", "20", path);
}

// Replaces `from` (which must occur) by `to` in `text`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "qorv-ini-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    path_ = (dir_ / "qorv.ini").string();
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
  }

  std::string in_dir(const std::string& name) const { return (dir_ / name).string(); }

  static void put(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good());
  }
  static std::optional<std::string> bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // What stands in the folder besides the lock file that every write takes (checked on its own).
  std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename() != "qorv.ini.lock") names.insert(entry.path().filename());
    return names;
  }

  // Runs `action` in a child process and returns its exit status; the child's own failures
  // cannot disturb this process. With `as_nobody` the child first drops root, so permission
  // checks apply even when the tests run as root; exit status 77 means it could not.
  static int in_child(const std::function<void()>& action, bool as_nobody) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (as_nobody && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
        ::_exit(77);
      }
      action();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(SettingsFile, FirstRunDefaultsGiveExactBytes) {
  write_defaults(path_);
  EXPECT_EQ(bytes_of(path_), kDefaultFile);
  EXPECT_EQ(entries(), std::set<std::string>{"qorv.ini"});
  EXPECT_EQ(ReadINI("settings", "BallSpeed", path_), "20");
  EXPECT_EQ(ReadINI("Skins", "paddle", path_), "Paddle1");
  EXPECT_EQ(ReadINI("Names", "Score10", path_), "Empty");
}

// The first run's defaults as one file: the same bytes as the writes one by one, and nothing
// replaced when a file is already there.
TEST_F(SettingsFile, DefaultsCreatedInOneStep) {
  const std::vector<qorv::IniEntry> defaults = qorv::first_run_defaults();

  EXPECT_TRUE(qorv::create_ini(defaults, path_));
  EXPECT_EQ(bytes_of(path_), kDefaultFile);
  EXPECT_EQ(entries(), std::set<std::string>{"qorv.ini"});

  put(path_, "[Settings]\r\nBALLSPEED=5\r\n");
  EXPECT_FALSE(qorv::create_ini(defaults, path_));
  EXPECT_EQ(bytes_of(path_), "[Settings]\r\nBALLSPEED=5\r\n");
  fs::remove(path_);
  fs::create_symlink(in_dir("nowhere.ini"), path_);
  EXPECT_FALSE(qorv::create_ini(defaults, path_)) << "a dangling link is left alone";
  EXPECT_FALSE(fs::exists(in_dir("nowhere.ini")));
}

// What a killed writer leaves beside the file goes at the next start; nothing else does.
TEST_F(SettingsFile, StaleTemporariesAreRemovedAndNothingElse) {
  put(path_, kDefaultFile);
  const std::vector<std::string> stale = {"qorv.ini.tmp-AbC123", "qorv.ini.tmp-000000"};
  const std::vector<std::string> kept = {"qorv.ini.tmp-AbC12",   "qorv.ini.tmp-AbC1234", "qorv.ini.tmp-AbC12!",
                                         "other.ini.tmp-AbC123", "qorv.ini.bak",         "xqorv.ini.tmp-AbC123"};
  for (const std::string& name : stale) put(in_dir(name), "[Half");
  for (const std::string& name : kept) put(in_dir(name), "keep");
  fs::create_directory(in_dir("qorv.ini.tmp-Folder"));
  fs::create_symlink(path_, in_dir("qorv.ini.tmp-LinkXX"));
  // A writer still at work holds a lock on its temporary file.
  const std::string busy = in_dir("qorv.ini.tmp-Busy00");
  put(busy, "[Scores");
  const int busy_fd = ::open(busy.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(busy_fd, LOCK_EX), 0);

  std::vector<std::string> removed = qorv::settings::remove_stale_temporaries(path_);
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (std::vector<std::string>{"qorv.ini.tmp-000000", "qorv.ini.tmp-AbC123"}));
  std::set<std::string> expected(kept.begin(), kept.end());
  expected.insert({"qorv.ini", "qorv.ini.tmp-Folder", "qorv.ini.tmp-LinkXX", "qorv.ini.tmp-Busy00"});
  EXPECT_EQ(entries(), expected);
  EXPECT_EQ(bytes_of(path_), kDefaultFile);

  ::close(busy_fd);
  EXPECT_EQ(qorv::settings::remove_stale_temporaries(path_), std::vector<std::string>{"qorv.ini.tmp-Busy00"});
}

TEST_F(SettingsFile, TempScoreIsOneEntryWhateverItsCase) {
  write_defaults(path_);
  WriteINI("Scores", "TempScore", "1234", path_);
  const std::string with_temp = replaced(kDefaultFile, "SCORE10=0\r\n", "SCORE10=0\r\nTEMPSCORE=1234\r\n");
  EXPECT_EQ(bytes_of(path_), with_temp);
  EXPECT_EQ(ReadINI("Scores", "Tempscore", path_), "1234");

  WriteINI("Scores", "TempScore", "99", path_);
  EXPECT_EQ(bytes_of(path_), replaced(with_temp, "TEMPSCORE=1234", "TEMPSCORE=99"));
  EXPECT_EQ(ReadINI("Scores", "Tempscore", path_), "99");
}

TEST_F(SettingsFile, SameKeyInTwoSectionsIsTwoEntries) {
  write_defaults(path_);
  WriteINI("Names", "Score1", "Ann", path_);
  WriteINI("Scores", "Score1", "500", path_);
  EXPECT_EQ(ReadINI("Names", "Score1", path_), "Ann");
  EXPECT_EQ(ReadINI("Scores", "Score1", path_), "500");
  EXPECT_EQ(ReadINI("Settings", "Score1", path_), "");
}

TEST_F(SettingsFile, AbsentThingsReadEmptyAndCreateNothing) {
  const std::string other = in_dir("other.ini");
  EXPECT_EQ(ReadINI("Scores", "Score1", other), "");
  EXPECT_EQ(ReadINI("Scores", "Score1", in_dir("no-folder/qorv.ini")), "");
  EXPECT_TRUE(entries().empty());

  write_defaults(path_);
  const struct {
    const char* section;
    const char* key;
  } absent[] = {{"Scores", "TempScore"}, {"Sounds", "Volume"}, {"Scores", "Score"},
                {"Score", "Score1"},     {"Scores", ""},       {"", "Score1"}};
  for (const auto& c : absent) {
    EXPECT_EQ(ReadINI(c.section, c.key, path_), "") << c.section << "/" << c.key;
  }
  EXPECT_EQ(bytes_of(path_), kDefaultFile);
  EXPECT_EQ(entries(), std::set<std::string>{"qorv.ini"});
}

TEST_F(SettingsFile, ValuesComeBackCutTo749Characters) {
  // The last length makes the line longer than the part of a line the reader keeps.
  for (const std::size_t length : {1u, 748u, 749u, 750u, 5000u, 100000u}) {
    std::string value(length, ' ');
    for (std::size_t i = 0; i < length; ++i) value[i] = static_cast<char>('a' + i % 26);
    WriteINI("Names", "Score1", value, path_);
    EXPECT_EQ(ReadINI("Names", "Score1", path_), value.substr(0, 749)) << length;
  }
}

TEST_F(SettingsFile, WrittenValuesReadBack) {
  const struct {
    const char* written;
    const char* read;
  } cases[] = {
      {"Bob", "Bob"},
      {"  Bob  ", "Bob"},  // blanks around a name are lost, as with the classic reader
      {"\t Bob Smith \t", "Bob Smith"},
      {"a=b==c", "a=b==c"},  // only the first '=' separates
      {"", ""},
      {"Zoë Ørsted", "Zoë Ørsted"},  // UTF-8 passes through unchanged
      {"\" quoted \"", " quoted "},  // one pair of double quotes is stripped
      {"'quoted'", "'quoted'"},
  };
  for (const auto& c : cases) {
    WriteINI("Names", "Score3", c.written, path_);
    EXPECT_EQ(ReadINI("Names", "Score3", path_), c.read) << c.written;
  }
}

struct ReadCase {
  const char* what;
  std::string file;
  const char* section;
  const char* key;
  const char* expected;
};

TEST_F(SettingsFile, ReadsHandWrittenFiles) {
  const ReadCase cases[] = {
      {"CRLF", "[Settings]\r\nBALLSPEED=20\r\n", "Settings", "Ballspeed", "20"},
      {"LF", "[Settings]\nBALLSPEED=21\n", "Settings", "Ballspeed", "21"},
      {"lone CR", "[Settings]\rBALLSPEED=22\r", "Settings", "Ballspeed", "22"},
      {"mixed ends, LF", "[A]\r\nX=1\nY=2\rZ=3\r\n", "A", "Y", "2"},
      {"mixed ends, CR", "[A]\r\nX=1\nY=2\rZ=3\r\n", "A", "Z", "3"},
      {"CR CR LF is a blank line", "[A]\r\r\nK=4\r\n", "A", "K", "4"},
      {"no final line end", "[Settings]\r\nBALLSPEED=35", "Settings", "Ballspeed", "35"},
      {"letter case", "[sETTINGS]\r\nballSpeed=7\r\n", "Settings", "BALLSPEED", "7"},
      {"blanks trimmed", "  [ Names ]  \r\n\t Score1 \t=\t  Bob Smith  \r\n", "Names", "Score1", "Bob Smith"},
      {"blank lines", "\r\n\r\n[A]\r\n\r\n \t \r\nK=v\r\n\r\n", "A", "K", "v"},
      {"value holds '='", "[A]\r\nK=a=b\r\n", "A", "K", "a=b"},
      {"empty value", "[A]\r\nK=\r\nK2=x\r\n", "A", "K", ""},
      {"quotes stripped", "[A]\r\nK= \"  padded \" \r\n", "A", "K", "  padded "},
      {"lone quote kept", "[A]\r\nK=\"open\r\n", "A", "K", "\"open"},
      {"single quote char kept", "[A]\r\nK=\"\r\n", "A", "K", "\""},
      {"duplicate key: first", "[A]\r\nK=1\r\nk=2\r\n", "A", "K", "1"},
      {"duplicate section: first", "[A]\r\nK=1\r\n[B]\r\n[a]\r\nK=2\r\n", "A", "K", "1"},
      {"duplicate section: later one unused", "[A]\r\nK=1\r\n[a]\r\nJ=3\r\n", "A", "J", ""},
      {"other section", "[Scores]\r\nSCORE1=0\r\n[Names]\r\n", "Names", "Score1", ""},
      {"entry before any section", "K=1\r\n[A]\r\n", "A", "K", ""},
      {"lines without '='", "[A]\r\n; note\r\ngarbage\r\nK=5\r\n", "A", "K", "5"},
      {"no key prefix match", "[A]\r\nKEY=1\r\n", "A", "KE", ""},
      {"no section prefix match", "[AB]\r\nK=1\r\n", "A", "K", ""},
      {"text after ']'", "[A] old\r\nK=6\r\n", "A", "K", "6"},
      {"header without ']'", "[A\r\nK=8\r\n", "A", "K", "8"},
      {"UTF-8 value", "[Names]\r\nSCORE1=Zoë\r\n", "Names", "Score1", "Zoë"},
      {"case folds ASCII only", "[ÄRGER]\r\nK=1\r\n", "äRGER", "K", ""},
      {"empty file", "", "A", "K", ""},
  };
  for (const ReadCase& c : cases) {
    put(path_, c.file);
    EXPECT_EQ(ReadINI(c.section, c.key, path_), c.expected) << c.what;
    EXPECT_EQ(bytes_of(path_), c.file) << c.what;
  }
}

struct WriteCase {
  const char* what;
  std::optional<std::string> before;
  const char* section;
  const char* key;
  const char* value;
  std::string after;
};

TEST_F(SettingsFile, WritesEditTheFileLikeTheClassicWriter) {
  const WriteCase cases[] = {
      {"creates the file", std::nullopt, "Settings", "Ballspeed", "20", "[Settings]\r\nBALLSPEED=20\r\n"},
      {"empty file", "", "A", "k", "v", "[A]\r\nK=v\r\n"},
      {"replaces in place, any case", "[Scores]\r\nscore1=5\r\nSCORE2=3\r\n", "Scores", "Score1", "9",
       "[Scores]\r\nSCORE1=9\r\nSCORE2=3\r\n"},
      {"replaces a blank-padded entry", "[A]\r\n  k  =  old  \r\n", "A", "K", "new", "[A]\r\nK=new\r\n"},
      {"appends before trailing blank lines", "[A]\r\nX=1\r\n\r\n\r\n[B]\r\nY=2\r\n", "A", "Z", "3",
       "[A]\r\nX=1\r\nZ=3\r\n\r\n\r\n[B]\r\nY=2\r\n"},
      {"appends after the last entry", "[A]\r\nX=1\r\n; note\r\n[B]\r\n", "A", "Z", "3",
       "[A]\r\nX=1\r\nZ=3\r\n; note\r\n[B]\r\n"},
      {"empty section", "[A]\r\n\r\n[B]\r\n", "a", "Z", "3", "[A]\r\nZ=3\r\n\r\n[B]\r\n"},
      {"last section", "[A]\r\nX=1\r\n", "A", "Y", "2", "[A]\r\nX=1\r\nY=2\r\n"},
      {"new section at the end", "[A]\r\nX=1\r\n\r\n", "Skins", "Ball", "1200",
       "[A]\r\nX=1\r\n\r\n[Skins]\r\nBALL=1200\r\n"},
      {"no final line end", "[A]\r\nX=1", "B", "Y", "2", "[A]\r\nX=1\r\n[B]\r\nY=2\r\n"},
      {"LF file kept, ends become CRLF", "; hi there \n[A]\nX = 1 \n\rjunk", "A", "Y", "2",
       "; hi there \r\n[A]\r\nX = 1 \r\nY=2\r\n\r\njunk\r\n"},
      {"duplicate key: first replaced", "[A]\r\nK=1\r\nK=2\r\n", "A", "K", "9", "[A]\r\nK=9\r\nK=2\r\n"},
      {"duplicate section: first used", "[A]\r\nX=1\r\n[B]\r\n[A]\r\nK=2\r\n", "A", "K", "9",
       "[A]\r\nX=1\r\nK=9\r\n[B]\r\n[A]\r\nK=2\r\n"},
      {"entries before any section untouched", "K=1\r\n[A]\r\n", "A", "K", "2", "K=1\r\n[A]\r\nK=2\r\n"},
      {"existing section keeps its spelling", "[scores]\r\n", "Scores", "TempScore", "10",
       "[scores]\r\nTEMPSCORE=10\r\n"},
      {"names trimmed, value as given", std::nullopt, " Names ", "\tScore1 ", " Bob ", "[Names]\r\nSCORE1= Bob \r\n"},
      {"empty value", std::nullopt, "A", "K", "", "[A]\r\nK=\r\n"},
      {"UTF-8 unchanged", std::nullopt, "Naméс", "schlüssel", "Zoë", "[Naméс]\r\nSCHLüSSEL=Zoë\r\n"},
  };
  for (const WriteCase& c : cases) {
    fs::remove(path_);
    if (c.before) put(path_, *c.before);
    WriteINI(c.section, c.key, c.value, path_);
    EXPECT_EQ(bytes_of(path_), c.after) << c.what;
  }
  EXPECT_EQ(entries(), std::set<std::string>{"qorv.ini"});
}

TEST_F(SettingsFile, UnstorableNamesAndValuesAreNotWritten) {
  const struct {
    const char* what;
    std::string section;
    std::string key;
    std::string value;
  } cases[] = {
      {"value plants a key", "Scores", "Score1", "0\r\nSCORE2=999999"},
      {"value with LF", "Scores", "Score1", "a\nb"},
      {"value with CR", "Scores", "Score1", "a\rb"},
      {"value with NUL", "Scores", "Score1", std::string("a\0b", 3)},
      {"key with line break", "Scores", "Score1\r\nSCORE2", "5"},
      {"key with '='", "Scores", "Score1=x", "5"},
      {"key opens a section", "Scores", "[Settings]", "5"},
      {"padded key opens a section", "Scores", "  [Settings", "5"},
      {"empty key", "Scores", "", "5"},
      {"blank key", "Scores", " \t ", "5"},
      {"section with ']'", "Sco]res", "Score1", "5"},
      {"section with line break", "Scores\r\n[Names", "Score1", "5"},
  };
  for (const auto& c : cases) {
    fs::remove(path_);
    WriteINI(c.section, c.key, c.value, path_);
    EXPECT_FALSE(fs::exists(path_)) << c.what;

    put(path_, kDefaultFile);
    WriteINI(c.section, c.key, c.value, path_);
    EXPECT_EQ(bytes_of(path_), kDefaultFile) << c.what;
  }
  EXPECT_EQ(entries(), std::set<std::string>{"qorv.ini"});
}

TEST_F(SettingsFile, FileExistsOnlyForOrdinaryFiles) {
  put(in_dir("file"), "x");
  fs::create_directory(in_dir("folder"));
  fs::create_symlink(in_dir("file"), in_dir("link-to-file"));
  fs::create_symlink(in_dir("folder"), in_dir("link-to-folder"));
  fs::create_symlink(in_dir("gone"), in_dir("dangling"));
  const struct {
    std::string path;
    bool exists;
  } cases[] = {
      {in_dir("file"), true},
      {in_dir("link-to-file"), true},
      {in_dir("folder"), false},
      {in_dir("link-to-folder"), false},
      {in_dir("dangling"), false},
      {in_dir("missing"), false},
      {in_dir("file/inside"), false},
      {in_dir("missing/qorv.ini"), false},
      {"", false},
      {in_dir("file") + std::string(1, '\0'), false},
  };
  for (const auto& c : cases) EXPECT_EQ(FileExists(c.path), c.exists) << c.path;
}

TEST_F(SettingsFile, FolderNamedLikeTheFileIsLeftAlone) {
  fs::create_directory(path_);
  EXPECT_FALSE(FileExists(path_));
  EXPECT_EQ(ReadINI("Settings", "Ballspeed", path_), "");
  write_defaults(path_);
  EXPECT_TRUE(fs::is_directory(path_));
  EXPECT_TRUE(fs::is_empty(path_));
  EXPECT_EQ(entries(), std::set<std::string>{"qorv.ini"});
}

TEST_F(SettingsFile, WriteReplacesTheFileAndLeavesNoTemporaryFile) {
  write_defaults(path_);
  struct stat before {};
  ASSERT_EQ(::stat(path_.c_str(), &before), 0);
  ASSERT_EQ(::chmod(path_.c_str(), 0640), 0);

  WriteINI("Settings", "Ballspeed", "45", path_);
  struct stat after {};
  ASSERT_EQ(::stat(path_.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino) << "a new file is renamed into place";
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(bytes_of(path_), replaced(kDefaultFile, "BALLSPEED=20", "BALLSPEED=45"));
  EXPECT_EQ(entries(), std::set<std::string>{"qorv.ini"});
}

// Writing back what the file already says (the main menu does so with the ball speed at every
// start) leaves the very same file; a value one character longer, or a file whose line ends are
// not yet CRLF, is a change and is written.
TEST_F(SettingsFile, AWriteThatChangesNothingLeavesTheFileAlone) {
  write_defaults(path_);
  const auto inode = [this] {
    struct stat info {};
    EXPECT_EQ(::stat(path_.c_str(), &info), 0);
    return info.st_ino;
  };
  const auto same = inode();
  WriteINI("Settings", "Ballspeed", "20", path_);
  EXPECT_EQ(inode(), same) << "the same bytes were renamed into place";
  EXPECT_EQ(bytes_of(path_), kDefaultFile);
  EXPECT_EQ(entries(), std::set<std::string>{"qorv.ini"});

  WriteINI("Settings", "Ballspeed", "200", path_);
  EXPECT_NE(inode(), same);
  EXPECT_EQ(bytes_of(path_), replaced(kDefaultFile, "BALLSPEED=20", "BALLSPEED=200"));

  put(path_, "[Settings]\nBALLSPEED=20\n");
  const auto plain = inode();
  WriteINI("Settings", "BALLSPEED", "20", path_);
  EXPECT_NE(inode(), plain) << "the line ends become CRLF";
  EXPECT_EQ(bytes_of(path_), "[Settings]\r\nBALLSPEED=20\r\n");
}

TEST_F(SettingsFile, NewFileGetsTheUsualCreateMode) {
  const mode_t old_mask = ::umask(027);
  WriteINI("Settings", "Ballspeed", "20", path_);
  ::umask(old_mask);
  struct stat info {};
  ASSERT_EQ(::stat(path_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(SettingsFile, WriteThroughSymlinkKeepsTheLink) {
  const std::string real = in_dir("real.ini");
  put(real, "[Settings]\r\nBALLSPEED=20\r\n");
  fs::create_symlink(real, path_);
  WriteINI("Settings", "Ballspeed", "33", path_);
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_EQ(bytes_of(real), "[Settings]\r\nBALLSPEED=33\r\n");
  // The lock stands beside the file written, where every copy that reaches it meets it.
  EXPECT_EQ(entries(), (std::set<std::string>{"qorv.ini", "real.ini", "real.ini.lock"}));
}

TEST_F(SettingsFile, WriteIntoMissingFolderIsSilent) {
  WriteINI("Settings", "Ballspeed", "20", in_dir("missing/qorv.ini"));
  EXPECT_TRUE(entries().empty());
}

TEST_F(SettingsFile, WriteToProtectedFileIsSilentAndKeepsIt) {
  const struct {
    const char* what;
    fs::perms folder;
    fs::perms file;
  } cases[] = {
      {"read-only folder", fs::perms(0555), fs::perms(0644)},
      {"read-only file", fs::perms(0777), fs::perms(0444)},
  };
  for (const auto& c : cases) {
    fs::permissions(dir_, fs::perms(0700));
    put(path_, kDefaultFile);
    fs::permissions(path_, c.file);
    fs::permissions(dir_, c.folder);
    const int status = in_child(
        [this] {
          if (write_ini("Settings", "Ballspeed", "70", path_)) ::_exit(3);  // must report the failure
        },
        /*as_nobody=*/true);
    fs::permissions(dir_, fs::perms(0700));
    if (status == 77) GTEST_SKIP() << "cannot drop root to test permissions";
    EXPECT_EQ(status, 0) << c.what;
    EXPECT_EQ(bytes_of(path_), kDefaultFile) << c.what;
    EXPECT_EQ(entries(), std::set<std::string>{"qorv.ini"}) << c.what;
  }
}

TEST_F(SettingsFile, FailedWriteRemovesTemporaryFile) {
  put(path_, kDefaultFile);
  // A file size limit below the new file's size makes writing the temporary file fail, as a full
  // disk would.
  const int status = in_child(
      [this] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        if (write_ini("Names", "Score1", "Somebody", path_)) ::_exit(3);
      },
      /*as_nobody=*/false);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(bytes_of(path_), kDefaultFile);
  EXPECT_EQ(entries(), std::set<std::string>{"qorv.ini"});
}

// A hand-edited file of any size is rewritten like a small one, streamed through the temporary
// file: lines of several MiB are copied whole, wherever the entry has to go.
TEST_F(SettingsFile, FilesOfAnySizeAreRewritten) {
  constexpr std::size_t kMiB = 1024 * 1024;
  const std::string long_note = "; " + std::string(3 * kMiB, 'p');
  struct Case {
    const char* what;
    std::string file, section, key, expected;
  };
  std::string padded = "[A]\r\nK=1\r\n";
  while (padded.size() < kMiB + 1) padded += "; " + std::string(60, 'p') + "\r\n";
  const Case cases[] = {
      {"over 1 MiB, key replaced", padded, "A", "K", replaced(padded, "K=1", "K=2")},
      {"new key goes before the section's trailing notes", "[A]\nJ=0\n" + long_note + "\n[B]\nX=1\n", "A", "K",
       "[A]\r\nJ=0\r\nK=2\r\n" + long_note + "\r\n[B]\r\nX=1\r\n"},
      {"key after a long line, no line end at the end", "[A]\n" + long_note + "\nK=1", "A", "K",
       "[A]\r\n" + long_note + "\r\nK=2\r\n"},
      {"new section after a long last line", "[A]\rK=1\r" + long_note, "B", "K",
       "[A]\r\nK=1\r\n" + long_note + "\r\n[B]\r\nK=2\r\n"},
      {"entry at the very end", "[B]\n[A]\nK=1\n", "A", "J", "[B]\r\n[A]\r\nK=1\r\nJ=2\r\n"},
  };
  for (const Case& c : cases) {
    put(path_, c.file);
    EXPECT_TRUE(write_ini(c.section, c.key, "2", path_)) << c.what;
    EXPECT_TRUE(bytes_of(path_) == c.expected) << c.what;  // no diff print of MiBs of text
    EXPECT_EQ(ReadINI(c.section, c.key, path_), "2") << c.what;
    EXPECT_EQ(entries(), std::set<std::string>{"qorv.ini"}) << c.what;
  }
}

TEST_F(SettingsFile, HugeAndBrokenFilesAreReadInPieces) {
  // A key far behind several MiB of other lines is still found.
  std::string filler = "[Junk]\n";
  while (filler.size() < 3 * 1024 * 1024) filler += "FILLER=" + std::string(100, 'f') + "\n";
  put(path_, filler + "[Settings]\nBALLSPEED=42\n");
  EXPECT_EQ(ReadINI("Settings", "Ballspeed", path_), "42");

  // The unkept tail of an overlong line does not turn into a line of its own, even when the
  // tail starts right where the kept part (64 KiB) ends.
  for (const std::size_t pad : {64u * 1024u, 128u * 1024u, 70000u}) {
    put(path_, "[A]\n" + std::string(pad, 'x') + "K=bad\nJ=good\n");
    EXPECT_EQ(ReadINI("A", "K", path_), "") << pad;
    EXPECT_EQ(ReadINI("A", "J", path_), "good") << pad;
  }

  // One line of 5 MiB holding a single value.
  put(path_, "[A]\r\nK=" + std::string(5 * 1024 * 1024, 'v'));
  EXPECT_EQ(ReadINI("A", "K", path_), std::string(749, 'v'));

  // Binary junk with NULs and stray bytes before a real section.
  std::string junk;
  std::uint32_t state = 12345;
  for (int i = 0; i < 200000; ++i) {
    state = state * 1103515245u + 12345u;
    const char byte = static_cast<char>(state >> 24);
    junk += byte == '[' ? '\0' : byte;
  }
  put(path_, junk + "\n[A]\nK=found\n");
  EXPECT_EQ(ReadINI("A", "K", path_), "found");
  EXPECT_EQ(ReadINI("B", "K", path_), "");
}

// Byte-order marks before the first line belong to no line, however many there are and wherever
// the reader's buffer happens to split them; the writer leaves them out, and a file reads the same
// before and after a write (two marks in a row once lost a written entry this way).
TEST_F(SettingsFile, ByteOrderMarksBeforeTheFirstLineHideNothingAndAreLeftOut) {
  const std::string mark = "\xEF\xBB\xBF";
  std::string many_marks;  // straddles the reader's 16 KiB buffer, one mark split across it
  for (int i = 0; i < 6000; ++i) many_marks += mark;
  struct Case {
    const char* what;
    std::string file;
    std::string k;     // [A] K read before the write, and after it
    std::string kept;  // what the file holds after the write of [A] J=2
  };
  const std::vector<Case> cases = {
      {"one mark", mark + "[A]\r\nK=1\r\n", "1", "[A]\r\nK=1\r\nJ=2\r\n"},
      {"two marks", mark + mark + "[A]\r\nK=1\r\n", "1", "[A]\r\nK=1\r\nJ=2\r\n"},
      {"thousands of marks", many_marks + "[A]\nK=1\n", "1", "[A]\r\nK=1\r\nJ=2\r\n"},
      {"a broken mark starts the first line", "\xEF\xBB[A]\r\nK=1\r\n", "", "\xEF\xBB[A]\r\nK=1\r\n[A]\r\nJ=2\r\n"},
      {"a mark and then a broken one", mark + "\xEF[A]\r\nK=1\r\n", "", "\xEF[A]\r\nK=1\r\n[A]\r\nJ=2\r\n"},
      {"a file of a broken mark only", mark + "\xEF\xBB", "", "\xEF\xBB\r\n[A]\r\nJ=2\r\n"},
      {"a file of marks only", mark + mark, "", "[A]\r\nJ=2\r\n"},
      {"the same bytes later are part of their line", "[A]\r\n" + mark + "K=1\r\n", "",
       "[A]\r\n" + mark + "K=1\r\nJ=2\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put(path_, c.file);
    EXPECT_EQ(ReadINI("A", "K", path_), c.k);
    ASSERT_TRUE(write_ini("A", "J", "2", path_));
    EXPECT_EQ(ReadINI("A", "J", path_), "2");
    EXPECT_EQ(ReadINI("A", "K", path_), c.k);
    // Every kept file is under 64 bytes, so this is exact, and a file of thousands of marks
    // left in shows only its start.
    EXPECT_EQ(bytes_of(path_).value_or("<no file>").substr(0, 64), c.kept);
  }
  put(path_, "[A]\r\n" + mark + "K=1\r\n");
  EXPECT_EQ(ReadINI("A", mark + "K", path_), "1");
}

}  // namespace
