/*
 * Swaps in a player that appends each event to a list, and puts the previous player back at the
 * end.
 */
#include "platform/ui/testing/sound_recorder.h"

namespace qz::ui::testing {

SoundRecorder::SoundRecorder()
    : previous_(Sound::SetPlayer([this](const SoundEvent& e) { events_.push_back(e); })) {}

SoundRecorder::~SoundRecorder() { Sound::SetPlayer(std::move(previous_)); }

}  // namespace qz::ui::testing
