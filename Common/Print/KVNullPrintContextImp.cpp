#include "Common/Print/KVNullPrintContextImp.h"

#include <memory>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVPrintNullGraphicsImp.h"

bool KVNullPrintContextImp::BeginDocument(const std::string&) {
    return true;
}

bool KVNullPrintContextImp::EndDocument() {
    return true;
}

KVGraphics KVNullPrintContextImp::CreateGraphics() {
    return KVGraphics(std::make_unique<KVPrintNullGraphicsImp>());
}
