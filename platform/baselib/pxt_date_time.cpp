/*
 * Routes a generic assignment by the source's dynamic type, leaving anything but a date-time to
 * the base class.
 */
#include "platform/baselib/pxt_date_time.h"

namespace qz {

QZ_DEFINE_CLASS(TPXTDateTime, rtl::Persistent)

void TPXTDateTime::Assign(const rtl::Persistent& source) {
  if (const auto* other = dynamic_cast<const TPXTDateTime*>(&source)) {
    // The static type now selects the non-virtual overload, so this does not recurse.
    Assign(*other);
  } else {
    rtl::Persistent::Assign(source);
  }
}

}  // namespace qz
