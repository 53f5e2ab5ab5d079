/*
 * Supplies the one shared manager without runs, whose index lookup reports a count of 0.
 */
#include "FolioText/Paragraphs/KVNullParagraphDataMgr.h"

KVNullParagraphDataMgr& KVNullParagraphDataMgr::GetShared() {
    static KVNullParagraphDataMgr shared;
    return shared;
}

KVAbstractParagraphRun* KVNullParagraphDataMgr::GetRunByIndex(int, int* outCount) {
    if (outCount) *outCount = 0;
    return nullptr;
}
