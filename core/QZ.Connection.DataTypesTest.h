// Unit QZ.Connection.DataTypesTest: self-test data types that together use every descriptor
// letter, inheritance with subtypes, a union with every kind of tag, and nested lists and maps.
// They are the reference example of what generated binding units contain, together with the
// dummy service TQZDataTest, whose single operation takes a parameter of each kind.
#pragma once

#include <memory>

#include "core/QZ.Connection.DataTypes.h"
#include "core/datatypes/request.h"
#include "platform/qz_export.h"

namespace qz {

class TQZUnionA;

class QZ_EXPORT TQZObjectA : public QZObject {
 public:
  static TQZTypeNode type_node;
  TQZObjectA() : QZObject(TypeOf<TQZObjectA>()) {}
  explicit TQZObjectA(const TQZTypeInfo* type) : QZObject(type) {}

  QZInteger GetPropInt() const { return TData::GetI(this, 0); }
  void SetPropInt(QZInteger value) { TData::SetI(this, 0, value); }
  QZString GetPropStr() const { return TData::GetS(this, 1); }
  void SetPropStr(const QZString& value) { TData::SetS(this, 1, value); }
  TQZObjectA* GetPropO() const { return TData::GetO<TQZObjectA>(this, 2); }
  void SetPropO(std::unique_ptr<TQZObjectA> value) { TData::SetO(this, 2, std::move(value)); }
  TQZUnionA* GetPropU() { return TData::GetN<TQZUnionA>(this, 3); }
  void SetPropU(std::unique_ptr<TQZUnionA> value);
  QZList<QZString> GetPropL() { return TData::GetA<QZString>(this, 4); }
  void SetPropL(const QZList<QZString>& value) { TData::SetA(this, 4, value); }
  QZMap<QZString> GetPropM() { return TData::GetM<QZString>(this, 5); }
  void SetPropM(const QZMap<QZString>& value) { TData::SetM(this, 5, value); }
  QZAny GetPropA() const { return TData::GetY(this, 6); }
  void SetPropA(const QZAny& value) { TData::SetY(this, 6, value); }
};

class QZ_EXPORT TQZBase : public QZObject {
 public:
  static TQZTypeNode type_node;
  TQZBase() : QZObject(TypeOf<TQZBase>()) {}
  explicit TQZBase(const TQZTypeInfo* type) : QZObject(type) {}

  QZString GetBaseA() const { return TData::GetS(this, 0); }
  void SetBaseA(const QZString& value) { TData::SetS(this, 0, value); }
  QZString GetBaseB() const { return TData::GetS(this, 1); }
  void SetBaseB(const QZString& value) { TData::SetS(this, 1, value); }
};

class QZ_EXPORT TQZSubA : public TQZBase {
 public:
  static TQZTypeNode type_node;
  TQZSubA() : TQZBase(TypeOf<TQZSubA>()) {}
  explicit TQZSubA(const TQZTypeInfo* type) : TQZBase(type) {}

  QZString GetSubAA() const { return TData::GetS(this, 256); }
  void SetSubAA(const QZString& value) { TData::SetS(this, 256, value); }
  QZString GetSubAB() const { return TData::GetS(this, 257); }
  void SetSubAB(const QZString& value) { TData::SetS(this, 257, value); }
};

class QZ_EXPORT TQZSubB : public TQZBase {
 public:
  static TQZTypeNode type_node;
  TQZSubB() : TQZBase(TypeOf<TQZSubB>()) {}
  explicit TQZSubB(const TQZTypeInfo* type) : TQZBase(type) {}

  QZString GetSubBA() const { return TData::GetS(this, 256); }
  void SetSubBA(const QZString& value) { TData::SetS(this, 256, value); }
  QZString GetSubBB() const { return TData::GetS(this, 257); }
  void SetSubBB(const QZString& value) { TData::SetS(this, 257, value); }
};

class QZ_EXPORT TQZUnionA : public QZUnion {
 public:
  static TQZTypeNode type_node;
  TQZUnionA() : QZUnion(TypeOf<TQZUnionA>()) {}
  explicit TQZUnionA(const TQZTypeInfo* type) : QZUnion(type) {}

