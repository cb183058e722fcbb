// The object data source: the rows it shows for values of registered types and what edits, keys
// and choices do to the value. Rows are read back as text lines: two blanks per level, "~" in
// front of a gray (inserting) row, then "name: value".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/QZ.Connection.DataTypesTest.h"
#include "core/datatypes/list.h"
#include "core/datatypes/map.h"
#include "core/datatypes/object.h"
#include "core/datatypes/union.h"
#include "core/http/rfc3339.h"
#include "design/apiexplorer/QZ.Connection.JsonEditor.h"
#include "design/apiexplorer/internal/object_rows.h"
#include "design/apiexplorer/tests/row_view_pixels.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/list_error.h"
#include "platform/rtl/stream.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/text_measurer.h"

namespace qz {
namespace {

using TSource = TQZObjectDataSource;

// Each line gets its own newline, the last one too, so a single row reads "null\n" and an empty
// vector gives an empty string. Expected texts are built with this same function and then compare
// equal to Dump().
std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& line : lines) s += line + "\n";
  return s;
}

// Tests put a source into the view with Show, act on rows through Edit, Key or DoubleClick, then
// compare Dump() with the expected text and read the value itself through RootCell or the object
// they passed in. Rows are looked up again by text after a change, since an action can replace or
// move them.
class ObjectDataSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::testing::EnsureGuiForTests();
    form_.SetClientSize(500, 400);
    view_ = ui::NewOwned<TQZRestView>(form_);
    view_->SetParent(&form_);
    view_->SetBounds(0, 0, 500, 400);
  }

  // Shows the value in a source the view owns.
  TSource& Show(std::unique_ptr<TSource> source) {
    // The address must be taken before the move, which leaves the unique_ptr empty. It stays good
    // until the next Show puts another source in its place.
    source_ = source.get();
    view_->SetDataSource(std::move(source));
    return *source_;
  }
  // Starts from a variable without a value, so whatever a test later finds in the root was made by
  // the edits it performed.
  TSource& ShowValue(const TQZTypeInfo* type, bool insert_mode) {
    return Show(std::make_unique<TSource>(type, TQZVariable(), true, insert_mode));
  }

  // "name: value" (a bracket for the value of a container or closing row).
  static std::string LineOf(TSource::TRow* row) {
    std::string line;
    std::string name;
    bool editable = false;
    // Rows without a name, such as list elements and closing brackets, make NameChunk return
    // false, and their line is then the value or bracket alone.
    if (row->NameChunk(name, editable)) line += name + ": ";
    // Indexed by ValueKind(), so the entries have to follow the order of that enumeration. Kinds
    // up to rvStringRO show text through ValStr() and do not reach the table; a kind added to the
    // enumeration needs its entry here at the same position.
    constexpr const char* kBrackets[] = {"", "", "[", "{", "{", "{", "]", "}", "}", "}"};
    line += row->ValueKind() <= TSource::rvStringRO ? row->ValStr() : kBrackets[row->ValueKind()];
    return line;
  }
  // Walks the rows that exist at the moment, in view order. A gray property propInt at level 1
  // comes out as "  ~propInt: value", the mark after the indent. Rows of a long list that have not
  // been made yet do not appear, so such lists are compared by layout instead.
  std::string Dump() const {
    std::vector<std::string> lines;
    for (TQZViewRow* r = view_->Rows().First(); r != nullptr; r = r->Next()) {
      auto* row = static_cast<TSource::TRow*>(r);
      std::string line(static_cast<std::size_t>(row->Level()) * 2, ' ');
      lines.push_back(line + (row->IsInserting() ? "~" : "") + LineOf(row));
    }
    return Join(lines);
  }
  // The first row whose line (without indent and gray mark) starts with `text`, or with `exact`
  // is `text`.
  TSource::TRow* Find(const std::string& text, bool exact = false) const {
    for (TQZViewRow* r = view_->Rows().First(); r != nullptr; r = r->Next()) {
      auto* row = static_cast<TSource::TRow*>(r);
      const std::string line = LineOf(row);
      // rfind with position 0 can match at the very start and nowhere else, which makes it a
      // prefix test: "O: " passes over "baseO: object". Where several rows match, the topmost
      // wins.
      if (exact ? line == text : line.rfind(text, 0) == 0) return row;
    }
    ADD_FAILURE() << "no row " << text << " in\n" << Dump();
    return nullptr;
  }
  // Goes straight to the source without an edit box, so a refused value reaches the test as an
  // exception rather than the application's handler. Chunk 2 is the value; chunk 0 is the name,
  // which tests use to type a map key.
  void Edit(TSource::TRow* row, const std::string& text, int chunk = 2) {
    source_->RowEdited(*row, chunk, text);
  }
  void Key(TSource::TRow* row, std::uint16_t key, ui::ShiftState shift = 0) {
    // Keys act on the selected row, so it is selected first. seHide selects it without opening an
    // edit box, which matters for keys such as Escape that would otherwise go to the box.
    view_->SelectRow(row, seHide);
    view_->KeyDown(key, shift);
  }
  void DoubleClick(TSource::TRow* row) {
    view_->SelectRow(row, seHide);
    view_->DblClick();
  }
  // Null while the root has no value. Tests that use the result directly do so after an edit or a
  // choice that must have created the value, or after passing in a present one.
  TQZValData* RootCell() {
    TQZValData* p = nullptr;
    return source_->Value().GetValue(p) ? p : nullptr;
  }

  // Members are destroyed in reverse order, so the form goes first, with the view and source it
  // holds, while the measurer they lay out text with is still in place. Keep these two above
  // form_.
  ui::FixedTextMeasurer metrics_{8, 16};
  ui::ScopedTextMeasurer measurer_{metrics_};
  ui::Form form_{nullptr};
  // Neither pointer owns anything: the view belongs to form_ and the source to the view. source_
  // changes with each Show.
  TQZRestView* view_ = nullptr;
  TSource* source_ = nullptr;
};

