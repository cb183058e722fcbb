// Paint and erase-background subscriptions: order, a taken erase, cancelling (also from inside a
// handler), and drawing over own-drawn and native controls.
#include "platform/ui/paint_subscriptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::ui {
namespace {

// Exercises the subscription list by itself, with handlers that log or count their calls, then
// through controls on a form whose snapshot is read back pixel by pixel. Erase handlers run before
// a control's own painting and paint handlers after it, so a test tells them apart by the colour
// left at a chosen point. Subscribing returns an id, and that id is what cancels the handler
// later.
TEST(PaintSubscriptionsTest, EraseRunsNewestFirstUntilTakenAndPaintOldestFirst) {
  Bitmap bitmap(4, 4);
  Canvas& canvas = bitmap.GetCanvas();
  PaintSubscriptions subs;
  std::string order;
  subs.SubscribeEraseBackground([&](Canvas&, bool&) { order += "e1 "; });
  const int taking = subs.SubscribeEraseBackground([&](Canvas&, bool& handled) {
    order += "e2 ";
    handled = true;
  });
  subs.SubscribeEraseBackground([&](Canvas&, bool&) { order += "e3 "; });
  subs.SubscribePaint([&](Canvas&) { order += "p1 "; });
  subs.SubscribePaint([&](Canvas&) { order += "p2 "; });
  subs.EraseBackground(canvas);
  subs.Paint(canvas);
  // e1 is absent because e2, which is newer, set handled and ended the erase before its turn.
  EXPECT_EQ(order, "e3 e2 p1 p2 ");

  order.clear();
  subs.Unsubscribe(taking);
  subs.Unsubscribe(12345);  // unknown: ignored
  subs.EraseBackground(canvas);
  // With e2 gone nothing takes the erase, so it runs on to the oldest handler.
  EXPECT_EQ(order, "e3 e1 ");
}

TEST(PaintSubscriptionsTest, HandlerMayCancelItselfAndLaterOnes) {
  Bitmap bitmap(4, 4);
  PaintSubscriptions subs;
  int first = 0, second = 0, third = 0;
  int second_id = 0;
  // The ids are captured by reference: both are assigned only after this handler is created, and
  // it reads them when the first paint runs.
  int first_id = subs.SubscribePaint([&](Canvas&) {
    ++first;
    subs.Unsubscribe(first_id);
    subs.Unsubscribe(second_id);
  });
  second_id = subs.SubscribePaint([&](Canvas&) { ++second; });
  subs.SubscribePaint([&](Canvas&) { ++third; });
  subs.Paint(bitmap.GetCanvas());
  subs.Paint(bitmap.GetCanvas());
  EXPECT_EQ(first, 1);
  // Cancelled by the first handler during the same paint, before its turn came, so it must not run
  // even once.
  EXPECT_EQ(second, 0);
  // Removing two entries in the middle of a paint must not make the loop skip the third, which
  // runs in both paints.
  EXPECT_EQ(third, 2);
  EXPECT_TRUE(subs.HasPaint());
  EXPECT_FALSE(subs.HasEraseBackground());
}

class ControlPaintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureGuiForTests();
    form_.SetBounds(0, 0, 120, 80);
  }
  // Sets the style along with the colour, so the fill does not depend on the brush a canvas
  // arrives with.
  static void Fill(Canvas& canvas, Color color, const Rect& rect) {
    canvas.GetBrush().style = BrushStyle::bsSolid;
    canvas.GetBrush().color = color;
    canvas.FillRect(rect);
  }
  Form form_{nullptr};
};

TEST_F(ControlPaintingTest, OwnDrawnControlIsErasedUnderAndPaintedOver) {
  auto* panel = new Panel(&form_);  // paints itself over its whole area
  panel->SetParent(&form_);
  panel->SetBounds(0, 0, 60, 40);
  auto* plain = new CustomControl(&form_);  // paints nothing
  plain->SetParent(&form_);
  plain->SetBounds(60, 0, 60, 40);
  plain->SubscribeEraseBackground(
      [&](Canvas& canvas, bool& handled) {
        Fill(canvas, clRed, {0, 0, 60, 40});
        handled = true;
      });
  const int over = panel->SubscribePaint([&](Canvas& canvas) { Fill(canvas, clLime, {0, 0, 10, 10}); });

  std::unique_ptr<Bitmap> shot = SnapshotControl(form_);
  // Handlers draw in their control's own coordinates: form pixel (70, 20) is (10, 20) in plain,
  // which starts at x = 60.
  EXPECT_EQ(shot->GetCanvas().GetPixel(70, 20), clRed);
  EXPECT_EQ(shot->GetCanvas().GetPixel(5, 5), clLime);
  // Outside the 10 x 10 square the panel's own painting must still show.
  EXPECT_NE(shot->GetCanvas().GetPixel(30, 30), clLime);

  panel->UnsubscribePainting(over);
  shot = SnapshotControl(form_);
  EXPECT_NE(shot->GetCanvas().GetPixel(5, 5), clLime);
}

TEST_F(ControlPaintingTest, NativeControlIsPaintedOver) {
  auto* edit = new Edit(&form_);
  edit->SetParent(&form_);
  edit->SetBounds(0, 0, 100, 24);
  edit->SubscribePaint([&](Canvas& canvas) { Fill(canvas, clBlue, {0, 0, 4, 4}); });
  std::unique_ptr<Bitmap> shot = SnapshotControl(form_);
  EXPECT_EQ(shot->GetCanvas().GetPixel(1, 1), clBlue);
}

TEST_F(ControlPaintingTest, SubscriptionsGoWithTheControl) {
  int painted = 0;
  {
    auto* panel = new Panel(&form_);
    panel->SetParent(&form_);
    panel->SetBounds(0, 0, 60, 40);
    panel->SubscribePaint([&](Canvas&) { ++painted; });
    SnapshotControl(form_);
    // Proves that the handler was live; without this the zero after the delete would show nothing.
    EXPECT_GT(painted, 0);
    delete panel;
  }
  painted = 0;
  SnapshotControl(form_);
  EXPECT_EQ(painted, 0);
}

}  // namespace
}  // namespace qz::ui
