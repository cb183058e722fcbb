/*
 * Checks that sounds go to the innermost live recorder, and that the one around it takes over
 * again once that is destroyed.
 */
#include "platform/ui/sound.h"

#include <gtest/gtest.h>

#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/sound_recorder.h"

namespace qz::ui {
namespace {

TEST(SoundTest, RecorderTakesAliasesAndBeepsInOrderThenLetsGo) {
  testing::EnsureGuiForTests();
  {
    testing::SoundRecorder outer;
    {
      testing::SoundRecorder inner;
      Sound::PlayAlias("SystemHand", 0x11);
      Sound::Beep(16);
      ASSERT_EQ(inner.Events().size(), 2u);
      EXPECT_EQ(inner.Events()[0], (SoundEvent{false, 0, "SystemHand", 0x11}));
      EXPECT_EQ(inner.Events()[1], (SoundEvent{true, 16, "", 0}));
    }
    Sound::PlayAlias("SystemAsterisk", 1);
    // One event only: the outer recorder heard nothing while the inner one was alive.
    ASSERT_EQ(outer.Events().size(), 1u);
    EXPECT_EQ(outer.Events()[0].alias, "SystemAsterisk");
  }
  Sound::PlayAlias("SystemHand", 0);  // no player: silent, no crash
}

}  // namespace
}  // namespace qz::ui
