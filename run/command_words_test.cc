// Tests of cutting options off command-line words, and of the lone words that ask for help.
#include "run/command_words.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {
// The options cut off `word` in the order they are cut, then what remains, as "[...]".
std::string cuts(std::string word, const std::set<std::string>& files) {
  NamesFile names_file = [&](const std::string& path) { return files.count(path) != 0; };
  std::string text;
  std::string option;
  while (cut_option(word, option, names_file)) text += option + " ";
  return text + "[" + word + "]";
}
}  // namespace

TEST(CutOption, CutsAtTheLastSlashUnlessAFileIsNamed) {
  const std::set<std::string> none;
  EXPECT_EQ(cuts("LOG.DAT", none), "[LOG.DAT]");
  EXPECT_EQ(cuts("LOG.DAT/xA/r", none), "r xA [LOG.DAT]");
  EXPECT_EQ(cuts("LOG.DAT/", none), " [LOG.DAT]");
  EXPECT_EQ(cuts("/root/xday.exc", none), "xday.exc root []");
  // Rule 1: the word as it stands, before each cut.
  EXPECT_EQ(cuts("/root/xday.exc", {"/root/xday.exc"}), "[/root/xday.exc]");
  EXPECT_EQ(cuts("logs/day1.log/r", {"logs/day1.log"}), "r [logs/day1.log]");
  // Rule 2: the leftmost /x or /X whose text to the end of the word names a file.
  EXPECT_EQ(cuts("/xconf/office.exc", {"conf/office.exc"}), "xconf/office.exc []");
  EXPECT_EQ(cuts("L/Xa/xb/c", {"a/xb/c", "b/c"}), "Xa/xb/c [L]");
  EXPECT_EQ(cuts("L/Xa/xb/c", {"b/c"}), "xb/c Xa [L]");
  EXPECT_EQ(cuts("L/ra/xb/c", {"a/xb/c"}), "c xb ra [L]");  // only x and X start an exclude file
  // Rule 1 comes first: the whole word wins over an exclude file inside it.
  EXPECT_EQ(cuts("a/xb/c", {"a/xb/c", "b/c"}), "[a/xb/c]");
}

TEST(NamesExistingFile, IsTrueForFilesOnly) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "vek-command-words-test";
  std::filesystem::create_directories(folder / "sub");
  std::ofstream((folder / "file").string()) << "x";
  EXPECT_TRUE(names_existing_file((folder / "file").string()));
  EXPECT_FALSE(names_existing_file((folder / "sub").string()));
  EXPECT_FALSE(names_existing_file((folder / "none").string()));
  EXPECT_FALSE(names_existing_file((folder / "file" / "x").string()));
  EXPECT_FALSE(names_existing_file(""));
  std::filesystem::remove_all(folder);
}

TEST(InfoRequest, OnlyALoneWordThatNamesNoFile) {
  NamesFile no_file = [](const std::string&) { return false; };
  using Words = std::vector<std::string>;
  EXPECT_EQ(info_request(Words{"--help"}, no_file), InfoRequest::help);
  EXPECT_EQ(info_request(Words{"-h"}, no_file), InfoRequest::help);
  EXPECT_EQ(info_request(Words{"--version"}, no_file), InfoRequest::version);
  EXPECT_EQ(info_request(Words{"--help", "x"}, no_file), InfoRequest::none);
  EXPECT_EQ(info_request(Words{"-H"}, no_file), InfoRequest::none);
  EXPECT_EQ(info_request(Words{}, no_file), InfoRequest::none);
  EXPECT_EQ(info_request(Words{"--help"}, [](const std::string& path) { return path == "--help"; }), InfoRequest::none);
}
