#include "platform/commonlib/html_storage.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace qz::commonlib {
namespace {

TEST(HTMLStorageTest, ItemsKeepTheirIndexAcrossAddAndDelete) {
  TQZHTMLStorage storage(nullptr);
  TQZHTMLStorageItems& items = storage.Items();
  for (const char* html : {"<b>a</b>", "<i>b</i>", "c"}) items.Add().HTML().SetText(html);
  ASSERT_EQ(items.Count(), 3);
  items.Delete(0);
  ASSERT_EQ(items.Count(), 2);
  EXPECT_EQ(items.Items(0).HTML().Text(), "<i>b</i>\r\n");
  EXPECT_EQ(items.Items(1).Index(), 1);
  EXPECT_EQ(&items.Items(1).GetCollection(), &items);
  EXPECT_THROW(items.Delete(2), std::out_of_range);
  EXPECT_THROW(items.Items(-1), std::out_of_range);
}

TEST(HTMLStorageTest, PublishesItsItemsAndTheirHTMLByTypeName) {
  TQZHTMLStorage storage(nullptr);
  storage.Items().Add().HTML().SetText("<p>x</p>");
  const rtl::PropertyInfo* items = TQZHTMLStorage::StaticClass().FindProperty("Items");
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->type_name, "TQZHTMLStorageItems");
  EXPECT_EQ(rtl::GetPublishedObject(storage, "Items"), &storage.Items());
  const rtl::PropertyInfo* html = TQZHTMLStorageItem::StaticClass().FindProperty("HTML");
  ASSERT_NE(html, nullptr);
  EXPECT_EQ(html->type_name, kHTMLStringsTypeName);
  EXPECT_EQ(rtl::GetPublishedObject(storage.Items().Items(0), "HTML"),
            &storage.Items().Items(0).HTML());
}

TEST(HTMLStorageTest, HTMLStringsAssignFromEachOther) {
  TQZHTMLStrings a, b;
  a.SetText("<b>x</b>\r\ny");
  b.Assign(static_cast<const rtl::Persistent&>(a));
  EXPECT_EQ(b.Text(), a.Text());
}

}  // namespace
}  // namespace qz::commonlib
