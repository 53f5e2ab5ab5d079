#pragma once
// KVLayoutTextExportObject: the text with layout and the script-based-editing text.

#include "interchange/Export/KVLayoutTextExportObjectBase.h"

// Without the layout flag, the laid-out lines alone; with it, also the page headers (after a form
// feed from the second page on) and the scene numbers beside scene headings.
class KVLayoutTextExportObject : public KVLayoutTextExportObjectBase {
public:
    enum class Layout { kLinesOnly, kPagesAndNumbers };

    KVLayoutTextExportObject(KVMultiPageText* text, std::unique_ptr<KVOStream> stream,
                             const std::string& name, Layout layout);
};
