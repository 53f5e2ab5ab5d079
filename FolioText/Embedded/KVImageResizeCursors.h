#pragma once
// KVImageResizeCursors: where the pointer shows the diagonal resize cursor over a text's images.

#include <vector>

#include "Common/Graphics/KVGeometry.h"

class KVFolioText;

// The resize handle of each image in the visible part of a text, as the text's mouse events
// place it (view pixels at the text's zoom). A selected image (both its characters inside the
// selection) has none. The view rebuilds the list when the text changes or scrolls.
class KVImageResizeCursors {
public:
    static std::vector<KVGenericRect<int>> Collect(KVFolioText& text);

    KVImageResizeCursors() = delete;
};
