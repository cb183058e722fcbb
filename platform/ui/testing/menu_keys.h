// Driving real pop-up menus by keyboard: while a MenuKeys lives, each pop-up menu or submenu that
// opens is noted (what it offers, as shown without the "&" of a letter, and its marked entry) and
// gets the next keys of the script, pressed as the window system delivers them. A menu that opens
// after the script ended gets Escape, so that a failing test ends instead of waiting.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qz::ui::testing {

class MenuKeys {
 public:
  // One list of keys (virtual keys: vkRight, 'T'...) for each pop-up as it opens.
  using Script = std::vector<std::vector<std::uint16_t>>;
  explicit MenuKeys(Script keys);
  ~MenuKeys();
  MenuKeys(const MenuKeys&) = delete;
  MenuKeys& operator=(const MenuKeys&) = delete;

  struct Shown {
    std::vector<std::string> offered;
    std::string marked;  // "" when no entry was marked
  };
  // The pop-ups that opened, in order.
  const std::vector<Shown>& Menus() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qz::ui::testing
