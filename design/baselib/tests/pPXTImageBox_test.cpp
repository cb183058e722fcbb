// The image boxes: one item per picture of their image list, filled once the window exists and
// again on every change of the list, the chosen picture, letting a freed list go, the user's
// selection, how an item is drawn and what the boxes publish.
#include "design/baselib/pPXTImageBox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::design {
namespace {

// An image list of `count` pictures of one colour each (red, green, blue, ...).
std::unique_ptr<ui::ImageList> Pictures(int count, int width, int height) {
  static const ui::Color kColors[] = {ui::clRed, ui::clLime, ui::clBlue, ui::clYellow};
  auto list = std::make_unique<ui::ImageList>(nullptr, width, height);
  for (int i = 0; i < count; ++i) {
    ui::Bitmap picture(width, height);
    picture.GetCanvas().GetBrush().color = kColors[i % 4];
    picture.GetCanvas().FillRect({0, 0, width, height});
    list->Add(picture);
  }
  return list;
}

template <class Box>
class ImageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::testing::EnsureGuiForTests();
    box_ = new Box(&form_);
    box_->SetParent(&form_);
  }
  ui::Form form_{nullptr};
  Box* box_ = nullptr;
};

using Boxes = ::testing::Types<TPXTImageCBox, TPXTImageLBox>;
TYPED_TEST_SUITE(ImageBoxTest, Boxes);

TYPED_TEST(ImageBoxTest, FillsItemsOnceTheWindowExistsAndOnEveryChange) {
  auto list = Pictures(3, 16, 16);
  this->box_->SetImageList(list.get());
  EXPECT_EQ(this->box_->Count(), 0);  // no window yet
  this->form_.HandleNeeded();
  ASSERT_TRUE(this->box_->HandleAllocated());
  EXPECT_EQ(this->box_->Items(), std::vector<std::string>(3, " "));

  list->Add(ui::Bitmap(16, 16));
  EXPECT_EQ(this->box_->Count(), 4);
  list->Clear();
  EXPECT_EQ(this->box_->Count(), 0);

  // A list the box no longer shows does not reach it.
  auto other = Pictures(2, 16, 16);
  this->box_->SetImageList(other.get());
  EXPECT_EQ(this->box_->Count(), 2);
  list->Add(ui::Bitmap(16, 16));
  EXPECT_EQ(this->box_->Count(), 2);
  this->box_->SetImageList(nullptr);
  EXPECT_EQ(this->box_->Count(), 0);
}

TYPED_TEST(ImageBoxTest, ImageIndexOutsideThePicturesIsMinusOne) {
  auto list = Pictures(3, 16, 16);
  this->form_.HandleNeeded();
  this->box_->SetImageList(list.get());
  struct Row {
    int set, expected;
  };
  const Row rows[] = {{1, 1}, {2, 2}, {3, -1}, {-5, -1}, {0, 0}, {7, -1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.set);
    this->box_->SetImageIndex(row.set);
    EXPECT_EQ(this->box_->ImageIndex(), row.expected);
    EXPECT_EQ(this->box_->ItemIndex(), row.expected);
  }
}

TYPED_TEST(ImageBoxTest, FreedImageListIsLetGo) {
  auto list = Pictures(2, 16, 16);
  this->form_.HandleNeeded();
  this->box_->SetImageList(list.get());
  ASSERT_EQ(this->box_->Count(), 2);
  list.reset();
  EXPECT_EQ(this->box_->ImageList(), nullptr);
  EXPECT_EQ(this->box_->Count(), 0);
  // The box can go before a list it shows, too.
  auto kept = Pictures(1, 16, 16);
  this->box_->SetImageList(kept.get());
  delete this->box_;
  kept->Add(ui::Bitmap(16, 16));
}

// What the palette and the inspector reach: the class makes a box, and the picture, the image
// list (by its name among the owner's components) and OnSelect are published.
TYPED_TEST(ImageBoxTest, PaletteMakesItAndItsPictureAndListArePublished) {
  EXPECT_NE(dynamic_cast<TypeParam*>(TypeParam::StaticClass().Create(&this->form_)), nullptr);
  const ui::ClassInfo& info = TypeParam::StaticClass();
  const std::pair<const char*, const char*> published[] = {
      {"ImageIndex", "Integer"}, {"ImageList", "TCustomImageList"}, {"OnSelect", "TNotifyEvent"}};
  for (const auto& [name, type] : published) {
    SCOPED_TRACE(name);
    ASSERT_NE(info.FindProperty(name), nullptr);
    EXPECT_EQ(info.FindProperty(name)->type_name, type);
  }

  auto* list = new ui::ImageList(&this->form_, 16, 16);
  list->SetName("Pictures");
  for (int i = 0; i < 3; ++i) list->Add(ui::Bitmap(16, 16));
  auto* other = new ui::Label(&this->form_);
  other->SetName("Caption1");
  this->form_.HandleNeeded();
  TypeParam& box = *this->box_;
  auto published_list = [&] {
    rtl::PropertyValue value;
    EXPECT_TRUE(rtl::GetPublishedProperty(box, "ImageList", value));
    return std::get<std::string>(value);
  };
  EXPECT_EQ(published_list(), "");
  EXPECT_TRUE(rtl::SetPublishedProperty(box, "ImageList", std::string("pictures")));
  EXPECT_EQ(box.ImageList(), list);
  EXPECT_EQ(published_list(), "Pictures");
  EXPECT_EQ(box.Count(), 3);
  EXPECT_TRUE(rtl::SetPublishedProperty(box, "ImageIndex", std::int64_t{2}));
  EXPECT_EQ(box.ImageIndex(), 2);
  rtl::PropertyValue index;
  EXPECT_TRUE(rtl::GetPublishedProperty(box, "ImageIndex", index));
  EXPECT_EQ(std::get<std::int64_t>(index), 2);
  // A number an int cannot hold changes nothing (it must not wrap to 1).
  rtl::SetPublishedProperty(box, "ImageIndex", (std::int64_t{1} << 32) + 1);
  EXPECT_EQ(box.ImageIndex(), 2);

  // A name that is no image list of the owner leaves the list; an empty one clears it.
  for (const char* name : {"Caption1", "Missing"}) {
    rtl::SetPublishedProperty(box, "ImageList", std::string(name));
    EXPECT_EQ(box.ImageList(), list) << name;
  }
  EXPECT_TRUE(rtl::SetPublishedProperty(box, "ImageList", std::string()));
  EXPECT_EQ(box.ImageList(), nullptr);
  EXPECT_EQ(box.Count(), 0);
}

