// TStrSet: a string array used as a small ordered set or list, split from and joined into
// delimited texts, and read from or written to string lists, files and streams.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

using TStringArray = std::vector<std::string>;

class TStrSet {
 public:
  // Splits at every delimiter; empty parts stay, and the empty text gives an empty array.
  static TStringArray Parse(std::string_view v, char delimiter = ';');
  static std::string Format(const TStringArray& v, char delimiter = ';');
  // Exact, case-sensitive comparison.
  static bool Contains(const TStringArray& s, std::string_view v);
  static void Add(TStringArray& s, std::string_view v);
  static void Add(TStringArray& s, const TStringArray& v);
  static TStringArray Combine(const TStringArray& a, const TStringArray& b);
  // The trimmed lines, without empty lines and without repeats (first occurrence kept).
  static TStringArray FromStrings(const std::vector<std::string>& s);
  // Throws std::runtime_error when the file cannot be read.
  static TStringArray FromStringsFile(const std::string& file_name);
  static TStringArray FromStringsStream(std::istream& stream);
  static void ToStrings(const TStringArray& v, std::vector<std::string>& s, bool clear);
  // Throws std::runtime_error when the file cannot be written.
  static void ToStringsFile(const TStringArray& v, const std::string& file_name);
  static void ToStringsStream(const TStringArray& v, std::ostream& stream);
};

}  // namespace qz
