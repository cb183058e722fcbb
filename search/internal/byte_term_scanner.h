// A plain term searched in a file's bytes, without decoding the file: where one of the term's
// encoded forms may begin (a byte probe for the forms of all its characters' cases), the text
// around is decoded and compared as the content test compares it, with case folded there only.
// One pass serves both readings of the file, as UTF-8 and as Latin-1: each has its own hits, as
// TPXTRefineExecuter's search of the term in the text so decoded would find them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "search/internal/byte_window.h"
#include "search/internal/refine_tree.h"
#include "search/internal/term_scanner.h"

namespace qz::search_internal {

// The two readings of a file's bytes.
enum Encoding { kUtf8 = 0, kLatin1 = 1 };

class ByteTermScanner {
 public:
  // Null for a term the byte search does not take: empty, with wildcards, starting or ending
  // with a blank (the added blanks take part in its hits), the white-space pattern, or holding
  // a surrogate.
  static std::optional<ByteTermScanner> For(const std::u16string& term, const TermOptions& options);

  // Back to the file's start.
  void Reset();
  // What Advance reports: nothing, a reading being done at its first hit; or every hit, as its
  // byte offset in the 16-bit text (for a NEAR) or as its file offset.
  enum class Report { kFirst, kPositions, kFileOffsets };
  // Searches the window from where the last call stopped, in the readings `want` names, and
  // appends each reading's hits to `hits` as `report` says.
  void Advance(const ByteWindow& window, const bool want[2], std::vector<int64_t> hits[2],
               Report report);
  // What the search in reading `e` has found; the frontier only for a search of all hits.
  const RefineTree::TermProgress& Progress(Encoding e) const { return progress_[e]; }
  // The first file offset the next Advance reads.
  int64_t KeepFrom() const;

 private:
  // Where candidates are looked for: a run of the term's characters whose forms have one length
  // each, probed at one or two of its byte offsets.
  struct Probe {
    size_t anchor = 0;           // the run's first character
    size_t offsets[2] = {0, 0};  // probed bytes, from the run's start (the rarest two)
    int count = 1;               // probes in use
    // What each probed byte may be, by the set of readings searched (bit 1 UTF-8, 2 Latin-1).
    std::vector<unsigned char> bytes[4][2];
  };
  ByteTermScanner(const std::u16string& term, const TermOptions& options);
  void MakeProbe();
  // The start (file offset) of the hit whose run begins at `p` (in the window's bytes) in
  // reading `e`, or -1; `ascii` tells whether every byte it read was ASCII, which both readings
  // read alike.
  int64_t Verify(Encoding e, const ByteWindow& window, size_t p, bool& ascii) const;
  // UTF-16 units of the UTF-8 reading before file offset `offset`; with `advance`, the count
  // goes on from there next time.
  int64_t Utf8UnitsBefore(const ByteWindow& window, int64_t offset, bool advance);
  // Verifies the run at `at` in the readings still `searching`, appends their hits as `report`
  // says and ends the search of a reading at its first hit when asked; false once none is left.
  bool ExamineRun(const ByteWindow& window, size_t at, Report report, bool searching[2],
                  std::vector<int64_t> hits[2]);
  // Where the hits still to come may begin in each reading, once the window is searched to next_.
  void UpdateFrontiers(const ByteWindow& window);

  std::u16string term_;
  bool match_case_;
  bool whole_words_;
  // The encoded forms of each character's cases, per reading; none: the reading cannot hold it.
  std::vector<std::vector<std::string>> forms_[2];
  bool possible_[2] = {true, true};
  Probe probe_;
  int64_t reach_ = 0;  // bytes a hit and the characters beside it may reach before or after a run

  int64_t next_ = 0;  // the first run start not examined yet
  RefineTree::TermProgress progress_[2];
  int64_t counted_ = 0, units_ = 0;  // UTF-8 units before file offset counted_
  bool counts_ = false;              // the units are counted (all hits are searched)
};

}  // namespace qz::search_internal
