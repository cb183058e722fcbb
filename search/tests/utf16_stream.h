// Test helper: a memory stream holding a text as 16-bit characters, positioned at its start.
#pragma once

#include <string>

#include "platform/rtl/stream.h"

namespace qz::search_testing {

inline void FillUtf16(rtl::MemoryStream& stream, const std::u16string& text) {
  stream.TakeData();
  stream.Write(text.data(), text.size() * 2);
  stream.Seek(0, rtl::SeekOrigin::kBegin);
}

}  // namespace qz::search_testing
