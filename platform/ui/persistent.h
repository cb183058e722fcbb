// The user-interface layer's names for the root of the run-time library's component model.
#pragma once

#include "platform/rtl/persistent.h"

namespace qz::ui {

using rtl::ClassInfo;
using rtl::GetPublishedObject;
using rtl::GetPublishedProperty;
using rtl::Object;
using rtl::Persistent;
using rtl::PropertyInfo;
using rtl::PropertyValue;
using rtl::SetPublishedProperty;

}  // namespace qz::ui

#define QZ_UI_CLASS(Type) QZ_CLASS(Type)
#define QZ_UI_DEFINE_CLASS(Type, ParentType, ...) QZ_DEFINE_CLASS(Type, ParentType, __VA_ARGS__)
#define QZ_UI_DEFINE_COMPONENT_CLASS(Type, ParentType, ...) \
  QZ_DEFINE_COMPONENT_CLASS(Type, ParentType, __VA_ARGS__)