  bool GetIsTagV1() const { return TData::GetV(this, 0); }
  void SetIsTagV1(bool value) { TData::SetV(this, 0, value); }
  bool GetIsTagV2() const { return TData::GetV(this, 1); }
  void SetIsTagV2(bool value) { TData::SetV(this, 1, value); }
  QZString GetTagS() const { return TData::GetS(this, 2); }
  void SetTagS(const QZString& value) { TData::SetS(this, 2, value); }
  QZInteger GetTagI() const { return TData::GetI(this, 3); }
  void SetTagI(QZInteger value) { TData::SetI(this, 3, value); }
  TQZUnionA* GetTagU() { return TData::GetN<TQZUnionA>(this, 4); }
  void SetTagU(std::unique_ptr<TQZUnionA> value) { TData::SetN(this, 4, std::move(value)); }
  TQZObjectA* GetTagO() const { return TData::GetO<TQZObjectA>(this, 5); }
  void SetTagO(std::unique_ptr<TQZObjectA> value) { TData::SetO(this, 5, std::move(value)); }
};

// A service that leads nowhere (its host is a placeholder); the API explorer lists it, so a
// developer can fill in its operation and look at the request it would send.
class QZ_EXPORT TQZDataTest : public TQZRestService {
  QZ_CLASS(TQZDataTest)

  // The operation DataTest: a POST to xxx/xxx without query, body or result.
  class QZ_EXPORT TDataTest {
   public:
    static TQZTypeNode type_node;
    explicit TDataTest(QZRequest request) : FRequest(std::move(request)) {}

    const QZRequest& Request() const { return FRequest; }

    TDataTest O(std::unique_ptr<TQZObjectA> value) { return SetO(0, std::move(value)); }
    TDataTest BaseO(std::unique_ptr<TQZBase> value) { return SetO(1, std::move(value)); }
    TDataTest SbtA(std::unique_ptr<TQZSubA> value) { return SetO(2, std::move(value)); }
    TDataTest SbtB(std::unique_ptr<TQZSubB> value) { return SetO(3, std::move(value)); }
    TDataTest U(std::unique_ptr<TQZUnionA> value) {
      QZObject::TData::SetN(FRequest.Data(), 4, std::move(value));
      return *this;
    }
    TDataTest A(const QZAny& value) {
      QZObject::TData::SetY(FRequest.Data(), 5, value);
      return *this;
    }
    TDataTest List(const QZList<QZString>& value) { return SetA(6, value); }
    TDataTest ListL(const QZList<QZList<QZString>>& value) { return SetA(7, value); }
    TDataTest ListM(const QZList<QZMap<QZString>>& value) { return SetA(8, value); }
    TDataTest ListU(const QZList<TQZUnionA>& value) { return SetA(9, value); }
    TDataTest ListO(const QZList<TQZObjectA>& value) { return SetA(10, value); }
    TDataTest ListA(const QZList<QZAny>& value) { return SetA(11, value); }
    TDataTest Map(const QZMap<QZString>& value) { return SetM(12, value); }
    TDataTest MapM(const QZMap<QZMap<QZString>>& value) { return SetM(13, value); }
    TDataTest MapL(const QZMap<QZList<QZString>>& value) { return SetM(14, value); }
    TDataTest MapU(const QZMap<TQZUnionA>& value) { return SetM(15, value); }
    TDataTest MapO(const QZMap<TQZObjectA>& value) { return SetM(16, value); }
    TDataTest MapA(const QZMap<QZAny>& value) { return SetM(17, value); }

    void Execute();
    static void ExecProc(void* request, TQZValueHolder& holder);

   private:
    TDataTest SetO(std::int32_t id, std::unique_ptr<QZObject> value) {
      QZObject::TData::SetO(FRequest.Data(), id, std::move(value));
      return *this;
    }
    template <class T>
    TDataTest SetA(std::int32_t id, const QZList<T>& value) {
      QZObject::TData::SetA(FRequest.Data(), id, value);
      return *this;
    }
    template <class T>
    TDataTest SetM(std::int32_t id, const QZMap<T>& value) {
      QZObject::TData::SetM(FRequest.Data(), id, value);
      return *this;
    }

    QZRequest FRequest;
  };

  static TQZTypeNode type_node;
  explicit TQZDataTest(rtl::Component* owner = nullptr) : TQZRestService(type_node, owner) {}

  TDataTest DataTest();
};

inline void TQZObjectA::SetPropU(std::unique_ptr<TQZUnionA> value) {
  TData::SetN(this, 3, std::move(value));
}

}  // namespace qz
