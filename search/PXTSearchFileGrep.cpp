#include "search/PXTSearchFileGrep.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "platform/baselib/pxt_strings.h"
#include "platform/rtl/internal/walk_levels.h"
#include "platform/rtl/synchronize.h"
#include "platform/rtl/unique_fd.h"
#include "search/internal/dir_entries.h"
#include "search/internal/file_content.h"
#include "search/internal/name_mask.h"
#include "search/internal/pause_gate.h"

namespace qz {

namespace search_internal {

// What one search runs with, read from the component when it starts.
struct GrepSettings {
  std::string dirs;
  std::vector<search_internal::NameMask> masks;
  bool fold_names = false;  // some mask compares names (not every mask matches every name)
  // What is read of each entry: only what a filter in force or a result field asks for.
  search_internal::EntryNeeds needs;
  bool recurse = true;
  int64_t min_size = 0;
  int64_t max_size = 0;
  // CreatedAfter, CreatedBefore, AccessedAfter, AccessedBefore, ModifiedAfter, ModifiedBefore;
  // 0 when not in force.
  double dates[6] = {};
  int attr = kAttrAnyFile;
  std::u16string search_string;
  bool internal_found_list = true;
  TPXTSPResults result_values;
  // The worker the search runs on; null on the caller's thread.
  const TPXTSSearchThread* worker = nullptr;
  // The content test, compiled once for the search; it shares no state with the caller.
  std::shared_ptr<FileContentMatcher> content;
};

// The folders one search has listed: a path found in a folder listed once, under one mask, is
// one the search has not added before. A folder is kept by its path's hash, so that what the
// search keeps does not grow with the square of a tree's depth; two paths of one hash only cost
// the found list a look-up.
struct FoundPaths {
  std::unordered_set<size_t> folders;
};

}  // namespace search_internal

using rtl::internal::WalkLevel;
using rtl::internal::WalkLevels;
using search_internal::DirEntry;
using search_internal::FoundPaths;
using search_internal::GrepSettings;

namespace {

constexpr const char16_t* kInvalidSearchExpression = u"Invalid search expression";

int NiceValue(TThreadPriority priority) {
  switch (priority) {
    case TThreadPriority::tpIdle:
      return 19;
    case TThreadPriority::tpLowest:
      return 10;
    case TThreadPriority::tpLower:
      return 5;
    case TThreadPriority::tpNormal:
      return 0;
    case TThreadPriority::tpHigher:
      return -5;
    case TThreadPriority::tpHighest:
      return -10;
    case TThreadPriority::tpTimeCritical:
      return -20;
  }
  return 0;
}

// The entry passes the size, name, attribute and date tests.
bool PassesFilters(const GrepSettings& s, const DirEntry& e) {
  if (e.size < s.min_size || (s.max_size != 0 && e.size > s.max_size)) return false;
  if (e.name == "." || e.name == "..") return false;
  const int asked = s.attr & (search_internal::kAttrArchive | search_internal::kAttrReadOnly |
                              search_internal::kAttrSystem | search_internal::kAttrHidden);
  if (s.attr != search_internal::kAttrAnyFile && asked != 0 && (e.attributes & asked) != asked) {
    return false;
  }
  const double times[6] = {e.created, e.created, e.accessed, e.accessed, e.modified, e.modified};
  for (int i = 0; i < 6; ++i) {
    const double bound = s.dates[i];
    if (bound <= 0) continue;
    const bool after = i % 2 == 0;
    if (after ? times[i] < bound : times[i] > bound) return false;
  }
  return true;
}

// Whether the platform's enumeration with attribute word `attr` lists the entry: plain files
// always, directories, hidden and system entries only when the word asks for them.
bool Listed(int attr, const DirEntry& e) {
  const int special =
      search_internal::kAttrDirectory | search_internal::kAttrHidden | search_internal::kAttrSystem;
  return (e.attributes & special & ~attr) == 0;
}

void FillRecord(const GrepSettings& s, const std::string& folder, const DirEntry& e,
                TPXTSPFileRecord& record) {
  record = TPXTSPFileRecord{};
  const TPXTSPResults& want = s.result_values;
  if (want.Contains(TPXTSPResult::srsDir)) record.Directory = folder;
  if (want.Contains(TPXTSPResult::srsFilename)) record.FileName = e.name;
  if (want.Contains(TPXTSPResult::srsSize)) record.FileSize = e.size;
  if (want.Contains(TPXTSPResult::srsCreateDate)) record.CreateDate = e.created;
  if (want.Contains(TPXTSPResult::srsLastAccessDate)) record.LastAccess = e.accessed;
  if (want.Contains(TPXTSPResult::srsLastModifiedDate)) record.LastModified = e.modified;
  if (want.Contains(TPXTSPResult::srsAttr)) {
    struct Letter {
      int bit;
      char letter;
    };
    constexpr Letter kLetters[] = {
        {search_internal::kAttrReadOnly, 'r'},  {search_internal::kAttrArchive, 'a'},
        {search_internal::kAttrSystem, 's'},    {search_internal::kAttrVolume, 'v'},
        {search_internal::kAttrDirectory, 'd'}, {search_internal::kAttrHidden, 'h'},
    };
    for (const Letter& l : kLetters) {
      if (e.attributes & l.bit) record.AttributeString.push_back(l.letter);
    }
    if (e.attributes & search_internal::kAttrReadOnly) {
      record.Attributes.Include(TPXTSPFileAttribute::fmReadOnly);
    }
    if (e.attributes & search_internal::kAttrArchive) {
      record.Attributes.Include(TPXTSPFileAttribute::fmArchive);
    }
    if (e.attributes & search_internal::kAttrSystem) {
      record.Attributes.Include(TPXTSPFileAttribute::fmSystem);
    }
    if (e.attributes & search_internal::kAttrHidden) {
      record.Attributes.Include(TPXTSPFileAttribute::fmHidden);
    }
  }
}

}  // namespace

// ---- TThreadStringList ----------------------------------------------------------------------

const std::string& TThreadStringList::Blocks::at(size_t i) const {
  if (i >= size_) throw std::out_of_range("TThreadStringList index out of range");
  return (*this)[i];
}

void TThreadStringList::Blocks::push_back(std::string s) {
  if (size_ % kBlock == 0 && size_ / kBlock == blocks_.size()) {
    blocks_.push_back(std::make_unique<std::string[]>(kBlock));
  }
  blocks_[size_ / kBlock][size_ % kBlock] = std::move(s);
  ++size_;
}

void TThreadStringList::Blocks::clear() {
  blocks_.clear();
  size_ = 0;
}

size_t TThreadStringList::SlotOf(std::string_view s, uint64_t hash) const {
  const size_t mask = slots_.size() - 1;
  size_t i = static_cast<size_t>(hash) & mask;
  while (slots_[i].index >= 0 &&
         (slots_[i].hash != hash || items_[static_cast<size_t>(slots_[i].index)] != s)) {
    i = (i + 1) & mask;
  }
  return i;
}

void TThreadStringList::CatchUp() {
  for (; indexed_ < items_.size(); ++indexed_) {
    if (2 * (indexed_ + 1) > slots_.size()) {
      std::vector<Slot> old = std::move(slots_);
      slots_.assign(std::max<size_t>(64, 2 * old.size()), Slot{});
      for (const Slot& slot : old) {
        if (slot.index < 0) continue;
        size_t k = static_cast<size_t>(slot.hash) & (slots_.size() - 1);
        while (slots_[k].index >= 0) k = (k + 1) & (slots_.size() - 1);
        slots_[k] = slot;
      }
    }
    const std::string& s = items_[indexed_];
    const uint64_t hash = std::hash<std::string_view>{}(s);
    Slot& slot = slots_[SlotOf(s, hash)];
    if (slot.index < 0) slot = {hash, static_cast<int>(indexed_)};  // the first of equal ones
  }
}

int TThreadStringList::IndexOfLocked(std::string_view s) {
  CatchUp();
  if (slots_.empty()) return -1;
  return slots_[SlotOf(s, std::hash<std::string_view>{}(s))].index;
}

int TThreadStringList::Add(const std::string& s) {
  LockList();
  search_only_ = false;
  items_.push_back(s);
  const int index = Count() - 1;
  UnlockList();
  return index;
}

void TThreadStringList::AddNew(std::string&& s, bool known_new) {
  LockList();
  if ((known_new && search_only_) || IndexOfLocked(s) < 0) items_.push_back(std::move(s));
  UnlockList();
}

int TThreadStringList::IndexOf(const std::string& s) {
  LockList();
  const int index = IndexOfLocked(s);
  UnlockList();
  return index;
}

void TThreadStringList::Clear() {
  LockList();
  slots_.clear();
  items_.clear();
  indexed_ = 0;
  search_only_ = true;
  UnlockList();
}

// ---- TPXTSSearchThread ----------------------------------------------------------------------

TPXTSSearchThread::TPXTSSearchThread(std::function<void(const TPXTSSearchThread&)> body,
                                     TThreadPriority priority, TPXTSearchFileGrep* owner)
    : owner_(owner) {
  thread_ = std::thread([this, priority, body = std::move(body)] {
    tid_ = static_cast<int>(::syscall(SYS_gettid));
    SetPriority(priority);
    body(*this);
  });
}

TPXTSSearchThread::~TPXTSSearchThread() { WaitFor(); }

void TPXTSSearchThread::WaitFor() {
  if (thread_.joinable() && !IsCurrentThread()) thread_.join();
}

void TPXTSSearchThread::SyncAddFound(const std::string& s) const {
  rtl::Synchronize([this, &s] {
    if (owner_ != nullptr) owner_->FileNames().Add(s);
  });
}

void TPXTSSearchThread::SetPriority(TThreadPriority priority) {
  const int tid = tid_;
  if (tid != 0) ::setpriority(PRIO_PROCESS, static_cast<id_t>(tid), NiceValue(priority));
}

// ---- TPXTSearchFileGrep ---------------------------------------------------------------------

TPXTSearchFileGrep::TPXTSearchFileGrep()
    : FRefine(std::make_unique<TPXTRefine>()),
      FPauseGate(std::make_unique<search_internal::PauseGate>()) {}

TPXTSearchFileGrep::~TPXTSearchFileGrep() {
  Cancel();
  // The worker is owned and joined here, before anything it uses is released (DESIGN, fault
  // fixes: worker threads are owned and joined).
  TakeWorker(nullptr).reset();
}

std::unique_ptr<TPXTSSearchThread> TPXTSearchFileGrep::TakeWorker(
    std::unique_ptr<TPXTSSearchThread> next) {
  const std::lock_guard lock(FWorkerMutex);
  return std::exchange(FSrchThread, std::move(next));
}

void TPXTSearchFileGrep::GetChange(TPXTSearchOptions& Sender) {
  FRefine->NearestLength = Sender.NearestLength();
  FRefine->WholeWordsOnly = Sender.WholeWordsOnly();
  FRefine->MatchCase = Sender.MatchCase();
}

void TPXTSearchFileGrep::SetTemplate(const TPXTSearchTemplate& szTemplate) {
  if (szTemplate == FRefine->Template()) return;
  FTemplateValid = FRefine->ParseTemplate(szTemplate);
  if (FTemplateValid) {
    FRefine->SetTemplate(szTemplate);
  } else if (OnTemplateInvalid) {
    OnTemplateInvalid(*this);
  } else {
    ShowPXTInvalidTemplateNotice(kInvalidSearchExpression);
  }
}

void TPXTSearchFileGrep::SetThreadPriority(TThreadPriority value) {
  FThreadPriority = value;
  const std::lock_guard lock(FWorkerMutex);
  if (running_ && FSrchThread) FSrchThread->SetPriority(value);
}

bool TPXTSearchFileGrep::Paused() const { return FPauseGate->Paused(); }

// A repeated pause or resume is harmless and any thread may resume: the pause is a gate, not a
// mutex that its owner takes and releases (DESIGN, fault fixes).
void TPXTSearchFileGrep::SetPaused(bool value) { FPauseGate->SetPaused(value); }

// A Cancel with no search running does nothing, so it cannot end the next search at once
// (DESIGN, fault fixes). The lock orders it against Execute's start.
void TPXTSearchFileGrep::Cancel() {
  {
    const std::lock_guard lock(FWorkerMutex);  // Execute may be replacing the worker
    if (!running_) return;
    FCancelling = true;
    if (FSrchThread) FSrchThread->Terminate();
  }
  FPauseGate->Wake();
}

bool TPXTSearchFileGrep::ShowBuilderDialog(TCustomForm* AOwner, int X, int Y) {
  TPXTSearchOptions& options = SearchOptions();
  FRefine->NearestLength = options.NearestLength();
  FRefine->WholeWordsOnly = options.WholeWordsOnly();
  FRefine->MatchCase = options.MatchCase();
  FRefine->DlgBuilderOptions = DlgBuilderOptions;
  FRefine->OnDlgCustomize = OnDlgCustomize;
  FRefine->OnDlgHelpClick = OnDlgHelpClick;
  // The builder writes the confirmed expression into the inner component unchecked; it takes the
  // way of SetTemplate, so an expression that does not compile is reported and not kept.
  const TPXTSearchTemplate previous = FRefine->Template();
  if (!FRefine->ShowDialog(AOwner, X, Y)) return false;
  const TPXTSearchTemplate confirmed = FRefine->Template();
  FRefine->SetTemplate(previous);
  SetTemplate(confirmed);
  options.BeginUpdate();
  options.SetNearestLength(FRefine->NearestLength);
  options.SetWholeWordsOnly(FRefine->WholeWordsOnly);
  options.SetMatchCase(FRefine->MatchCase);
  options.EndUpdate(true);
  return true;
}

GrepSettings TPXTSearchFileGrep::ReadSettings() const {
  GrepSettings s;
  s.dirs = Dirs;
  for (const std::string& mask : search_internal::SplitMasks(FileMasks)) {
    s.masks.emplace_back(mask);
    s.fold_names = s.fold_names || !s.masks.back().MatchesEveryName();
  }
  s.recurse = RecurseSubDirs;
  s.min_size = MinSize;
  s.max_size = MaxSize;
  for (int i = 0; i < 6; ++i) {
    if (CheckDates.Contains(static_cast<TPXTSPCheckDate>(i))) s.dates[i] = FDates[i].DateTime;
  }
  if (Attributes.Contains(TPXTSPFileAttribute::fmAnyfile)) {
    s.attr = search_internal::kAttrAnyFile;
  } else {
    s.attr = 0;
    if (Attributes.Contains(TPXTSPFileAttribute::fmReadOnly))
      s.attr |= search_internal::kAttrReadOnly;
    if (Attributes.Contains(TPXTSPFileAttribute::fmHidden)) s.attr |= search_internal::kAttrHidden;
    if (Attributes.Contains(TPXTSPFileAttribute::fmSystem)) s.attr |= search_internal::kAttrSystem;
    if (Attributes.Contains(TPXTSPFileAttribute::fmArchive))
      s.attr |= search_internal::kAttrArchive;
  }
  s.search_string = FRefine->Template();
  s.internal_found_list = InternalFoundList;
  s.result_values = ResultValues;
  if (!s.search_string.empty()) {
    TPXTRefine refine;
    refine.SetTemplate(FRefine->Template());
    refine.NearestLength = FRefine->NearestLength;
    refine.WholeWordsOnly = FRefine->WholeWordsOnly;
    refine.MatchCase = FRefine->MatchCase;
    refine.AnySingleCharacter = FRefine->AnySingleCharacter;
    refine.AnySequenceCharacter = FRefine->AnySequenceCharacter;
    s.content = std::make_shared<search_internal::FileContentMatcher>(refine);
  }
  const bool attributes = s.result_values.Contains(TPXTSPResult::srsAttr);
  s.needs.kind = attributes || s.attr != search_internal::kAttrAnyFile || s.content != nullptr;
  s.needs.read_only = attributes || (s.attr != search_internal::kAttrAnyFile &&
                                     (s.attr & search_internal::kAttrReadOnly) != 0);
  s.needs.size =
      s.min_size > 0 || s.max_size != 0 || s.result_values.Contains(TPXTSPResult::srsSize);
  s.needs.created =
      s.dates[0] > 0 || s.dates[1] > 0 || s.result_values.Contains(TPXTSPResult::srsCreateDate);
  s.needs.accessed =
      s.dates[2] > 0 || s.dates[3] > 0 || s.result_values.Contains(TPXTSPResult::srsLastAccessDate);
  s.needs.modified = s.dates[4] > 0 || s.dates[5] > 0 ||
                     s.result_values.Contains(TPXTSPResult::srsLastModifiedDate);
  return s;
}

void TPXTSearchFileGrep::Execute() {
  {
    const std::lock_guard lock(FWorkerMutex);
    if (running_) return;
    running_ = true;
    // A Cancel that came as the previous search was ending is not this search's.
    FCancelling = false;
  }
  TakeWorker(nullptr).reset();  // the previous worker has finished; join it
  FFound.Clear();
  GrepSettings settings = ReadSettings();
  if (!ThreadedSearch) {
    GrepFiles(settings);
    return;
  }
  TakeWorker(std::make_unique<TPXTSSearchThread>(
      [this, settings = std::move(settings)](const TPXTSSearchThread& self) mutable {
        settings.worker = &self;
        GrepFiles(settings);
      },
      FThreadPriority, this));
}

bool TPXTSearchFileGrep::Cancelled(const GrepSettings& settings) const {
  return (settings.worker != nullptr && settings.worker->Terminated()) || FCancelling;
}

void TPXTSearchFileGrep::WaitWhilePaused(const GrepSettings& settings) {
  FPauseGate->Wait([&] { return Cancelled(settings); });
}

// Between the chunks of a large file and between the entries of a listing, as between files
// (DESIGN, fault fixes).
bool TPXTSearchFileGrep::ContentCancelled(const GrepSettings& settings) {
  WaitWhilePaused(settings);
  return Cancelled(settings);
}

void TPXTSearchFileGrep::GrepFiles(const GrepSettings& settings) {
  try {
    FoundPaths found;
    for (const std::string& dir : search_internal::SplitTrimmed(settings.dirs)) {
      if (dir.empty()) continue;
      WaitWhilePaused(settings);
      if (!(Cancelled(settings) && settings.worker != nullptr)) SearchTree(settings, dir, found);
    }
    if (FCancelling) {
      if (OnCancel) OnCancel(*this);
    } else if (OnFinished) {
      OnFinished(*this);
    }
    FCancelling = false;
    if (OnEnd) OnEnd(*this);
  } catch (...) {
    FCancelling = false;
    running_ = false;
    // An event's exception reaches the caller of a search on its own thread; nothing unwinds
    // out of the worker's thread function.
    if (settings.worker == nullptr) throw;
    return;
  }
  running_ = false;
}

// The open folders of the walk are kept on a stack of their own, not on the thread's: a tree
// deep enough to overflow the thread's stack (about 15,000 levels in 8 MB) is walked as any
// other. It keeps only so many folders open and opens the others again when the walk comes
// back to them, so the open-file limit does not bound the depth either.
void TPXTSearchFileGrep::SearchTree(const GrepSettings& settings, const std::string& dir,
                                    FoundPaths& found) {
  WalkLevels levels(rtl::internal::FoldersAWalkKeepsOpen());
  levels.Push(SearchFolder(settings, levels, AT_FDCWD, dir, dir, found));
  for (;;) {
    WalkLevel& level = levels.Deepest();
    if (level.next == level.names.size()) {
      levels.Pop();
      if (levels.Empty()) return;
      // Between the subfolders of a folder.
      WaitWhilePaused(settings);
      if (Cancelled(settings)) return;
      continue;
    }
    const int parent = levels.DeepestDir();
    if (parent < 0) {
      // Gone or replaced since the walk left it: the subfolders left are out of reach.
      level.next = level.names.size();
      if (OnErrorOpenFile) OnErrorOpenFile(*this, PXTSlashAdd(levels.Path()));
      continue;
    }
    const std::string& name = level.names[level.next++];
    levels.Push(
        SearchFolder(settings, levels, parent, name, PXTSlashAdd(levels.Path()) + name, found));
  }
}

// The folder is opened relative to its open parent (a folder of Dirs relative to the working
// folder), so no path is longer than a name and a tree's depth is not bound by PATH_MAX (DESIGN,
// fault fixes). A folder that is one above it on the walk (a bind mount) is a loop: it is
// reported as a loop of links is, and not entered.
WalkLevel TPXTSearchFileGrep::SearchFolder(const GrepSettings& settings, const WalkLevels<>& above,
                                           int parent, const std::string& name, std::string folder,
                                           FoundPaths& found) {
  folder = PXTSlashAdd(std::move(folder));
  const bool new_folder = found.folders.insert(std::hash<std::string>{}(folder)).second;
  if (settings.worker != nullptr) std::this_thread::yield();
  if (OnDirChange) OnDirChange(*this, folder);

  bool unreadable = false;
  rtl::UniqueFd dir = search_internal::OpenFolder(parent, name, parent == AT_FDCWD, unreadable);
  if (dir.Get() >= 0 && above.OnTheWay(dir.Get())) {
    dir.Reset();
    unreadable = true;
  }
  std::vector<DirEntry> entries;
  if (dir.Get() >= 0) {
    entries = search_internal::ListFolder(dir.Get(), settings.needs, unreadable,
                                          [&] { return ContentCancelled(settings); });
  }
  if (unreadable && OnErrorOpenFile) OnErrorOpenFile(*this, folder);
  const bool by_content = !settings.search_string.empty();
  // Each name is folded once for all masks, and not at all when every mask takes every name.
  std::vector<std::u16string> folded;
  if (settings.fold_names) {
    folded.reserve(entries.size());
    for (const DirEntry& entry : entries) folded.push_back(search_internal::FoldName(entry.name));
  }
  // Entries already added to the found list under another mask.
  std::vector<bool> added(settings.masks.size() > 1 ? entries.size() : 0);
  for (const search_internal::NameMask& mask : settings.masks) {
    for (size_t i = 0; i < entries.size(); ++i) {
      const DirEntry& entry = entries[i];
      if (!Listed(settings.attr, entry) || !(mask.MatchesEveryName() || mask.Matches(folded[i]))) {
        continue;
      }
      WaitWhilePaused(settings);
      if (Cancelled(settings)) break;
      if (OnFileChange) OnFileChange(*this, entry.name);
      if (!PassesFilters(settings, entry)) continue;
      if (by_content) {
        // Devices and sockets are not read, as grep skips them when it recurses; a FIFO is
        // opened and reported as unreadable (DESIGN, fault fixes).
        if (entry.attributes & search_internal::kAttrDirectory) continue;
        if (entry.device_or_socket || !settings.content->Valid()) continue;
        const std::string path = folder + entry.name;
        bool matches = false;
        try {
          matches = settings.content->Matches(dir.Get(), entry.name, path,
                                              [&] { return ContentCancelled(settings); });
        } catch (const std::exception&) {
          if (OnErrorOpenFile) OnErrorOpenFile(*this, path);
        }
        if (!matches) continue;
      }
      TPXTSPFileRecord record;
      FillRecord(settings, folder, entry, record);
      if (settings.internal_found_list) {
        FFound.AddNew(folder + entry.name, new_folder && (added.empty() || !added[i]));
        if (!added.empty()) added[i] = true;
      }
      if (OnFound) OnFound(*this, &record);
    }
  }

  WaitWhilePaused(settings);
  WalkLevel level;
  if (Cancelled(settings) || !settings.recurse) return level;
  for (DirEntry& entry : entries) {
    if (entry.real_directory && entry.name != "." && entry.name != "..") {
      level.names.push_back(std::move(entry.name));
    }
  }
  level.dir = std::move(dir);
  level.name = name;
  return level;
}

}  // namespace qz