const TQZTypeInfo* ObjectAType() { return TypeOf<TQZObjectA>(); }
const TQZTypeInfo* ListOf(TQZValueKind kind) {
  return TQZTypeInfo::GetList(TQZTypeInfo::GetPrimitive(kind));
}

TEST_F(ObjectDataSourceTest, ScalarsTypedIntoAnInsertedListElement) {
  struct Row {
    TQZValueKind kind;
    const char* typed;
    std::string shown;  // or the error message
    bool refused;
  };
  // The edges are in the pairs: 3000000000 is above 2147483647, so vkInteger refuses it and
  // vkInt64 takes it; a boolean is read without regard to case, and the number 2 counts as True.
  // JSON loses its outer blanks but keeps the inner ones. The date-time expectation is computed
  // through Parse and ToStr, so it does not depend on how ToStr writes the time.
  const Row kRows[] = {
      {vkString, "a b", "a b", false},
      {vkInteger, "-42", "-42", false},
      {vkInteger, "4x", "'4x' is not a valid integer value", true},
      {vkInteger, "3000000000", "'3000000000' is not a valid integer value", true},
      {vkInt64, "3000000000", "3000000000", false},
      {vkBoolean, "tRuE", "True", false},
      {vkBoolean, "0", "False", false},
      {vkBoolean, "2", "True", false},
      {vkBoolean, "maybe", "'maybe' is not a valid boolean value", true},
      {vkFloat, "2.5", "2.5", false},
      {vkFloat, "1e20", "1E20", false},
      {vkFloat, "x", "'x' is not a valid floating point value", true},
      {vkDate, "2024-02-29", "2024-02-29", false},
      {vkDateTime, "2024-02-29T10:00:00Z",
       TQZRfc3339::ToStr(TQZRfc3339::Parse("2024-02-29T10:00:00Z")), false},
      {vkDateTime, "yesterday", "Invalid RFC-3339 DateTime: yesterday", true},
      {vkAny, " {\"a\": [1, 2]} ", "{\"a\": [1, 2]}", false},
      {vkAny, "{oops", "QZAny value should be a valid JSON value", true},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.typed);
    // A new absent list for each case, so the row typed into is the single placeholder and nothing
    // is left from the case before.
    ShowValue(ListOf(row.kind), true);
    const char* placeholder = row.kind == vkAny ? "~any" : "~value";
    ASSERT_EQ(Dump(), Join({"[", std::string("  ") + placeholder, "]"}));
    if (row.refused) {
      try {
        // The + 1 steps over the "~", because Find compares lines without the gray mark while Dump
        // includes it.
        Edit(Find(placeholder + 1), row.typed);
        ADD_FAILURE() << "accepted";
      } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), row.shown);
      }
      continue;
    }
    Edit(Find(placeholder + 1), row.typed);
    EXPECT_EQ(Dump(), Join({"[", "  " + row.shown, "]"}));
    // The root was absent at the start, so a list in its cell with one element shows that the edit
    // created the list as well as the element.
    EXPECT_EQ(QZList<>(TQZRefPtr<IQZListData>(static_cast<IQZListData*>(RootCell()->p))).Count(),
              1);
  }
}

// Both conditions count: an object type without insert mode and an integer with insert mode each
// give the plain null row, while a list in insert mode opens with a placeholder inside.
TEST_F(ObjectDataSourceTest, AbsentRootShowsNullUnlessInsertingAContainer) {
  ShowValue(ObjectAType(), false);
  EXPECT_EQ(Dump(), "null\n");
  ShowValue(TQZTypeInfo::GetPrimitive(vkInteger), true);
  EXPECT_EQ(Dump(), "null\n");
  ShowValue(ListOf(vkString), true);
  EXPECT_EQ(Dump(), Join({"[", "  ~value", "]"}));
}

