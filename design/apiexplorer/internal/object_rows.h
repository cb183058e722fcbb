// The rows of TQZObjectDataSource. Each row knows its parent row; the children of a row follow it
// directly in the view and a container's block ends with its closing row (TEOf). Data rows reach
// their value through their parent: the root through the source's holder, a property through its
// object, an element or item through its list or map, a union value through its union.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/datatypes/list.h"
#include "core/datatypes/map.h"
#include "core/datatypes/object.h"
#include "core/datatypes/union.h"
#include "design/apiexplorer/QZ.Connection.JsonEditor.h"

namespace qz {

class TQZObjectDataSource::TRow : public TQZViewRow {
 public:
  TRow(TQZObjectDataSource& source, TRow* parent, TRowKind kind);
  // Forgets being its parent's insert position.
  ~TRow() override;

  TQZObjectDataSource& Source() const { return FSource; }
  TRow* Parent() const { return FParent; }
  TRowKind Kind() const { return FKind; }
  bool InsertMode() const { return FInsertMode; }
  bool IsInserting() const { return FIsInserting; }
  TRowValue ValueKind() const { return FValue; }
  const std::string& ValStr() const { return FValStr; }
  TRow* NextRow() const { return static_cast<TRow*>(Next()); }
  TRow* PrevRow() const { return static_cast<TRow*>(Prev()); }

  virtual void Edited(int chunk_id, const std::string& text);
  virtual void KeyDown(TQZRestView& view, std::uint16_t& key, ui::ShiftState shift);
  virtual void DblClick(TQZRestView& view);
  // The name chunk's text; false for a row without name.
  virtual bool NameChunk(std::string& name, bool& editable) const;
  // Whether an rvString value chunk may be edited.
  virtual bool ValueEditable() const { return true; }
  void Configure(TQZViewRowLayout& layout) const;

  void SetInsertMode(TRow* insert_before);
  void ResetlInsertMode();
  // Stores what the row shows; the row is laid out again when anything changed.
  void SetDisplayValue(bool is_inserting, TRowValue value, const std::string& text);
  // True when the row lies inside this row's block.
  bool Contains(const TRow* row) const;
  // Frees the rows of this row's block, the last first.
  void ClearChildren();
  // The first row after this row's block, or null.
  TRow* SkipChildren() const;
  // The last row of this row's block (the row itself without children).
  TRow* LastOfBlock() const;
  // Calls `visit` for each direct child; the next child is fetched first, so `visit` may free
  // the child it gets.
  void ForEachChild(const std::function<void(TRow*)>& visit) const;
  // The first direct child of that kind, or null.
  TRow* FindChild(TRowKind kind) const;
  // Moves the row's block past the next or before the previous sibling of one of `skip_kinds`.
  void Move(bool forward, unsigned skip_kinds);
  // A new row at the end of this row's block (before `before` when given), its level set.
  template <class R>
  R* AddChild(std::unique_ptr<R> row, TRow* before) {
    R* added = FSource.InsertBefore(before != nullptr ? before : SkipChildren(), std::move(row));
    added->SetLevel(added->FKind == rkEOf ? Level() : Level() + 1);
    return added;
  }

 protected:
  friend class TQZObjectDataSource;
  // Shows one choice row (Item) per entry while in insert mode, "> " and the entry's label;
  // frees them otherwise.
  template <class Item, class Entries, class Label>
  void SyncChoices(const Entries& entries, Label label);

  TQZObjectDataSource& FSource;
  TRow* FParent;
  TRowKind FKind;
  bool FInsertMode = false;
  TRow* FInsertBefore = nullptr;
  bool FIsInserting = false;
  TRowValue FValue = rvStringRO;
  std::string FValStr;
};

class TQZObjectDataSource::TDataRow : public TRow {
 public:
  TDataRow(TQZObjectDataSource& source, TRow* parent, TRowKind kind, const TQZTypeInfo* type);

  const TQZTypeInfo* Type() const { return FType; }
  bool IsContainer() const;
  // The parent data row (null for the root).
  TDataRow* ParentData() const { return static_cast<TDataRow*>(FParent); }

  // The value's cell through the parent chain. GetByRef creates containers that are missing.
  bool GetValue(TQZValData*& p);
  bool GetByRef(TQZValData*& p);
  bool SetValue(bool has_value, TQZValData*& p);

  void Update();
  // Updates from the parent's cell (null: the parent has no value).
  void UpdateFrom(TQZValData* parent);
  void DoUpdate(bool has_value, TQZValData* v);

  void Edited(int chunk_id, const std::string& text) override;
  void KeyDown(TQZRestView& view, std::uint16_t& key, ui::ShiftState shift) override;
  void DblClick(TQZRestView& view) override;

