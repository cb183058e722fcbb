/*
 * Forwards to a recursive mutex, so each Enter needs its own Leave on the same thread.
 */
#include "platform/baselib/pxt_critical_section.h"

namespace qz {

void TPXTCriticalSection::Enter() { mutex_.lock(); }

void TPXTCriticalSection::Leave() { mutex_.unlock(); }

}  // namespace qz