// An operation's parameter object in insert mode: every property a gray candidate until set.
TEST_F(ObjectDataSourceTest, RequestInInsertModeListsPropertiesInGray) {
  QZObject request(TQZTypeInfo::GetRef(TQZDataTest::TDataTest::type_node));
  // The source works on the request itself, so edits are read back from `request` and not through
  // RootCell.
  Show(std::make_unique<TSource>(&request, false, true));
  EXPECT_EQ(Dump(), Join({"{", "  ~O: object", "  ~baseO: object", "  ~sbtA: object",
                          "  ~sbtB: object", "  ~U: union", "  ~A: any", "  ~list: list",
                          "  ~listL: list", "  ~listM: list", "  ~listU: list", "  ~listO: list",
                          "  ~listA: list", "  ~map: map", "  ~mapM: map", "  ~mapL: map",
                          "  ~mapU: map", "  ~mapO: map", "  ~mapA: map", "}"}));
  Edit(Find("A: "), "17");
  // Properties are addressed by their place in the dump above, counted from 0: O is 0, U is 4, A
  // is 5 and listL is 7.
  EXPECT_EQ(QZObject::TData::GetY(&request, 5).GetJson(), "17");
  EXPECT_NE(Dump().find("  ~U: union\n  A: 17\n  ~list: list\n"), std::string::npos);

  // Removed, the property stays in gray until the rows are rebuilt; then only candidates list it.
  Key(Find("A: "), ui::vkDelete, ui::ssCtrl);
  // Removal has to clear the presence flag as well as the text; the row alone would not tell an
  // unset property from one that holds an empty value.
  EXPECT_FALSE(QZObject::TData::GetY(&request, 5).GetHasValue());
  EXPECT_NE(Dump().find("  ~A: any\n"), std::string::npos);
  Key(Find("A: "), ui::vkEscape);  // no edit box: ends every insert mode
  EXPECT_EQ(Dump(), Join({"{", "}"}));
  // Insert on the opening row of the object starts insert mode again, which brings the unset
  // properties back as candidates.
  Key(static_cast<TSource::TRow*>(view_->Rows().First()), ui::vkInsert);
  EXPECT_NE(Dump().find("  ~A: any\n"), std::string::npos);
}

TEST_F(ObjectDataSourceTest, NestedContainersComeIntoBeingWhenAValueIsTyped) {
  QZObject request(TQZTypeInfo::GetRef(TQZDataTest::TDataTest::type_node));
  Show(std::make_unique<TSource>(&request, false, true));
  DoubleClick(Find("listL: "));  // an absent list of lists: the list's own insert mode
  EXPECT_NE(Dump().find("  ~listL: [\n    ~list\n  ~]\n"), std::string::npos);
  // The exact match is needed: by prefix, "list" would find the "list: list" property, which
  // stands above the new element.
  DoubleClick(Find("list", true));  // the new element is a list too: into it
  // Both levels were still gray up to here. This one edit has to attach the inner list to the
  // outer one and the outer one to the request, after which the brackets of both lose their mark.
  Edit(Find("value"), "deep");
  auto outer = QZObject::TData::GetA<QZList<QZString>>(&request, 7);
  ASSERT_EQ(outer.Count(), 1);
  EXPECT_EQ(outer[0].Count(), 1);
  EXPECT_EQ(static_cast<const std::string&>(outer[0][0]), "deep");
  EXPECT_NE(Dump().find("  listL: [\n    [\n      deep\n    ]\n  ]\n"), std::string::npos);

  DoubleClick(Find("O: "));  // an object property: a new object with gray candidates
  Edit(Find("propInt: "), "5");
  EXPECT_EQ(static_cast<int>(QZObject::TData::GetO<TQZObjectA>(&request, 0)->GetPropInt()), 5);
  // Typing a property makes the object around it real, so O and propInt lose the gray mark
  // together, while siblings such as propStr stay candidates.
  EXPECT_NE(Dump().find("  O: {\n    propInt: 5\n    ~propStr: value\n"), std::string::npos);
}

