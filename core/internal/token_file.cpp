#include "core/internal/token_file.h"

#include <exception>
#include <utility>

#include "platform/rtl/binary_stream.h"
#include "platform/rtl/private_file.h"
#include "platform/rtl/stream.h"

namespace qz::core_internal {
namespace {

std::optional<TokenRecord> RecordOf(const rtl::Bytes& bytes, std::string_view api_key,
                                    std::string_view client_id) {
  rtl::MemoryStream stream{rtl::Bytes(bytes)};
  rtl::BinaryReader reader(stream);
  try {
    return ReadTokenRecord(reader, api_key, client_id);
  } catch (const std::exception&) {
    return std::nullopt;  // damaged, or saved for another client: nothing to keep
  }
}

}  // namespace

void TokenFile::Remember(const std::string& path, rtl::Bytes bytes) {
  const std::lock_guard lock(mutex_);
  path_ = path;
  bytes_ = std::move(bytes);
}

std::string TokenFile::Path() const {
  const std::lock_guard lock(mutex_);
  return path_;
}

bool TokenFile::Changed() const {
  const std::lock_guard lock(mutex_);
  if (path_.empty()) return false;
  try {
    return rtl::ReadPrivateFile(path_, kMaxTokenFileBytes) != bytes_;
  } catch (const std::exception&) {
    return false;  // gone, refused or unreadable: nothing to load
  }
}

TokenFile::Save TokenFile::Decide(const std::string& path, const rtl::Bytes& saved,
                                  std::string_view api_key, std::string_view client_id,
                                  bool unsaved) const {
  rtl::Bytes remembered;
  {
    const std::lock_guard lock(mutex_);
    if (path != path_) return Save::kWrite;
    remembered = bytes_;
  }
  rtl::Bytes now;
  const std::optional<TokenRecord> theirs = ReadTokenFileRecord(path, api_key, client_id, now);
  if (now == saved) return Save::kAlreadyThere;
  if (!theirs || now == remembered) return Save::kWrite;
  const std::optional<TokenRecord> ours = RecordOf(saved, api_key, client_id);
  if (!ours) return Save::kWrite;
  const auto lacks = [&](const std::string& mine, const std::string& other) {
    return mine.empty() && !other.empty();
  };
  // A token that no renewal or caller gave since it was read from a file is an old one: it
  // never goes over another that a writer put there since (a renewal in another process).
  const auto replaced = [&](const std::string& mine, const std::string& other) {
    return !unsaved && !other.empty() && mine != other;
  };
  return lacks(ours->refresh, theirs->refresh) || lacks(ours->token, theirs->token) ||
                 replaced(ours->refresh, theirs->refresh) || replaced(ours->token, theirs->token)
             ? Save::kKeepTheirs
             : Save::kWrite;
}

std::optional<TokenRecord> ReadTokenFileRecord(const std::string& path, std::string_view api_key,
                                               std::string_view client_id, rtl::Bytes& bytes) {
  try {
    bytes = rtl::ReadPrivateFile(path, kMaxTokenFileBytes);
  } catch (const std::exception&) {
    return std::nullopt;  // gone, refused or unreadable: nothing to keep
  }
  return RecordOf(bytes, api_key, client_id);
}

}  // namespace qz::core_internal
