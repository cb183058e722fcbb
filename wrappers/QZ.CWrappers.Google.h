// Unit QZ.CWrappers.Google: TQZGDriveWrapper, the cloud storage of QZ.CWrappers.Storage over Google
// Drive. Drive addresses items by file id (the root is "root"); a folder is an item whose MIME type
// is the Drive folder type.
#pragma once

#include <cstdint>
#include <string>

#include "platform/qz_export.h"
#include "platform/rtl/component.h"
#include "wrappers/QZ.CWrappers.Storage.h"

namespace qz {

// The values Drive reported for one item.
class QZ_EXPORT TQZGDriveFileData : public TQZCloudFileData {
 public:
  // A root, or an item inside `parent`; both take their values from `info`, which must be a
  // google::drive::TQZFile (rtl::InvalidCast otherwise).
  TQZGDriveFileData(const TQZStorage& storage, const QZObject& info);
  TQZGDriveFileData(TQZGDriveFileData& parent, const QZObject& info);
  ~TQZGDriveFileData() override;

  void SetInfo(const QZObject& info);

  std::string FId;
  std::string FName;
  std::string FMimeType;
  std::int64_t FSize = 0;
  double FCreated = 0;
  double FModified = 0;
};

class QZ_EXPORT TQZGDriveWrapper : public TQZStorageOf<TQZGDriveFileData> {
  QZ_CLASS(TQZGDriveWrapper)
  static TQZServiceClass GetServiceClass();

  explicit TQZGDriveWrapper(rtl::Component* owner = nullptr);
  ~TQZGDriveWrapper() override;

 protected:
  std::string GetName(TQZCloudFileData& data) override;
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
};

}  // namespace qz
