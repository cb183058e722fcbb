// The HTML storage component: a named collection of HTML texts kept with a form.
#pragma once

#include "platform/commonlib/html_strings.h"
#include "platform/qz_export.h"
#include "platform/rtl/collection.h"
#include "platform/rtl/component.h"

namespace qz::commonlib {

class QZ_EXPORT TQZHTMLStorageItem : public rtl::CollectionItem {
  QZ_CLASS(TQZHTMLStorageItem)
  using rtl::CollectionItem::CollectionItem;
  TQZHTMLStrings& HTML() { return html_; }
  const TQZHTMLStrings& HTML() const { return html_; }

 private:
  TQZHTMLStrings html_;
};

class QZ_EXPORT TQZHTMLStorageItems : public rtl::TypedCollection<TQZHTMLStorageItem> {
  QZ_CLASS(TQZHTMLStorageItems)
};

class QZ_EXPORT TQZHTMLStorage : public rtl::Component {
  QZ_CLASS(TQZHTMLStorage)
  explicit TQZHTMLStorage(rtl::Component* owner);
  TQZHTMLStorageItems& Items() { return items_; }

 private:
  TQZHTMLStorageItems items_;
};

}  // namespace qz::commonlib
