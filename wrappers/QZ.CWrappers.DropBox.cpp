#include "wrappers/QZ.CWrappers.DropBox.h"

#include <memory>
#include <optional>
#include <regex>
#include <utility>

#include "bindings/dropbox/QZ.Connection.DropBox.h"
#include "bindings/dropbox/QZ.Connection.DropBoxTypes.h"
#include "core/http/http_errors.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/exceptions.h"
#include "wrappers/internal/dropbox_path.h"
#include "wrappers/internal/merged_listing.h"
#include "wrappers/internal/name_case.h"
#include "wrappers/internal/quoted_name.h"
#include "wrappers/internal/required_member.h"
#include "wrappers/internal/service_answer.h"

namespace qz {
namespace {

using cloudwrap_internal::CheckDropBoxName;
using cloudwrap_internal::CombineDropBoxPath;
using cloudwrap_internal::DecodeOrNull;
using cloudwrap_internal::IsJsonAnswer;
using cloudwrap_internal::RefuseAnswer;

template <class T>
std::unique_ptr<T> PathArg(const std::string& path) {
  auto arg = std::make_unique<T>();
  arg->SetPath(path);
  return arg;
}

std::unique_ptr<TQZListFolderContinueArg> CursorArg(const std::string& cursor) {
  auto arg = std::make_unique<TQZListFolderContinueArg>();
  arg->SetCursor(cursor);
  return arg;
}

// A commit of `path` that adds a new file (`rev` nullopt) or replaces the file of revision `rev`
// there (any file when `rev` is "").
std::unique_ptr<TQZCommitInfo> Commit(const std::string& path,
                                      const std::optional<std::string>& rev) {
  auto commit = PathArg<TQZCommitInfo>(path);
  auto mode = std::make_unique<TQZWriteMode>();
  if (!rev) {
    mode->SetIsAdd(true);
  } else if (rev->empty()) {
    mode->SetIsOverwrite(true);
  } else {
    mode->SetUpdate(*rev);
  }
  commit->SetMode(std::move(mode));
  return commit;
}

// What addresses the item in a route that takes an id: its id, or its path when it has none.
const std::string& Address(const TQZDropBoxData& data) {
  return data.FId.empty() ? data.FPath : data.FId;
}

// What an entry of a listing stands for: whatever lies at its path, as Dropbox compares paths
// (without regard to letter case).
std::string EntryKey(const TQZMetadata& entry) {
  const QZString lower = entry.GetPathLower();
  return cloudwrap_internal::FoldCase(lower.HasValue() ? lower.Value()
                                                       : entry.GetPathDisplay().ValueOrDefault(""));
}

// Whether a listed entry is a file or a folder; an entry of another kind or without its ".tag"
// decodes as plain metadata, which the handle would take for a folder.
bool IsFileOrFolder(const TQZMetadata& entry) {
  return dynamic_cast<const TQZFileMetadata*>(&entry) != nullptr ||
         dynamic_cast<const TQZFolderMetadata*>(&entry) != nullptr;
}

// `answer`, a file or folder the operation gives back, once it carries the item's id and path.
template <class M>
const M& Checked(const M& answer) {
  cloudwrap_internal::RequireMember(answer.GetId(), "id");
  cloudwrap_internal::RequireMember(
      answer.GetPathDisplay().HasValue() ? answer.GetPathDisplay() : answer.GetPathLower(),
      "path_lower");
  return answer;
}

// Whether `metadata`, of a result, is that of the item `data` stands for: of its id, or of its
// path where it has none.
bool Names(const TQZMetadata& metadata, const TQZDropBoxData& data) {
  if (data.FId.empty()) return EntryKey(metadata) == cloudwrap_internal::FoldCase(data.FPath);
  QZString id;
  if (const auto* file = dynamic_cast<const TQZFileMetadata*>(&metadata)) id = file->GetId();
  if (const auto* folder = dynamic_cast<const TQZFolderMetadata*>(&metadata)) id = folder->GetId();
  return id.HasValue() && id.Value() == data.FId;
}

// `answer`, metadata that an operation on the item `data` gives back, once it is that item's
// (Names): an answer about another item re-points no handle and addresses nothing.
template <class M>
const M& OfItem(const M& answer, const TQZDropBoxData& data) {
  if (!Names(answer, data)) cloudwrap_internal::AnotherItem(data.FId.empty() ? "path_lower" : "id");
  return answer;
}

// Whether a refused upload says that the path holds a file other than the one the commit names.
bool IsFileConflict(const EQZHttpError& e) {
  static const std::regex kConflict(R"re("error_summary"\s*:\s*"path/conflict/file/)re");
  return e.StatusCode() == 409 && std::regex_search(e.ErrorInfo(), kConflict);
}

// Throws EQZHttpWrapperError for an upload that `refusal` refused because the file `name` has
// content the handle did not read.
[[noreturn]] void ChangedElsewhere(const EQZHttpError& refusal, const std::string& name) {
  throw EQZHttpWrapperError(refusal.StatusCode(), refusal.StatusText(),
                            cloudwrap_internal::QuotedName(name) +
                                " changed on the service since it was read: list again\r\n" +
                                refusal.ErrorInfo(),
                            refusal.Headers());
}

// The root: the folder at the empty path.
std::unique_ptr<TQZFolderMetadata> RootInfo() {
  auto root = std::make_unique<TQZFolderMetadata>();
  root->SetPathDisplay("");
  root->SetPathLower("");
  return root;
}

}  // namespace

TQZDropBoxData::TQZDropBoxData(const TQZStorage& storage, const QZObject& info)
    : TQZCloudFileData(storage) {
  SetInfo(info);
}

TQZDropBoxData::TQZDropBoxData(TQZDropBoxData& parent, const QZObject& info)
    : TQZCloudFileData(parent) {
  SetInfo(info);
}

TQZDropBoxData::~TQZDropBoxData() = default;

void TQZDropBoxData::SetInfo(const QZObject& info) {
  const auto* metadata = dynamic_cast<const TQZMetadata*>(&info);
  if (metadata == nullptr) throw rtl::InvalidCast();
  const QZString display = metadata->GetPathDisplay();
  FPath = display.HasValue() ? display.Value() : metadata->GetPathLower().ValueOrDefault("");
  if (const auto* file = dynamic_cast<const TQZFileMetadata*>(metadata)) {
    FIsFolder = false;
    FId = file->GetId().ValueOrDefault("");
    FRev = file->GetRev().ValueOrDefault("");
    FSize = file->GetSize().ValueOrDefault(0);
    FModified = file->GetServerModified().ValueOrDefault(rtl::kMinDateTime);
  } else {
    const auto* folder = dynamic_cast<const TQZFolderMetadata*>(metadata);
    FIsFolder = true;
    FId = folder ? folder->GetId().ValueOrDefault("") : "";
    FRev.clear();
    FSize = 0;
    FModified = rtl::kMinDateTime;
  }
}

TQZServiceClass TQZDropBoxWrapper::GetServiceClass() { return &CreateServiceOf<TQZDropBox>; }

QZ_DEFINE_COMPONENT_CLASS(TQZDropBoxWrapper, TQZStorage)

TQZDropBoxWrapper::TQZDropBoxWrapper(rtl::Component* owner)
    : TQZStorageOf(owner, GetServiceClass(), *RootInfo()) {}

TQZDropBoxWrapper::~TQZDropBoxWrapper() = default;

std::string TQZDropBoxWrapper::GetName(TQZCloudFileData& data) {
  return cloudwrap_internal::DropBoxName(Of(data).FPath);
}
bool TQZDropBoxWrapper::SameName(const std::string& a, const std::string& b) const {
  return cloudwrap_internal::SameNameIgnoringCase(a, b);
}
bool TQZDropBoxWrapper::GetIsFolder(TQZCloudFileData& data) { return Of(data).FIsFolder; }
std::string TQZDropBoxWrapper::GetMimeType(TQZCloudFileData& data) {
  return TQZMimeTypes::ByFileName(GetName(data));
}
std::int64_t TQZDropBoxWrapper::GetSize(TQZCloudFileData& data) { return Of(data).FSize; }
double TQZDropBoxWrapper::GetCreatedAt(TQZCloudFileData&) { return rtl::kMinDateTime; }
double TQZDropBoxWrapper::GetModifiedAt(TQZCloudFileData& data) { return Of(data).FModified; }

void TQZDropBoxWrapper::GetFiles(TQZCloudFileData& folder, const TQZCloudFile::TProc& proc) {
  Converting([&] {
    cloudwrap_internal::MergedListing<TQZCloudFile> listing;
    // The token of a page after the first is the cursor the previous answer gave.
    ForEachPage([&](const std::string& cursor) {
      auto& service = ServiceAs<TQZDropBox>();
      const std::unique_ptr<TQZListFolderResult> answer = RequireAnswer(
          cursor.empty()
              ? service.ListFolder().Arg(PathArg<TQZListFolderArg>(Address(Of(folder)))).Execute()
              : service.ListFolder_Continue().Arg(CursorArg(cursor)).Execute());
      auto entries = answer->GetEntries();
      // Entries apply in order, as Dropbox documents its pages: a file or folder replaces what
      // lies at its path; a deleted entry, or one of a kind the wrapper cannot act on as what it
      // is, removes it and what lies below it, and is not listed.
      for (int i = 0; i < entries.Count(); ++i) {
        const TQZMetadata& entry = *RequireAnswer(entries[i]);
        const std::string key = EntryKey(entry);
        if (IsFileOrFolder(entry)) {
          listing.Add(key, TQZCloudFile(std::make_shared<TQZDropBoxData>(Of(folder), entry)));
        } else {
          listing.DropTree(key, '/');
        }
      }
      return answer->GetHasMore().ValueOrDefault(false) ? answer->GetCursor().ValueOrDefault("")
                                                        : std::string();
    });
    listing.ForEach(proc);
  });
}

std::string TQZDropBoxWrapper::CurrentPath(const TQZDropBoxData& data) {
  if (data.FId.empty()) return data.FPath;
  const std::unique_ptr<TQZMetadata> answer = RequireAnswer(
      ServiceAs<TQZDropBox>().GetMetadata().Arg(PathArg<TQZGetMetadataArg>(data.FId)).Execute());
  const QZString display = answer->GetPathDisplay();
  const QZString path = display.HasValue() ? display : answer->GetPathLower();
  cloudwrap_internal::RequireMember(path, "path_lower");
  OfItem(*answer, data);
  return path.Value();
}

std::string TQZDropBoxWrapper::ChildPath(const TQZDropBoxData& parent, const std::string& name) {
  CheckDropBoxName(name);
  return CombineDropBoxPath(CurrentPath(parent), name);
}

// Every Dropbox download carries the metadata of the file it holds in its Dropbox-API-Result field
// (whose size the HTTP layer checks the body against): an answer without it, or naming another
// file, is not the file's content, and the handle takes the revision it names.
void TQZDropBoxWrapper::Download(TQZCloudFileData& data, rtl::Stream& stream) {
  Converting([&] {
    TQZHttpRequest http = Prepare<TQZDropBox::TDownload>(ServiceAs<TQZDropBox>(), [&](auto record) {
      record.Arg(PathArg<TQZDownloadArg>(Address(Of(data))));
    });
    const int status = http.Execute(stream);
    const auto result = DecodeOrNull<TQZFileMetadata>(http.AnswerField("Dropbox-API-Result"));
    if (status != 200 || !result || !Names(*result, Of(data))) RefuseAnswer(http, status);
    Of(data).SetInfo(Checked(*result));
  });
}

void TQZDropBoxWrapper::Upload(TQZCloudFileData& data, rtl::Stream& stream) {
  Converting([&] {
    const std::string path = CurrentPath(Of(data));
    std::unique_ptr<TQZFileMetadata> answer;
    try {
      answer = RequireAnswer(ServiceAs<TQZDropBox>()
                                 .Upload()
                                 .Arg(Commit(path, Of(data).FRev))
                                 .Data(&stream)
                                 .Execute());
    } catch (const EQZHttpError& e) {
      // The revision named is no longer the file's: Dropbox says so in the words of a name
      // collision.
      if (!Of(data).FRev.empty() && IsFileConflict(e)) ChangedElsewhere(e, GetName(data));
      throw;
    }
    Of(data).SetInfo(OfItem(Checked(*answer), Of(data)));
  });
}

// Dropbox confirms a delete with the metadata of what it deleted.
void TQZDropBoxWrapper::Delete(TQZCloudFileData& data) {
  Converting([&] {
    TQZHttpRequest http = Prepare<TQZDropBox::TDeleteV2>(ServiceAs<TQZDropBox>(), [&](auto record) {
      record.Arg(PathArg<TQZDeleteArg>(Address(Of(data))));
    });
    std::string answer;
    const int status = http.Execute(answer);
    const auto result = IsJsonAnswer(http) ? DecodeOrNull<TQZDeleteResult>(answer) : nullptr;
    const TQZMetadata* deleted = result ? result->GetMetadata() : nullptr;
    if (status != 200 || deleted == nullptr || !Names(*deleted, Of(data))) {
      RefuseAnswer(http, status, answer);
    }
  });
}

AutoFreeW<TQZCloudFileData> TQZDropBoxWrapper::CreateFolder(TQZCloudFileData& parent,
                                                            const std::string& name) {
  return Converting([&]() -> AutoFreeW<TQZCloudFileData> {
    const std::string path = ChildPath(Of(parent), name);
    const std::unique_ptr<TQZCreateFolderResult> answer = RequireAnswer(
        ServiceAs<TQZDropBox>().CreateFolderV2().Arg(PathArg<TQZCreateFolderArg>(path)).Execute());
    return std::make_shared<TQZDropBoxData>(Of(parent),
                                            Checked(*RequireAnswer(answer->GetMetadata())));
  });
}

AutoFreeW<TQZCloudFileData> TQZDropBoxWrapper::createFile(TQZCloudFileData& parent,
                                                          const std::string& name,
                                                          rtl::Stream& stream) {
  return Converting([&]() -> AutoFreeW<TQZCloudFileData> {
    const std::string path = ChildPath(Of(parent), name);
    const std::unique_ptr<TQZFileMetadata> answer = RequireAnswer(
        ServiceAs<TQZDropBox>().Upload().Arg(Commit(path, std::nullopt)).Data(&stream).Execute());
    return std::make_shared<TQZDropBoxData>(Of(parent), Checked(*answer));
  });
}

}  // namespace qz
