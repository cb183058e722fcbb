// The base of the wrappers' edit builders (TQZGEvent::TBuilder, TQZGCalendar::TBuilder,
// TQZGTask::TBuilder): the data to send, a copy that the setters change, and for an update the
// data as it was. Copies of a builder share both, so setters that return a copy chain.
#pragma once

#include <memory>
#include <utility>

#include "platform/qz_export.h"
#include "wrappers/QZ.CWrappers.WrapperUtils.h"

namespace qz {

// TSelf is the builder deriving from this, TData the handle's data class.
template <class TSelf, class TData>
class QZ_EXPORT TQZEditBuilder {
 public:
  AutoFreeW<TData> FModified;
  AutoFreeW<TData> FOriginal;

 protected:
  // Sets one member of the data to send; a copy of the builder.
  template <class TMember, class TValue>
  TSelf Set(TMember TData::*member, TValue&& value) const {
    (*FModified).*member = std::forward<TValue>(value);
    return static_cast<const TSelf&>(*this);
  }

  // A new object: `data` is what will be sent.
  void StartAdd(AutoFreeW<TData> data) {
    FModified = std::move(data);
    FOriginal = nullptr;
  }
  // A change of `original`: the setters change a copy of it.
  void StartUpdate(const AutoFreeW<TData>& original) {
    FModified = std::make_shared<TData>(*original);
    FOriginal = original;
  }

  // Sends the request through the data's wrapper: `add` with the data to send for a new object,
  // `update` with the data to send and the original otherwise.
  template <class TResult, class TWrapper>
  TResult Send(bool adding, TResult (TWrapper::*add)(TData&),
               TResult (TWrapper::*update)(TData&, TData&)) const {
    TWrapper& wrapper = FModified->Wrapper();
    if (adding) return (wrapper.*add)(*FModified);
    return (wrapper.*update)(*FModified, *FOriginal);
  }
};

}  // namespace qz
