#include "FolioText/Display/KVSmartCopyPasteState.h"

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVFolioCharacters.h"

using KVFolioUtils::IsSeparator;

void KVSmartCopyPasteState::Capture(KVFolioText& text, KVGenericRange<int> range) {
    *this = KVSmartCopyPasteState();
    if (range.IsEmpty()) return;
    const TextEngine::MemoryRef document = text.GetEngineRef();
    const int size = text.GetTextSize();
    mLeadingSpace =
        !IsSeparator(document, range.start) && (range.start == 0 || IsSeparator(document, range.start - 1));
    mTrailingSpace =
        !IsSeparator(document, range.end - 1) && (range.end >= size || IsSeparator(document, range.end));
    mStartsAtParagraphStart = text.GetParagraphRange(range.start).start == range.start;
    mEndsAtParagraphEnd = range.end >= size || text.GetParagraphRange(range.end - 1).end == range.end;
    mStartsWithReturn = text.GetCharacter(range.start) == u'\r';
    mEndsWithReturn = text.GetCharacter(range.end - 1) == u'\r';
}

void KVSmartCopyPasteState::SetSpacing(bool leading, bool trailing) {
    mLeadingSpace = leading;
    mTrailingSpace = trailing;
}

void KVSmartCopyPasteState::Read(KVIStream& stream) {
    stream >> mLeadingSpace >> mTrailingSpace >> mStartsAtParagraphStart >> mEndsAtParagraphEnd >>
        mStartsWithReturn >> mEndsWithReturn;
}

void KVSmartCopyPasteState::Write(KVOStream& stream) {
    stream << mLeadingSpace << mTrailingSpace << mStartsAtParagraphStart << mEndsAtParagraphEnd
           << mStartsWithReturn << mEndsWithReturn;
}
