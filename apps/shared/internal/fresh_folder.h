// A folder that a destination lacks, as the tree extraction and the tree copy make it: under a
// temporary name beside where it goes (platform/rtl/internal/temporary_files.h: marked, locked
// and holding its proof, so that a later writer removes what a killed one left), filled by its
// writer under its entries' own names and renamed in once all it holds is on disk, so nothing
// shows under its final name before it is whole and a folder of many files costs one rename. When
// a folder of that name appeared meanwhile (a second writer of the same tree), what it holds goes
// into that folder entry by entry, as into any folder that was there. One that is not renamed in
// goes with all it holds.
#pragma once

#include <sys/types.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/rtl/internal/temporary_files.h"
#include "platform/rtl/unique_fd.h"

namespace qz::setup_internal {

// What a fresh folder could not do: make or enter the folder at `path` (kFolder), put a file
// there (kFile), or go through the link at `path` (kLink); `error` is the errno value. Callers
// give it their own words.
class EFreshFolder : public std::runtime_error {
 public:
  enum class Kind { kFolder, kFile, kLink };
  EFreshFolder(Kind kind, std::string path, int error);

  Kind kind;
  std::string path;
  int error;
};

class FreshFolder {
 public:
  // The open folder the fresh one goes in; shared with its other users.
  using Parent = std::shared_ptr<const rtl::UniqueFd>;

  // Removes what killed writers left of the folder `name` in `parent` (RemoveLeftoverFolders) and
  // makes its temporary; `path` names the folder in errors. Throws EFreshFolder.
  FreshFolder(Parent parent, std::string name, std::string path);
  ~FreshFolder();
  FreshFolder(const FreshFolder&) = delete;
  FreshFolder& operator=(const FreshFolder&) = delete;

  int Fd() const { return made_.fd.Get(); }
  const std::string& Path() const { return path_; }
  // Its name beside `Path()` until it is renamed in.
  const std::string& TemporaryName() const { return made_.name; }

  // Gives the folder `mode` and its name; all it holds must be on disk. A folder of that name made
  // meanwhile is not replaced: the entries go into it, a folder that is there too entered in turn
  // and a file replacing a file of its name, and the folder there keeps its mode. A link or file
  // at the name, or on the way into it, is refused. Throws EFreshFolder; what went in before
  // stays.
  void RenameIn(mode_t mode);

 private:
  // Moves what the temporary holds into the folder `existing` that took its name.
  void MoveInto(rtl::UniqueFd existing);

  Parent parent_;
  std::string name_, path_;
  rtl::internal::TemporaryFolder made_;
};

// Removes the temporary folders of `name` in the open folder `parent` that killed writers left
// (rtl::internal::ClaimLeftoverFoldersAt), with all they hold; `path` is `name`'s path, for the
// deletion's walk.
void RemoveLeftoverFolders(int parent, const std::string& name, const std::string& path);

}  // namespace qz::setup_internal
