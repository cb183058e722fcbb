// Choosing pop-up menu entries as a user does, by their captions as shown (without the "&" that
// marks a letter): while a MenuChoices lives, each pop-up that opens chooses the entry with the
// first caption, then in its submenu the one with the next caption, and so on. What each pop-up
// and submenu offered is kept.
#pragma once

#include <string>
#include <vector>

namespace qz::ui::testing {

class MenuChoices {
 public:
  explicit MenuChoices(std::vector<std::string> captions);
  ~MenuChoices();
  MenuChoices(const MenuChoices&) = delete;
  MenuChoices& operator=(const MenuChoices&) = delete;

  // The captions of the pop-up and of each submenu opened, in order ("-" for a line).
  std::vector<std::vector<std::string>> offered;
  // How many pop-ups opened.
  int popups = 0;
};

}  // namespace qz::ui::testing
