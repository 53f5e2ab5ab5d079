#include "interchange/Export/KVDocumentExportObject.h"

#include "Common/Core/KVLogStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Aids/KVDualDialogueObject.h"
#include "script/Text/KVSPText.h"

KVDocumentExportObject::KVDocumentExportObject(KVMultiPageText* text, std::unique_ptr<KVOStream> stream,
                                               const std::string& name, int fileKind)
    : KVExportObject(std::move(stream), name, fileKind),
      mText(text),
      mScriptText(dynamic_cast<KVSPText*>(text)) {
    if (mScriptText && fileKind != kSchedulingFileKind) {
        mScriptText->ExpandDualDialogues();
        mFlattened = true;
    }
}

KVDocumentExportObject::~KVDocumentExportObject() {
    if (!mFlattened) return;
    try {
        mScriptText->RestoreDualDialogues();
    } catch (const std::exception& error) {
        // The blocks stay flat (their paragraphs are all there): the document is kept.
        KVLogStream::Log(std::string("The dual dialogues could not be restored after an export: ") +
                         error.what());
    }
}

int KVDocumentExportObject::GetTextLength() const {
    return mText ? mText->GetTextLength() : 0;
}

std::string KVDocumentExportObject::TextOf(KVGenericRange<int> range) const {
    if (!mText || range.end <= range.start) return std::string();
    KVString text = mText->GetText(KVRangeSpec(range.start, range.end), KVFolioText::CaseMapping::kAsShown,
                                   KVFolioText::EmbeddedMarks::kStrip);
    text.StraightenQuotes();
    return text.StdString();
}
