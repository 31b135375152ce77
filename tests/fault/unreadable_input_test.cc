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

namespace {
// Inputs that fail to read part way, where a preloaded library can make them fail.
class ReadErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef FAILING_READ_LIBRARY
    GTEST_SKIP() << "no library that makes reads fail is built here (it is built on Linux, not under the sanitizers)";
#else
    // Every input is longer than the reads let through, and its first read fails: the
    // programs read 64 KB at a time.
    std::string log;
    while (log.size() < 5000) log += mixed_log().bytes();
    folder.write("BIG.LOG", log);
    std::string report = MIXED_LOG_REPORT;
    while (report.size() < 5000) report += MIXED_LOG_REPORT;
    folder.write("BIG.RPT", report);
    std::string patterns;
    while (patterns.size() < 5000) patterns += "*.BAK\n";
    folder.write("BIG.LST", patterns);
    folder.write("A.RPT", MIXED_LOG_REPORT);
    std::filesystem::create_directory(folder.folder() / "FOLDER");
#endif
  }

  // The environment that makes reads fail after 1000 bytes.
  static std::vector<std::string> failing_environment() {
#ifdef FAILING_READ_LIBRARY
    return {std::string("LD_PRELOAD=") + FAILING_READ_LIBRARY, "VEK_TEST_READ_FAILS_AFTER=1000"};
#else
    return {};
#endif
  }

  RunResult run_failing(const std::string& program, const std::vector<std::string>& words) {
    RunOptions options = in_folder(folder);
    options.environment = failing_environment();
    return run_child(program, words, options);
  }

  Scratch folder;
};

const std::string VEK_PROGRESS_START = "records read: 0     ";
}  // namespace

TEST_F(ReadErrorTest, AReadErrorStopsTheRunWithNoReport) {
  const struct {
    const char* what;
    const std::string* program;
    std::vector<std::string> words;
    RunResult expected;
  } cases[] = {
      {"log", &VEK, {"BIG.LOG"}, {"", VEK_BANNER + VEK_PROGRESS_START + "vek: error reading BIG.LOG\n", 1}},
      {"log in raw mode", &VEK, {"BIG.LOG/r"}, {RAW_HEADER, VEK_BANNER + "vek: error reading BIG.LOG\n", 1}},
      // The JSON listing stays one document, closed with the error.
      {"log in raw mode as JSON",
       &VEK,
       {"BIG.LOG/r", "--format=json"},
       {"{\"program\":\"vek\",\"version\":\"1.00\",\"records\":[],\"error\":\"error reading BIG.LOG\"}\n",
        VEK_BANNER + "vek: error reading BIG.LOG\n", 1}},
      {"exclude file",
       &VEK,
       {"BIG.LOG", "/xBIG.LST"},
       {"", VEK_BANNER + reading_exclude_file("vek", "BIG.LST") + "vek: error reading BIG.LST\n", 1}},
      {"report",
       &VEP,
       {"A.RPT", "BIG.RPT"},
       {"", VEP_BANNER + reading("A.RPT") + reading("BIG.RPT") + "vep: error reading BIG.RPT\n", 1}},
      {"merger exclude file",
       &VEP,
       {"A.RPT", "A.RPT/XBIG.LST"},
       {"", VEP_BANNER + reading_exclude_file("vep", "BIG.LST") + "vep: error reading BIG.LST\n", 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(run_failing(*c.program, c.words), c.expected) << c.what;
}

TEST_F(ReadErrorTest, StandardInputThatFailsIsAReadErrorToo) {
  const std::string vek = shell_quoted(VEK);
  const std::string vep = shell_quoted(VEP);
  std::string preload = "env ";
  for (const std::string& setting : failing_environment()) preload += shell_quoted(setting) + " ";
  EXPECT_EQ(folder.shell(preload + vek + " - <BIG.LOG"),
            (RunResult{"", VEK_BANNER + VEK_PROGRESS_START + "vek: error reading -\n", 1}));
  EXPECT_EQ(folder.shell(preload + vep + " - <BIG.RPT"),
            (RunResult{"", VEP_BANNER + reading("-") + "vep: error reading -\n", 1}));
}

TEST(UnreadableInput, StandardInputClosedOrAFolderIsAReadError) {
  // Nothing can be read from it, which is no empty log or report.
  Scratch folder;
  folder.write("A.RPT", MIXED_LOG_REPORT);
  std::filesystem::create_directory(folder.folder() / "FOLDER");
  const std::string vek = shell_quoted(VEK);
  const std::string vep = shell_quoted(VEP);
  const RunResult vek_fails{"", VEK_BANNER + VEK_PROGRESS_START + "vek: error reading -\n", 1};
  EXPECT_EQ(folder.shell(vek + " - <&-"), vek_fails);
  EXPECT_EQ(folder.shell(vek + " - <FOLDER"), vek_fails);
  EXPECT_EQ(folder.shell(vep + " A.RPT - <&-"),
            (RunResult{"", VEP_BANNER + reading("A.RPT") + reading("-") + "vep: error reading -\n", 1}));
}
