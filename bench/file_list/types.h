// The registered types of a Drive-like file list, written the way the binding generator writes
// data classes: one-line accessors over QZObject::TData and QZUnion::TData.
#pragma once

#include <memory>

#include "core/QZ.Connection.DataTypes.h"

namespace bench {

using namespace qz;  // NOLINT: a generated binding's own namespace sees the runtime's names

class TQZBenchUser : public QZObject {
 public:
  static TQZTypeNode type_node;
  TQZBenchUser() : QZObject(TypeOf<TQZBenchUser>()) {}
  explicit TQZBenchUser(const TQZTypeInfo* type) : QZObject(type) {}
  QZString GetDisplayName() const { return TData::GetS(this, 1); }
  QZString GetEmailAddress() const { return TData::GetS(this, 5); }
};

class TQZBenchCapabilities : public QZObject {
 public:
  static TQZTypeNode type_node;
  TQZBenchCapabilities() : QZObject(TypeOf<TQZBenchCapabilities>()) {}
  explicit TQZBenchCapabilities(const TQZTypeInfo* type) : QZObject(type) {}
  QZBoolean GetCanEdit() const { return TData::GetB(this, 0); }
};

class TQZBenchLocation : public QZObject {
 public:
  static TQZTypeNode type_node;
  TQZBenchLocation() : QZObject(TypeOf<TQZBenchLocation>()) {}
  explicit TQZBenchLocation(const TQZTypeInfo* type) : QZObject(type) {}
  QZFloat GetLatitude() const { return TData::GetF(this, 0); }
};

class TQZBenchImage : public QZObject {
 public:
  static TQZTypeNode type_node;
  TQZBenchImage() : QZObject(TypeOf<TQZBenchImage>()) {}
  explicit TQZBenchImage(const TQZTypeInfo* type) : QZObject(type) {}
  QZInteger GetWidth() const { return TData::GetI(this, 0); }
  TQZBenchLocation* GetLocation() const { return TData::GetO<TQZBenchLocation>(this, 3); }
};

class TQZBenchBinary : public QZObject {
 public:
  static TQZTypeNode type_node;
  TQZBenchBinary() : QZObject(TypeOf<TQZBenchBinary>()) {}
  explicit TQZBenchBinary(const TQZTypeInfo* type) : QZObject(type) {}
  QZInt64 GetSize() const { return TData::GetL(this, 0); }
};

class TQZBenchContent : public QZUnion {
 public:
  static TQZTypeNode type_node;
  TQZBenchContent() : QZUnion(TypeOf<TQZBenchContent>()) {}
  explicit TQZBenchContent(const TQZTypeInfo* type) : QZUnion(type) {}
  QZString GetText() const { return TData::GetS(this, 0); }
  TQZBenchBinary* GetBinary() const { return TData::GetO<TQZBenchBinary>(this, 1); }
};

class TQZBenchFile : public QZObject {
 public:
  static TQZTypeNode type_node;
  TQZBenchFile() : QZObject(TypeOf<TQZBenchFile>()) {}
  explicit TQZBenchFile(const TQZTypeInfo* type) : QZObject(type) {}
  QZString GetName() const { return TData::GetS(this, 2); }
  QZInt64 GetSize() const { return TData::GetL(this, 10); }
  QZList<TQZBenchUser> GetOwners() { return TData::GetA<TQZBenchUser>(this, 13); }
  TQZBenchContent* GetContent() { return TData::GetN<TQZBenchContent>(this, 20); }
};

class TQZBenchFileList : public QZObject {
 public:
  static TQZTypeNode type_node;
  TQZBenchFileList() : QZObject(TypeOf<TQZBenchFileList>()) {}
  explicit TQZBenchFileList(const TQZTypeInfo* type) : QZObject(type) {}
  QZList<TQZBenchFile> GetFiles() { return TData::GetA<TQZBenchFile>(this, 3); }
};

}  // namespace bench
