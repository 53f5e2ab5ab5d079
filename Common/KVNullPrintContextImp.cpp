/*
 * Accepts every document without doing anything with its string, and backs each graphics object
 * with a new KVPrintNullGraphicsImp.
 */
#include "Common/KVNullPrintContextImp.h"

#include <memory>

#include "Common/KVGraphics.h"
#include "Common/KVPrintNullGraphicsImp.h"

bool KVNullPrintContextImp::BeginDocument(const std::string&) {
    return true;
}

bool KVNullPrintContextImp::EndDocument() {
    return true;
}

KVGraphics KVNullPrintContextImp::CreateGraphics() {
    return KVGraphics(std::make_unique<KVPrintNullGraphicsImp>());
}
