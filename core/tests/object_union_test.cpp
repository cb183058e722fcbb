// Property and tag accessors of data objects and unions, and who frees what.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "core/QZ.Connection.DataTypes.h"
#include "core/QZ.Connection.DataTypesTest.h"
#include "core/tests/datatypes_fixture.h"
#include "platform/rtl/exceptions.h"

namespace qz {
namespace {

using testing::Encode;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// A data class that counts its live instances, to see who frees what.
class TQZCounted : public QZObject {
 public:
  static TQZTypeNode type_node;
  static int live;
  TQZCounted() : TQZCounted(TypeOf<TQZCounted>()) {}
  explicit TQZCounted(const TQZTypeInfo* type) : QZObject(type) { ++live; }
  ~TQZCounted() override { --live; }
  TQZCounted* GetChild() const { return TData::GetO<TQZCounted>(this, 0); }
  void SetChild(std::unique_ptr<TQZCounted> value) { TData::SetO(this, 0, std::move(value)); }
  QZList<TQZCounted> GetList() { return TData::GetA<TQZCounted>(this, 1); }
  QZMap<TQZCounted> GetMap() { return TData::GetM<TQZCounted>(this, 2); }
};
int TQZCounted::live = 0;
constexpr TQZRef kCountedRefs[] = {ClassRef<TQZCounted>(), TypeRef<TQZCounted>(),
                                   TypeRef<TQZCounted>(), TypeRef<TQZCounted>()};
TQZTypeNode TQZCounted::type_node{"Test.TQZCounted", "O<.cls>@<child>@<list>A@<map>M@",
                                  kCountedRefs};

TEST(QZObjectTest, OverwritingAPropertyFreesTheObjectItHeld) {
  {
    TQZCounted parent;
    parent.SetChild(std::make_unique<TQZCounted>());
    parent.SetChild(std::make_unique<TQZCounted>());
    EXPECT_EQ(TQZCounted::live, 2);
    parent.SetChild(nullptr);
    EXPECT_EQ(TQZCounted::live, 1);
    parent.SetChild(std::make_unique<TQZCounted>());
  }
  EXPECT_EQ(TQZCounted::live, 0);
  // A repeated JSON member frees the earlier object as well.
  auto decoded = testing::DecodeAs<TQZCounted>(R"({"child": {}, "child": {"child": {}}})");
  EXPECT_EQ(TQZCounted::live, 3);
  decoded.reset();
  EXPECT_EQ(TQZCounted::live, 0);
}

TEST(QZObjectTest, ContainersOwnTheirObjects) {
  TQZCounted parent;
  QZList<TQZCounted> list = parent.GetList();  // materialised: adding reaches the parent
  list.Add(std::make_unique<TQZCounted>());
  list.Add(std::make_unique<TQZCounted>());
  TQZCounted* first = list[0];
  EXPECT_EQ(parent.GetList().ToArray()[0], first);
  EXPECT_EQ(Encode(&parent), R"({ "list": [ {},  {} ] })");
  list.Delete(0);
  EXPECT_EQ(TQZCounted::live, 2);
  list.Clear();
  EXPECT_EQ(TQZCounted::live, 1);
  EXPECT_EQ(Encode(&parent), "{}");  // an empty list is left out
}

TEST(QZObjectTest, NullAndEmptyValuesRemoveProperties) {
  TQZObjectA a;
  a.SetPropStr("x");
  a.SetPropInt(0);
  EXPECT_EQ(Encode(&a), R"({ "propInt": 0,  "propStr": "x" })");
  a.SetPropStr(QZNull);
  a.SetPropL(QZEmpty);
  a.SetPropA(QZAny::FromJson(" null "));
  EXPECT_EQ(QZObject::TData::PropIds(&a), std::vector<std::int32_t>{0});
  EXPECT_EQ(a.GetPropStr().HasValue(), false);
  EXPECT_EQ(static_cast<const std::string&>(a.GetPropStr()), "");
  EXPECT_THAT([&] { a.GetPropStr().Value(); }, ThrowsMessage<EQZNullError>(StrEq("Value is null")));
  // Reading an unset union creates an empty one in the object, which is not written.
  EXPECT_TRUE(a.GetPropU()->IsEmpty());
  EXPECT_EQ(Encode(&a), R"({ "propInt": 0 })");
}

TEST(QZObjectTest, ClassTypedGettersCheckTheClass) {
  TQZObjectA a;
  // An object of another class stored through the untyped setter.
  QZObject::TData::SetO(&a, 2, std::make_unique<TQZBase>());
  EXPECT_THAT([&] { a.GetPropO(); },
              ThrowsMessage<rtl::InvalidCast>(StrEq("Invalid class typecast")));
  // An id of another kind is refused, not misread.
  EXPECT_THROW(QZObject::TData::GetS(&a, 2), rtl::InvalidCast);
  EXPECT_THROW(QZObject::TData::SetS(&a, 99, "x"), EQZInvalidType);
}

TEST(QZUnionTest, TagsSelectReplaceAndEmpty) {
  TQZUnionA u;
  EXPECT_THAT([&] { u.GetIsTagV1(); },
              ThrowsMessage<EQZInvalidTag>(StrEq("Invalid union tag data read")));
  u.SetIsTagV1(true);
  EXPECT_TRUE(u.GetIsTagV1());
  u.SetTagS("s");
  EXPECT_EQ(QZUnion::TData::GetTag(&u)->name, "tagS");
  EXPECT_THAT([&] { u.GetTagI(); },
              ThrowsMessage<EQZInvalidTag>(StrEq("Invalid union tag data read")));
  u.SetIsTagV2(false);  // empties whatever tag was current
  EXPECT_TRUE(u.IsEmpty());
  u.SetTagI(QZNull);
  EXPECT_TRUE(u.IsEmpty());
}

TEST(QZUnionTest, FreesItsObjectWhenTheValueOrTagChanges) {
  static TQZTypeNode node{"Test.CountedUnion"};
  static constexpr TQZRef kRefs[] = {ClassRef<TQZUnionA>(), ".tag", TypeRef<TQZCounted>()};
  TQZTypeInfo::Register(node, "N<.cls>@<.tag>@<c>@<v>V", kRefs);
  TQZUnionA u(TQZTypeInfo::GetRef(node));
  QZUnion::TData::SetO(&u, 0, std::make_unique<TQZCounted>());
  QZUnion::TData::SetO(&u, 0, std::make_unique<TQZCounted>());
  EXPECT_EQ(TQZCounted::live, 1);
  QZUnion::TData::SetV(&u, 1, true);
  EXPECT_EQ(TQZCounted::live, 0);
}

}  // namespace
}  // namespace qz
