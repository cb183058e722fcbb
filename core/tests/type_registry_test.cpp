/*
 * Drives the type registry end to end: descriptor strings and their reference arrays are
 * registered on nodes, the first GetRef parses them, and the resulting type information is checked
 * by name, id and address. Types are compared by pointer throughout, because the registry keeps
 * one information object for each type. The registry is shared by the whole process, so a test
 * that counts services measures against the count it started from, and one that sets the creating
 * class name clears it again. Failing parses are checked by their message, since every refusal
 * here is the same exception type.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/QZ.Connection.DataTypes.h"
#include "core/QZ.Connection.DataTypesTest.h"
#include "core/internal/descriptor_cursor.h"

namespace qz {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// A plain function, so that its address can stand in a constexpr reference array; the service test
// hands it to the ".stt" entry.
const TQZStateClass* State() { return TQZServiceState::ClassRef(); }

// EXPECT is used because ASSERT cannot stand in a function that returns a value. The cast itself
// checks nothing, so after a kind failure reported here the later failures of the same test mean
// little.
const QZObject::TTypeInfo* ObjectType(const TQZTypeInfo* type) {
  EXPECT_EQ(type->Kind(), vkObject);
  return static_cast<const QZObject::TTypeInfo*>(type);
}

TEST(TQZTypeInfoTest, ParsesTheSelfTestObjectWithItsRecursion) {
  const auto* a = ObjectType(TypeOf<TQZObjectA>());
  struct Row {
    const char* name;
    std::int32_t id;
    const TQZTypeInfo* type;
  };
  // Ids follow the order of declaration from 0. Each type is the exact pointer expected, so a
  // structurally equal second copy would fail too.
  const Row kRows[] = {
      {"propInt", 0, TQZTypeInfo::GetPrimitive(vkInteger)},
      {"propStr", 1, TQZTypeInfo::GetPrimitive(vkString)},
      {"propO", 2, a},  // its own type: the very same information
      {"propU", 3, TypeOf<TQZUnionA>()},
      {"propL", 4, TQZTypeInfo::GetPrimitive(vkString)->GetListOf()},
      {"propM", 5, TQZTypeInfo::GetPrimitive(vkString)->GetMapOf()},
      {"propA", 6, TQZTypeInfo::GetPrimitive(vkAny)},
  };
  // The loop below only looks up names from the table; the count is what catches a property that
  // the table lacks.
  ASSERT_EQ(a->Props().size(), std::size(kRows));
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    const QZObject::TProperty* prop = a->GetPropByName(row.name);
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->id, row.id);
    EXPECT_EQ(prop->type, row.type);
    EXPECT_EQ(prop->by_ref, row.type->SupportsByRef());
    // Both indexes must lead to the same property record, not to two equal ones.
    EXPECT_EQ(a->GetPropById(row.id), prop);
  }
  // The union refers back to the object type.
  const auto* u = static_cast<const QZUnion::TTypeInfo*>(TypeOf<TQZUnionA>());
  EXPECT_EQ(u->TagField(), ".tag");
  EXPECT_EQ(u->GetTagByName("tagO")->type, a);
  EXPECT_EQ(u->GetTagByName("tagU")->type, u);
}

// A type's own properties are numbered from 256 at level 1, while inherited ones keep the ids of
// their base: baseA stays 0 in TQZSubA, and subBA and subBB become 256 and 257. The siblings both
// use 256, so an id means something only together with its type.
TEST(TQZTypeInfoTest, NumbersInheritedPropertiesByLevel) {
  const auto* base = ObjectType(TypeOf<TQZBase>());
  const auto* sub_a = ObjectType(TypeOf<TQZSubA>());
  const auto* sub_b = ObjectType(TypeOf<TQZSubB>());
  EXPECT_EQ(base->SubtypeField(), "type");
  EXPECT_EQ(base->GetSubtypeByTag("tagA")->type, sub_a);
  EXPECT_EQ(base->GetSubtypeByTag("tagB")->type, sub_b);
  // The base is not a subtype of itself, so the lookup by type finds no tag and gives null.
  EXPECT_EQ(base->GetSubtypeByType(base), nullptr);
  EXPECT_EQ(sub_a->Base(), base);
  EXPECT_EQ(sub_a->Level(), 1);
  EXPECT_EQ(sub_a->GetPropByName("subAA")->id, 256);
  EXPECT_EQ(sub_b->GetPropByName("subBA")->id, 256);
  EXPECT_EQ(sub_b->GetPropByName("subBB")->id, 257);
  EXPECT_EQ(sub_a->GetPropByName("baseA")->id, 0);
  EXPECT_EQ(sub_a->GetPropByName("subBA"), nullptr);
}

// Address equality is the point: the run-time calls GetListOf and GetMapOf and the compile-time
// TypeOf must arrive at the same object, also when nested, as in a map of lists of strings.
TEST(TQZTypeInfoTest, KeepsOneListAndMapTypePerElement) {
  const TQZTypeInfo* s = TQZTypeInfo::GetPrimitive(vkString);
  EXPECT_EQ(s->GetListOf(), s->GetListOf());
  EXPECT_EQ(TypeOf<QZList<QZString>>(), s->GetListOf());
  EXPECT_EQ(TypeOf<QZMap<QZList<QZString>>>(), s->GetListOf()->GetMapOf());
  EXPECT_EQ(static_cast<const QZList<>::TTypeInfo*>(s->GetListOf())->Elem(), s);
  // A list has no information of its own without an element type, so its kind is refused here;
  // GetListOf on the element is the way to one.
  EXPECT_THAT([] { TQZTypeInfo::GetPrimitive(vkList); },
              ThrowsMessage<EQZInvalidType>(StrEq("Unknown primitive base type.")));
}

// Primitive records of a caller's own, one node per N.
template <int N>
struct OwnPrimitive {
  // Registration writes into the node, so each test takes an N of its own: 1 ends up registered as
  // an int64, while 2 has to stay blank.
  static TQZTypeNode type_node;
};
template <int N>
TQZTypeNode OwnPrimitive<N>::type_node{"Test.OwnPrimitive"};

TEST(TQZTypeInfoTest, RegistersPrimitiveRecordsUnderTheLetterOfTheirKind) {
  struct Row {
    // Held by reference because the descriptor is filled in by the TypeOf call in the same row.
    // Braced initialisers run left to right, so a copy would be taken before that call and could
    // still be empty.
    const TQZTypeNode& node;
    const TQZTypeInfo* type;
    TQZValueKind kind;
    std::string_view letter;
  };
  // The built-in records register themselves on first use.
  const Row kRows[] = {
      {QZString::type_node, TypeOf<QZString>(), vkString, "S"},
      {QZInteger::type_node, TypeOf<QZInteger>(), vkInteger, "I"},
      {QZInt64::type_node, TypeOf<QZInt64>(), vkInt64, "L"},
      {QZBoolean::type_node, TypeOf<QZBoolean>(), vkBoolean, "B"},
      {QZFloat::type_node, TypeOf<QZFloat>(), vkFloat, "F"},
      {QZDateTime::type_node, TypeOf<QZDateTime>(), vkDateTime, "T"},
      {QZDate::type_node, TypeOf<QZDate>(), vkDate, "D"},
      {QZAny::type_node, TypeOf<QZAny>(), vkAny, "Y"},
      {QZUpload::type_node, TypeOf<QZUpload>(), vkUpload, "U"},
      {QZDownload::type_node, TypeOf<QZDownload>(), vkDownload, "W"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.letter);
    EXPECT_EQ(row.node.descriptor, row.letter);
    EXPECT_EQ(row.type, TQZTypeInfo::GetPrimitive(row.kind));
  }
  // A record of the caller's own reads and writes as its kind.
  TQZTypeInfo::RegisterPrimitive<OwnPrimitive<1>>(vkInt64);
  // The node resolves to the built-in int64 information itself, so comparing types by pointer also
  // works for such a record.
  EXPECT_EQ(TQZTypeInfo::GetRef(OwnPrimitive<1>::type_node), TQZTypeInfo::GetPrimitive(vkInt64));
}

TEST(TQZTypeInfoTest, RefusesToRegisterAPrimitiveOfAnotherKind) {
  // These kinds need more than a single letter: an element type, or a descriptor with entries.
  for (TQZValueKind kind : {vkList, vkMap, vkObject, vkUnion, vkService}) {
    SCOPED_TRACE(static_cast<int>(kind));
    EXPECT_THAT([kind] { TQZTypeInfo::RegisterPrimitive<OwnPrimitive<2>>(kind); },
                ThrowsMessage<EQZInvalidType>(StrEq("Unknown primitive base type.")));
  }
  // The kind is checked before the node is written, so five refused attempts leave no trace on it.
  EXPECT_TRUE(OwnPrimitive<2>::type_node.descriptor.empty());
}

// Nodes registered at run time, one per test, as RegisterType does for a class.
struct RuntimeType {
  static TQZTypeNode type_node;
};
TQZTypeNode RuntimeType::type_node{"Test.RuntimeType"};

TEST(TQZTypeInfoTest, FirstRegistrationWinsAndServicesListAtOnce) {
  static TQZTypeNode service{"Test.Service"};
  static TQZTypeNode other{"Test.OtherService"};
  // Each "@" in the descriptor takes the next reference: State for .stt, the server, the
  // description, two scopes, then TQZObjectA as the request of Op. "[D]" marks the scope before it
  // as default, so only the first one is, and "V" gives a null response.
  static constexpr TQZRef kRefs[] = {State,    "api.example.com",    "A service", "https://scope/a",
                                     "openid", TypeRef<TQZObjectA>()};
  // Other services may already be registered in this process, so the expectations are relative to
  // this count.
  const std::size_t before = TQZTypeInfo::Services().size();
  TQZTypeInfo::Register(service, "R<.stt>@<.svr>@<.dsr>@<.scp>@[D]<.scp>@<.x><Op>@V", kRefs);
  TQZTypeInfo::Register(service, "R<.svr>@", kRefs);  // ignored, also for the service list
  TQZTypeInfo::Register(other, "R", {});
  const auto services = TQZTypeInfo::Services();
  // Three calls add two entries, since the repeated one for the same node is dropped. Nothing has
  // been parsed yet: registration alone puts a service on the list. ASSERT guards the indexing
  // that follows.
  ASSERT_EQ(services.size(), before + 2);
  EXPECT_EQ(services[before], &service);
  EXPECT_EQ(services[before + 1], &other);

  const auto* info = static_cast<const TQZServiceTypeInfo*>(TQZTypeInfo::GetRef(service));
  EXPECT_EQ(info->Server(), "api.example.com");
  EXPECT_EQ(info->Description(), "A service");
  EXPECT_EQ(info->StateClass(), TQZServiceState::ClassRef());
  ASSERT_EQ(info->Scopes().size(), 2u);
  EXPECT_TRUE(info->Scopes()[0].is_default);
  EXPECT_FALSE(info->Scopes()[1].is_default);
  ASSERT_EQ(info->Operations().size(), 1u);
  EXPECT_EQ(info->Operations()[0].name, "Op");
  EXPECT_EQ(info->Operations()[0].request, TypeOf<TQZObjectA>());
  EXPECT_EQ(info->Operations()[0].response, nullptr);
}

TEST(TQZTypeInfoTest, ReadsOperationRecordsAndFlags) {
  static TQZTypeNode record{"Test.Record"};
  static void (*const exec)(void*, TQZValueHolder&) = [](void*, TQZValueHolder&) {};
  {
    // Registered at run time from buffers that are gone before the parse: the registry keeps
    // copies of the descriptor and of the texts its references point to.
    std::string descriptor = "O<.conf>@[D]<.conf>@[]<.conf>@[X]<.dsr>@<.exec>@<.zz><a>S<b>AAS";
    std::string def_conf = "RP\"xxx/xxx\"";
    std::string description = "Test operation.";
    // Taken in order by the "@" signs: the first text is marked "[D]" and becomes DefConf, while
    // the two marked "[]" and "[X]" go to Confs in the order written.
    const TQZRef refs[] = {def_conf.c_str(), "BS\"a\"", "Bx", description.c_str(), exec};
    TQZTypeInfo::Register(record, descriptor, refs);
    // Freed memory often still holds its old text, which would hide a dangling pointer.
    // Overwriting each buffer in place, at the same length, makes a registry that kept pointers
    // read question marks.
    for (std::string* buffer : {&descriptor, &def_conf, &description}) {
      buffer->assign(buffer->size(), '?');
    }
  }
  // The first GetRef parses here, after the buffers are gone.
  const auto* info = ObjectType(TQZTypeInfo::GetRef(record));
  EXPECT_EQ(info->DefConf(), "RP\"xxx/xxx\"");
  EXPECT_THAT(std::vector<std::string>(info->Confs().begin(), info->Confs().end()),
              ElementsAre("BS\"a\"", "Bx"));
  EXPECT_EQ(info->Description(), "Test operation.");
  EXPECT_EQ(info->ExecProc(), exec);
  // The descriptor has no ".cls" entry, so the type has properties but no class to create.
  EXPECT_FALSE(info->HasInstanceClass());
  // The unknown key took no argument; the entries after it were read.
  EXPECT_EQ(info->GetPropByName("b")->type,
            TQZTypeInfo::GetPrimitive(vkString)->GetListOf()->GetListOf());
}

TEST(TQZTypeInfoTest, NamesAnUnregisteredTypeAndTheComponentBeingCreated) {
  static TQZTypeNode missing{"Test.Missing"};
  EXPECT_THAT([] { TQZTypeInfo::GetRef(missing); },
              ThrowsMessage<EQZInvalidType>(StrEq("Type is not registered: Test.Missing")));
  // The name stays set until it is cleared and is appended to the message in parentheses.
  TQZTypeInfo::SetCreatingClassName("TQZGDrive");
  EXPECT_THAT(
      [] { TQZTypeInfo::GetRef(missing); },
      ThrowsMessage<EQZInvalidType>(StrEq("Type is not registered: Test.Missing (TQZGDrive)")));
  // Without this, messages in later tests of the process would carry the suffix.
  TQZTypeInfo::SetCreatingClassName(nullptr);
}

TEST(TQZTypeInfoTest, RefusesBrokenDescriptorsEveryTime) {
  struct Row {
    const char* descriptor;
    const char* problem;
  };
  // One text and nothing else, which several rows rely on: "O<a>S<b>@" wants a type and finds a
  // text, and the second "@" of "O<.dsr>@<.dsr>@" finds nothing left.
  static constexpr TQZRef kRefs[] = {"text"};
  const Row kRows[] = {
      {"Q", "unknown type letter 'Q'"},
      {"O<a>", "unexpected end"},
      {"O<a", "unterminated name"},
      {"O<a>S<b>@", "reference of another kind"},
      {"O<.cls>@", "reference of another kind"},
      {"O<.dsr>@<.dsr>@", "missing reference"},
      {"O<a>S<a>I", "declared twice"},
      {"N<t>V<t>S", "a tag is declared twice"},
      {"A", "unexpected end"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.descriptor);
    const TQZTypeNode node("Test.Broken", row.descriptor, kRefs);
    for (int attempt = 0; attempt < 2; ++attempt) {  // nothing half-built is kept
      // Only a part of the message is compared, as the rest is not the subject of the row.
      EXPECT_THAT([&] { TQZTypeInfo::GetRef(node); },
                  ThrowsMessage<EQZInvalidType>(HasSubstr(row.problem)));
    }
  }
}

// Found by fuzz_descriptor: two types that inherit from each other were accepted, and
// finishing their properties recursed without end.
TEST(TQZTypeInfoTest, RefusesInheritanceLoopsThroughOtherTypes) {
  static TQZTypeNode first{"Test.LoopFirst"};
  static TQZTypeNode second{"Test.LoopSecond"};
  // The reference is a function, called when the parse reaches it, so it can name a node that is
  // registered later. The unary plus turns the lambda into the plain function pointer that TQZRef
  // takes.
  static constexpr TQZRef kFirstRefs[] = {TQZRef(+[] { return TQZTypeInfo::GetRef(second); })};
  static constexpr TQZRef kSecondRefs[] = {TQZRef(+[] { return TQZTypeInfo::GetRef(first); })};
  TQZTypeInfo::Register(first, "O<.inh>@<a>S", kFirstRefs);
  TQZTypeInfo::Register(second, "O<.inh>@<b>S", kSecondRefs);
  // Both ends are asked, so the loop has to be found whichever type the parse starts from, also
  // after the first failure.
  for (const TQZTypeNode* node : {&first, &second}) {
    EXPECT_THAT([&] { TQZTypeInfo::GetRef(*node); },
                ThrowsMessage<EQZInvalidType>(HasSubstr("the base inherits from this type")));
  }
}

// Type expressions nest kMaxDescriptorNesting levels deep in one descriptor, not deeper.
TEST(TQZTypeInfoTest, LimitsNestingInOneDescriptor) {
  // Three levels give "AAS": the innermost "S" counts as a level too, hence one "A" fewer. levels
  // must be at least 1.
  const auto lists = [](int levels) { return std::string(levels - 1, 'A') + "S"; };
  // Three levels give "O<p>O<p>S", objects whose only property is the next object.
  const auto objects = [](int levels) {
    std::string text;
    for (int i = 1; i < levels; ++i) text += "O<p>";
    return text + "S";
  };
  // The unary plus converts both lambdas to the same function pointer type; as closures they have
  // different types and could not share one braced list.
  for (const auto& nested : {+lists, +objects}) {
    auto at_limit = std::make_unique<TQZTypeNode>("Test.AtLimit");
    TQZTypeInfo::Register(*at_limit, nested(kMaxDescriptorNesting), {});
    EXPECT_NO_THROW(TQZTypeInfo::GetRef(*at_limit));
    auto over_limit = std::make_unique<TQZTypeNode>("Test.OverLimit");
    TQZTypeInfo::Register(*over_limit, nested(kMaxDescriptorNesting + 1), {});
    EXPECT_THAT([&] { TQZTypeInfo::GetRef(*over_limit); },
                ThrowsMessage<EQZInvalidType>(HasSubstr("nested too deep")));
  }
}

// Lazy parsing is safe across threads: whoever asks first parses, and no thread sees a type
// before the whole parse that made it has finished.
TEST(TQZTypeInfoTest, ParsesOnceWhenManyThreadsAskAtOnce) {
  static TQZTypeNode left{"Test.Left"};
  static TQZTypeNode right{"Test.Right"};
  static const TQZRef kLeftRefs[] = {+[]() { return TQZTypeInfo::GetRef(right); }};
  static const TQZRef kRightRefs[] = {+[]() { return TQZTypeInfo::GetRef(left); }};
  // The property right gets id 0, x id 1 and y id 2; in the other type left is 0 and z is 1. Both
  // therefore have at least two properties and an id 1, which is what the threads look for.
  TQZTypeInfo::Register(left, "O<right>@<x>S<y>AI", kLeftRefs);
  TQZTypeInfo::Register(right, "O<left>@<z>MY", kRightRefs);
  // Sized before the threads start, so each one writes its own element without a lock and no
  // reallocation moves them. An element left null means that the thread saw an incomplete type.
  std::vector<const TQZTypeInfo*> seen(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&seen, i] {
      // Odd threads start from left and even ones from right, so the two halves of the cycle are
      // requested from both ends at the same time.
      const TQZTypeInfo* info = TQZTypeInfo::GetRef(i % 2 ? left : right);
      const auto* object = static_cast<const QZObject::TTypeInfo*>(info);
      // Complete as soon as it is seen: the property index is built.
      if (object->Props().size() >= 2 && object->GetPropById(1) != nullptr) seen[i] = info;
    });
  }
  // The results may be read only after every writer has finished.
  for (std::thread& thread : threads) thread.join();
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i], TQZTypeInfo::GetRef(i % 2 ? left : right)) << i;
  }
  EXPECT_EQ(ObjectType(TQZTypeInfo::GetRef(left))->GetPropByName("right")->type,
            TQZTypeInfo::GetRef(right));
}

}  // namespace
}  // namespace qz
