/*
 * Checks how a form lays out the controls on it: size limits, alignment, anchors, sizing to
 * content, and the position of the shown widget. Each test puts controls on the fixture's form,
 * changes the form or a control, and reads the bounds back at once, without running the event
 * loop. Only the last test shows the form, since the others need nothing but the computed bounds.
 */
#include <gtest/gtest.h>

#include "platform/ui/form.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/text_measurer.h"

namespace qz::ui {
namespace {

// gtest builds a new fixture for each test, so a form resized or constrained in one test is back
// at 300 by 200 in the next. Those numbers are the client area, which is why a client-aligned
// panel comes out 300 wide.
class GeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureGuiForTests();
    form_.SetBounds(0, 0, 300, 200);
  }
  Form form_{nullptr};
};

// Issue #53: constraints hold a control's size, when it is set and when it is aligned; 0 sets no
// limit, and negative sizes the layout computes stay as they were.
TEST_F(GeometryTest, ConstraintsHoldTheSize) {
  auto* client = NewOwned<Panel>(form_);
  client->SetParent(&form_);
  client->SetConstraints({.min_width = 250, .min_height = 0, .max_width = 0, .max_height = 120});
  client->SetAlign(Align::alClient);
  EXPECT_EQ(client->Width(), 300);
  EXPECT_EQ(client->Height(), 120);
  form_.SetBounds(0, 0, 100, 50);
  // The minimum wins over the alignment: the panel stays 250 wide on a form of 100. Its height
  // follows the form down to 50, which is under the limit of 120.
  EXPECT_EQ(client->Width(), 250);
  EXPECT_EQ(client->Height(), 50);
  auto* free = NewOwned<Panel>(form_);
  free->SetParent(&form_);
  free->SetBounds(0, 0, -5, 10);
  EXPECT_EQ(free->Width(), -5);
  form_.SetConstraints({.min_width = 200, .min_height = 150, .max_width = 0, .max_height = 0});
  EXPECT_EQ(form_.Width(), 200);
  EXPECT_EQ(form_.Height(), 150);
}

TEST_F(GeometryTest, AlignedControlsShareTheClientArea) {
  auto* top = NewOwned<Panel>(form_);
  top->SetHeight(30);
  top->SetAlign(Align::alTop);
  top->SetParent(&form_);
  auto* bottom = NewOwned<Panel>(form_);
  bottom->SetHeight(40);
  bottom->SetAlign(Align::alBottom);
  bottom->SetParent(&form_);
  auto* left = NewOwned<Panel>(form_);
  left->SetWidth(50);
  left->SetAlign(Align::alLeft);
  left->SetParent(&form_);
  auto* client = NewOwned<Panel>(form_);
  client->SetAlign(Align::alClient);
  client->SetParent(&form_);
  EXPECT_EQ(top->BoundsRect(), (Rect{0, 0, 300, 30}));
  EXPECT_EQ(bottom->BoundsRect(), (Rect{0, 160, 300, 200}));
  EXPECT_EQ(left->BoundsRect(), (Rect{0, 30, 50, 160}));
  // The client panel gets what the others leave: 50 to 300 across, and 30 to 200 - 40 = 160 down.
  EXPECT_EQ(client->BoundsRect(), (Rect{50, 30, 300, 160}));
  form_.SetBounds(0, 0, 400, 300);
  EXPECT_EQ(bottom->BoundsRect(), (Rect{0, 260, 400, 300}));
  EXPECT_EQ(client->BoundsRect(), (Rect{50, 30, 400, 260}));
  top->SetVisible(false);
  // A hidden control gives up its strip, so the left panel starts at 0 and still ends at 300 - 40
  // = 260.
  EXPECT_EQ(left->BoundsRect(), (Rect{0, 0, 50, 260}));
}

TEST_F(GeometryTest, AnchorsKeepTheirDistancesWhenTheParentResizes) {
  auto* right_bottom = NewOwned<Button>(form_);
  right_bottom->SetParent(&form_);
  right_bottom->SetBounds(200, 150, 75, 25);
  right_bottom->SetAnchors(akRight | akBottom);
  auto* stretch = NewOwned<Edit>(form_);
  stretch->SetParent(&form_);
  stretch->SetBounds(10, 10, 280, 21);
  stretch->SetAnchors(akLeft | akTop | akRight);
  form_.SetBounds(0, 0, 350, 260);
  // The form grew by 50 and 60. Anchored right and bottom only, the button moves by that much and
  // keeps its size; the edit, held on both sides, widens from 280 to 330.
  EXPECT_EQ(right_bottom->BoundsRect(), (Rect{250, 210, 325, 235}));
  EXPECT_EQ(stretch->BoundsRect(), (Rect{10, 10, 340, 31}));
}

TEST_F(GeometryTest, AutoSizeFollowsTheMeasuredCaption) {
  // Every character measures 7 by 14 here, so the expected sizes don't depend on installed fonts:
  // "Hello" is 5 * 7 = 35 wide.
  FixedTextMeasurer fixed(7, 14);
  ScopedTextMeasurer scoped(fixed);
  auto* label = NewOwned<Label>(form_);
  label->SetParent(&form_);
  label->SetCaption("Hello");
  EXPECT_EQ(label->Width(), 35);
  EXPECT_EQ(label->Height(), 14);
  label->SetWordWrap(true);
  label->SetAutoSize(false);
  label->SetWidth(21);
  label->SetAutoSize(true);
  label->SetCaption("ab cd ef");
  // A width of 21 holds three characters, so each word takes its own line: 3 * 14 = 42.
  EXPECT_EQ(label->Height(), 42);

  auto* panel = NewOwned<Panel>(form_);
  panel->SetParent(&form_);
  panel->SetAutoSize(true);
  auto* inner = NewOwned<Button>(form_);
  inner->SetBounds(5, 5, 60, 20);
  inner->SetParent(panel);
  // The panel reaches to the button's far edges: 5 + 60 = 65 and 5 + 20 = 25.
  EXPECT_EQ(panel->Width(), 65);
  EXPECT_EQ(panel->Height(), 25);
}

TEST_F(GeometryTest, BoundsReachTheNativeWidget) {
  auto* button = NewOwned<Button>(form_);
  button->SetParent(&form_);
  button->SetBounds(12, 34, 56, 78);
  form_.Show();
  Point origin = button->ClientToScreen({0, 0});
  Point form_origin = form_.ClientToScreen({0, 0});
  // Comparing two screen positions cancels out where the window itself was placed.
  EXPECT_EQ(origin.x - form_origin.x, 12);
  EXPECT_EQ(origin.y - form_origin.y, 34);
  form_.Hide();
}

}  // namespace
}  // namespace qz::ui