TEST(TPXTImageCBoxTest, ChoosingSetsTextThenClicksThenSelects) {
  ui::testing::EnsureGuiForTests();
  ui::Form form(nullptr);
  auto* box = new TPXTImageCBox(&form);
  box->SetParent(&form);
  auto list = Pictures(3, 16, 16);
  box->SetImageList(list.get());
  form.HandleNeeded();
  std::string events;
  box->OnClick = [&](ui::Object*) {
    events += "click(" + std::to_string(box->ImageIndex()) + ") ";
  };
  box->OnSelect = [&](ui::Object*) { events += "select '" + box->Text() + "' "; };
  box->OnChange = [&](ui::Object*) { events += "change "; };
  box->Choose(2);
  box->Choose(9);  // no such item
  EXPECT_EQ(events, "click(2) select ' ' ");
}

TEST(TPXTImageLBoxTest, ClickOnAnItemTakesItsTextAndSelects) {
  ui::testing::EnsureGuiForTests();
  ui::Form form(nullptr);
  auto* box = new TPXTImageLBox(&form);
  box->SetParent(&form);
  box->SetBounds(0, 0, 120, 200);
  auto list = Pictures(3, 24, 20);
  box->SetImageList(list.get());
  form.HandleNeeded();
  // Every item is as high as a picture.
  EXPECT_EQ(box->ItemRect(1).top, 20);
  EXPECT_EQ(box->ItemRect(2).Height(), 20);
  std::string events;
  box->OnClick = [&](ui::Object*) { events += "click "; };
  box->OnSelect = [&](ui::Object*) {
    events += "select(" + std::to_string(box->ImageIndex()) + ") ";
  };
  box->MouseDown(ui::MouseButton::mbLeft, 0, 10, 45);
  box->Click();
  EXPECT_EQ(events, "click select(2) ");
  EXPECT_EQ(box->Text(), " ");
}

// The drawn item: background, picture (1 pixel in, at most 30 pixels short of the right edge),
// then the index 4 pixels right of it.
TEST(TPXTImageCBoxTest, ItemShowsPictureCentredOrScaledToTheRow) {
  ui::testing::EnsureGuiForTests();
  ui::Form form(nullptr);
  auto* box = new TPXTImageCBox(&form);
  box->SetParent(&form);
  form.HandleNeeded();
  auto small = Pictures(2, 10, 8);
  auto tall = Pictures(2, 20, 40);
  struct Row {
    ui::ImageList* list;
    ui::Point inside, outside;  // a pixel of the picture (blue, item 2) and one beside it
  };
  auto narrow = Pictures(3, 200, 8);
  const Row rows[] = {
      {small.get(), {5, 10}, {5, 5}},      // 8 high in a 20-pixel row: rows 6 to 13
      {tall.get(), {8, 10}, {12, 10}},     // scaled to the row: 20 * 20 / 40 = 10 wide
      {narrow.get(), {68, 10}, {71, 10}},  // cut at the rectangle's right edge less 30
  };
  for (const Row& row : rows) {
    box->SetImageList(row.list);
    ASSERT_EQ(box->Count(), row.list->Count());
    ui::Bitmap item(100, 20);
    box->DrawItemTo(item.GetCanvas(), 1, {0, 0, 100, 20}, 0);
    const ui::Color picture = ui::clLime;
    EXPECT_EQ(item.GetCanvas().GetPixel(row.inside.x, row.inside.y), picture);
    EXPECT_NE(item.GetCanvas().GetPixel(row.outside.x, row.outside.y), picture);
    EXPECT_EQ(item.GetCanvas().GetPixel(0, 0), ui::ColorToRGB(box->GetColor()));
  }
  box->SetImageList(nullptr);
}

}  // namespace
}  // namespace qz::design
