// Decoded answers live in the decode arena: what is kept, changed or freed elsewhere of an answer
// stays sound, the arena's slots go back once nothing of their answers is left, and their pages
// stay with the process while answers of their size keep coming.
#include "core/internal/decode_arena.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "core/QZ.Connection.DataTypes.h"
#include "core/QZ.Connection.DataTypesTest.h"
#include "core/tests/datatypes_fixture.h"

namespace qz {
namespace {

using testing::DecodeAs;

std::string Item(int i) { return "item " + std::to_string(i) + " of a list long enough"; }

// An answer well above the size from which answers are decoded into the arena.
std::string LargeAnswer(int items) {
  std::string json = R"({"propStr": "top", "propO": {"propStr": "child", "propL": ["x"]},)"
                     R"( "propA": {"a": [1, 2]}, "propU": {".tag": "tagS", "tagS": "u"},)"
                     R"( "propM": {"k": "v"}, "propL": [)";
  for (int i = 0; i < items; ++i) json += (i ? ", \"" : "\"") + Item(i) + "\"";
  return json + "]}";
}

TEST(DecodeArenaTest, DecodedValuesOutliveTheirAnswerAndItsSlots) {
  const std::size_t held_before = core_internal::DecodeArenaBytesHeld();
  std::unique_ptr<TQZObjectA> answer = DecodeAs<TQZObjectA>(LargeAnswer(2000));
  ASSERT_NE(answer, nullptr);
  EXPECT_GT(core_internal::DecodeArenaBytesHeld(), held_before);

  QZList<QZString> kept = answer->GetPropL();  // shares the decoded list
  TQZObjectA* child = answer->GetPropO();
  // Changing decoded values moves them to the heap piece by piece: a text replaced, a store and a
  // list grown.
  child->SetPropStr("changed");
  child->SetPropInt(9);
  child->GetPropL().Add("y");
  EXPECT_EQ(child->GetPropStr(), "changed");
  EXPECT_EQ(child->GetPropInt(), 9);
  EXPECT_EQ(child->GetPropL().Count(), 2);
  EXPECT_EQ(answer->GetPropA().GetJson(), R"({"a":[1,2]})");

  // The answer is freed on another thread while this one decodes answers into the same slots.
  std::thread freeing([owned = std::move(answer)]() mutable { owned.reset(); });
  for (int i = 0; i < 40; ++i) EXPECT_NE(DecodeAs<TQZObjectA>(LargeAnswer(300)), nullptr);
  freeing.join();

  ASSERT_EQ(kept.Count(), 2000);
  EXPECT_EQ(kept[0], Item(0));
  EXPECT_EQ(kept[1999], Item(1999));
  kept = QZList<QZString>();
  EXPECT_EQ(core_internal::DecodeArenaBytesHeld(), held_before);
}

// Issue #50: a decoded map lives in its answer's arena, entries and keys too, so that freeing a
// large answer frees no heap block per entry; a map kept from the answer and changed afterwards
// stays sound, and its entries go when it does.
TEST(DecodeArenaTest, DecodedMapsLiveInTheArena) {
  constexpr int kEntries = 2000;
  auto key = [](int i) { return "application/vnd.example.export-" + std::to_string(i); };
  std::string json = R"({"propM": {)";
  for (int i = 0; i < kEntries; ++i) json += (i ? ", \"" : "\"") + key(i) + R"(": "v")";
  json += "}}";
  const std::size_t held_before = core_internal::DecodeArenaBytesHeld();
  std::unique_ptr<TQZObjectA> answer = DecodeAs<TQZObjectA>(json);
  ASSERT_NE(answer, nullptr);
  EXPECT_GE(core_internal::DecodeArenaBytesHeld() - held_before, kEntries * key(0).size());

  QZMap<QZString> kept = answer->GetPropM();
  answer.reset();
  QZMap<> untyped = kept.Untyped();
  TQZValData* p = nullptr;
  for (int i = 0; i < 100; ++i) {  // the table grows onto the heap
    untyped.SetItem("added " + std::to_string(i), true, p);
    p->SetStr("w");
  }
  untyped.Remove(key(5));
  ASSERT_EQ(kept.Count(), kEntries + 99);
  EXPECT_EQ(kept[key(0)], "v");
  EXPECT_EQ(kept[key(kEntries - 1)], "v");
  EXPECT_EQ(kept["added 99"], "w");
  EXPECT_FALSE(kept.ContainsKey(key(5)));
  kept = QZMap<QZString>();
  untyped = QZMap<>();
  EXPECT_EQ(core_internal::DecodeArenaBytesHeld(), held_before);
}

// A large answer takes more slots than a fixed few kept warm: freeing it gave the rest of its
// pages back to the system, and every later answer of its size faulted them in again.
TEST(DecodeArenaTest, SlotsOfLargeAnswersStayWarmUntilTheDemandFalls) {
  const std::string large = LargeAnswer(200000);  // some forty slots
  const std::string small = LargeAnswer(600);     // one
  EXPECT_NE(DecodeAs<TQZObjectA>(large), nullptr);
  const std::size_t released = core_internal::DecodeArenaSlotsReleased();
  for (int i = 0; i < 3; ++i) EXPECT_NE(DecodeAs<TQZObjectA>(large), nullptr);
  EXPECT_EQ(core_internal::DecodeArenaSlotsReleased(), released);

  // Once only small answers come, the surplus goes back.
  for (int i = 0; i < 600; ++i) EXPECT_NE(DecodeAs<TQZObjectA>(small), nullptr);
  EXPECT_GT(core_internal::DecodeArenaSlotsReleased(), released);
}

}  // namespace
}  // namespace qz
