// Intrusive reference counting for the shared storages of lists, maps, uploads and downloads:
// TQZRefCounted is the storage's base, TQZRefPtr the counted handle that the value records hold.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

#include "platform/qz_export.h"

namespace qz {

class QZ_EXPORT TQZRefCounted {
 public:
  TQZRefCounted() = default;
  TQZRefCounted(const TQZRefCounted&) = delete;
  TQZRefCounted& operator=(const TQZRefCounted&) = delete;

  void AddRef() const noexcept { count_.fetch_add(1, std::memory_order_relaxed); }
  // Frees the object when the last reference goes.
  void Release() const noexcept {
    if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  std::int32_t RefCount() const noexcept { return count_.load(std::memory_order_relaxed); }

 protected:
  virtual ~TQZRefCounted();

 private:
  mutable std::atomic<std::int32_t> count_{0};
};

// A counted reference; copies share the object. Null when default-constructed.
template <class T>
class TQZRefPtr {
 public:
  TQZRefPtr() noexcept = default;
  explicit TQZRefPtr(T* object) noexcept : object_(object) {
    if (object_) object_->AddRef();
  }
  TQZRefPtr(const TQZRefPtr& other) noexcept : TQZRefPtr(other.object_) {}
  TQZRefPtr(TQZRefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  TQZRefPtr& operator=(TQZRefPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~TQZRefPtr() {
    if (object_) object_->Release();
  }

  T* Get() const noexcept { return object_; }
  T* operator->() const noexcept { return object_; }
  T& operator*() const noexcept { return *object_; }
  explicit operator bool() const noexcept { return object_ != nullptr; }
  void Reset() noexcept { TQZRefPtr().Swap(*this); }
  void Swap(TQZRefPtr& other) noexcept { std::swap(object_, other.object_); }

  // Hands the reference over to the caller without releasing it, and takes one back.
  T* Detach() noexcept { return std::exchange(object_, nullptr); }
  static TQZRefPtr Adopt(T* object) noexcept {
    TQZRefPtr p;
    p.object_ = object;
    return p;
  }

 private:
  T* object_ = nullptr;
};

}  // namespace qz
