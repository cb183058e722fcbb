#include "core/datatypes/ref_counted.h"

namespace qz {

TQZRefCounted::~TQZRefCounted() = default;

}  // namespace qz
