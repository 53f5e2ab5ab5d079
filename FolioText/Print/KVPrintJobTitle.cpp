#include "FolioText/Print/KVPrintJobTitle.h"

#include "Common/Document/KVDocument.h"

namespace KVPrintJobTitle {

std::string Of(KVDocument& document) {
    return document.GetPlatformDocument() ? document.GetWindowTitle(0) : std::string();
}

}  // namespace KVPrintJobTitle