TEST_F(ObjectDataSourceTest, MapItemsNeedAUniqueKeyFirst) {
  ShowValue(TQZTypeInfo::GetMap(TQZTypeInfo::GetPrimitive(vkString)), true);
  EXPECT_EQ(Dump(), Join({"{", "  ~key: value", "}"}));
  TSource::TRow* item = Find("key: ");
  std::string name;
  bool key_editable = false;
  item->NameChunk(name, key_editable);
  EXPECT_TRUE(key_editable);
  EXPECT_FALSE(item->ValueEditable());  // the value waits for the key

  Edit(item, "k1", 0);
  // The root may hold no map at this point, and the wrapper is then built on a null pointer. Its
  // count is 0 in that case just as for an empty map.
  QZMap<> map(TQZRefPtr<IQZMapData>(static_cast<IQZMapData*>(RootCell() ? RootCell()->p : nullptr)));
  EXPECT_EQ(map.Count(), 0);  // not in the map before it has a value
  EXPECT_TRUE(item->ValueEditable());
  Edit(item, "v1");
  EXPECT_EQ(Dump(), Join({"{", "  k1: v1", "}"}));

  Key(Find("k1: "), ui::vkInsert);  // a new item after it
  EXPECT_EQ(Dump(), Join({"{", "  k1: v1", "  ~key: value", "}"}));
  // The repeated key is accepted as text here. Uniqueness is checked when the value is typed,
  // because that is when the item enters the map.
  Edit(Find("key: "), "k1", 0);
  try {
    // "k1: value" is written out in full so that the prefix does not match the existing "k1: v1"
    // row above it.
    Edit(Find("k1: value"), "v2");
    ADD_FAILURE() << "a duplicate key was taken";
  } catch (const rtl::ListError& e) {
    EXPECT_EQ(e.Message(), "Item key should be unique");
  }

  // A container item reached by reference still needs its key.
  ShowValue(TQZTypeInfo::GetMap(ObjectAType()), true);
  try {
    DoubleClick(Find("key: "));
    ADD_FAILURE() << "an empty key was taken";
  } catch (const rtl::ListError& e) {
    EXPECT_EQ(e.Message(), "Please specify item key");
  }
}

TEST_F(ObjectDataSourceTest, InsertingAfterAnElementRenumbersTheRowsBelow) {
  QZList<QZString> list;
  for (const char* s : {"a", "b", "c", "d"}) list.Add(QZString(s));
  TQZValueHolder value(TypeOf<QZList<QZString>>(), false);
  // The holder shares the list's data instead of copying it: the edits made through the rows below
  // are checked by reading `list`.
  value.Set<QZList<QZString>>(list);
  Show(std::make_unique<TSource>(value, false, false));

  Key(Find("c"), ui::vkInsert);  // after element 2
  EXPECT_EQ(Dump(), Join({"[", "  a", "  b", "  c", "  ~value", "  d", "]"}));
  Edit(Find("value"), "x");
  EXPECT_EQ(Dump(), Join({"[", "  a", "  b", "  c", "  x", "  d", "]"}));
  // The new element takes index 3, so the row of "d" must go from 3 to 4. A row with a stale index
  // would edit or remove its neighbour.
  std::vector<int> indexes;
  for (const char* s : {"a", "b", "c", "x", "d"})
    indexes.push_back(static_cast<TSource::TListElem*>(Find(s))->ElemIdx());
  EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(static_cast<const std::string&>(list[3]), "x");

  Key(Find("b"), ui::vkDelete, ui::ssCtrl);
  EXPECT_EQ(list.Count(), 4);
  // Removing "b" at index 1 shifts the rest down by one, so "d" returns from 4 to 3 in its row as
  // well as in the list.
  EXPECT_EQ(static_cast<TSource::TListElem*>(Find("d"))->ElemIdx(), 3);
  DoubleClick(static_cast<TSource::TRow*>(view_->Rows().Last()));  // the closing row: at the end
  EXPECT_EQ(Dump(), Join({"[", "  a", "  c", "  x", "  d", "  ~value", "]"}));
}

TEST_F(ObjectDataSourceTest, InsertKeysPlaceTheNewRow) {
  struct Row {
    const char* row;  // the row the key is pressed on
    ui::ShiftState shift;
    std::string expected;
  };
  const Row kRows[] = {
      {"b", ui::ssShift, Join({"[", "  [", "    a", "    ~value", "    b", "  ]", "]"})},
      {"b", 0, Join({"[", "  [", "    a", "    b", "    ~value", "  ]", "]"})},
      // On the inner closing row: inside it at its end, or after the inner list.
      {"]", ui::ssShift, Join({"[", "  [", "    a", "    b", "    ~value", "  ]", "]"})},
      {"]", 0, Join({"[", "  [", "    a", "    b", "  ]", "  ~list", "]"})},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.expected);
    QZList<QZList<QZString>> outer;
    QZList<QZString> inner;
    inner.Add(QZString("a"));
    inner.Add(QZString("b"));
    outer.Add(inner);
    TQZValueHolder value(TypeOf<QZList<QZList<QZString>>>(), false);
    value.Set<QZList<QZList<QZString>>>(outer);
    Show(std::make_unique<TSource>(value, false, false));
    // "]" matches two rows; the inner list closes first, so Find returns the inner closing row,
    // which is the one the last two cases are about.
    Key(Find(row.row, true), ui::vkInsert, row.shift);
    EXPECT_EQ(Dump(), row.expected);
  }
}

