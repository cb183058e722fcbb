// TPXTSearchFileGrep, the file search: finds files in folders by name masks, size, attributes,
// dates and, with a REFINE expression, by content. It runs on an owned worker thread (or on the
// caller's thread), can be paused and cancelled, reports every find through events called on the
// searching thread and collects the paths found in a thread-safe list.
//
// Threads: settings are made and Execute is called on one thread (the owner's). Cancel, SetPaused,
// Paused and Running may be called from any thread, also while Execute runs or from the search's
// events; FileNames is read from another thread between LockList and UnlockList.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/baselib/pxt_critical_section.h"
#include "platform/baselib/pxt_date_time.h"
#include "platform/qz_export.h"
#include "platform/rtl/enum_set.h"
#include "search/PXTRefineUnit.h"
#include "search/PXTSearchBase.h"

namespace qz {

namespace search_internal {
class PauseGate;
struct GrepSettings;
struct FoundPaths;
}  // namespace search_internal
namespace rtl::internal {
struct WalkLevel;
template <typename Level>
class WalkLevels;
}  // namespace rtl::internal

enum class TPXTSPFileAttribute { fmReadOnly, fmArchive, fmAnyfile, fmSystem, fmHidden };
using TPXTSPFileAttributes = rtl::EnumSet<TPXTSPFileAttribute>;

enum class TPXTSPResult {
  srsDir,
  srsFilename,
  srsAttr,
  srsSize,
  srsCreateDate,
  srsLastAccessDate,
  srsLastModifiedDate
};
using TPXTSPResults = rtl::EnumSet<TPXTSPResult>;

enum class TPXTSPCheckDate {
  scdCreateAfter,
  scdCreateBefore,
  scdAccessedAfter,
  scdAccessedBefore,
  scdModifiedAfter,
  scdModifiedBefore
};
using TPXTSPCheckDates = rtl::EnumSet<TPXTSPCheckDate>;

enum class TThreadPriority {
  tpIdle,
  tpLowest,
  tpLower,
  tpNormal,
  tpHigher,
  tpHighest,
  tpTimeCritical
};

// One find; only the fields that ResultValues asks for are filled.
struct TPXTSPFileRecord {
  std::string Directory;  // with a trailing '/'
  std::string FileName;
  TPXTSPFileAttributes Attributes;
  std::string AttributeString;  // letters r, a, s, v, d, h in that order
  int64_t FileSize = 0;
  double CreateDate = 0;  // local date-times
  double LastAccess = 0;
  double LastModified = 0;
};
using PPXTSPFileRecord = TPXTSPFileRecord*;

class TPXTSearchFileGrep;
using TPXTSPNotifyEvent = std::function<void(TPXTSearchFileGrep& Sender)>;
using TPXTSPOnFileChangeEvent =
    std::function<void(TPXTSearchFileGrep& Sender, const std::string& filename)>;
using TPXTSPOnFoundEvent =
    std::function<void(TPXTSearchFileGrep& Sender, PPXTSPFileRecord filedata)>;

// A string list whose Add, IndexOf and Clear hold its critical section; a reader on another
// thread brackets Count and Strings with LockList and UnlockList. A hash index beside the list,
// brought up to date by IndexOf, keeps IndexOf constant in time, so collecting n paths takes
// time linear in n.
class QZ_EXPORT TThreadStringList {
 public:
  void LockList() { FCriticalSection.Enter(); }
  void UnlockList() { FCriticalSection.Leave(); }
  int Add(const std::string& s);
  // The index of `s` (names compare with case, as the platform's file names do), or -1.
  int IndexOf(const std::string& s);
  void Clear();
  int Count() const { return static_cast<int>(items_.size()); }
  // Throws std::out_of_range for an index outside the list.
  const std::string& Strings(int index) const { return items_.at(static_cast<size_t>(index)); }

 private:
  friend class TPXTSearchFileGrep;
  // The search's add, unless IndexOf finds `s`. `known_new` says that the search has not added
  // it before; while only the search has added to the list, that spares the look-up.
  void AddNew(std::string&& s, bool known_new);

