/*
 * Gives the component base its destructor and a default package identity of 0.
 */
#include "platform/baselib/pxt_component.h"

namespace qz {

TPXTCustomComponent::~TPXTCustomComponent() = default;

int TPXTCustomComponent::getPXTPackage() const { return 0; }

}  // namespace qz
