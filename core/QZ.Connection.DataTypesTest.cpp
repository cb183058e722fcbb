#include "core/QZ.Connection.DataTypesTest.h"

namespace qz {
namespace {

constexpr TQZRef kObjectARefs[] = {ClassRef<TQZObjectA>(), TypeRef<TQZObjectA>(),
                                   TypeRef<TQZUnionA>()};
constexpr TQZRef kBaseRefs[] = {ClassRef<TQZBase>(), "type", "tagA",
                                TypeRef<TQZSubA>(),  "tagB", TypeRef<TQZSubB>()};
constexpr TQZRef kSubARefs[] = {ClassRef<TQZSubA>(), TypeRef<TQZBase>()};
constexpr TQZRef kSubBRefs[] = {ClassRef<TQZSubB>(), TypeRef<TQZBase>()};
constexpr TQZRef kUnionARefs[] = {ClassRef<TQZUnionA>(), ".tag", TypeRef<TQZUnionA>(),
                                  TypeRef<TQZObjectA>()};

}  // namespace

constinit TQZTypeNode TQZObjectA::type_node{
    "QZ.Connection.DataTypesTest.TQZObjectA",
    "O<.cls>@<propInt>I<propStr>S<propO>@<propU>@<propL>AS<propM>MS<propA>Y", kObjectARefs};
constinit TQZTypeNode TQZBase::type_node{"QZ.Connection.DataTypesTest.TQZBase",
                                         "O<.cls>@<.sbt>@@@@@<baseA>S<baseB>S", kBaseRefs};
constinit TQZTypeNode TQZSubA::type_node{"QZ.Connection.DataTypesTest.TQZSubA",
                                         "O<.cls>@<.inh>@<subAA>S<subAB>S", kSubARefs};
constinit TQZTypeNode TQZSubB::type_node{"QZ.Connection.DataTypesTest.TQZSubB",
                                         "O<.cls>@<.inh>@<subBA>S<subBB>S", kSubBRefs};
constinit TQZTypeNode TQZUnionA::type_node{
    "QZ.Connection.DataTypesTest.TQZUnionA",
    "N<.cls>@<.tag>@<tagV1>V<tagV2>V<tagS>S<tagI>I<tagU>@<tagO>@", kUnionARefs};

}  // namespace qz
