// What a thread keeps, between decodes, of the buffers that decodes grow: the JSON reader's parser
// and its copy of a text, and the stack on which lists gather their elements. Each is kept for the
// thread's next decode while it serves texts (or holds elements) of up to kKeptBufferBytes; a
// larger one is given back after the decode that needed it, so that a thread of a pool that once
// decoded a large answer does not hold that answer's size for the rest of its life.
#pragma once

#include <cstddef>
#include <vector>

namespace qz::core_internal {

inline constexpr std::size_t kKeptBufferBytes = std::size_t{4} << 20;
// A parser that read a larger text is kept once for the whole process, for the next such text on
// any thread, when that text was within kKeptLargeTextBytes; a copy of a larger text is freed.
inline constexpr std::size_t kKeptLargeTextBytes = std::size_t{64} << 20;

// Frees `buffer` when it is empty and its capacity is beyond the bound.
template <class T>
void GiveBackIfLarge(std::vector<T>& buffer) noexcept {
  if (buffer.empty() && buffer.capacity() * sizeof(T) > kKeptBufferBytes) {
    std::vector<T>().swap(buffer);
  }
}

// What this thread keeps now: the JSON reader's copy of texts (behind the padding), the text bytes
// its parser has room for, and the bytes of the list elements' stack.
std::size_t ThreadJsonCopyBytes();
std::size_t ThreadJsonParserCapacity();
std::size_t ThreadListScratchBytes();
// The text bytes that the parser the process keeps for large texts has room for (0: none kept),
// and the bytes of a copy of a text kept beside it (0: none).
std::size_t ProcessLargeTextParserCapacity();
std::size_t ProcessLargeTextCopyBytes();

}  // namespace qz::core_internal
