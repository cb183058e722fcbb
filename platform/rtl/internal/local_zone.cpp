#include "platform/rtl/internal/local_zone.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rtl/local_zone_pin.h"
#include "platform/rtl/unique_fd.h"

namespace qz::rtl::rtl_internal {
namespace {

constexpr off_t kMaxZoneFileBytes = 1 << 20;

// A TZ value (nullopt: unset) and the zone read for it.
struct KnownZone {
  std::optional<std::string> tz;
  std::optional<ZoneTable> table;

  bool Matches(const char* value) const { return value ? tz && *tz == value : !tz; }
};

std::optional<std::string> ReadZoneFile(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat info {};
  if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_size > kMaxZoneFileBytes) {
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd.Get(), bytes.data() + done, bytes.size() - done);
    if (n <= 0) return std::nullopt;
    done += static_cast<std::size_t>(n);
  }
  return bytes;
}

std::string ZoneFolder() {
  const char* dir = std::getenv("TZDIR");
  return dir && *dir ? dir : "/usr/share/zoneinfo";
}

// As the C library: an empty TZ is UTC, a leading ':' is dropped, a relative name is looked up
// under TZDIR or the system's zone folder, and text that names no file is read as a POSIX rule.
std::optional<ZoneTable> LoadZone(const char* tz) {
  std::string name = tz ? tz : "/etc/localtime";
  if (name.empty()) name = "Universal";
  if (name.front() == ':') name.erase(0, 1);
  if (name.empty()) return std::nullopt;
  std::string path = name;
  if (name.front() != '/') path = ZoneFolder() + "/" + name;
  if (const std::optional<std::string> bytes = ReadZoneFile(path)) {
    return ZoneTable::FromTzif(*bytes);
  }
  if (const std::optional<PosixZoneRule> rule = PosixZoneRule::Parse(name)) {
    return ZoneTable::FromRule(*rule);
  }
  return std::nullopt;
}

struct ZoneCache {
  std::mutex mutex;
  std::list<KnownZone> zones;  // never shrinks: readers hold pointers without a lock
  std::atomic<const KnownZone*> current{nullptr};
};

ZoneCache& Cache() {
  // Never destroyed: threads still running at exit may convert date-times.
  static ZoneCache& cache = *new ZoneCache;
  return cache;
}

// The zone of TZ's present value.
const KnownZone* CurrentZone() {
  ZoneCache& cache = Cache();
  const char* tz = std::getenv("TZ");
  const KnownZone* zone = cache.current.load(std::memory_order_acquire);
  if (!zone || !zone->Matches(tz)) {
    const std::lock_guard<std::mutex> lock(cache.mutex);
    zone = nullptr;
    for (const KnownZone& known : cache.zones) {
      if (known.Matches(tz)) zone = &known;
    }
    if (!zone) {
      zone = &cache.zones.emplace_back(
          KnownZone{tz ? std::optional<std::string>(tz) : std::nullopt, LoadZone(tz)});
    }
    cache.current.store(zone, std::memory_order_release);
  }
  return zone;
}

// The zone of this thread's outermost LocalZonePin, and how many pins are alive.
thread_local const KnownZone* pinned_zone = nullptr;
thread_local int pin_depth = 0;

// A zone's name in the tz database: letters, digits, "_", "-", "+" and "/" between parts that are
// no dot folders; the name of a zone file as the database's variants file it ("posix/", "right/")
// is the zone's own.
std::string DatabaseName(std::string_view name) {
  for (const std::string_view variant : {"posix/", "right/"}) {
    if (name.starts_with(variant)) name.remove_prefix(variant.size());
  }
  if (name.empty() || name.front() == '/' || name.back() == '/' ||
      name.find("..") != std::string_view::npos) {
    return {};
  }
  for (const char c : name) {
    const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                         (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '+' || c == '/';
    if (!allowed) return {};
  }
  return std::string(name);
}

// The part of a zone file's path below its zone folder.
std::string NameInPath(std::string_view path) {
  constexpr std::string_view kFolder = "/zoneinfo/";
  const std::size_t at = path.rfind(kFolder);
  return at == std::string_view::npos ? std::string()
                                      : DatabaseName(path.substr(at + kFolder.size()));
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

const ZoneTable* LocalZoneTable() {
  const KnownZone* zone = pinned_zone;
  if (!zone) zone = CurrentZone();
  return zone->table ? &*zone->table : nullptr;
}

// A zone's file names its zone only while it is there: the C library reads a missing one as UTC.
std::string LocalZoneName() {
  const char* tz = std::getenv("TZ");
  if (tz == nullptr) {
    char target[4096];
    const ssize_t n = ::readlink("/etc/localtime", target, sizeof target);
    return n > 0 && static_cast<std::size_t>(n) < sizeof target && IsRegularFile("/etc/localtime")
               ? NameInPath(std::string_view(target, static_cast<std::size_t>(n)))
               : std::string();
  }
  std::string_view name = tz;
  if (name.empty()) return "UTC";
  if (name.front() == ':') name.remove_prefix(1);
  if (name.starts_with('/')) return IsRegularFile(std::string(name)) ? NameInPath(name) : "";
  const std::string known = DatabaseName(name);
  return !known.empty() && IsRegularFile(ZoneFolder() + "/" + std::string(name)) ? known : "";
}

}  // namespace qz::rtl::rtl_internal

namespace qz::rtl {

LocalZonePin::LocalZonePin() {
  if (rtl_internal::pin_depth == 0) rtl_internal::pinned_zone = rtl_internal::CurrentZone();
  ++rtl_internal::pin_depth;
}

LocalZonePin::~LocalZonePin() {
  if (--rtl_internal::pin_depth == 0) rtl_internal::pinned_zone = nullptr;
}

}  // namespace qz::rtl