  virtual bool DoGetValue(TQZValData* parent, TQZValData*& p) = 0;
  virtual bool DoGetByRef(TQZValData* parent, TQZValData*& p) = 0;
  virtual bool DoSetValue(TQZValData* parent, bool has_value, TQZValData*& p) = 0;
  virtual TDataRow* DoGetUpdateBase() { return this; }
  virtual bool DoGetInserting(bool has_value) const { return !has_value; }
  virtual void DoEditAction(TEditAction action);
  // Whether replacing the object held in this row frees the old one.
  virtual bool OwnsValue() const { return true; }

  void WriteValue(const std::string& text);
  // Makes the value present and stores a new object (of the subtype's class when the declared
  // type has subtypes and one is given), freeing the previous one.
  void InitObjectValue(const QZObject::TSubtype* subtype);
  void InitInsertMode(TRow* position);
  void ShowUploadDialog();
  TEOf* FindEOf() const;
  // The rows of elements `first` .. `end` - 1 of this list row's list (cell `v`), before
  // `before`: a row standing for them when they are more than the source makes at once.
  void AddElements(int first, int end, TRow* before, TQZValData* v);

 protected:
  const TQZTypeInfo* FType;

 private:
  TEOf* EnsureEOf(TRowValue bracket);
  void DoUpdateList(TQZValData* v);
  void DoUpdateMap(TQZValData* v);
  void DoUpdateObject(TQZValData* v);
  void DoUpdateUnion(TQZValData* v);
};

class TQZObjectDataSource::TRoot : public TDataRow {
 public:
  TRoot(TQZObjectDataSource& source, const TQZTypeInfo* type);
  bool DoGetValue(TQZValData* parent, TQZValData*& p) override;
  bool DoGetByRef(TQZValData* parent, TQZValData*& p) override;
  bool DoSetValue(TQZValData* parent, bool has_value, TQZValData*& p) override;
  bool DoGetInserting(bool) const override { return false; }
  bool OwnsValue() const override;
};

class TQZObjectDataSource::TObjectProp : public TDataRow {
 public:
  TObjectProp(TQZObjectDataSource& source, TRow* parent, const QZObject::TProperty& prop);
  const QZObject::TProperty& Prop() const { return *FProp; }
  bool NameChunk(std::string& name, bool& editable) const override;
  void KeyDown(TQZRestView& view, std::uint16_t& key, ui::ShiftState shift) override;
  bool DoGetValue(TQZValData* parent, TQZValData*& p) override;
  bool DoGetByRef(TQZValData* parent, TQZValData*& p) override;
  bool DoSetValue(TQZValData* parent, bool has_value, TQZValData*& p) override;

 private:
  const QZObject::TProperty* FProp;  // an entry of the type information, which lives on
};

class TQZObjectDataSource::TMapItem : public TDataRow {
 public:
  TMapItem(TQZObjectDataSource& source, TRow* parent, const TQZTypeInfo* type, bool new_item,
           std::string key);
  bool NewItem() const { return FNewItem; }
  const std::string& MapKey() const { return FMapKey; }
  bool NameChunk(std::string& name, bool& editable) const override;
  bool ValueEditable() const override { return !(FNewItem && FMapKey.empty()); }
  void Edited(int chunk_id, const std::string& text) override;
  void KeyDown(TQZRestView& view, std::uint16_t& key, ui::ShiftState shift) override;
  void DoEditAction(TEditAction action) override;
  bool DoGetValue(TQZValData* parent, TQZValData*& p) override;
  bool DoGetByRef(TQZValData* parent, TQZValData*& p) override;
  bool DoSetValue(TQZValData* parent, bool has_value, TQZValData*& p) override;
  bool DoGetInserting(bool) const override { return FNewItem; }

 private:
  // Puts the new item into the map ("Please specify item key", "Item key should be unique").
  void InsertNewItem(QZMap<>& map);
  bool FNewItem;
  std::string FMapKey;
};

class TQZObjectDataSource::TListElem : public TDataRow {
 public:
  TListElem(TQZObjectDataSource& source, TRow* parent, const TQZTypeInfo* type, int index);
  bool NewElem() const { return FNewElem; }
  int ElemIdx() const { return FElemIdx; }
  void SetElemIdx(int index) { FElemIdx = index; }
  // Its list, so that the elements after an inserted one are numbered again.
  TDataRow* DoGetUpdateBase() override { return ParentData(); }
  void DoEditAction(TEditAction action) override;
  bool DoGetValue(TQZValData* parent, TQZValData*& p) override;
  bool DoGetByRef(TQZValData* parent, TQZValData*& p) override;
  bool DoSetValue(TQZValData* parent, bool has_value, TQZValData*& p) override;
  bool DoGetInserting(bool) const override { return FNewElem; }

