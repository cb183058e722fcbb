// The Drive files.list pages the decode benchmarks read, written at build time by
// file_list/make_drive_page.py for 100, 1,000 and 10,000 files.
#pragma once

#include <simdjson.h>

#include <vector>

#include "core/internal/answer_buffer.h"

namespace bench {

inline constexpr int kDrivePageFiles[] = {100, 1000, 10000};

// The page of `files` files (one of kDrivePageFiles), padded as simdjson reads it; loaded once.
const simdjson::padded_string& DrivePage(int files);
// The page as an answer of the service arrives: read into the buffer the typed decode reads in
// place. Loaded once.
const qz::core_internal::AnswerBuffer& DrivePageAnswer(int files);

// The pages a run reads: all, or those that the environment variable QZ_BENCH_DECODE_FILES lists
// ("100" or "100,1000"; a test run reads the small one only).
std::vector<int> SelectedDrivePages();

}  // namespace bench
