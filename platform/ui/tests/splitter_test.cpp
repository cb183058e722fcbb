// The splitter resizes its aligned neighbour within MinSize of both ends; the shape places its
// figure.
#include "platform/ui/splitter.h"

#include <gtest/gtest.h>

#include "platform/ui/form.h"
#include "platform/ui/shape.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::ui {
namespace {

// The host panel is a fixed 400 by 200, and the limits expected below are reckoned from it.
// Nothing here deletes the controls; each is constructed with form_.
class SplitterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureGuiForTests();
    host_ = new Panel(&form_);
    host_->SetParent(&form_);
    host_->SetBounds(0, 0, 400, 200);
  }
  // `size` is the width of a left or right panel and the height of a top or bottom one. Other
  // alignments ignore it, so alClient is given 0.
  Panel* AddPanel(Align align, int size) {
    auto* panel = new Panel(&form_);
    panel->SetParent(host_);
    panel->SetAlign(align);
    if (align == Align::alLeft || align == Align::alRight) panel->SetWidth(size);
    if (align == Align::alTop || align == Align::alBottom) panel->SetHeight(size);
    return panel;
  }
  Splitter* AddSplitter(Align align) {
    auto* splitter = new Splitter(&form_);
    splitter->SetParent(host_);
    splitter->SetAlign(align);
    if (align == Align::alTop || align == Align::alBottom) splitter->SetHeight(8);
    else splitter->SetWidth(8);
    return splitter;
  }
  // Calls the mouse methods directly, with no Qt events. The grab point is (2, 2), so dx and dy
  // are the whole distance dragged, made in one move before the release.
  void Drag(Splitter& splitter, int dx, int dy) {
    splitter.MouseDown(MouseButton::mbLeft, {}, 2, 2);
    splitter.MouseMove({}, 2 + dx, 2 + dy);
    splitter.MouseUp(MouseButton::mbLeft, {}, 2 + dx, 2 + dy);
  }
  Form form_{nullptr};
  Panel* host_ = nullptr;
};

TEST_F(SplitterTest, DraggingResizesTheNeighbourWithinMinSize) {
  Panel* left = AddPanel(Align::alLeft, 100);
  Splitter* splitter = AddSplitter(Align::alLeft);
  AddPanel(Align::alClient, 0);
  ASSERT_EQ(splitter->Neighbour(), left);
  int moved = 0;
  splitter->OnMoved = [&](Object*) { ++moved; };

  Drag(*splitter, 50, 0);
  EXPECT_EQ(left->Width(), 150);
  // The splitter sits against the panel's right edge, so its left follows the new width, 100 + 50.
  EXPECT_EQ(splitter->Left(), 150);
  Drag(*splitter, 1000, 0);  // the rest keeps MinSize: 400 - 8 - 30
  EXPECT_EQ(left->Width(), 362);
  Drag(*splitter, -1000, 0);
  // A drag far past the edge stops at MinSize, 30, and does not give a negative width.
  EXPECT_EQ(left->Width(), 30);
  EXPECT_EQ(moved, 3);
  Drag(*splitter, 0, 40);  // across the axis: nothing changes
  EXPECT_EQ(left->Width(), 30);
  // OnMoved counts drags that change the size, so this one leaves the count at three.
  EXPECT_EQ(moved, 3);
}

TEST_F(SplitterTest, ABottomSplitterGrowsItsNeighbourUpwards) {
  Panel* bottom = AddPanel(Align::alBottom, 50);
  Splitter* splitter = AddSplitter(Align::alBottom);
  ASSERT_EQ(splitter->Neighbour(), bottom);
  // Up is negative y, and a bottom panel grows as its splitter rises: 50 + 20 = 70.
  Drag(*splitter, 0, -20);
  EXPECT_EQ(bottom->Height(), 70);
  EXPECT_EQ(splitter->GetCursor(), crVSplit);
}

TEST_F(SplitterTest, WithoutNeighbourADragDoesNothing) {
  Splitter* splitter = AddSplitter(Align::alLeft);
  EXPECT_EQ(splitter->Neighbour(), nullptr);
  Drag(*splitter, 30, 0);
  EXPECT_EQ(splitter->Left(), 0);
}

TEST(ShapeTest, SquaresAndCirclesTakeTheShorterSideCentred) {
  testing::EnsureGuiForTests();
  Shape shape(nullptr);
  shape.SetBounds(0, 0, 100, 40);
  EXPECT_EQ(shape.FigureRect(), (Rect{0, 0, 100, 40}));
  shape.SetShape(ShapeType::stCircle);
  // The side is the shorter one, 40, and the rest of the width is split evenly: (100 - 40) / 2 =
  // 30 on the left.
  EXPECT_EQ(shape.FigureRect(), (Rect{30, 0, 70, 40}));
  shape.SetPen({clBlack, 4, PenStyle::psSolid});
  // Half the pen width, 2, is taken off each side so that the outline stays within the bounds,
  // leaving a square of 36.
  EXPECT_EQ(shape.FigureRect(), (Rect{32, 2, 68, 38}));
  shape.SetPen({clBlack, 4, PenStyle::psClear});
  shape.SetShape(ShapeType::stRoundSquare);
  // A clear pen draws no outline, so its width of 4 takes nothing off.
  EXPECT_EQ(shape.FigureRect(), (Rect{30, 0, 70, 40}));
}

}  // namespace
}  // namespace qz::ui