// Typing through the view's edit box: a value the source refuses keeps the box open.
TEST_F(ObjectDataSourceTest, TypingIntoTheViewWritesTheValue) {
  std::vector<std::string> errors;
  // An exception raised while the view handles a key goes to this handler instead of leaving
  // KeyDown, so the messages are collected here and compared afterwards.
  ui::Application::SetExceptionHandler([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      errors.push_back(x.what());
    }
  });
  auto object = std::make_unique<TQZObjectA>();
  // The holder takes the object over below. This pointer is kept to read the property after the
  // edit, while the holder is alive.
  TQZObjectA* a = object.get();
  TQZValueHolder value(ObjectAType(), true);
  value.Set<TQZObjectA>(std::move(object));
  Show(std::make_unique<TSource>(value, false, true));
  form_.Show();
  // Unlike seHide, seDefaultChunk opens the edit box on the row, which the rest of the test types
  // into.
  view_->SelectRow(Find("propInt: "), seDefaultChunk);
  ASSERT_TRUE(view_->EditorShown());
  EXPECT_EQ(view_->Editor().Text(), "");  // the gray "value" is only a hint
  TQZInplaceEditor& box = view_->Editor();
  box.SetText("12x");
  // OnChange is the event by which the box reports changed text, raised here by hand since no real
  // typing takes place.
  box.OnChange(&box);
  std::uint16_t key = ui::vkReturn;
  view_->KeyDown(key, 0);
  EXPECT_EQ(errors, (std::vector<std::string>{"'12x' is not a valid integer value"}));
  EXPECT_TRUE(view_->EditorShown());
  box.SetText("12");
  box.OnChange(&box);
  key = ui::vkTab;  // applies, then the next row's box
  view_->KeyDown(key, 0);
  EXPECT_EQ(static_cast<int>(a->GetPropInt()), 12);
  EXPECT_EQ(view_->Selected(), Find("propStr: "));
  EXPECT_NE(Dump().find("  propInt: 12\n  ~propStr: value\n"), std::string::npos);
  // The handler refers to the local `errors`, so it must not stay installed once this function has
  // returned.
  ui::Application::SetExceptionHandler(nullptr);
}

TEST_F(ObjectDataSourceTest, UnionTagsAreChosenFromAList) {
  ShowValue(TypeOf<TQZUnionA>(), true);
  EXPECT_EQ(Dump(), Join({"{", "  ~.tag: ", "}"}));
  DoubleClick(Find(".tag: "));
  EXPECT_EQ(Dump(), Join({"{", "  ~.tag: ", "    ~> tagV1", "    ~> tagV2", "    ~> tagS",
                          "    ~> tagI", "    ~> tagU", "    ~> tagO", "}"}));
  Key(Find("> tagV2"), ui::vkReturn);  // a tag without value: set at once
  // The pointer stays valid through the steps below: choosing tags and typing values changes the
  // content of this union and does not replace it.
  auto* u = static_cast<QZUnion*>(RootCell()->p);
  ASSERT_NE(QZUnion::TData::GetTag(u), nullptr);
  EXPECT_EQ(QZUnion::TData::GetTag(u)->name, "tagV2");
  EXPECT_EQ(Dump(), Join({"{", "  .tag: tagV2", "}"}));

  DoubleClick(Find(".tag: "));
  DoubleClick(Find("> tagI"));  // a tag with a value: no tag until the value is typed
  // Choosing tagI drops the tagV2 set before, but the new tag is held by the rows alone. The union
  // is empty in between, so it never has a tag without the value that tag calls for.
  EXPECT_TRUE(u->IsEmpty());
  EXPECT_EQ(Dump(), Join({"{", "  ~.tag: tagI", "  ~value: value", "}"}));
  Edit(Find("value: "), "12");
  EXPECT_EQ(QZUnion::TData::GetTag(u)->name, "tagI");
  // Index 3 is the place of tagI in the list of choices, counted from 0: tagV1, tagV2, tagS, tagI.
  EXPECT_EQ(QZUnion::TData::GetI(u, 3).Value(), 12);
  EXPECT_EQ(Dump(), Join({"{", "  .tag: tagI", "  value: 12", "}"}));
  Key(Find("value: "), ui::vkDelete, ui::ssCtrl);  // a union value is not removed
  EXPECT_EQ(QZUnion::TData::GetI(u, 3).Value(), 12);
}

