// Records every sound played while it lives, in place of playing it.
#pragma once

#include <vector>

#include "platform/ui/sound.h"

namespace qz::ui::testing {

class SoundRecorder {
 public:
  SoundRecorder();
  ~SoundRecorder();
  SoundRecorder(const SoundRecorder&) = delete;
  SoundRecorder& operator=(const SoundRecorder&) = delete;

  const std::vector<SoundEvent>& Events() const { return events_; }

 private:
  std::vector<SoundEvent> events_;
  Sound::Player previous_;
};

}  // namespace qz::ui::testing
