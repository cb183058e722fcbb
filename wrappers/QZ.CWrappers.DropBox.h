// Unit QZ.CWrappers.DropBox: TQZDropBoxWrapper, the cloud storage of QZ.CWrappers.Storage over
// Dropbox. Every data object keeps its item's path, its id and a file's revision. A route that
// takes an id ("id:..." in place of a path) addresses the item by it, so a handle follows a rename
// made elsewhere and never reaches another item at its old path; a route that takes only a path
// (an upload, a new item) gets the path the id has now, and an upload names the revision the
// handle read (listed, downloaded or uploaded last), so the service refuses to replace content the
// handle has not read; the refusal says so. Child paths are built from the
// folder's path ("/" alone separates; a name is sent and read as the service stores it); the
// service reports no creation time and no MIME type, so the wrapper supplies them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/qz_export.h"
#include "platform/rtl/component.h"
#include "wrappers/QZ.CWrappers.Storage.h"

namespace qz {

// The values Dropbox reported for one item.
class QZ_EXPORT TQZDropBoxData : public TQZCloudFileData {
 public:
  // A root, or an item inside `parent`; both take their values from `info`, which must be a
  // TQZMetadata (rtl::InvalidCast otherwise). File metadata gives a file, any other a folder.
  TQZDropBoxData(const TQZStorage& storage, const QZObject& info);
  TQZDropBoxData(TQZDropBoxData& parent, const QZObject& info);
  ~TQZDropBoxData() override;

  void SetInfo(const QZObject& info);

  std::string FPath;  // as the service displays it; "" for the root
  std::string FId;    // "id:..."; "" for the root
  std::string FRev;   // of a file's content as read; "" for a folder
  bool FIsFolder = false;
  std::int64_t FSize = 0;
  double FModified = 0;
};

class QZ_EXPORT TQZDropBoxWrapper : public TQZStorageOf<TQZDropBoxData> {
  QZ_CLASS(TQZDropBoxWrapper)
  static TQZServiceClass GetServiceClass();

  explicit TQZDropBoxWrapper(rtl::Component* owner = nullptr);
  ~TQZDropBoxWrapper() override;

 protected:
  std::string GetName(TQZCloudFileData& data) override;
  // Without regard to letter case, as the service compares names.
  bool SameName(const std::string& a, const std::string& b) const override;
  bool GetIsFolder(TQZCloudFileData& data) override;
  std::string GetMimeType(TQZCloudFileData& data) override;
  std::int64_t GetSize(TQZCloudFileData& data) override;
  double GetCreatedAt(TQZCloudFileData& data) override;
  double GetModifiedAt(TQZCloudFileData& data) override;
  void GetFiles(TQZCloudFileData& folder, const TQZCloudFile::TProc& proc) override;
  void Download(TQZCloudFileData& data, rtl::Stream& stream) override;
  void Upload(TQZCloudFileData& data, rtl::Stream& stream) override;
  void Delete(TQZCloudFileData& data) override;
  AutoFreeW<TQZCloudFileData> CreateFolder(TQZCloudFileData& parent,
                                           const std::string& name) override;
  AutoFreeW<TQZCloudFileData> createFile(TQZCloudFileData& parent, const std::string& name,
                                         rtl::Stream& stream) override;

 private:
  // The item's path at the service now, read by its id ("" for the root).
  std::string CurrentPath(const TQZDropBoxData& data);
  // The path of a new item `name` in folder `parent`; the name is checked before anything is sent.
  std::string ChildPath(const TQZDropBoxData& parent, const std::string& name);
};

}  // namespace qz