TEST_F(ObjectDataSourceTest, AnotherSubtypeReplacesTheObject) {
  auto sub = std::make_unique<TQZSubA>();
  sub->SetSubAA("kept?");
  sub->SetBaseA("base");
  TQZVariable v;
  // data.p is untyped and is read back as a QZObject pointer, so the address has to be converted
  // to that base before it is stored; the address of the derived class need not be the same.
  // release() ends the unique_ptr's hold on the object.
  v.data.p = static_cast<QZObject*>(sub.release());
  v.has_value = true;
  Show(std::make_unique<TSource>(TypeOf<TQZBase>(), v, true, false));
  EXPECT_EQ(Dump(), Join({"{", "  type: tagA", "  baseA: base", "  subAA: kept?", "}"}));
  DoubleClick(Find("type: "));
  EXPECT_EQ(Dump(), Join({"{", "  type: tagA", "    ~> tagA", "    ~> tagB", "  baseA: base",
                          "  subAA: kept?", "}"}));
  DoubleClick(Find("> tagB"));
  // The cell is read again because choosing a subtype puts a new object in it; the address of the
  // old one must not be used after that.
  auto* object = static_cast<QZObject*>(RootCell()->p);
  EXPECT_EQ(object->GetType(), TypeOf<TQZSubB>());
  // Nothing is carried over, not even baseA, which both subtypes have: its "base" is gone and the
  // row is a candidate again. The new object lists its candidates although the source was opened
  // without insert mode.
  EXPECT_EQ(Dump(), Join({"{", "  type: tagB", "  ~baseA: value", "  ~baseB: value",
                          "  ~subBA: value", "  ~subBB: value", "}"}));
}

TEST_F(ObjectDataSourceTest, UploadsComeFromTheDialogHook) {
  rtl::MemoryStream file;
  TSource& source = Show(std::make_unique<TSource>(
      TQZTypeInfo::GetList(TQZTypeInfo::GetPrimitive(vkUpload)), TQZVariable(), true, true));
  int asked = 0;
  // Setting `handled` tells the source that the hook has supplied the upload, which the source
  // then stores in the list.
  source.OnUploadDialog = [&](TSource&, QZUpload& upload, bool& handled) {
    ++asked;
    EXPECT_EQ(upload.GetStream(), nullptr);
    upload.SetStream(&file);
    upload.SetMimeType("text/plain");
    handled = true;
  };
  source.OnGetValue = [&](TSource&, const TQZTypeInfo* type, bool has_value,
                          const TQZValData* value, std::string& text) {
    // Returning early leaves `text` as the source prepared it, so the hook changes the display of
    // uploads and of nothing else.
    if (type->Kind() != vkUpload) return;
    // The stream serves as an identity mark: its address is compared, its contents are not read.
    text = has_value && TSource::UploadOf(*value).GetStream() == &file ? "chosen.txt" : "file";
  };
  source.OnSetValue = [&](TSource&, const TQZTypeInfo* type, const std::string& text,
                          TQZValData& value, bool& handled) {
    if (type->Kind() != vkUpload) return;
    // Starts from an empty upload, so typed text replaces the chosen file altogether: the stream
    // becomes null, and the row reads "file" again.
    QZUpload upload;
    upload.SetMimeType(text);
    TSource::SetUpload(value, upload);
    handled = true;
  };
  // The rows were built when the source was shown, before the hooks were set. They have to be
  // rebuilt for OnGetValue to supply their text.
  source.UpdateRows();
  EXPECT_EQ(Dump(), Join({"[", "  ~file", "]"}));
  DoubleClick(Find("file"));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Dump(), Join({"[", "  chosen.txt", "]"}));
  // Wraps the list the source holds, so the later edit is visible through `uploads` without
  // fetching it again.
  QZList<QZUpload> uploads(QZList<>(TQZRefPtr<IQZListData>(static_cast<IQZListData*>(RootCell()->p))));
  EXPECT_EQ(uploads[0].GetStream(), &file);
  EXPECT_EQ(uploads[0].GetMimeType(), "text/plain");

  Edit(Find("chosen.txt"), "typed/name");  // the hook parses typed text
  EXPECT_EQ(uploads[0].GetStream(), nullptr);
  EXPECT_EQ(uploads[0].GetMimeType(), "typed/name");
  EXPECT_EQ(Dump(), Join({"[", "  file", "]"}));
}

// An answer shown without insert mode: every present value, nothing gray, no candidates.
TEST_F(ObjectDataSourceTest, AnAnswerShowsWhatIsThere) {
  TQZValueHolder answer(ObjectAType(), true);
  auto object = std::make_unique<TQZObjectA>();
  object->SetPropInt(5);
  object->SetPropL(QZList<QZString>());
  object->GetPropL().Add(QZString("x"));
  object->GetPropM();  // an empty map: not shown
  auto inner = std::make_unique<TQZObjectA>();
  // An empty string is a present value and gets its row, "propStr: " with nothing after it, unlike
  // an absent property or the empty map.
  inner->SetPropStr(QZString(""));
  object->SetPropO(std::move(inner));
  auto u = std::make_unique<TQZUnionA>();
  u->SetTagS(QZString("s"));
  object->SetPropU(std::move(u));
  object->SetPropA(QZAny::FromJson("[true]"));
  answer.Set<TQZObjectA>(std::move(object));
  Show(std::make_unique<TSource>(answer, false, false));
  EXPECT_EQ(Dump(), Join({"{", "  propInt: 5", "  propO: {", "    propStr: ",
                          "  }", "  propU: {", "    .tag: tagS", "    value: s", "  }",
                          "  propL: [", "    x", "  ]", "  propA: [true]", "}"}));
  Key(Find("propInt: "), ui::vkEscape);
  // vkF1 + 4 is F5. Neither it nor Escape may bring in candidates when the source was opened
  // without insert mode.
  Key(Find("propInt: "), ui::vkF1 + 4);
  EXPECT_EQ(Dump().find('~'), std::string::npos);
}

