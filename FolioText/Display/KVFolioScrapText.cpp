/*
 * Carries a shared text with its copy state and paste mode through streams, and readies a target
 * text to receive it. Read must take the fields in the order Write puts them. DropEndingReturn
 * clears the ends-with-break flag, which makes PreparePasteLocation supply a break in the target
 * instead.
 */
#include "FolioText/Display/KVFolioScrapText.h"

#include <utility>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "FolioText/Text/KVFolioText.h"

KVFolioScrapText::KVFolioScrapText() : KVFolioScrapText(kPlainTextScrap) {}

KVFolioScrapText::KVFolioScrapText(std::int32_t typeCode) : KVFolioScrapBase(typeCode) {}

KVFolioScrapText::~KVFolioScrapText() = default;

void KVFolioScrapText::SetText(const std::shared_ptr<KVFolioText>& text) {
    mText = text;
}

void KVFolioScrapText::DropEndingReturn() {
    const int size = mText ? mText->GetTextSize() : 0;
    // Eight units lose 7..8; without any text only the flag below changes.
    if (size > 0) {
        const KVTextUpdateScope undrawn(*mText, false);
        mText->RemoveRange(KVRangeSpec(size - 1, size));
    }
    mState.SetEndsWithParagraphBreak(false);
}

int KVFolioScrapText::PreparePasteLocation(KVFolioText& target, int offset) {
    const KVGenericRange<int> paragraph =
        target.ResolveRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(offset)));
    // Both tests come before the inserts, which shift the paragraph. With paragraph text 10..20
    // and a copy lacking a closing break, offset 15 gets two breaks and answers 16, between them;
    // offset 10 gets one and answers 10, before it.
    const bool atStart = offset == paragraph.start;
    const bool atEnd = offset == paragraph.end;
    if (!EndsWithParagraphBreak()) target.SetText(KVString("\r"), KVRangeSpec(offset));
    if (!atStart && !atEnd) target.SetText(KVString("\r"), KVRangeSpec(offset));
    return atStart ? offset : offset + 1;
}

void KVFolioScrapText::ApplyParagraphRuns(int, KVAbstractParagraphDataMgr&) {}

void KVFolioScrapText::ApplyUserData(int, KVAbstractParagraphDataMgr&) {}

void KVFolioScrapText::Read(KVIStream& stream) {
    // Text and state are replaced before the stream is read, so a read that throws does not bring
    // the old ones back.
    mText = mReadTarget ? std::exchange(mReadTarget, nullptr) : std::make_shared<KVFolioText>();
    mState = KVSmartCopyPasteState();
    KVFolioScrapBase::Read(stream);
    stream.ReadObject(*mText);
    stream.ReadObject(mState);
    stream >> mPasteMode;
}

void KVFolioScrapText::Write(KVOStream& stream) {
    KV_ASSERT(mText != nullptr);
    KVFolioScrapBase::Write(stream);
    stream.WriteObject(*mText);
    stream.WriteObject(mState);
    stream << mPasteMode;
}
