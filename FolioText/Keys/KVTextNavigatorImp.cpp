/*
 * Runs a navigation key against the text the pane holds at that moment. HandleKey stores the text
 * in mText and then calls Navigate; the offset helpers use mText without a check, so they work
 * only from there on. Paragraph, line and word helpers resolve range specs through the text. The
 * movers change the selection, scroll the caret into view and post the notification last, when the
 * new selection is in place.
 */
#include "FolioText/Keys/KVTextNavigatorImp.h"

#include <cctype>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextInterface.h"
#include "FolioText/Display/KVTextPane.h"
#include "FolioText/Utils/KVFolioCharacters.h"

namespace {

// The draw mode of the engine's extend move.
constexpr int kExtendDrawMode = 1;

}  // namespace

bool KVTextNavigatorImp::HandleKey() {
    mText = mPane ? mPane->GetTextInterface() : nullptr;
    if (!mText) return false;
    return Navigate();
}

bool KVTextNavigatorImp::IsPunctuationCharacter(char16_t c) {
    // Tested ahead of the ASCII branch, because std::ispunct would count U+0027 as punctuation and
    // the word moves would then treat the apostrophe in "don't" as a break.
    if (c == u'\'' || c == u'\u2018' || c == u'\u2019') return false;
    if (c == u'\u201C' || c == u'\u201D') return true;
    if (c < 0x80) return std::ispunct(static_cast<unsigned char>(c)) != 0;
    return KVFolioUtils::IsUnitOfClass(c, KVFolioUtils::kClassPunctuation);
}

bool KVTextNavigatorImp::IsSpaceCharacter(char16_t c) {
    // std::isspace counts the carriage return as a space, but here it marks a paragraph break, so
    // it is ruled out first.
    if (c == u'\r') return false;
    if (c < 0x80) return std::isspace(static_cast<unsigned char>(c)) != 0;
    return KVFolioUtils::IsUnitOfClass(c, KVFolioUtils::kClassSpace);
}

bool KVTextNavigatorImp::IsPunctuation(int offset) const {
    // The offset must be that of a character; the forward scans test for the document end before
    // they ask.
    return IsPunctuationCharacter(mText->GetCharacterAt(offset));
}

bool KVTextNavigatorImp::IsSpace(int offset) const {
    return IsSpaceCharacter(mText->GetCharacterAt(offset));
}

bool KVTextNavigatorImp::IsDocumentEnd(int offset) const {
    return offset == DocumentEnd();
}

bool KVTextNavigatorImp::IsParagraphStart(int offset) const {
    const KVParagraphRangeSpec whole(KVParagraphRangeSpec::kWholeParagraph, KVRangeSpec(offset));
    return offset == mText->GetRange(whole).start;
}

bool KVTextNavigatorImp::IsParagraphEnd(int offset) const {
    return offset == ParagraphAround(offset).end;
}

KVGenericRange<int> KVTextNavigatorImp::ParagraphAround(int offset) const {
    return mText->GetRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(offset)));
}

KVGenericRange<int> KVTextNavigatorImp::LineOf(int offset) const {
    return mText->GetRange(KVLineRangeSpec(KVRangeSpec(offset)));
}

int KVTextNavigatorImp::WordStart(int offset) const {
    return mText->GetRange(KVWordRangeSpec(KVRangeSpec(offset), false)).start;
}

int KVTextNavigatorImp::WordEnd(int offset) const {
    return mText->GetRange(KVWordRangeSpec(KVRangeSpec(offset), false)).end;
}

bool KVTextNavigatorImp::PunctuationBefore(int offset) const {
    // The start test runs first, so the character at -1 is never asked for.
    return !IsDocumentStart(offset) && IsPunctuation(offset - 1);
}

bool KVTextNavigatorImp::SpaceBefore(int offset) const {
    return !IsDocumentStart(offset) && IsSpace(offset - 1);
}

int KVTextNavigatorImp::DocumentEnd() const {
    // The size is also the offset just past the last character, where a caret may stand but no
    // character can be read.
    return mText->GetTextSize();
}

int KVTextNavigatorImp::SelectionStart() const {
    return mText->GetRange(KVSelectionRangeSpec()).start;
}

int KVTextNavigatorImp::MovingEnd() const {
    return mText->GetRange(KVAnchoredRangeSpec(KVAnchoredRangeSpec::kMovingEnd)).start;
}

bool KVTextNavigatorImp::MoveTo(const KVRangeSpec& spec) {
    mPane->SetSelection(spec, true);
    mPane->ScrollCaretIntoView();
    KVNotificationCenter::GetInstance().PostNotification(kUserChangedSelection);
    return true;
}

bool KVTextNavigatorImp::MoveCaretTo(int offset) {
    return MoveTo(KVRangeSpec(offset));
}

void KVTextNavigatorImp::ExtendBy(int count) {
    mText->MoveCaretBy(count, kExtendDrawMode);
    mPane->ScrollCaretIntoView();
    KVNotificationCenter::GetInstance().PostNotification(kUserChangedSelection);
}

void KVTextNavigatorImp::ExtendTo(int offset) {
    // The target becomes a signed distance from the present moving end: from 10 to 7 it is -3.
    ExtendBy(offset - MovingEnd());
    KVNotificationCenter::GetInstance().PostNotification(kUserChangedSelection);
}