// What a view shows: each laid-out row's place, indent and chunks.
std::string ShownRows(const TQZRestView& view) {
  std::string shown;
  // Goes through the layouts and not through Rows(), so two views that have made different numbers
  // of rows still give equal text when the same lines stand at the same heights.
  for (TQZViewRowLayout* l = view.Layouts().First(); l != nullptr; l = l->Next()) {
    shown += std::to_string(l->Bounds().top) + " " + std::string(l->Row().Level() * 2, ' ');
    for (int i = 0; i < l->ChunkCount(); ++i) shown += l->Chunks(i).Text;
    shown += "\n";
  }
  return shown;
}

// A long answer: a list of objects, some with a long list of their own, some null, with unions,
// maps and nested objects.
void FillLongAnswer(TQZValueHolder& answer) {
  QZList<TQZObjectA> list;
  // The remainders mix the shapes. Null elements fall at 5, 42, 79 and so on, 8 in all. Names fall
  // at 7, 57, 107, 157, 207 and 257 with 100 + i strings each, 1392 together. With two brackets
  // and a propInt row for each of the 292 objects, that is already over 2000 rows.
  for (int i = 0; i < 300; ++i) {
    if (i % 37 == 5) {
      list.Add(std::unique_ptr<TQZObjectA>());
      continue;
    }
    auto object = std::make_unique<TQZObjectA>();
    object->SetPropInt(i);
    if (i % 3 == 0) object->SetPropStr(QZString("file " + std::to_string(i)));
    if (i % 50 == 7) {
      QZList<QZString> names;
      for (int j = 0; j < 100 + i; ++j) names.Add(QZString("name " + std::to_string(j)));
      object->SetPropL(names);
    }
    if (i % 4 == 1) {
      auto u = std::make_unique<TQZUnionA>();
      u->SetTagS(QZString("u" + std::to_string(i)));
      object->SetPropU(std::move(u));
    }
    if (i % 5 == 2) {
      QZMap<> map = object->GetPropM().Untyped();
      TQZValData* p = nullptr;
      // SetItem adds the key and returns the address of the item's cell in `p`; the string is then
      // written through it.
      map.SetItem("k", true, p);
      p->SetStr("v");
    }
    if (i % 6 == 3) {
      auto inner = std::make_unique<TQZObjectA>();
      inner->SetPropInt(-i);
      object->SetPropO(std::move(inner));
    }
    list.Add(std::move(object));
  }
  answer.Set<QZList<TQZObjectA>>(list);
}

