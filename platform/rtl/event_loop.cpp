#include "platform/rtl/event_loop.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "platform/rtl/manual_steady_clock.h"

namespace qz::rtl {

EventLoop& EventLoop::Current() {
  thread_local EventLoop loop;
  return loop;
}

EventLoop::WatchId EventLoop::Add(Entry entry) {
  const WatchId id = ++next_id_;
  entries_.emplace(id, std::move(entry));
  if (on_added_) on_added_();
  return id;
}

EventLoop::WatchId EventLoop::WatchReadable(int fd, Callback on_readable) {
  return Add(Entry{fd, {}, std::move(on_readable)});
}

EventLoop::WatchId EventLoop::StartTimer(std::chrono::milliseconds delay, Callback on_due) {
  return Add(Entry{-1, SteadyNow() + delay, std::move(on_due)});
}

void EventLoop::Cancel(WatchId id) { entries_.erase(id); }

int EventLoop::ProcessEvents(std::chrono::milliseconds max_wait) {
  std::vector<pollfd> fds;
  std::vector<WatchId> fd_ids;
  auto wait = max_wait;
  const auto now = SteadyNow();
  for (const auto& [id, entry] : entries_) {
    if (entry.fd >= 0) {
      fds.push_back(pollfd{entry.fd, POLLIN, 0});
      fd_ids.push_back(id);
    } else {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(entry.due - now);
      wait = std::clamp(left, std::chrono::milliseconds(0), wait);
    }
  }
  int ready =
      ::poll(fds.data(), fds.size(), static_cast<int>(std::max<long long>(wait.count(), 0)));
  if (ready < 0 && errno != EINTR) ready = 0;

  // Collect first, then run: callbacks may add and cancel entries.
  std::vector<WatchId> due;
  for (std::size_t i = 0; ready > 0 && i < fds.size(); ++i) {
    if (fds[i].revents != 0) due.push_back(fd_ids[i]);
  }
  const auto after = SteadyNow();
  for (const auto& [id, entry] : entries_) {
    if (entry.fd < 0 && entry.due <= after) due.push_back(id);
  }
  int ran = 0;
  for (WatchId id : due) {
    auto it = entries_.find(id);
    if (it == entries_.end()) continue;
    Callback callback = it->second.callback;  // the entry may go away while it runs
    if (it->second.fd < 0) entries_.erase(it);
    ++ran;
    callback();
  }
  return ran;
}

}  // namespace qz::rtl
