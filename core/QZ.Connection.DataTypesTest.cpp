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

template <class T>
const TQZTypeInfo* RecordType() {
  return TQZTypeInfo::GetRef(T::type_node);
}

// Every kind of parameter: objects with and without subtypes, a union, an any-value, and lists and
// maps nested two deep.
constexpr char kDataTestDescriptor[] =
    "O<.conf>@[D]<.dsr>@<.exec>@<O>@<baseO>@<sbtA>@<sbtB>@<U>@<A>Y<list>AS<listL>AAS<listM>AMS"
    "<listU>A@<listO>A@<listA>AY<map>MS<mapM>MMS<mapL>MAS<mapU>M@<mapO>M@<mapA>MY";
constexpr TQZRef kDataTestRefs[] = {
    "RP\"xxx/xxx\"",       "Test operation.",    &TQZDataTest::TDataTest::ExecProc,
    TypeRef<TQZObjectA>(), TypeRef<TQZBase>(),   TypeRef<TQZSubA>(),
    TypeRef<TQZSubB>(),    TypeRef<TQZUnionA>(), TypeRef<TQZUnionA>(),
    TypeRef<TQZObjectA>(), TypeRef<TQZUnionA>(), TypeRef<TQZObjectA>()};
constexpr TQZRef kDataTestServiceRefs[] = {
    TQZRef(&TQZServiceState::ClassRef), "qz-datatest.invalid",
    "The dummy service to test data types in API-Explorer",
    static_cast<TQZTypeFunc>(&RecordType<TQZDataTest::TDataTest>)};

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

constinit TQZTypeNode TQZDataTest::TDataTest::type_node{
    "QZ.Connection.DataTypesTest.TQZDataTest.TDataTest", kDataTestDescriptor, kDataTestRefs};
constinit TQZTypeNode TQZDataTest::type_node{"QZ.Connection.DataTypesTest.TQZDataTest",
                                             "R<.stt>@<.svr>@<.dsr>@<DataTest>@V",
                                             kDataTestServiceRefs};

namespace {
[[maybe_unused]] const bool kServiceListed =
    (TQZTypeInfo::AddService(TQZDataTest::type_node, &TQZDataTest::StaticClass), true);
}  // namespace

QZ_DEFINE_COMPONENT_CLASS(TQZDataTest, TQZRestService)

TQZDataTest::TDataTest TQZDataTest::DataTest() {
  return TDataTest(QZRequest(this, TQZTypeInfo::GetRef(TDataTest::type_node)));
}

void TQZDataTest::TDataTest::Execute() { FRequest.Configure().Execute(); }

void TQZDataTest::TDataTest::ExecProc(void* request, TQZValueHolder&) {
  static_cast<TDataTest*>(request)->Execute();
}

}  // namespace qz