// A long list makes its elements' rows as they come into view: scrolled anywhere and walked by
// keys, it shows what a view with every row made shows, from a few dozen rows.
TEST_F(ObjectDataSourceTest, ALongListMakesItsRowsAsTheyComeIntoView) {
  // Each view has an answer of its own, as the edits below change it.
  TQZValueHolder answer(TQZTypeInfo::GetList(ObjectAType()), true);
  TQZValueHolder same_answer(TQZTypeInfo::GetList(ObjectAType()), true);
  FillLongAnswer(answer);
  FillLongAnswer(same_answer);
  auto* all = ui::NewOwned<TQZRestView>(form_);
  all->SetParent(&form_);
  all->SetBounds(0, 0, 500, 400);
  auto every_row = std::make_unique<TSource>(same_answer, false, false);
  // A threshold of 1073741824 elements is never reached here, so this source makes all its rows at
  // once and serves as the reference. It is set before the view gets the source.
  every_row->SetMadeOnDemandFrom(1 << 30);
  all->SetDataSource(std::move(every_row));
  Show(std::make_unique<TSource>(answer, false, false));
  form_.Show();
  ASSERT_GT(all->Rows().Count(), 2000);
  // The heights must agree although one view has made few of its rows: those not made yet have to
  // be counted at their full height, nested lists included.
  EXPECT_EQ(view_->ContentHeight(), all->ContentHeight());

  const int row = all->RowHeight();
  const int end = all->ContentHeight();
  // 7 * row + 5 starts in the middle of a row, and `end` lies below the last position that still
  // fills the view, so YScroll() also shows whether both views stop at the same place.
  for (const int y : {0, 7 * row + 5, end / 3, end / 2 + 3, 2 * end / 3, end - 450, end}) {
    SCOPED_TRACE(y);
    for (TQZRestView* v : {view_, all}) v->ScrollTo(y);
    EXPECT_EQ(view_->YScroll(), all->YScroll());
    EXPECT_EQ(ShownRows(*view_), ShownRows(*all));
  }
  EXPECT_LT(view_->Rows().Count(), 300);  // against thousands

  // Keys move through rows that are made on the way, to the same line and the same row, and
  // inserting and removing (a property, an element) leave the same rows.
  struct Step {
    std::uint16_t key;
    ui::ShiftState shift;
    int times;
  };
  // The 150 steps down from the top cross the 107 names of element 7, and the 200 steps up from
  // the end pass through many short elements, so rows are made in both directions.
  constexpr Step kSteps[] = {{ui::vkHome, ui::ssCtrl, 1},
                             {ui::vkDown, 0, 150},
                             {ui::vkInsert, 0, 1},
                             {ui::vkEscape, 0, 1},
                             {ui::vkDown, 0, 2},
                             {ui::vkUp, 0, 20},
                             {ui::vkDelete, ui::ssCtrl, 1},
                             {ui::vkEnd, ui::ssCtrl, 1},
                             {ui::vkUp, 0, 30},
                             {ui::vkTab, 0, 5},
                             {ui::vkDelete, ui::ssCtrl, 1},
                             {ui::vkEnd, ui::ssCtrl, 1},
                             {ui::vkUp, 0, 200},
                             {ui::vkDelete, ui::ssCtrl, 1}};
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.key);
    for (TQZRestView* v : {view_, all}) {
      for (int i = 0; i < step.times; ++i) {
        // A fresh copy for each press, so that nothing KeyDown does to its argument carries over
        // to the next press or to the other view.
        std::uint16_t key = step.key;
        v->KeyDown(key, step.shift);
      }
    }
    ASSERT_EQ(view_->Selected() == nullptr, all->Selected() == nullptr);  // none after a delete
    if (all->Selected() != nullptr) {
      // The line number is compared before the text, because many rows read alike, such as "}" or
      // "name 3", and equal text alone would not show that the same row is selected.
      EXPECT_EQ(view_->LineOf(view_->Selected()), all->LineOf(all->Selected()));
      EXPECT_EQ(LineOf(static_cast<TSource::TRow*>(view_->Selected())),
                LineOf(static_cast<TSource::TRow*>(all->Selected())));
    }
    EXPECT_EQ(view_->ContentHeight(), all->ContentHeight());
    EXPECT_EQ(ShownRows(*view_), ShownRows(*all));
  }
  EXPECT_LT(view_->Rows().Count(), all->Rows().Count() / 4);  // those walked through and shown
}

TEST_F(ObjectDataSourceTest, AltArrowsMovePropertiesAmongTheirSiblings) {
  auto object = std::make_unique<TQZObjectA>();
  object->SetPropInt(1);
  object->SetPropStr(QZString("two"));
  object->SetPropA(QZAny::FromJson("3"));
  TQZVariable v;
  v.data.p = static_cast<QZObject*>(object.release());
  v.has_value = true;
  Show(std::make_unique<TSource>(ObjectAType(), v, true, false));
  Key(Find("propInt: "), ui::vkDown, ui::ssAlt);
  EXPECT_EQ(Dump(), Join({"{", "  propStr: two", "  propInt: 1", "  propA: 3", "}"}));
  // One press passes one sibling: from propStr, propInt, propA the first press puts propA in the
  // middle and the second puts it on top.
  Key(Find("propA: "), ui::vkUp, ui::ssAlt);
  Key(Find("propA: "), ui::vkUp, ui::ssAlt);
  Key(Find("propA: "), ui::vkUp, ui::ssAlt);  // the first property stays first
  EXPECT_EQ(Dump(), Join({"{", "  propA: 3", "  propStr: two", "  propInt: 1", "}"}));
}

TEST_F(ObjectDataSourceTest, Rendering) {
  QZObject request(TQZTypeInfo::GetRef(TQZDataTest::TDataTest::type_node));
  Show(std::make_unique<TSource>(&request, false, true));
  form_.Show();
  DoubleClick(Find("O: "));
  Edit(Find("propInt: "), "5");
  // Leaves set values, gray candidates and an open list of tag choices in the picture together, so
  // the colour check covers these kinds of chunk. "U: " finds the request's own property, as the
  // prefix does not match "propU: " inside O.
  DoubleClick(Find("U: "));
  DoubleClick(Find(".tag: "));
  ASSERT_TRUE(ui::SaveControlToPng(*view_, ui::testing::ArtefactDir() + "/object_source.png"));
  EXPECT_GT(view_->ContentHeight(), view_->Height());
  testing::ExpectChunksDrawnInTheirColours(*view_);
}

}  // namespace
}  // namespace qz
