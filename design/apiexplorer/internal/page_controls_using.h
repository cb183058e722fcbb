// The page-building helpers of page_controls.h by their plain names in namespace qz, for the
// sources of the explorer's pages. Include it from a source file only: it adds names to qz.
#pragma once

#include "design/apiexplorer/internal/page_controls.h"

namespace qz {

using apiexplorer_internal::MakeControl;
using apiexplorer_internal::MakeLabel;
using apiexplorer_internal::MakeLink;
using apiexplorer_internal::MakePanel;
using apiexplorer_internal::PageFont;
using apiexplorer_internal::TopAligned;

}  // namespace qz
