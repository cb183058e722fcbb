// A generated Drive-like file list answer of about the given size, from a fixed seed.
#pragma once

#include <cstddef>
#include <string>

namespace bench {

std::string MakeFileListAnswer(std::size_t approximate_bytes);

}  // namespace bench
