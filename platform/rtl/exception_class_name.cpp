#include "platform/rtl/exception_class_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <typeindex>

#include "platform/rtl/binary_stream.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/list_error.h"
#include "platform/rtl/private_file.h"
#include "platform/rtl/socket_error.h"

namespace qz::rtl {
namespace {

struct Names {
  std::mutex lock;
  std::map<std::type_index, std::string> by_type;
};

Names& TheNames() {
  static Names* names = [] {
    auto* made = new Names;  // never freed: exceptions may be named during shutdown
    made->by_type = {
        {typeid(Exception), "Exception"},
        {typeid(ConvertError), "EConvertError"},
        {typeid(InvalidCast), "EInvalidCast"},
        {typeid(NotImplemented), "ENotImplemented"},
        {typeid(Abort), "EAbort"},
        {typeid(ReadError), "EReadError"},
        {typeid(WriteError), "EWriteError"},
        {typeid(ListError), "EListError"},
        {typeid(FileOpenError), "EFOpenError"},
        {typeid(SocketError), "ESocketError"},
        {typeid(std::bad_alloc), "EOutOfMemory"},
    };
    return made;
  }();
  return *names;
}

// "a::b<c::d>::E" gives "E": the part after the last "::" outside template arguments and
// parentheses ("(anonymous namespace)::X" gives "X").
std::string WithoutScopes(const std::string& name) {
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
    if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
  }
  return name.substr(start);
}

std::string Demangled(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

}  // namespace

std::string ExceptionClassName(const std::exception& error) {
  const std::type_info& type = typeid(error);
  {
    Names& names = TheNames();
    std::lock_guard<std::mutex> hold(names.lock);
    if (auto it = names.by_type.find(type); it != names.by_type.end()) return it->second;
  }
  return WithoutScopes(Demangled(type));
}

void RegisterExceptionClassName(const std::type_info& type, std::string name) {
  Names& names = TheNames();
  std::lock_guard<std::mutex> hold(names.lock);
  names.by_type[type] = std::move(name);
}

}  // namespace qz::rtl
