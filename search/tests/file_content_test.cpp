// The file search's content test against the component's own test of each file's text, over a
// generated tree: the found lists must agree for every expression and option.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/baselib/utf.h"
#include "platform/rtl/file_stream.h"
#include "search/PXTRefineUnit.h"
#include "search/PXTSearchFileGrep.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

// Words of several scripts and cases; "ı" and "ſ" upper-case to ASCII letters.
const char* const kWords[] = {"apple",
                              "Apple",
                              "APPLE",
                              "pear",
                              "peach",
                              "report",
                              "summary",
                              "temp",
                              "temporary",
                              "rev.2",
                              "cat",
                              "cart",
                              "concat",
                              "cot",
                              "is",
                              "\xC4\xB1s",
                              "sun",
                              "\xC5\xBFun",
                              "app",
                              "apples",
                              "pie",
                              "a.b",
                              "x_y",
                              "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1",
                              "\xCE\xAC\xCE\xBB\xCF\x86\xCE\xB1",
                              "\xCE\x86\xCE\x9B\xCE\xA6\xCE\x91",
                              "\xD0\xBC\xD0\xBE\xD0\xBB\xD0\xBE\xD0\xBA\xD0\xBE",
                              "\xD0\x9C\xD0\x9E\xD0\x9B\xD0\x9E",
                              "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
                              "\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF"};
const char* const kSeparators[] = {" ", " ", " ", "  ", "\t", "\n", "\r\n", ", "};

class GeneratedTree {
 public:
  GeneratedTree() {
    root_ = fs::temp_directory_path() / ("qz_content_" + std::to_string(::getpid()));
    std::mt19937 random(2026);
    for (int i = 0; i < 40; ++i) {
      const fs::path folder = root_ / ("d" + std::to_string(i % 5));
      fs::create_directories(folder);
      std::string text;
      const unsigned words = random() % 12;
      for (unsigned w = 0; w < words; ++w) {
        text += kWords[random() % std::size(kWords)];
        text += kSeparators[random() % std::size(kSeparators)];
      }
      if (i % 9 == 0) text += "caf\xE9 apple";  // Latin-1: not valid UTF-8
      const std::string name = "f" + std::to_string(i) + ".txt";
      std::ofstream(folder / name, std::ios::binary) << text;
      files_.push_back((folder / name).string());
    }
  }
  ~GeneratedTree() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  std::string Root() const { return root_.string(); }
  const std::vector<std::string>& Files() const { return files_; }

 private:
  fs::path root_;
  std::vector<std::string> files_;
};

TEST(FileSearchContentTest, AgreesWithTheComponentsTestOfEveryFile) {
  GeneratedTree tree;
  const char* const kExpressions[] = {"apple",
                                      "apple AND pear",
                                      "apple OR peach",
                                      "apple NEAR pear",
                                      "NOT apple",
                                      "apple - pear",
                                      "\"apple pear\"",
                                      "'apple  pear'",
                                      "temp*",
                                      "c?t",
                                      "*",
                                      "rev.2",
                                      "is",
                                      "IS",
                                      "sun",
                                      "app*e",
                                      "a*p*e",
                                      "(report | summary) + NOT temp*",
                                      "\xCE\xAC\xCE\xBB\xCF\x86\xCE\xB1",
                                      "\xD0\xBC\xD0\xBE\xD0\xBB\xD0\xBE\xD0\xBA\xD0\xBE",
                                      "\xE6\x97\xA5\xE6\x9C\xAC",
                                      "\xD0\xBC\xD0\xBE\xD0\xBB*",
                                      "caf*",
                                      "pie AND NOT \"apple pie\"",
                                      "x_y OR a.b"};
  for (const char* expression : kExpressions) {
    for (int options = 0; options < 4; ++options) {
      const bool match_case = (options & 1) != 0, whole_words = (options & 2) != 0;
      const std::u16string u16 = baselib::Utf8ToUtf16(expression);
      SCOPED_TRACE(std::string(expression) + (match_case ? " case" : "") +
                   (whole_words ? " words" : ""));

      TPXTSearchFileGrep grep;
      grep.ThreadedSearch = false;
      grep.Dirs = tree.Root();
      grep.FileMasks = "*.txt";
      grep.SearchOptions().SetMatchCase(match_case);
      grep.SearchOptions().SetWholeWordsOnly(whole_words);
      grep.SetTemplate(u16);
      grep.Execute();
      std::vector<std::string> found;
      for (int i = 0; i < grep.FileNames().Count(); ++i)
        found.push_back(grep.FileNames().Strings(i));

      TPXTRefine refine;
      refine.MatchCase = match_case;
      refine.WholeWordsOnly = whole_words;
      refine.SetTemplate(u16);
      std::vector<std::string> expected;
      for (const std::string& file : tree.Files()) {
        rtl::FileStream stream(file);
        TPXTRefineDetail detail;
        if (refine.SearchTemplateInStream(stream, detail)) expected.push_back(file);
      }
      std::sort(found.begin(), found.end());
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(found, expected);
    }
  }
}

}  // namespace
}  // namespace qz
