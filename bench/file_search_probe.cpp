// A file search run as a whole process, for timing beside find and grep from outside: searches
// the folders given for the masks (and an expression, when given) on the calling thread and
// prints the number of files found.
//
//   file_search_probe [-c] [-e EXPRESSION] [-r RESULTS] FOLDERS MASKS
//
// -c matches case; RESULTS names the fields to fill besides folder and name, as letters: a
// (attributes), s (size), c, l, m (creation, last access, last write date). FOLDERS and MASKS
// are the component's ';'-separated lists.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/baselib/utf.h"
#include "search/PXTSearchFileGrep.h"

namespace {

// The result fields of -r, by letter.
constexpr char kResultLetters[] = "asclm";
constexpr qz::TPXTSPResult kResults[] = {
    qz::TPXTSPResult::srsAttr, qz::TPXTSPResult::srsSize, qz::TPXTSPResult::srsCreateDate,
    qz::TPXTSPResult::srsLastAccessDate, qz::TPXTSPResult::srsLastModifiedDate};

}  // namespace

int main(int argc, char** argv) {
  qz::TPXTSearchFileGrep grep;
  grep.ThreadedSearch = false;
  std::string expression;
  for (int option; (option = ::getopt(argc, argv, "ce:r:")) != -1;) {
    switch (option) {
      case 'c':
        grep.SearchOptions().SetMatchCase(true);
        break;
      case 'e':
        expression = optarg;
        break;
      case 'r':
        for (const char* c = optarg; *c != '\0'; ++c) {
          const char* at = std::strchr(kResultLetters, *c);
          if (at != nullptr) grep.ResultValues.Include(kResults[at - kResultLetters]);
        }
        break;
      default:
        return 2;
    }
  }
  if (argc - optind != 2) {
    std::fprintf(stderr, "usage: %s [-c] [-e EXPRESSION] [-r RESULTS] FOLDERS MASKS\n", argv[0]);
    return 2;
  }
  grep.Dirs = argv[optind];
  grep.FileMasks = argv[optind + 1];
  if (!expression.empty()) grep.SetTemplate(qz::baselib::Utf8ToUtf16(expression));
  grep.Execute();
  std::printf("%d\n", grep.FileNames().Count());
  return 0;
}