  // An open-addressing table of (hash, index of the first string with it); -1 marks a free slot.
  struct Slot {
    uint64_t hash = 0;
    int index = -1;
  };
  // The slot holding `s`, or the free slot where it would go.
  size_t SlotOf(std::string_view s, uint64_t hash) const;
  // Enters the strings added since the last call into the index.
  void CatchUp();
  int IndexOfLocked(std::string_view s);

  // The strings in blocks that never move, so that a long list grows without copying.
  class Blocks {
   public:
    size_t size() const { return size_; }
    const std::string& operator[](size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
    const std::string& at(size_t i) const;
    void push_back(std::string s);
    void clear();

   private:
    static constexpr size_t kBlock = 4096;
    std::vector<std::unique_ptr<std::string[]>> blocks_;
    size_t size_ = 0;
  };

  TPXTCriticalSection FCriticalSection;
  Blocks items_;
  std::vector<Slot> slots_;  // a power of two in size, at most half full
  size_t indexed_ = 0;       // the strings in the index: the first ones
  bool search_only_ = true;  // every string came through AddNew since the list was cleared
};

// The worker thread of a search. Owned by its component, which joins it; it never frees itself.
class QZ_EXPORT TPXTSSearchThread {
 public:
  // Starts `body` on a new thread at `priority`; the body receives this thread object. `owner`
  // is the component whose list SyncAddFound fills.
  TPXTSSearchThread(std::function<void(const TPXTSSearchThread& self)> body,
                    TThreadPriority priority, TPXTSearchFileGrep* owner = nullptr);
  ~TPXTSSearchThread();  // waits for the thread
  TPXTSSearchThread(const TPXTSSearchThread&) = delete;
  TPXTSSearchThread& operator=(const TPXTSSearchThread&) = delete;

  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  // Applies a priority to the running thread (lowering always works; raising needs privileges).
  void SetPriority(TThreadPriority priority);
  bool IsCurrentThread() const { return std::this_thread::get_id() == thread_.get_id(); }
  void WaitFor();
  // Adds `s` to the owner's FileNames on the main thread and waits for it (rtl::Synchronize);
  // throws rtl::SynchronizeError when no main loop runs. The search itself does not use it.
  void SyncAddFound(const std::string& s) const;

 private:
  TPXTSearchFileGrep* owner_;
  std::atomic<bool> terminated_{false};
  std::atomic<int> tid_{0};
  std::thread thread_;
};

class QZ_EXPORT TPXTSearchFileGrep : public TPXTSearchBaseDlgComponent {
 public:
  TPXTSearchFileGrep();
  // Cancels a running search and waits for its worker. Must not run inside the search's events.
  ~TPXTSearchFileGrep() override;

  // Starts a search unless one is running: on a new worker with ThreadedSearch, else at once on
  // the caller's thread. The settings are read here, when the search starts.
  void Execute();
  // Sets the cancel flag and tells the worker to end; a paused search is woken. Does nothing
  // when no search is running.
  void Cancel();
  // Edits SearchString and the content options in the visual search builder.
  bool ShowBuilderDialog(TCustomForm* AOwner, int X, int Y);

  bool Paused() const;
  // Pauses or resumes the search; setting the current state again does nothing.
  void SetPaused(bool value);
  // True from Execute until the search has called OnEnd.
  bool Running() const { return running_; }

  // SearchString: the REFINE expression for the content.
  TPXTSearchTemplate GetTemplate() const override { return FRefine->Template(); }
  void SetTemplate(const TPXTSearchTemplate& szTemplate) override;
  bool TemplateValid() const { return FTemplateValid; }

  TThreadPriority ThreadPriority() const { return FThreadPriority; }
  void SetThreadPriority(TThreadPriority value);

