// Decoded answers live in the decode arena: what is kept, changed or freed elsewhere of an answer
// stays sound, the arena's slots go back once nothing of their answers is left, and their pages
// stay with the process while answers of their size keep coming.
#include "core/internal/decode_arena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <barrier>
#include <memory>
#include <semaphore>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core/QZ.Connection.DataTypes.h"
#include "core/QZ.Connection.DataTypesTest.h"
#include "core/tests/datatypes_fixture.h"
#include "tests/support/sanitizer_build.h"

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

// The slots that hold `list` and its objects.
std::set<const void*> SlotsOf(const QZList<TQZObjectA>& list) {
  std::set<const void*> slots{core_internal::DecodeArenaSlotOf(list.Untyped().Data())};
  for (const TQZObjectA* object : list) slots.insert(core_internal::DecodeArenaSlotOf(object));
  return slots;
}

QZList<TQZObjectA> DecodeObjects(std::string_view json) {
  const TQZTypeInfo* type = TypeOf<QZList<TQZObjectA>>();
  TQZVariable v;
  EXPECT_TRUE(type->DecodeJson(json, v));
  QZList<TQZObjectA> list = TQZValueTraits<QZList<TQZObjectA>>::Load(v);
  type->ClearVariable(v);
  return list;
}

// Issue #50: a thread gets back the slots its answers freed, though another thread takes slots
// meanwhile, so that its answers write memory its own processor held last; the slots it keeps go
// to the pool when it ends.
TEST(DecodeArenaTest, ThreadsKeepTheSlotsTheyFreedUntilTheyEnd) {
  std::string json = "[";
  for (int i = 0; i < 10000; ++i)
    json += (i ? R"(, {"propStr": ")" : R"({"propStr": ")") + Item(i) + R"("})";
  json += "]";
  const std::size_t cached_before = core_internal::DecodeArenaSlotsCached();
  std::set<const void*> first, again, other;
  std::binary_semaphore freed{0}, other_done{0};
  std::jthread decoding([&] {
    QZList<TQZObjectA> list = DecodeObjects(json);
    first = SlotsOf(list);
    list = QZList<TQZObjectA>();
    freed.release();
    other_done.acquire();
    again = SlotsOf(DecodeObjects(json));
  });
  freed.acquire();
  EXPECT_GE(core_internal::DecodeArenaSlotsCached(), cached_before + first.size());
  {
    std::jthread other_thread([&] { other = SlotsOf(DecodeObjects(json)); });
  }
  other_done.release();
  decoding.join();

  ASSERT_GT(first.size(), 1u);
  EXPECT_FALSE(first.contains(nullptr));
  EXPECT_TRUE(std::includes(first.begin(), first.end(), again.begin(), again.end()));
  for (const void* slot : other) EXPECT_FALSE(first.contains(slot));
  EXPECT_EQ(core_internal::DecodeArenaSlotsCached(), cached_before);
}

// Issue #50: answers decoded on several threads at once, in member orders of their own, and freed
// on another thread than the one that decoded them: each decodes whole, and once the threads have
// ended nothing of the answers is held and no thread's cache keeps a slot.
TEST(DecodeArenaTest, AnswersHandedBetweenThreadsAreFreedSoundly) {
  constexpr int kThreads = 4;
  constexpr int kAnswers = 6;
  constexpr int kItems = 2000;
  // The same answer with its list first.
  std::string list_first = LargeAnswer(kItems);
  const std::size_t list_at = list_first.rfind(R"("propL")");
  list_first = "{" + list_first.substr(list_at, list_first.size() - list_at - 1) + ", " +
               list_first.substr(1, list_at - 3) + "}";
  const std::size_t held_before = core_internal::DecodeArenaBytesHeld();
  const std::size_t cached_before = core_internal::DecodeArenaSlotsCached();
  std::vector<std::vector<std::unique_ptr<TQZObjectA>>> decoded(kThreads);
  std::barrier all_decoded(kThreads);
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (int i = 0; i < kAnswers; ++i) {
          auto answer = DecodeAs<TQZObjectA>(t % 2 ? list_first : LargeAnswer(kItems));
          if (!answer) {  // no early return: the others wait at the barrier
            ADD_FAILURE() << "not decoded";
            continue;
          }
          EXPECT_EQ(answer->GetPropStr(), "top");
          EXPECT_EQ(answer->GetPropO()->GetPropStr(), "child");
          EXPECT_EQ(answer->GetPropL().Count(), kItems);
          decoded[t].push_back(std::move(answer));
        }
        all_decoded.arrive_and_wait();
        decoded[(t + 1) % kThreads].clear();
      });
    }
  }
  EXPECT_EQ(core_internal::DecodeArenaBytesHeld(), held_before);
  EXPECT_EQ(core_internal::DecodeArenaSlotsCached(), cached_before);
}

// A large answer takes more slots than a fixed few kept warm: freeing it gave the rest of its
// pages back to the system, and every later answer of its size faulted them in again.
TEST(DecodeArenaTest, SlotsOfLargeAnswersStayWarmUntilTheDemandFalls) {
  const std::string large = LargeAnswer(200000);  // some forty slots
  // One slot: sanitizer builds take every answer into the arena, others only one of 16 KiB or more.
  const std::string small = LargeAnswer(testing::kSanitizerBuild ? 6 : 600);
  EXPECT_NE(DecodeAs<TQZObjectA>(large), nullptr);
  const std::size_t released = core_internal::DecodeArenaSlotsReleased();
  EXPECT_NE(DecodeAs<TQZObjectA>(large), nullptr);
  EXPECT_EQ(core_internal::DecodeArenaSlotsReleased(), released);

  // Once only small answers come, the surplus goes back.
  for (int i = 0; i < 600; ++i) EXPECT_NE(DecodeAs<TQZObjectA>(small), nullptr);
  EXPECT_GT(core_internal::DecodeArenaSlotsReleased(), released);
}

}  // namespace
}  // namespace qz
