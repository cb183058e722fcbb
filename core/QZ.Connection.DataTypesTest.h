// Unit QZ.Connection.DataTypesTest: self-test data types that together use every descriptor
// letter, inheritance with subtypes, a union with every kind of tag, and nested lists and maps.
// They are the reference example of what generated binding units contain.
#pragma once

#include <memory>

#include "core/QZ.Connection.DataTypes.h"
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

inline void TQZObjectA::SetPropU(std::unique_ptr<TQZUnionA> value) {
  TData::SetN(this, 3, std::move(value));
}

}  // namespace qz