 private:
  void InsertNewElem(QZList<>& list);
  bool FNewElem;
  int FElemIdx;  // -1 for a new element
};

class TQZObjectDataSource::TUnionValue : public TDataRow {
 public:
  TUnionValue(TQZObjectDataSource& source, TRow* parent, const QZUnion::TTag& tag);
  const QZUnion::TTag& Tag() const { return FTag; }
  bool NameChunk(std::string& name, bool& editable) const override;
  TDataRow* DoGetUpdateBase() override { return ParentData(); }
  void DoEditAction(TEditAction action) override;
  bool DoGetValue(TQZValData* parent, TQZValData*& p) override;
  bool DoGetByRef(TQZValData* parent, TQZValData*& p) override;
  bool DoSetValue(TQZValData* parent, bool has_value, TQZValData*& p) override;
  bool DoGetInserting(bool) const override;

 private:
  TUnionTag* TagRow() const;
  // Selects the chosen tag while the tag row is editing; returns the tag's cell.
  void SelectTag(TQZValData* parent, TQZValData*& p);
  const QZUnion::TTag& FTag;
};

class TQZObjectDataSource::TObjectTag : public TRow {
 public:
  TObjectTag(TQZObjectDataSource& source, TRow* parent, const QZObject::TTypeInfo& type);
  const QZObject::TSubtype* Subtype() const { return FSubtype; }
  bool NameChunk(std::string& name, bool& editable) const override;
  void KeyDown(TQZRestView& view, std::uint16_t& key, ui::ShiftState shift) override;
  void DblClick(TQZRestView& view) override;
  void Update(const QZObject* object);
  void SelectValue(const QZObject::TSubtype& subtype);

 private:
  void ListChoices();
  const QZObject::TTypeInfo& FType;
  const QZObject::TSubtype* FSubtype = nullptr;
};

class TQZObjectDataSource::TObjectTagItem : public TRow {
 public:
  TObjectTagItem(TQZObjectDataSource& source, TRow* parent, const QZObject::TSubtype& value);
  void KeyDown(TQZRestView& view, std::uint16_t& key, ui::ShiftState shift) override;
  void DblClick(TQZRestView& view) override;
  const QZObject::TSubtype& FValue;
};

class TQZObjectDataSource::TUnionTag : public TRow {
 public:
  TUnionTag(TQZObjectDataSource& source, TRow* parent, const QZUnion::TTypeInfo& type);
  bool EditingTag() const { return FEditingTag; }
  const QZUnion::TTag* Tag() const { return FTag; }
  bool NameChunk(std::string& name, bool& editable) const override;
  void KeyDown(TQZRestView& view, std::uint16_t& key, ui::ShiftState shift) override;
  void DblClick(TQZRestView& view) override;
  void Update(const QZUnion* u);
  void SelectValue(const QZUnion::TTag& tag);

 private:
  friend class TUnionValue;
  void ListChoices();
  const QZUnion::TTypeInfo& FType;
  bool FEditingTag = false;
  const QZUnion::TTag* FTag = nullptr;
};

class TQZObjectDataSource::TUnionTagItem : public TRow {
 public:
  TUnionTagItem(TQZObjectDataSource& source, TRow* parent, const QZUnion::TTag& value);
  void KeyDown(TQZRestView& view, std::uint16_t& key, ui::ShiftState shift) override;
  void DblClick(TQZRestView& view) override;
  const QZUnion::TTag& FValue;
};

// Elements First() .. First() + Count() - 1 of its parent's list, whose rows are made when they
// come into view; its span is the lines their rows take.
class TQZObjectDataSource::TPendingElems : public TRow {
 public:
  TPendingElems(TQZObjectDataSource& source, TRow* parent);
  int First() const { return FFirst; }
  int Count() const { return FCount; }
  // Stands for `count` elements from `first` of the list cell `v`; `lines`, when known (not
  // negative), are the lines their rows take, else they are counted.
  void Cover(int first, int count, const TQZValData* v, int lines = -1);
  // Makes the rows of the element at line `line` of this row, before it; the elements before
  // and after it stay pending in rows of this kind. May free this row.
  void MakeElementAt(int line);

 private:
  int FFirst = 0;
  int FCount = 0;
};

class TQZObjectDataSource::TEOf : public TRow {
 public:
  TEOf(TQZObjectDataSource& source, TRow* parent);
  void KeyDown(TQZRestView& view, std::uint16_t& key, ui::ShiftState shift) override;
  void DblClick(TQZRestView& view) override;
};

}  // namespace qz
