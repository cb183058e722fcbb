// The exported functions of the setup library: thin wrappers around the one TSetupServices
// object, converting UTF-16 at the boundary and turning every error into the last-error text.
#include "install/dll/setuplib.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "install/dll/Services.h"
#include "platform/rtl/utf16.h"

namespace {

using qz::TSetupServices;
using qz::rtl::Utf16ToUtf8Checked;
using qz::rtl::Utf8ToUtf16;

// The services and their IDE list. The list is set up when an export first needs it, not at load:
// a damaged registry store then fails only the exports that read it, as their last error, and
// a list that failed is set up again on the next call that needs it. Calls from several threads
// set it up one at a time, and once it is set up nothing changes it.
struct LibraryState {
  qz::TPXTIDEList ides;
  std::mutex ides_setup;
  std::atomic<bool> ides_ready{false};
  std::mutex config;  // ReadConfig replaces what the GetConfig calls read
  TSetupServices services{ides};
};

LibraryState& State() {
  static LibraryState state;
  return state;
}

// For the work that needs no IDE: the configuration, archives, project groups.
TSetupServices& Services() { return State().services; }

TSetupServices& IdeServices() {
  LibraryState& state = State();
  if (!state.ides_ready.load(std::memory_order_acquire)) {
    const std::lock_guard lock(state.ides_setup);
    if (!state.ides_ready.load(std::memory_order_relaxed)) {
      state.ides.SetupList();
      state.ides_ready.store(true, std::memory_order_release);
    }
  }
  return state.services;
}

// Each thread's own, as the platform keeps its last error.
std::u16string& LastError() {
  thread_local std::u16string last_error;
  return last_error;
}

// The argument `name` in UTF-8. A surrogate without its pair is refused: as U+FFFD it would name
// what any other such text names (another user's file, say).
std::string Arg(const char16_t* text, const char* name) {
  if (text == nullptr) return std::string();
  std::optional<std::string> converted = Utf16ToUtf8Checked(std::u16string_view(text));
  if (!converted) {
    throw qz::ESetupServices(std::string("Invalid ") + name + ": unpaired UTF-16 surrogate");
  }
  return std::move(*converted);
}

// Runs `work` with the error protocol: clears the last error, and on any exception stores its
// text and returns 0. Nothing unwinds into the caller.
template <typename Work>
int32_t Guarded(Work&& work) noexcept {
  try {
    LastError().clear();
    const int32_t result = work();
    // What an export called from a callback of this one failed with is not this call's error.
    LastError().clear();
    return result;
  } catch (const std::exception& e) {
    try {
      LastError() = Utf8ToUtf16(e.what());
    } catch (...) {
    }
  } catch (...) {
    try {
      LastError() = u"Unknown error";
    } catch (...) {
    }
  }
  return 0;
}

int32_t Fill(char16_t* buffer, int32_t size, const std::string& text) {
  return TSetupServices::FillBuf(buffer, size, Utf8ToUtf16(text));
}

// A copy of one of the configuration texts, taken while no ReadConfig changes it.
std::string ConfigText(const std::string& (TSetupServices::*text)() const) {
  const std::lock_guard lock(State().config);
  return (Services().*text)();
}

int32_t BplPath(const char16_t* id, char16_t* buffer, int32_t size, qz::TPXTIDEPlatform platform) {
  return Guarded(
      [&] { return Fill(buffer, size, IdeServices().GetIdeBplPath(Arg(id, "id"), platform)); });
}

}  // namespace

extern "C" {

int32_t GetLastError(char16_t* buffer, int32_t size) {
  return TSetupServices::FillBuf(buffer, size, LastError());
}

int32_t ReadConfig(const char16_t* path) {
  return Guarded([&] {
    const std::string file = Arg(path, "path");
    std::string why_not;
    const std::lock_guard lock(State().config);
    if (Services().ReadConfig(file, &why_not)) return 1;
    throw qz::ESetupServices(why_not);  // 0, and the last error says why
  });
}

int32_t GetConfigProducts(char16_t* buffer, int32_t size) {
  return Guarded([&] { return Fill(buffer, size, ConfigText(&TSetupServices::GetConfigProducts)); });
}

int32_t GetConfigIdes(char16_t* buffer, int32_t size) {
  return Guarded([&] { return Fill(buffer, size, ConfigText(&TSetupServices::GetConfigIdes)); });
}

int32_t Unzip(const char16_t* zip_path, const char16_t* dest_dir) {
  return Guarded([&] {
    Services().Unzip(Arg(zip_path, "zip_path"), Arg(dest_dir, "dest_dir"));
    return 1;
  });
}

int32_t GetInstalledIdes(char16_t* buffer, int32_t size) {
  return Guarded([&] { return Fill(buffer, size, IdeServices().GetInstalledIdes()); });
}

int32_t IsIdeRunning(const char16_t* id) {
  return Guarded([&] { return IdeServices().IsIdeRunning(Arg(id, "id")) ? 1 : 0; });
}

int32_t GetIdeRootKey(const char16_t* id, char16_t* buffer, int32_t size) {
  return Guarded([&] { return Fill(buffer, size, IdeServices().GetIdeRootKey(Arg(id, "id"))); });
}

int32_t GetIdeBpl32Path(const char16_t* id, char16_t* buffer, int32_t size) {
  return BplPath(id, buffer, size, qz::TPXTIDEPlatform::pfWin32);
}

int32_t GetIdeBpl64Path(const char16_t* id, char16_t* buffer, int32_t size) {
  return BplPath(id, buffer, size, qz::TPXTIDEPlatform::pfWin64);
}

int32_t GetIdeBpl64XPath(const char16_t* id, char16_t* buffer, int32_t size) {
  return BplPath(id, buffer, size, qz::TPXTIDEPlatform::pfWin64x);
}

int32_t CleanupIde(const char16_t* id, TProgressProc progress) {
  return Guarded([&] {
    qz::TOutputProc output;
    if (progress != nullptr) {
      output = [progress](const std::string& line) {
        std::u16string text = Utf8ToUtf16(line);
        progress(text.empty() ? nullptr : text.c_str());
      };
    }
    IdeServices().CleanupIde(Arg(id, "id"), output);
    return 1;
  });
}

int32_t GenProjGroups(const char16_t* ides, const char16_t* projects,
                      const char16_t* package_list_path, const char16_t* dest_dir,
                      const char16_t* base_name) {
  return Guarded([&] {
    Services().GenProjGroups(Arg(ides, "ides"), Arg(projects, "projects"),
                             Arg(package_list_path, "package_list_path"), Arg(dest_dir, "dest_dir"),
                             Arg(base_name, "base_name"));
    return 1;
  });
}

}  // extern "C"
