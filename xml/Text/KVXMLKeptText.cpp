/*
 * Writes one text's paragraphs into a named element, reusing the bytes of the previous write where
 * it can. Each write first takes the text's mark, then either appends the held bytes or prints the
 * paragraphs again and holds the result under that mark. A mark of 0 rules out both reuse and
 * keeping.
 */
#include "xml/Text/KVXMLKeptText.h"

#include "Common/Document/KVUserDataCollection.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Paragraphs/KVAbstractParagraphDataMgr.h"
#include "FolioText/Paragraphs/KVTextParagraphRun.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/document/TEDocumentSettings.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Text/KVXMLText.h"

namespace {

bool HasParagraphUserData(KVFolioText& text) {
    KVAbstractParagraphDataMgr* manager = text.GetParagraphDataMgr();
    if (!manager) return false;
    int count = 0;
    // Called for the count alone; the run it returns is ignored.
    manager->GetRunByIndex(0, &count);
    for (int i = 0; i < count; ++i) {
        const auto* run = dynamic_cast<const KVTextParagraphRun*>(manager->GetRunByIndex(i, nullptr));
        // A run of another kind may hold what the writers read: taken as holding data.
        if (!run) return true;
        if (run->GetUserData() && !run->GetUserData()->IsEmpty()) return true;
    }
    return false;
}

bool HasPictures(KVFolioText& text) {
    bool found = false;
    text.FindEmbeddedRef(kImageType, KVRangeSpec(0, text.GetTextLength()),
                         [&found](const KVEmbeddedObjectRef&) { found = true; });
    return found;
}

}  // namespace

KVXMLKeptText::KVXMLKeptText() = default;

KVXMLKeptText::~KVXMLKeptText() = default;

std::uint64_t KVXMLKeptText::MarkOf(KVFolioText& text) {
    if (HasParagraphUserData(text) || HasPictures(text)) return 0;
    return TextEngine::GetChangeMark(text.GetEngineRef());
}

void KVXMLKeptText::WriteElement(KVXML& document, KVFolioText& text, const std::string& name) {
    mAppended = false;
    // Taken before the writing: if printing moved the mark from 7 to 8, the bytes are held under 7
    // and the next call, reading 8, prints again.
    const std::uint64_t mark = MarkOf(text);
    document.WriteStreamedChild(name, [&](KVXML& stream) {
        if (mBytes && mark != 0 && mText == &text && mMark == mark && stream.AppendKept(*mBytes)) {
            mAppended = true;
            return;
        }
        // Dropped first, so an early return below leaves no old bytes; the stale mText and mMark
        // are then harmless, as mBytes is tested before them.
        mBytes.reset();
        std::unique_ptr<KVXMLKeptChildren> bytes =
            stream.WriteKeeping([&text](KVXML& into) { KVXMLText(into, &text).WriteParagraphs(); });
        if (!bytes || mark == 0) return;
        mBytes = std::move(bytes);
        mText = &text;
        mMark = mark;
    });
}
