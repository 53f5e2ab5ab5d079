#include "FolioText/Display/KVFolioScrapText.h"

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "FolioText/Text/KVFolioText.h"

KVFolioScrapText::KVFolioScrapText() : KVFolioScrapText(kPlainVersion) {}

KVFolioScrapText::KVFolioScrapText(std::int32_t version)
    : mVersion(version), mText(std::make_shared<KVFolioText>()) {}

KVFolioScrapText::~KVFolioScrapText() = default;

void KVFolioScrapText::SetText(std::shared_ptr<KVFolioText> text) {
    mText = text ? std::move(text) : std::make_shared<KVFolioText>();
}

void KVFolioScrapText::DropEndingReturn() {
    const int size = mText->GetTextSize();
    if (size > 0) {
        const KVTextUpdateScope undrawn(*mText, false);
        mText->RemoveRange(KVRangeSpec(size - 1, size));
    }
    ClearEndsWithReturn();
}

// The breaks are part of the paste: they go in as edits of the target, so that undoing the paste
// takes them out again.
int KVFolioScrapText::PreparePasteLocation(KVFolioText& target, int offset) {
    const KVGenericRange<int> paragraph = target.GetParagraphRange(offset);
    const bool atStart = paragraph.start == offset;
    const bool atEnd =
        paragraph.end == offset || (paragraph.end - 1 == offset && target.GetCharacter(offset) == u'\r');
    if (!EndsWithReturn()) target.SetText(KVString("\r"), KVRangeSpec(offset));
    if (!atStart && !atEnd) target.SetText(KVString("\r"), KVRangeSpec(offset));
    return atStart ? offset : offset + 1;
}

void KVFolioScrapText::Read(KVIStream& stream) {
    stream >> mVersion;
    stream.ReadObject(*mText);
    stream.ReadObject(mState);
    stream >> mFlag;
}

void KVFolioScrapText::Write(KVOStream& stream) {
    stream << mVersion;
    stream.WriteObject(*mText);
    stream.WriteObject(mState);
    stream << mFlag;
}
