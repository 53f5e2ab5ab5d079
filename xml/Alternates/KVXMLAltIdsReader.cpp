/*
 * Reads the "Alts" of a paragraph while the text is still growing, so the paragraph concerned is
 * always the last one. Make picks the reader for a codec, ReadContent sets the shown alternate and
 * then collects the ids, and GetOrCreateRun finds the paragraph run that receives both.
 */
#include "xml/Alternates/KVXMLAltIdsReader.h"

#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Readers/KVXMLCollectionReader.h"
#include "xml/Text/KVSPXMLText.h"
#include "xml/Text/KVXMLTextDispatch.h"

namespace {

constexpr const char* kAltId = "AltId";

// Appends the id of every "AltId" to the run (none: the ids are passed over).
class AltIdCollectionReader : public KVXMLCollectionReader {
public:
    AltIdCollectionReader(KVXML& document, KVSPParagraphRun* run)
        : KVXMLCollectionReader(document), mRun(run) {}

protected:
    void ReadItem() override {
        const int id = KVString(GetDocument().GetText()).ToInt();
        if (mRun) mRun->AddAltID(id);
    }

private:
    KVSPParagraphRun* mRun;
};

}  // namespace

KVXMLAltIdsReader::KVXMLAltIdsReader(KVXMLText* owner, KVXML& document, KVSPTextParts& text)
    : KVXMLNodeReader(owner, document), mText(text) {}

std::unique_ptr<KVXMLNodeReader> KVXMLAltIdsReader::Make(KVXMLText& codec) {
    // The cast is unchecked, so Make must be used with KVSPXMLText codecs only.
    KVSPTextParts* text = static_cast<KVSPXMLText&>(codec).GetScriptText();
    if (!text) return KVXMLTextDispatch::MakeNullReader(codec);
    return std::make_unique<KVXMLAltIdsReader>(&codec, codec.GetDocument(), *text);
}

void KVXMLAltIdsReader::ReadContent() {
    KVSPParagraphRun* run = GetOrCreateRun();
    // Set before the ids: while a run has none, any index of 0 or more is kept.
    if (run) run->SetCurrentAlt(GetDocument().GetIntAttribute("Current"));
    AltIdCollectionReader(GetDocument(), run).Read(kAltId);
}

KVSPParagraphRun* KVXMLAltIdsReader::GetOrCreateRun() const {
    KVSPParagraphDataMgr* runs = mText.GetParagraphDataMgr();
    if (!runs) return nullptr;
    // Asking at the text's length gives the range of the last paragraph, whose start is the key
    // for its run.
    const int start = mText.GetPagedText()
                          .GetRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText,
                                                         KVRangeSpec(mText.GetPagedText().GetTextLength())))
                          .start;
    KVSPParagraphRun* run = runs->GetRunAt(KVPositionSpec(start));
    // A run found at this position may have begun earlier and then belongs to other text. With
    // start 40, a run beginning at 25 is refused and a new one is set at 40.
    if (run && run->GetRange().start == start) return run;
    runs->SetRunAt(KVSPParagraphRun(), start);
    run = runs->GetRunAt(KVPositionSpec(start));
    // Looked up and checked again, so the caller gets a run that starts exactly here or null,
    // never a neighbour's.
    return run && run->GetRange().start == start ? run : nullptr;
}
