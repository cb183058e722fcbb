// The token file a component last loaded its token from or saved it to, with the bytes it held
// then. Two processes may share such a file while a provider hands out each refresh token once
// (Box, Google clients set to rotate): the one that refreshes second meets its old refresh token
// refused, and the file is where the other saved the next one. The memory lets a component read
// the file again before it refreshes or gives up its refresh token, and keeps a save from
// putting back over a file what another writer replaced there since.
//
// Threads: guarded; a refresh may read it on one thread while the component saves on another.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/internal/token_stream.h"
#include "platform/rtl/bytes.h"

namespace qz::core_internal {

class TokenFile {
 public:
  // Remembers `path` as holding `bytes`, which were just read from it or written to it.
  void Remember(const std::string& path, rtl::Bytes bytes);
  // The remembered path; "" before any load or save through a file.
  std::string Path() const;
  // Whether the remembered file now holds other bytes than it did (not when it cannot be read).
  bool Changed() const;

  enum class Save {
    kWrite,         // the file takes `saved`
    kAlreadyThere,  // the file holds these very bytes
    kKeepTheirs,    // another writer's newer token stays
  };
  // What a save of `saved` (a token record with its tail) to `path` does; the caller holds the
  // file's lock. It keeps the file only when `path` is the remembered file, it changed since,
  // and its record (read for `api_key` and `client_id`) holds a token that `saved` would lose
  // or put back: an access or refresh token that `saved` lacks, or, unless `saved` holds a
  // token `unsaved` since it was loaded (given by a renewal or the caller), any other one. A
  // file that cannot be read or holds no such record is written.
  Save Decide(const std::string& path, const rtl::Bytes& saved, std::string_view api_key,
              std::string_view client_id, bool unsaved) const;

 private:
  mutable std::mutex mutex_;
  std::string path_;
  rtl::Bytes bytes_;
};

// The file's record, read as a token file is (owner, size bound), for `api_key` and `client_id`;
// nullopt when it cannot be read or holds none. `bytes` receives what the file held.
std::optional<TokenRecord> ReadTokenFileRecord(const std::string& path, std::string_view api_key,
                                               std::string_view client_id, rtl::Bytes& bytes);

}  // namespace qz::core_internal
