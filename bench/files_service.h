// A tiny typed service written the way the generated bindings are: a data class for a file
// resource, the operation that gets one, and the service component that makes the operation.
// The request benchmark sends it to a loopback server through a host override.
#pragma once

#include <memory>
#include <string>

#include "core/QZ.Connection.DataTypes.h"
#include "core/QZ.Connection.Http.h"
#include "core/datatypes/rest_service.h"

namespace demo {

class TFile : public qz::QZObject {
 public:
  using QZObject::QZObject;
  static qz::TQZTypeNode type_node;
  qz::QZString GetId() const { return TData::GetS(this, 1); }
  qz::QZString GetName() const { return TData::GetS(this, 2); }
  qz::QZInt64 GetSize() const { return TData::GetL(this, 3); }
  qz::QZDateTime GetModifiedTime() const { return TData::GetT(this, 4); }
};
inline constexpr qz::TQZRef kFileRefs[] = {qz::TQZRef(&qz::NewObjectOf<TFile>)};
inline constinit qz::TQZTypeNode TFile::type_node{
    "Demo.TFile", "O<.cls>@<kind>S<id>S<name>S<size>L<modifiedTime>T<starred>B", kFileRefs};

// GET drive/v3/files/<fileId>?fields=<fields>
class TFilesGet {
 public:
  static qz::TQZTypeNode type_node;
  explicit TFilesGet(qz::QZRequest request) : request_(std::move(request)) {}
  TFilesGet SetFileId(const qz::QZString& id) {
    qz::QZObject::TData::SetS(request_.Data(), 0, id);
    return *this;
  }
  TFilesGet SetFields(const qz::QZString& fields) {
    qz::QZObject::TData::SetS(request_.Data(), 1, fields);
    return *this;
  }
  std::unique_ptr<TFile> Execute() {
    std::unique_ptr<TFile> result;
    request_.Configure().ExecuteDecode(result);
    return result;
  }

 private:
  qz::QZRequest request_;
};
inline constexpr qz::TQZRef kFilesGetRefs[] = {R"(RG"drive/v3/files/<00>"Q<01>)"};
inline constinit qz::TQZTypeNode TFilesGet::type_node{
    "Demo.TFilesGet", "O<.conf>@[D]<fileId>S<fields>S", kFilesGetRefs};

// The service of host "files.example", sent to `address` ("http://127.0.0.1:<port>") instead.
class TFilesService : public qz::TQZRestService {
 public:
  static qz::TQZTypeNode type_node;
  explicit TFilesService(const std::string& address) : TQZRestService(type_node, nullptr) {
    Http().SetHostOverride("files.example", address);
    State().SetToken("demo-token", "", 1e6);
  }
  TFilesGet FilesGet() { return TFilesGet(qz::QZRequest(this, TFilesGet::type_node)); }
};
inline constexpr qz::TQZRef kFilesServiceRefs[] = {qz::TQZRef(&qz::TQZServiceState::ClassRef),
                                                   "files.example"};
inline constinit qz::TQZTypeNode TFilesService::type_node{"Demo.TFilesService", "R<.stt>@<.svr>@",
                                                          kFilesServiceRefs};

// The answer the loopback server gives.
inline constexpr char kFileAnswer[] =
    R"({"kind": "drive#file", "id": "1a2b3c", "name": "report.pdf", "size": "48213",)"
    R"( "modifiedTime": "2024-05-01T10:20:30.000Z", "starred": false})";

}  // namespace demo
