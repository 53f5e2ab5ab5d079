#pragma once
// Headers and footers of known heights for the paged-text tests.

#include "FolioText/Paged/KVHeaderMgr.h"

namespace FolioTesting {

// Gives the header and the footer texts two lines each, with space before that brings them to
// the heights in points (each at least two lines high).
void SetHeaderFooterHeights(KVHeaderMgr& headers, int header, int footer);

}  // namespace FolioTesting
