// Unit QZ.CWrappers.Storage: one cloud-drive interface over several services. TQZStorage is the
// abstract wrapper with a root folder and the operations each drive wrapper implements on its data
// objects (TQZCloudFileData descendants). Applications use TQZCloudFile, a value handle on one
// file or folder, which checks the kind of item, finds its wrapper by id and dispatches to it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qz_export.h"
#include "platform/rtl/component.h"
#include "platform/rtl/stream.h"
#include "wrappers/QZ.CWrappers.WrapperUtils.h"

namespace qz {

class TQZStorage;

// The data object behind a file handle: its wrapper's id and a counted link to the folder that
// holds it (empty for a root). Each drive wrapper derives its own class with the service's values.
class QZ_EXPORT TQZCloudFileData : public TQZRestHandle, public IToSelfW<TQZCloudFileData> {
 public:
  // The data object of a root.
  explicit TQZCloudFileData(const TQZStorage& storage);
  // The data object of an item inside `parent`. Throws EQZRestWrapperError "Service has been
  // destroyed." when the parent's wrapper is gone.
  explicit TQZCloudFileData(TQZCloudFileData& parent);
  ~TQZCloudFileData() override;

  // Throws EQZRestWrapperError "Service has been destroyed." once the wrapper is gone.
  TQZStorage& Wrapper() const;
  const AutoFreeW<TQZCloudFileData>& Parent() const { return parent_; }

 private:
  AutoFreeW<TQZCloudFileData> parent_;
};

// A file or folder of a drive wrapper. Copies share the data object, so every copy sees the values
// an Upload refreshes. A handle keeps the values the service last reported for its item.
class QZ_EXPORT TQZCloudFile {
 public:
  using TProc = std::function<void(const TQZCloudFile& file)>;

  explicit TQZCloudFile(AutoFreeW<TQZCloudFileData> data);
  explicit TQZCloudFile(TQZCloudFileData& data) : TQZCloudFile(data.ToAutoFree()) {}

  // The items of a folder in the order the service delivered them, every page of them, each once:
  // where pages overlap because the folder changed while it was read, the later copy stands, in
  // its place. `proc` is called once every page has been read. Only folders and files are
  // listed: a Box web link (a bookmark), an item of a kind the wrapper does not know and one
  // without what the wrapper addresses it by (its id; a Dropbox entry's path) are left out.
  // Throws EQZRestWrapperError "\"<name>\" should be a folder" for a file.
  void Files(const TProc& proc) const;
  std::vector<TQZCloudFile> Files() const;

  // The file's content. Throws EQZRestWrapperError "\"<name>\" should be a file, not a folder"
  // for a folder.
  void Download(rtl::Stream& stream) const;
  // The same into a local file, which is replaced only when the download succeeds; a failed
  // download leaves an existing file as it was. Throws rtl::FileOpenError when the file cannot be
  // created.
  void Download(const std::string& file_name) const;
  // Replaces the file's content and refreshes the values of every copy of the handle from the
  // service's answer; an answer about another file raises EQZRestWrapperError "The service sent
  // no usable answer: \"id\" names another item." and changes no handle. On Dropbox an upload
  // never replaces content the handle has not read: when another client changed the file since
  // it was listed, downloaded or uploaded through this handle, EQZHttpWrapperError 409 says
  // "\"<name>\" changed on the service since it was read: list again" (a Download takes the
  // revision it reads). Drive's and Box's uploads replace whatever the file holds.
  void Upload(rtl::Stream& stream) const;
  // The same from a local file; rtl::FileOpenError when it cannot be opened.
  void Upload(const std::string& file_name) const;
  // Deletes the item at the service (a folder with everything in it); the handle keeps reporting
  // its stored values. Drive's delete skips the trash: the item is gone for good.
  void Delete() const;
  // A new folder or file inside this folder.
  TQZCloudFile CreateFolder(const std::string& name) const;
  TQZCloudFile createFile(const std::string& name, rtl::Stream& stream) const;
  TQZCloudFile createFile(const std::string& name, const std::string& file_name) const;

