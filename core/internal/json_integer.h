// Integers from the text of a JSON value: plain digits, and whole numbers that JSON writes with a
// fraction or an exponent ("1.5e3", "1500.0"), read exactly, never through a double.
#pragma once

#include <cstdint>
#include <string_view>

namespace qz::core_internal {

enum class JsonIntegerKind { kInteger, kNotInteger, kOutOfRange };

// Reads `text` as an integer between `min` and `max` (min <= 0 <= max) into `value`. kNotInteger
// for text that is no number or not a whole one ("1.5", "1.5e0", "abc"); kOutOfRange for a whole
// number beyond the bounds. A leading '+' is accepted, as the platform's integer conversion accepts
// it.
JsonIntegerKind ReadJsonInteger(std::string_view text, std::int64_t min, std::int64_t max,
                                std::int64_t& value);

}  // namespace qz::core_internal
