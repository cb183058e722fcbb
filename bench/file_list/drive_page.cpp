#include "bench/file_list/drive_page.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string_view>

namespace bench {

std::string DrivePageId::Label() const {
  return (permissions ? "permissions-" : "") + std::to_string(files);
}

const simdjson::padded_string& DrivePage(DrivePageId page) {
  static std::mutex mutex;
  static std::map<DrivePageId, simdjson::padded_string> pages;
  std::lock_guard lock(mutex);
  auto it = pages.find(page);
  if (it == pages.end()) {
    std::ifstream in(std::string(QZ_BENCH_DRIVE_PAGES) + "/drive_files_" + page.Label() + ".json",
                     std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    it = pages.emplace(page, simdjson::padded_string(text)).first;
  }
  return it->second;
}

const qz::core_internal::AnswerBuffer& DrivePageAnswer(DrivePageId page) {
  static std::mutex mutex;
  static std::map<DrivePageId, qz::core_internal::AnswerBuffer> answers;
  std::lock_guard lock(mutex);
  auto [it, added] = answers.try_emplace(page);
  if (added) {
    const std::string_view text = DrivePage(page);
    it->second.Write(text.data(), text.size());
  }
  return it->second;
}

std::vector<DrivePageId> SelectedDrivePages() {
  const char* listed = std::getenv("QZ_BENCH_DECODE_FILES");
  std::vector<DrivePageId> selected;
  for (DrivePageId page : kDrivePages) {
    if (listed == nullptr ||
        ("," + std::string(listed) + ",").find("," + page.Label() + ",") != std::string::npos) {
      selected.push_back(page);
    }
  }
  return selected;
}

}  // namespace bench
