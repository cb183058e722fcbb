/*
 * Checks the value-like behaviour of the gradient and background settings, and the style and
 * picture helpers that depend on global state. The gradient tests count OnChange calls, the
 * background test follows a gradient through construction and Assign, and the last test switches
 * process-wide flags and puts them back.
 */
#include "dialogs/QVTypes.h"

#include <gtest/gtest.h>

#include "dialogs/QVGraphUtil.h"
#include "platform/ui/exceptions.h"

namespace qz {
namespace {

TEST(QVTypesTest, GradientReportsOnlyRealChanges) {
  TQVGradient gradient;
  int changes = 0;
  gradient.OnChange = [&](ui::Object*) { ++changes; };
  // Both values equal the defaults of a new gradient, so neither setter may notify.
  gradient.SetEnabled(false);
  gradient.SetStartColor(ui::clNone);
  EXPECT_EQ(changes, 0);
  gradient.SetEnabled(true);
  gradient.SetDirection(gdVertical);
  gradient.SetEndColor(ui::clRed);
  EXPECT_EQ(changes, 3);
  TQVGradient copy;
  copy.OnChange = [&](ui::Object*) { ++changes; };
  copy.Assign(gradient);
  // Both handlers share one counter, so an unchanged 3 shows that Assign notified neither the
  // source nor the copy.
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(copy.Enabled());
  EXPECT_EQ(copy.EndColor(), ui::clRed);
}

TEST(QVTypesTest, BackgroundCopiesItsGradientAndRefusesForeignSources) {
  TQVBackground plain(ui::clWindow, nullptr, {1, 2, 3, 4}, true, false);
  EXPECT_FALSE(plain.Gradient().Enabled());
  TQVGradient gradient;
  gradient.SetEnabled(true);
  TQVBackground with(ui::clNone, &gradient, {}, false, true);
  EXPECT_TRUE(with.Gradient().Enabled());
  plain.Assign(with);
  EXPECT_TRUE(plain.Gradient().Enabled());
  EXPECT_TRUE(plain.AutoFree());
  // Each background owns a gradient of its own; Assign copies the values and does not share the
  // object.
  EXPECT_NE(&plain.Gradient(), &with.Gradient());
  EXPECT_THROW(plain.Assign(gradient), ui::EConvertError);
}

TEST(QVTypesTest, InsideTheIdeNoCustomStyleIsActive) {
  ui::StyleServices::SetCustomStyleActive(true);
  EXPECT_TRUE(VclIsCustomStyleActive());
  PXTRunningInsideIDE = true;
  EXPECT_FALSE(VclIsCustomStyleActive());
  EXPECT_EQ(&VclStyleServices(), &ui::StyleServices::System());
  // Both flags outlive the test and must be reset, or later tests in the same process would see
  // them.
  PXTRunningInsideIDE = false;
  ui::StyleServices::SetCustomStyleActive(false);
  ui::Picture empty;
  EXPECT_FALSE(ValidPicture(&empty));
  EXPECT_FALSE(ValidPicture(nullptr));
}

}  // namespace
}  // namespace qz
