#include "platform/ui/ini_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <sstream>

#include "platform/rtl/ascii_text.h"
#include "platform/rtl/bytes.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/private_file.h"
#include "platform/rtl/replacing_file.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/text.h"

namespace qz::ui {

IniFile::IniFile(std::string path) : path_(std::move(path)) { Load(); }

void IniFile::Load() {
  // Only a missing file holds no settings. One that is there but cannot be read (no permission,
  // no descriptor left, no regular file: a FIFO is not waited on) fails the load, so that no
  // object saves what it did not read over it.
  std::istringstream in;
  try {
    const rtl::Bytes bytes = rtl::ReadWholeFile(path_);
    in.str(std::string(bytes.begin(), bytes.end()));
  } catch (const rtl::FileOpenError& error) {
    if (error.Error() == ENOENT) return;
    throw;
  }
  std::string line;
  Section* current = nullptr;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == ';') continue;
    if (trimmed.front() == '[' && trimmed.back() == ']') {
      current = &FindOrAdd(Trim(trimmed.substr(1, trimmed.size() - 2)));
      continue;
    }
    std::size_t eq = trimmed.find('=');
    if (current == nullptr || eq == std::string::npos) continue;
    std::string key = Trim(trimmed.substr(0, eq));
    std::string value = Trim(trimmed.substr(eq + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    auto it = std::find_if(current->entries.begin(), current->entries.end(),
                           [&](const Entry& e) { return rtl::SameText(e.key, key); });
    if (it == current->entries.end()) current->entries.push_back({key, value});
  }
}

void IniFile::Save() const {
  std::ostringstream out;
  for (const Section& section : sections_) {
    out << "[" << section.name << "]\r\n";
    for (const Entry& entry : section.entries) out << entry.key << "=" << entry.value << "\r\n";
    out << "\r\n";
  }
  // Written beside the target under a name of the library's own, then renamed over it: a
  // user's "<name>.tmp" is never touched.
  try {
    rtl::ReplacingFile file(path_);
    const std::string text = out.str();
    if (file.Write(text.data(), text.size()) == text.size()) {
      file.Commit();
      return;
    }
  } catch (const rtl::Exception&) {
  }
  throw Exception("Unable to write to " + path_);
}

const IniFile::Section* IniFile::Find(const std::string& section) const {
  for (const Section& s : sections_) {
    if (rtl::SameText(s.name, section)) return &s;
  }
  return nullptr;
}

IniFile::Section& IniFile::FindOrAdd(const std::string& section) {
  for (Section& s : sections_) {
    if (rtl::SameText(s.name, section)) return s;
  }
  sections_.push_back({section, {}});
  return sections_.back();
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& fallback) const {
  if (const Section* s = Find(section)) {
    for (const Entry& e : s->entries) {
      if (rtl::SameText(e.key, key)) return e.value;
    }
  }
  return fallback;
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int fallback) const {
  std::string text = ReadString(section, key, "");
  if (text.empty()) return fallback;
  try {
    std::size_t used = 0;
    int base = 10;
    std::string digits = text;
    if (digits[0] == '$') {
      base = 16;
      digits = digits.substr(1);
    } else if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
      base = 16;
      digits = digits.substr(2);
    }
    const long value = std::stol(digits, &used, base);
    // A number that does not fit reads as the default, as a text that is no number does; hex
    // digits give the 32 bits they spell ("$FFFFFFFF" is -1), as the platform reads them.
    const long highest = base == 16 ? long{UINT32_MAX} : long{INT32_MAX};
    if (used != digits.size() || value < INT32_MIN || value > highest) return fallback;
    return static_cast<int>(static_cast<std::uint32_t>(value));
  } catch (...) {
    return fallback;
  }
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool fallback) const {
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
  Section& s = FindOrAdd(section);
  auto it = std::find_if(s.entries.begin(), s.entries.end(),
                         [&](const Entry& e) { return rtl::SameText(e.key, key); });
  if (it == s.entries.end())
    s.entries.push_back({key, value});
  else
    it->value = value;
  Save();
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

bool IniFile::SectionExists(const std::string& section) const { return Find(section) != nullptr; }

bool IniFile::ValueExists(const std::string& section, const std::string& key) const {
  if (const Section* s = Find(section)) {
    for (const Entry& e : s->entries) {
      if (rtl::SameText(e.key, key)) return true;
    }
  }
  return false;
}

std::vector<std::string> IniFile::ReadSection(const std::string& section) const {
  std::vector<std::string> keys;
  if (const Section* s = Find(section)) {
    for (const Entry& e : s->entries) keys.push_back(e.key);
  }
  return keys;
}

std::vector<std::string> IniFile::ReadSectionValues(const std::string& section) const {
  std::vector<std::string> lines;
  if (const Section* s = Find(section)) {
    for (const Entry& e : s->entries) lines.push_back(e.key + "=" + e.value);
  }
  return lines;
}

void IniFile::EraseSection(const std::string& section) {
  auto it = std::find_if(sections_.begin(), sections_.end(),
                         [&](const Section& s) { return rtl::SameText(s.name, section); });
  if (it == sections_.end()) return;
  sections_.erase(it);
  Save();
}

void IniFile::DeleteKey(const std::string& section, const std::string& key) {
  for (Section& s : sections_) {
    if (!rtl::SameText(s.name, section)) continue;
    auto it = std::find_if(s.entries.begin(), s.entries.end(),
                           [&](const Entry& e) { return rtl::SameText(e.key, key); });
    if (it == s.entries.end()) return;
    s.entries.erase(it);
    Save();
    return;
  }
}

}  // namespace qz::ui
