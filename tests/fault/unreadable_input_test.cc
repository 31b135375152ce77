// Inputs that exist but cannot be read: each program's own "can't" message and status 1.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "fault_logs.h"
#include "tests/support/expected_texts.h"
#include "tests/support/program_run.h"

namespace {
// The ways a name can stand for something that is there but gives no bytes.
enum class Unreadable { directory, no_permission, read_error };

// Makes `name` in the folder unreadable in the given way.
void make_unreadable(const Scratch& folder, const std::string& name, Unreadable how) {
  std::string path = (folder.folder() / name).string();
  switch (how) {
    case Unreadable::directory:
      std::filesystem::create_directory(path);
      break;
    case Unreadable::no_permission:
      folder.write(name, "FOO.TXT\n");
      chmod(path.c_str(), 0);
      break;
    case Unreadable::read_error:
      // The memory of the reading process itself, seen as a file: it opens, and its first
      // byte (address 0, never mapped) fails to read, for root as well.
      std::filesystem::create_symlink("/proc/self/mem", path);
      break;
  }
}

struct Case {
  const char* what;
  const std::string* program;
  std::vector<std::string> words;
  std::string expected_errors;
  const std::string* directory_errors = nullptr;  // when BAD is a directory, if not the same
};

const std::string VEK_DIRECTORY = VEK_BANNER + usage_fault("vek", "BAD", "a directory") + VEK_USAGE;
const std::string VEK_RAW_DIRECTORY =
    VEK_BANNER + usage_fault("vek", "BAD/r", "no such file, and not an option") + VEK_USAGE;
const std::string VEP_DIRECTORY = VEP_BANNER + usage_fault("vep", "BAD", "a directory") + VEP_USAGE;

const Case CASES[] = {
    {"log", &VEK, {"BAD"}, VEK_BANNER + cant_find("BAD"), &VEK_DIRECTORY},
    {"log in raw mode", &VEK, {"BAD/r"}, VEK_BANNER + cant_find("BAD"), &VEK_RAW_DIRECTORY},
    {"exclude file", &VEK, {"MIXED.LOG", "/xBAD"}, VEK_BANNER + cant_open_exclude_file("vek", "BAD")},
    {"first report", &VEP, {"BAD", "A.RPT"}, VEP_BANNER + cant_open_file("BAD"), &VEP_DIRECTORY},
    {"later report", &VEP, {"A.RPT", "BAD"}, VEP_BANNER + reading("A.RPT") + cant_open_file("BAD"), &VEP_DIRECTORY},
    {"merger exclude file", &VEP, {"A.RPT", "A.RPT/XBAD"}, VEP_BANNER + cant_open_exclude_file("vep", "BAD")},
};

void expect_refused(Unreadable how) {
  {
    // The programs run unprivileged; a build folder that nobody may enter cannot show this.
    Scratch folder;
    RunOptions options = in_folder(folder);
    options.unprivileged = true;
    if (run_child(VEK, {}, options).status == 125) GTEST_SKIP() << "the unprivileged user cannot run " << VEK;
  }
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    Scratch folder;
    folder.write("MIXED.LOG", mixed_log().bytes());
    folder.write("A.RPT", MIXED_LOG_REPORT);
    make_unreadable(folder, "BAD", how);
    RunOptions options = in_folder(folder);
    options.unprivileged = true;  // root reads files without read permission
    RunResult result = run_child(*c.program, c.words, options);
    // A directory where a log or report is named is a usage error; an exclude file is
    // only tried, so it is one that cannot be opened.
    std::string expected_errors = c.expected_errors;
    if (how == Unreadable::directory && c.directory_errors != nullptr) expected_errors = *c.directory_errors;
    EXPECT_EQ(result.errors, expected_errors);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.status, 1);
  }
}
}  // namespace

TEST(UnreadableInput, DirectoryGivenAsTheFile) { expect_refused(Unreadable::directory); }

TEST(UnreadableInput, FileWithoutReadPermission) { expect_refused(Unreadable::no_permission); }

TEST(UnreadableInput, FileWhoseFirstReadFails) {
  if (access("/proc/self/mem", F_OK) != 0) GTEST_SKIP() << "no /proc/self/mem here";
  expect_refused(Unreadable::read_error);
}