  // The six date bounds; writing one copies the value into the component's own object.
  const TPXTDateTime& CreatedAfter() const { return FDates[0]; }
  const TPXTDateTime& CreatedBefore() const { return FDates[1]; }
  const TPXTDateTime& AccessedAfter() const { return FDates[2]; }
  const TPXTDateTime& AccessedBefore() const { return FDates[3]; }
  const TPXTDateTime& ModifiedAfter() const { return FDates[4]; }
  const TPXTDateTime& ModifiedBefore() const { return FDates[5]; }
  void SetCreatedAfter(const TPXTDateTime& v) { FDates[0].Assign(v); }
  void SetCreatedBefore(const TPXTDateTime& v) { FDates[1].Assign(v); }
  void SetAccessedAfter(const TPXTDateTime& v) { FDates[2].Assign(v); }
  void SetAccessedBefore(const TPXTDateTime& v) { FDates[3].Assign(v); }
  void SetModifiedAfter(const TPXTDateTime& v) { FDates[4].Assign(v); }
  void SetModifiedBefore(const TPXTDateTime& v) { FDates[5].Assign(v); }

  // The found paths. Read it from another thread only between LockList and UnlockList.
  TThreadStringList& FileNames() { return FFound; }

  bool InternalFoundList = true;
  TPXTSPResults ResultValues{TPXTSPResult::srsDir, TPXTSPResult::srsFilename};
  TPXTSPFileAttributes Attributes{TPXTSPFileAttribute::fmAnyfile};
  TPXTSPCheckDates CheckDates;
  std::string Dirs;       // folders separated by ';'
  std::string FileMasks;  // name masks separated by ';'
  int64_t MinSize = 0;
  int64_t MaxSize = 0;  // 0: no upper bound
  bool ThreadedSearch = true;
  bool RecurseSubDirs = true;

  // Events are called on the thread that searches, without synchronisation.
  TPXTSPNotifyEvent OnTemplateInvalid;
  TPXTSPNotifyEvent OnFinished;
  TPXTSPNotifyEvent OnCancel;
  TPXTSPNotifyEvent OnEnd;
  TPXTSPOnFoundEvent OnFound;
  TPXTSPOnFileChangeEvent OnDirChange;
  TPXTSPOnFileChangeEvent OnFileChange;
  // A file that cannot be read (its full path) or a folder that cannot be opened (its path with
  // a trailing '/'); the search goes on.
  TPXTSPOnFileChangeEvent OnErrorOpenFile;

 protected:
  void GetChange(TPXTSearchOptions& Sender) override;

 private:
  search_internal::GrepSettings ReadSettings() const;
  void GrepFiles(const search_internal::GrepSettings& settings);
  // Walks the folder `dir` of Dirs and the folders below it, depth first.
  void SearchTree(const search_internal::GrepSettings& settings, const std::string& dir,
                  search_internal::FoundPaths& found);
  // Searches the files of the folder `name` of the open folder `parent` (AT_FDCWD: a folder of
  // Dirs), whose path is `folder`, below the folders `above`. Returns the folder, open, with the
  // subfolders to walk next (none when the search stops there).
  rtl::internal::WalkLevel SearchFolder(
      const search_internal::GrepSettings& settings,
      const rtl::internal::WalkLevels<rtl::internal::WalkLevel>& above, int parent,
      const std::string& name, std::string folder, search_internal::FoundPaths& found);
  bool Cancelled(const search_internal::GrepSettings& settings) const;
  void WaitWhilePaused(const search_internal::GrepSettings& settings);
  // Waits while paused; then whether the search was cancelled.
  bool ContentCancelled(const search_internal::GrepSettings& settings);
  // Puts `next` in the worker's place under FWorkerMutex and returns the previous worker, which
  // the caller frees (joins) outside the lock.
  std::unique_ptr<TPXTSSearchThread> TakeWorker(std::unique_ptr<TPXTSSearchThread> next);

  TPXTDateTime FDates[6];
  TThreadStringList FFound;
  std::atomic<bool> FCancelling{false};
  std::atomic<bool> running_{false};
  TThreadPriority FThreadPriority = TThreadPriority::tpNormal;
  std::unique_ptr<TPXTRefine> FRefine;
  std::unique_ptr<search_internal::PauseGate> FPauseGate;
  bool FTemplateValid = false;
  // Guards the worker's handle and a search's start: Cancel may run on another thread while
  // Execute replaces the worker.
  mutable std::mutex FWorkerMutex;
  // Declared last, so that it is destroyed (and joined) before what the worker uses.
  std::unique_ptr<TPXTSSearchThread> FSrchThread;
};

}  // namespace qz
