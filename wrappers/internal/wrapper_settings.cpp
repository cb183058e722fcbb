/*
 * Builds the lists of published properties for the wrappers. Some entries are copied from the
 * service component's class and redirected, so that reading or writing them on a wrapper reaches
 * its service; the others are bound to the wrapper itself.
 */
#include "wrappers/internal/wrapper_settings.h"

#include <cstdint>
#include <string_view>

#include "platform/rtl/published_property.h"
#include "wrappers/QZ.CWrappers.WrapperUtils.h"

namespace qz::cloudwrap_internal {
namespace {

// The cast is unchecked: these accessors may only be given objects that are TQZRestWrapper.
TQZRestService& ServiceOf(const rtl::Object& wrapper) {
  return static_cast<const TQZRestWrapper&>(wrapper).Service();
}

// The service component's published property `name`, read, written and stored on the wrapper's
// service component.
rtl::PropertyInfo ThroughService(std::string_view name) {
  // `name` must be a property that TQZRestService publishes, as the lookup's result is
  // dereferenced at once.
  const rtl::PropertyInfo& of_service = *TQZRestService::StaticClass().FindProperty(name);
  rtl::PropertyInfo info{
      .name = of_service.name,
      .get = [get = of_service.get](const rtl::Object& o) { return get(ServiceOf(o)); },
      .set = [set = of_service.set](rtl::Object& o,
                                    const rtl::PropertyValue& value) { set(ServiceOf(o), value); },
      .type_name = of_service.type_name};
  // An unset `stored` stays unset; a lambda around it would look set and have nothing to call.
  if (of_service.stored) {
    info.stored = [stored = of_service.stored](const rtl::Object& o) {
      return stored(ServiceOf(o));
    };
  }
  return info;
}

}  // namespace

std::vector<rtl::PropertyInfo> WrapperSettings() {
  return {ThroughService("ClientId"), ThroughService("Secret"), ThroughService("RedirectUrl"),
          ThroughService("Scopes"), rtl::PublishedEvent("OnTokenChanged")};
}

std::vector<rtl::PropertyInfo> GoogleWrapperSettings() {
  using W = TQZRestWrapper;
  // Bound to the wrapper's own getters and setters, without ThroughService.
  return {
      rtl::WithDefault(rtl::PublishedProperty<W>("Group", "Integer", &W::GetGroup, &W::SetGroup),
                       std::int64_t{-1}),
      rtl::PublishedProperty<W>("ApiKey", "string", &W::GetApiKey, &W::SetApiKey)};
}

}  // namespace qz::cloudwrap_internal
