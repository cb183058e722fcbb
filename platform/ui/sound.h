// System sounds: a named sound alias with the platform's play flags, or a message beep. The
// desktop has no system sound scheme to play aliases from, so both go to a player that an
// application (or a test's SoundRecorder) installs; without one, aliases are silent and a beep
// is the desktop's bell.
#pragma once

#include <functional>
#include <string>

#include "platform/qz_export.h"

namespace qz::ui {

struct SoundEvent {
  bool beep = false;    // a message beep rather than an alias
  unsigned beep_type = 0;  // the beep's kind (the icon value the caller passed)
  std::string alias;    // the alias, for a played sound
  unsigned flags = 0;   // the play flags, as the caller passed them
  friend bool operator==(const SoundEvent&, const SoundEvent&) = default;
};

class QZ_EXPORT Sound {
 public:
  using Player = std::function<void(const SoundEvent&)>;

  static void PlayAlias(const std::string& alias, unsigned flags);
  static void Beep(unsigned type = 0);
  // Replaces the player (an empty one restores the default); returns the one it replaced.
  static Player SetPlayer(Player player);
};

}  // namespace qz::ui
