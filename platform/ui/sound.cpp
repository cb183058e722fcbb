/*
 * Keeps one shared player in a function-local static, which PlayAlias and Beep hand a SoundEvent
 * and SetPlayer swaps.
 */
#include "platform/ui/sound.h"

#include <QApplication>

#include "platform/ui/application.h"

namespace qz::ui {
namespace {

Sound::Player& CurrentPlayer() {
  static Sound::Player player;
  return player;
}

}  // namespace

void Sound::PlayAlias(const std::string& alias, unsigned flags) {
  if (CurrentPlayer()) CurrentPlayer()(SoundEvent{false, 0, alias, flags});
}

void Sound::Beep(unsigned type) {
  if (CurrentPlayer()) {
    CurrentPlayer()(SoundEvent{true, type, {}, 0});
    return;
  }
  Application::Initialize();
  QApplication::beep();
}

Sound::Player Sound::SetPlayer(Player player) {
  // A moved-from std::function has an unspecified state, so the slot must be assigned afterwards,
  // even with an empty player.
  Player previous = std::move(CurrentPlayer());
  CurrentPlayer() = std::move(player);
  return previous;
}

}  // namespace qz::ui
