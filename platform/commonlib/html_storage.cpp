#include "platform/commonlib/html_storage.h"

namespace qz::commonlib {

QZ_DEFINE_CLASS(TQZHTMLStorageItem, rtl::CollectionItem,
                {{.name = "HTML",
                  .get = [](const rtl::Object& o) -> rtl::PropertyValue {
                    return static_cast<const TQZHTMLStorageItem&>(o).HTML().Text();
                  },
                  .set = {},
                  .type_name = kHTMLStringsTypeName,
                  .object = [](rtl::Object& o) -> rtl::Object* {
                    return &static_cast<TQZHTMLStorageItem&>(o).HTML();
                  }}})
QZ_DEFINE_CLASS(TQZHTMLStorageItems, rtl::Collection)
QZ_DEFINE_COMPONENT_CLASS(TQZHTMLStorage, rtl::Component,
                          {{.name = "Items",
                            .get = [](const rtl::Object&) -> rtl::PropertyValue {
                              return std::string("(TQZHTMLStorageItems)");
                            },
                            .set = {},
                            .type_name = "TQZHTMLStorageItems",
                            .object = [](rtl::Object& o) -> rtl::Object* {
                              return &static_cast<TQZHTMLStorage&>(o).Items();
                            }}})

TQZHTMLStorage::TQZHTMLStorage(rtl::Component* owner) : rtl::Component(owner) {}

}  // namespace qz::commonlib