  std::string GetName() const;
  // Whether the item's name is `name` as its service compares names: Google Drive letter for
  // letter, Dropbox and Box without regard to letter case. For finding an item by name.
  bool HasName(const std::string& name) const;
  bool GetIsFolder() const;
  // "inode/directory" for a folder.
  std::string GetMimeType() const;
  // Bytes; 0 for a folder.
  std::int64_t GetSize() const;
  // Date-times; rtl::kMinDateTime when the service reports none.
  double GetCreatedAt() const;
  bool GetHasCreatedAt() const;
  double GetModifiedAt() const;
  bool GetHasModifiedAt() const;
  // The folder that holds the item. Throws EQZRestWrapperError "File has no parent folder" for a
  // root.
  TQZCloudFile GetParent() const;
  bool GetHasParent() const;

  const AutoFreeW<TQZCloudFileData>& Data() const { return data_; }

 private:
  void CheckFile() const;
  void CheckFolder() const;

  AutoFreeW<TQZCloudFileData> data_;
};

// The abstract drive wrapper. Each operation takes the item's data object first; all that send
// requests convert errors with ConvertError.
class QZ_EXPORT TQZStorage : public TQZRestWrapper {
  QZ_CLASS(TQZStorage)
  ~TQZStorage() override;

  TQZCloudFile Root() const { return GetRoot(); }
  // Signs in when needed; the stored user name, which no operation fills.
  std::string GetUserName();

 protected:
  friend class TQZCloudFile;
  using TQZRestWrapper::TQZRestWrapper;

  // The root folder, built once when the wrapper is created.
  virtual TQZCloudFile GetRoot() const = 0;
  virtual std::string GetName(TQZCloudFileData& data) = 0;
  // Whether two names name the same item in one folder; by default letter for letter.
  virtual bool SameName(const std::string& a, const std::string& b) const;
  virtual bool GetIsFolder(TQZCloudFileData& data) = 0;
  virtual std::string GetMimeType(TQZCloudFileData& data) = 0;
  virtual std::int64_t GetSize(TQZCloudFileData& data) = 0;
  virtual double GetCreatedAt(TQZCloudFileData& data) = 0;
  virtual double GetModifiedAt(TQZCloudFileData& data) = 0;
  // Reads the folder's items, page after page to the last, then calls `proc` with a handle on
  // each item once, as Files gives them, whose data object has the folder as parent.
  virtual void GetFiles(TQZCloudFileData& folder, const TQZCloudFile::TProc& proc) = 0;
  virtual void Download(TQZCloudFileData& data, rtl::Stream& stream) = 0;
  // Replaces the content and refreshes `data` in place from the service's answer.
  virtual void Upload(TQZCloudFileData& data, rtl::Stream& stream) = 0;
  virtual void Delete(TQZCloudFileData& data) = 0;
  // The new item's data object, with `parent` as its parent.
  virtual AutoFreeW<TQZCloudFileData> CreateFolder(TQZCloudFileData& parent,
                                                   const std::string& name) = 0;
  virtual AutoFreeW<TQZCloudFileData> createFile(TQZCloudFileData& parent, const std::string& name,
                                                 rtl::Stream& stream) = 0;

 private:
  std::string FUserName;
};

// A drive wrapper whose data objects are of class D, made as D(storage, info) for the root and
// D(parent, info) for an item from the service's item object `info`. It keeps the root handle,
// built once from `root_info` when the wrapper is created, and hands the operations their data
// objects as D.
template <class D>
class QZ_EXPORT TQZStorageOf : public TQZStorage {
 protected:
  TQZStorageOf(rtl::Component* owner, TQZServiceClass service_class, const QZObject& root_info)
      : TQZStorage(owner, service_class), FRoot(std::make_shared<D>(*this, root_info)) {}

  TQZCloudFile GetRoot() const override { return FRoot; }
  static D& Of(TQZCloudFileData& data) { return static_cast<D&>(data); }

 private:
  TQZCloudFile FRoot;
};

}  // namespace qz
