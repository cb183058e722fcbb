// Unit QZ.CWrappers.BoxNet: TQZBoxNetWrapper, the cloud storage of QZ.CWrappers.Storage over Box.
// Box addresses items by id (the root folder is "0") and reports no MIME type, so the wrapper
// derives it from the item's name.
#pragma once

#include <cstdint>
#include <string>

#include "platform/qz_export.h"
#include "platform/rtl/component.h"
#include "wrappers/QZ.CWrappers.Storage.h"

namespace qz {

namespace boxnet {
class TQZItem;
}  // namespace boxnet

// The values Box reported for one item.
class QZ_EXPORT TQZBoxNetData : public TQZCloudFileData {
 public:
  // A root, or an item inside `parent`; both take their values from `info`, which must be a
  // boxnet::TQZItem (rtl::InvalidCast otherwise).
  TQZBoxNetData(const TQZStorage& storage, const QZObject& info);
  TQZBoxNetData(TQZBoxNetData& parent, const QZObject& info);
  ~TQZBoxNetData() override;

  void SetInfo(const QZObject& info);

  std::string FId;
  std::string FName;
  bool FIsFolder = false;
  std::int64_t FSize = 0;
  double FCreated = 0;
  double FModified = 0;
};

class QZ_EXPORT TQZBoxNetWrapper : public TQZStorageOf<TQZBoxNetData> {
  QZ_CLASS(TQZBoxNetWrapper)
  static TQZServiceClass GetServiceClass();

  explicit TQZBoxNetWrapper(rtl::Component* owner = nullptr);
  ~TQZBoxNetWrapper() override;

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
};

}  // namespace qz
