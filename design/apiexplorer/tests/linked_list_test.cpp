/*
 * Tests an intrusive linked list, whose links sit in the elements themselves, by inserting,
 * removing and moving elements and reading the order back. The fixture fills a list with a to e
 * and counts its change notifications. Names reads the list forwards and NamesBackwards follows
 * the Prev links, so a link broken in one direction shows up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/apiexplorer/QZ.Connection.JsonEditor.h"

namespace qz {
namespace {

// The element type is passed to its own base, which gives it typed Next, Prev and List. Having one
// set of links, an element can be in one list at a time.
struct Elem : TQZLinkedItem<Elem> {
  explicit Elem(char n) : name(n) {}
  char name;
};

std::string Names(const TQZLinkedList<Elem>& list) {
  std::string s;
  for (Elem* e : list.ToArray()) s += e->name;
  return s;
}

std::string NamesBackwards(const TQZLinkedList<Elem>& list) {
  std::string s;
  for (Elem* e = list.Last(); e != nullptr; e = e->Prev()) s += e->name;
  return s;
}

class LinkedListTest : public ::testing::Test {
 protected:
  LinkedListTest() {
    list.OnChange = [this] { ++changes; };
    for (Elem& e : elems) list.Add(&e);
    // The five additions above have already notified, so the count starts again and each test sees
    // only its own changes.
    changes = 0;
  }
  // Listed first, so the list unlinks them before they go.
  Elem elems[5]{Elem('a'), Elem('b'), Elem('c'), Elem('d'), Elem('e')};
  TQZLinkedList<Elem> list;
  int changes = 0;
};

TEST_F(LinkedListTest, InsertsNextToAnchorsAndMovesElementsBetweenLists) {
  Elem x('x'), y('y');
  list.InsertBefore(&elems[0], &x);
  list.InsertAfter(&elems[4], &y);
  EXPECT_EQ(Names(list), "xabcdey");
  EXPECT_EQ(NamesBackwards(list), "yedcbax");
  EXPECT_EQ(changes, 2);

  // Re-inserting an element first unlinks it; a null anchor means the end or the start.
  list.InsertBefore(nullptr, &x);
  list.InsertAfter(nullptr, &y);
  // From xabcdey, x goes to the end (abcdeyx) and then y to the start.
  EXPECT_EQ(Names(list), "yabcdex");

  TQZLinkedList<Elem> other;
  // Adding x to a second list takes it out of the first, whose count falls from 7 to 6.
  other.Add(&x);
  EXPECT_EQ(list.Count(), 6);
  EXPECT_EQ(other.Count(), 1);
  EXPECT_EQ(x.List(), &other);
  list.Remove(&x);  // not in this list: nothing happens
  EXPECT_EQ(other.Count(), 1);
}

TEST_F(LinkedListTest, RemoveAndDestroyUnlink) {
  list.Remove(&elems[2]);
  EXPECT_EQ(Names(list), "abde");
  EXPECT_EQ(elems[2].List(), nullptr);
  EXPECT_EQ(elems[2].Next(), nullptr);
  {
    Elem z('z');
    list.InsertAfter(&elems[0], &z);
    EXPECT_EQ(Names(list), "azbde");
  }
  // The destructor of z took it out of the list at the end of the block.
  EXPECT_EQ(Names(list), "abde");
  EXPECT_EQ(list.Count(), 4);
  // One each for the removal of c, the insertion of z and the unlinking by its destructor.
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(elems[0].Prev(), nullptr);
  EXPECT_EQ(elems[4].Next(), nullptr);
}

TEST_F(LinkedListTest, MovesRangesAsBlocks) {
  struct Row {
    int start, end, anchor;
    bool before;
    const char* expected;
  };
  // The first three numbers index the elements a to e, and an anchor of -1 stands for null. In the
  // first row b..c leaves ade and goes after e, giving adebc.
  constexpr Row kRows[] = {
      {1, 2, 4, false, "adebc"},  // b..c after e
      {3, 4, 0, true, "deabc"},   // d..e before a
      {0, 1, -1, true, "cdeab"},  // null anchor: to the end
      {3, 4, -1, false, "deabc"}, // null anchor: to the start
      {1, 3, 2, true, "abcde"},   // anchor inside the range: nothing
      {3, 1, 4, false, "abcde"},  // start after end: nothing
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.expected);
    TQZLinkedList<Elem> l;
    Elem e[5]{Elem('a'), Elem('b'), Elem('c'), Elem('d'), Elem('e')};
    for (Elem& x : e) l.Add(&x);
    Elem* anchor = row.anchor < 0 ? nullptr : &e[row.anchor];
    if (row.before)
      l.MoveRangeBefore(anchor, &e[row.start], &e[row.end]);
    else
      l.MoveRangeAfter(anchor, &e[row.start], &e[row.end]);
    EXPECT_EQ(Names(l), row.expected);
    // The reversed expectation checks the Prev links at the seams of the moved block.
    std::string back = row.expected;
    EXPECT_EQ(NamesBackwards(l), std::string(back.rbegin(), back.rend()));
    // Unlinks the elements first, as the array is declared after the list and so is destroyed
    // before it.
    l.Clear();
  }
}

TEST_F(LinkedListTest, ClearUnlinksEveryElement) {
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.Last(), nullptr);
  // Clearing five elements notifies once, not once per element.
  EXPECT_EQ(changes, 1);
  for (Elem& e : elems) EXPECT_EQ(e.List(), nullptr);
  // A cleared element can be listed again.
  list.Add(&elems[3]);
  EXPECT_EQ(Names(list), "d");
}

}  // namespace
}  // namespace qz
