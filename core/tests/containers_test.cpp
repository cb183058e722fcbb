// Lists and maps: shared storage, growth, ranges and key order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "core/QZ.Connection.DataTypes.h"
#include "core/QZ.Connection.DataTypesTest.h"

namespace qz {
namespace {

using ::testing::ElementsAre;
using ::testing::StrEq;
using ::testing::ThrowsMessage;
using ::testing::UnorderedElementsAre;

// A QZList is a handle to storage. The copy is made after the first Add, when there is storage to
// share, so the null added through one handle is counted by the other. Assigning QZEmpty detaches
// that handle alone and leaves the elements to the second.
TEST(QZListTest, CopiesShareTheElements) {
  QZList<QZString> first;
  EXPECT_EQ(first.Count(), 0);
  EXPECT_EQ(first.ToString(), "[]");
  first.Add("a");
  QZList<QZString> second = first;
  first.Add(QZNull);
  EXPECT_EQ(second.Count(), 2);
  first = QZEmpty;
  EXPECT_EQ(first.Count(), 0);
  EXPECT_EQ(second.ToString(), "[\r\n  a\r\n  null\r\n]");
  EXPECT_FALSE(second[1].HasValue());
}

TEST(QZListTest, GrowsByDoublingAndChecksRanges) {
  QZList<QZInteger> list;
  std::vector<std::int32_t> capacities;
  for (int i = 1; i <= 9; ++i) {
    list.Add(i);
    // Samples both sides of each growth step: capacity 4 holds items 1 to 4, the fifth makes it 8
    // and the ninth 16.
    if (i == 1 || i == 4 || i == 5 || i == 9)
      capacities.push_back(list.Untyped().Data()->Capacity());
  }
  EXPECT_THAT(capacities, ElementsAre(4, 4, 8, 16));
  // This second handle to the same storage also lets the capacity be read after Clear.
  QZList<> untyped = list.Untyped();
  TQZValData* p = nullptr;
  // Inserting at Count appends. The call hands back the new cell in p, and the value is written
  // through it.
  ASSERT_TRUE(untyped.Insert(untyped.Count(), true, p));
  p->i = 10;
  // With 10 items, positions 0 to 10 are valid for Insert, so -1 and 11 are the nearest bad ones.
  // Reading stops one earlier, at index 9.
  for (std::int32_t bad : {-1, untyped.Count() + 1}) {
    EXPECT_THAT([&] { untyped.Insert(bad, true, p); },
                ThrowsMessage<EQZRangeError>(StrEq("Index out of bounds")));
  }
  EXPECT_THAT([&] { list[10]; }, ThrowsMessage<EQZRangeError>(StrEq("Index out of bounds")));
  // Unlike Insert and reading, Delete ignores an index out of range: of these three calls only the
  // last removes an item, leaving the values 2 to 10.
  list.Delete(-1);
  list.Delete(list.Count());
  list.Delete(0);
  EXPECT_EQ(list.Count(), 9);
  EXPECT_EQ(list[0].Value(), 2);
  EXPECT_EQ(list[8].Value(), 10);
  list.Clear();
  EXPECT_EQ(untyped.Data()->Capacity(), 0);
  // A typed list gets its storage on the first Add, but QZList<>() carries no element type to
  // create it from, so it raises.
  EXPECT_THAT([&] { QZList<>().Add(true, p); },
              ThrowsMessage<EQZNullError>(StrEq("List instance is not initialized")));
}

TEST(QZListTest, NestedElementsMaterialiseInPlace) {
  QZList<QZList<QZString>> outer;
  outer.Add(QZList<QZString>());  // without storage
  // Reading the element gives it storage inside the outer list, so inner shares that storage.
  // Without this, "x" would go into a list that outer knows nothing of.
  QZList<QZString> inner = outer[0];
  inner.Add("x");
  EXPECT_EQ(outer.Count(), 1);
  EXPECT_EQ(outer[0].Count(), 1);
}

// A list works in a range-for and with the standard algorithms, as C++ containers do.
static_assert(std::ranges::forward_range<QZList<QZString>>);
// Checked separately because the items of an object list are read as plain pointers, not as value
// types.
static_assert(std::ranges::forward_range<QZList<TQZObjectA>>);

TEST(QZListTest, RangeForReadsTheItemsInOrder) {
  QZList<QZString> strings;
  EXPECT_EQ(strings.begin(), strings.end());  // no storage yet
  strings.Add("a");
  strings.Add(QZNull);
  strings.Add("c");
  std::vector<std::string> read;
  for (const QZString& item : strings) read.push_back(item.ValueOrDefault("null"));
  EXPECT_THAT(read, ElementsAre("a", "null", "c"));
  EXPECT_EQ(std::ranges::count_if(strings, [](const QZString& s) { return s.HasValue(); }), 2);

  QZList<TQZObjectA> objects;
  for (int i = 1; i <= 2; ++i) {
    auto object = std::make_unique<TQZObjectA>();
    object->SetPropInt(i);
    // The list takes over the object; the pointers gathered below are borrowed and valid only
    // while the list keeps its items.
    objects.Add(std::move(object));
  }
  std::vector<TQZObjectA*> borrowed;
  for (TQZObjectA* object : objects) borrowed.push_back(object);
  EXPECT_THAT(borrowed, ElementsAre(objects[0], objects[1]));
  EXPECT_EQ(borrowed[1]->GetPropInt().Value(), 2);

  QZList<QZList<QZString>> nested;
  nested.Add(QZList<QZString>());  // without storage: materialised in place when read
  // The loop variable is a copy, yet the Add reaches the element because both share one storage.
  for (QZList<QZString> inner : nested) inner.Add("x");
  EXPECT_EQ(nested[0].Count(), 1);
}

TEST(QZMapTest, KeysFollowTheLastAssignment) {
  QZMap<> map;
  TQZValData* p = nullptr;
  EXPECT_THAT([&] { map.SetItem("a", true, p); },
              ThrowsMessage<EQZNullError>(StrEq("Map instance is not initialized")));
  TQZTypeInfo::GetPrimitive(vkString)->InitMapOf(map);
  // Assigning "b" again moves it behind "c", and "A" is a key apart from "a", which gives the
  // order a, c, b, A.
  for (const char* key : {"b", "a", "c", "b", "A"}) {
    map.SetItem(key, true, p);
    p->SetStr(key);
  }
  // Passing false stores an entry without a value: its key is listed, but ToString leaves it out.
  map.SetItem("n", false, p);
  EXPECT_THAT(map.OrderedKeys(), ElementsAre("a", "c", "b", "A", "n"));
  EXPECT_TRUE(map.ContainsKey("A"));
  EXPECT_EQ(map.ToString(), "{\r\n  a: a\r\n  c: c\r\n  b: b\r\n  A: A\r\n}");
  // Removing an absent key does nothing, whereas GetItem raises for it.
  map.Remove("missing");
  EXPECT_THAT([&] { map.GetItem("missing", p); },
              ThrowsMessage<EQZNotFoundError>(StrEq("Key is not found")));
  QZMap<QZString> typed(map);
  EXPECT_EQ(typed["c"], "c");
  typed.Remove("c");
  EXPECT_THAT(typed.Keys(), UnorderedElementsAre("a", "b", "A", "n"));
}

// Issue #50: the map's own table. An entry keeps its place (the address SetItem gave) while other
// keys come and go, and every key stays found, in the order of its last assignment.
TEST(QZMapTest, EntriesStayInPlaceAsOtherKeysComeAndGo) {
  QZMap<> map;
  TQZTypeInfo::GetPrimitive(vkInteger)->InitMapOf(map);
  struct Assigned {
    int step;
    TQZValData* cell;
  };
  // The model holds what the map should: for each present key, the step of its last assignment and
  // the cell address from when it was added.
  std::map<std::string, Assigned> model;
  // A fixed seed and raw generator output repeat the same steps on each run. With 700 possible
  // keys in 20000 steps, keys are added, reassigned and removed many times over.
  std::mt19937 random(50);
  for (int step = 0; step < 20000; ++step) {
    const std::string key = "key " + std::to_string(random() % 700);
    if (random() % 3 == 0) {
      map.Remove(key);
      model.erase(key);
      continue;
    }
    TQZValData* p = nullptr;
    map.SetItem(key, true, p);
    p->i = step;
    // try_emplace leaves an existing entry untouched, so the old address is still there to
    // compare. A removed key was erased from the model, so its next cell may lie elsewhere.
    auto [it, added] = model.try_emplace(key, Assigned{step, p});
    if (!added) {
      EXPECT_EQ(it->second.cell, p) << key;
      it->second.step = step;
    }
  }
  ASSERT_EQ(map.Count(), static_cast<std::int32_t>(model.size()));
  std::vector<std::pair<int, std::string>> order;
  for (const auto& [key, assigned] : model) {
    TQZValData* p = nullptr;
    ASSERT_TRUE(map.GetItem(key, p)) << key;
    EXPECT_EQ(p, assigned.cell) << key;
    EXPECT_EQ(p->i, assigned.step) << key;
    order.emplace_back(assigned.step, key);
  }
  // No two keys share a step, so sorting by step gives exactly the order of last assignment.
  std::sort(order.begin(), order.end());
  std::vector<std::string> keys;
  for (const auto& entry : order) keys.push_back(entry.second);
  EXPECT_EQ(map.OrderedKeys(), keys);
  // Goes through all 700 possible keys, so that removed ones are also checked to be absent.
  for (int i = 0; i < 700; ++i) {
    const std::string key = "key " + std::to_string(i);
    EXPECT_EQ(map.ContainsKey(key), model.contains(key)) << key;
  }
}

TEST(QZMapTest, RemoveAndClearFreeObjects) {
  QZMap<> map;
  TypeOf<TQZObjectA>()->InitMapOf(map);
  TQZValData* p = nullptr;
  map.SetItem("x", true, p);
  // The map owns the object once its pointer is in the cell: Remove frees the first and Clear the
  // second, so the test deletes neither.
  p->p = new TQZObjectA();
  map.SetItem("y", true, p);
  p->p = new TQZObjectA();
  map.Remove("x");
  EXPECT_EQ(map.Count(), 1);
  map.Clear();  // the sanitizer build checks nothing leaks
  EXPECT_TRUE(map.IsEmpty());
}

}  // namespace
}  // namespace qz
