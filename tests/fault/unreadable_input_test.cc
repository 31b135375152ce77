// Inputs that exist but cannot be read: each program's own "can't" message and status 1.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "child_process.h"
#include "fault_logs.h"
#include "run_texts.h"

namespace {
// The ways a name can stand for something that is there but gives no bytes.
enum class Unreadable { directory, no_permission, read_error };

// Makes `name` in the folder unreadable in the given way.
void make_unreadable(const ScratchFolder& folder, const std::string& name, Unreadable how) {
  std::string path = folder.path() + "/" + name;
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
};

const Case CASES[] = {
    {"log", &VEK, {"BAD"}, "vek 1.00\nvek: can't find BAD\n"},
    {"log in raw mode", &VEK, {"BAD/r"}, "vek 1.00\nvek: can't find BAD\n"},
    {"exclude file", &VEK, {"MIXED.LOG", "/xBAD"}, "vek 1.00\nvek: can't open exclude file BAD\n"},
    {"first report", &VEP, {"BAD", "A.RPT"}, "vep 1.00\nvep: can't open file BAD\n"},
    {"later report", &VEP, {"A.RPT", "BAD"}, "vep 1.00\nvep: reading A.RPT\nvep: can't open file BAD\n"},
    {"merger exclude file", &VEP, {"A.RPT", "A.RPT/XBAD"}, "vep 1.00\nvep: can't open exclude file BAD\n"},
};

void expect_refused(Unreadable how) {
  {
    // The programs run unprivileged; a build folder that nobody may enter cannot show this.
    ScratchFolder folder;
    ChildOptions options = in_folder(folder);
    options.unprivileged = true;
    if (run_child(VEK, {}, options).status == 125) GTEST_SKIP() << "the unprivileged user cannot run " << VEK;
  }
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    folder.write("MIXED.LOG", mixed_log().bytes());
    folder.write("A.RPT", MIXED_LOG_REPORT);
    make_unreadable(folder, "BAD", how);
    ChildOptions options = in_folder(folder);
    options.unprivileged = true;  // root reads files without read permission
    ChildResult result = run_child(*c.program, c.words, options);
    EXPECT_EQ(result.errors, c.expected_errors);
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
