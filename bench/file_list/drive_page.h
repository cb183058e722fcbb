// The Drive files.list pages the decode benchmarks read, written at build time by
// file_list/make_drive_page.py: 100, 1,000 and 10,000 files, and 1,000 files that also list their
// permissions (lists of objects in each file, some with lists of their own).
#pragma once

#include <simdjson.h>

#include <string>
#include <vector>

#include "core/internal/answer_buffer.h"

namespace bench {

struct DrivePageId {
  int files;
  bool permissions = false;

  // "1000", or "permissions-1000" for a page with permissions: the page's part of benchmark names
  // and of QZ_BENCH_DECODE_FILES.
  std::string Label() const;
  auto operator<=>(const DrivePageId&) const = default;
};

inline constexpr DrivePageId kDrivePages[] = {{100}, {1000}, {10000}, {1000, true}};

// The page, padded as simdjson reads it; loaded once.
const simdjson::padded_string& DrivePage(DrivePageId page);
// The page as an answer of the service arrives: read into the buffer the typed decode reads in
// place. Loaded once.
const qz::core_internal::AnswerBuffer& DrivePageAnswer(DrivePageId page);

// The pages a run reads: all, or those that the environment variable QZ_BENCH_DECODE_FILES lists
// by label ("100" or "100,permissions-1000"; a test run reads the small one only).
std::vector<DrivePageId> SelectedDrivePages();

}  // namespace bench
