// A list of text lines with the platform's text form: Text joins the lines, each followed by
// CR LF; setting Text splits at CR LF, LF or CR. Changes are reported through OnChange.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/qz_export.h"

namespace qz::ui {

class QZ_EXPORT Strings {
 public:
  Strings() = default;
  // Copies the lines, not the change handler.
  Strings(const Strings& other) : lines_(other.lines_) {}
  Strings& operator=(const Strings& other) {
    Assign(other);
    return *this;
  }

  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& operator[](int index) const { return lines_.at(index); }
  const std::vector<std::string>& Lines() const { return lines_; }
  std::string Text() const;
  void SetText(const std::string& text);
  void Add(const std::string& line);
  void Clear();
  void Assign(const Strings& other);

  std::function<void(Strings&)> on_change;

 private:
  void Changed();
  std::vector<std::string> lines_;
};

}  // namespace qz::ui
