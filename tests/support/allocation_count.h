// Counts the bytes of the heap that operator new has given out and operator delete not taken
// back yet, for tests of what a piece of code holds. Linking this library replaces the global
// operator new and delete of the test executable.
#pragma once

#include <cstddef>
#include <functional>

namespace qz::testing {

// The most bytes held at once while `work` ran, beyond what was held before it.
std::size_t PeakBytesOf(const std::function<void()>& work);

}  // namespace qz::testing
