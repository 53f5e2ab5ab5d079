/*
 * Writes the characters of one text range into the document, handing over the engine's units in
 * parts. The format is fixed at construction.
 */
#include "xml/Text/KVXMLFolioTextNodeWriter.h"

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/text/TETextQueries.h"
#include "engine/text/TETextUnitsCursor.h"
#include "xml/Cursor/KVXML.h"

KVXMLFolioTextNodeWriter::KVXMLFolioTextNodeWriter(KVFolioText& text, KVGenericRange<int> range,
                                                   KVXML& document)
    : KVXMLFolioTextNodeWriter(text, range, text.GetFontDesc(KVRangeSpec(range)), document) {}

KVFontDesc KVXMLFolioTextNodeWriter::GetFontDesc() const {
    return mFormat;
}

void KVXMLFolioTextNodeWriter::WriteContent() {
    const KVGenericRange<int> range = mText.ResolveRange(KVRangeSpec(GetRange()));
    // An empty or inverted range adds no text.
    if (range.end <= range.start) return;
    KVXML& document = GetDocument();
    auto write = [&document](std::span<const std::u16string_view> parts) {
        document.AddUTF16TextParts(parts);
    };
    // A cursor over another engine document would yield that document's units, so it is used only
    // on a match; otherwise the range is visited directly.
    if (mUnits && mUnits->GetDocument() == mText.GetEngineRef())
        mUnits->Visit(range.start, range.end - range.start, write);
    else
        TextEngine::VisitTextUnits(mText.GetEngineRef(), range.start, range.end - range.start, write);
}
