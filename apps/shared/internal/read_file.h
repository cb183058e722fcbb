// Reading a whole file for the setup units, with errors in their own words.
#pragma once

#include <cstddef>
#include <string>

namespace qz::setup_internal {

// The largest file read: configurations and package lists are small, and nothing the setup units
// read for themselves grows without bound.
inline constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

// The file's bytes. Throws EOSError "Cannot open file "<path>": <reason>" (also for a FIFO,
// device or socket, which are never waited on: "Not a regular file"), or "Cannot read file ..."
// (a folder, say, or a file larger than kMaxFileBytes: "File too large"), the path as Echo gives
// it.
std::string ReadWholeFile(const std::string& path);

}  // namespace qz::setup_internal
