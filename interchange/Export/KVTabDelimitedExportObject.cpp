#include "interchange/Export/KVTabDelimitedExportObject.h"

#include <algorithm>

#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVStringUtils.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

constexpr const char* kTab = "\t";
constexpr const char* kRowEnd = "\r\n";

bool IsTrimmed(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string FileDateOf(KVDocument& document) {
    const KVFileSpec spec = document.GetFileSpec();
    if (spec.IsEmpty() || !spec.Exists()) return {};
    try {
        return KVFile(spec).GetModificationDate(std::string());
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

KVTabDelimitedExportObject::KVTabDelimitedExportObject(KVSPDocument& document,
                                                       std::unique_ptr<KVOStream> stream,
                                                       const std::string& name)
    : KVDocumentExportObject(document.GetText(), std::move(stream), name, kFileKind),
      mText(document.GetText()) {
    mTitle = document.GetPlatformDocument() ? document.GetTitle(2) : std::string();
    mFileDate = FileDateOf(document);
}

std::int32_t KVTabDelimitedExportObject::GetStepCount() {
    return mText ? mText->GetTextLength() : 0;
}

std::string KVTabDelimitedExportObject::Cleaned(std::string shown) {
    shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());
    std::size_t last = shown.size();
    while (last > 0 && IsTrimmed(shown[last - 1])) --last;
    shown.resize(last);
    std::size_t first = 0;
    while (first < shown.size() && IsTrimmed(shown[first])) ++first;
    shown.erase(0, first);
    return shown;
}

void KVTabDelimitedExportObject::StartRow() {
    if (mFirstRow)
        mFirstRow = false;
    else
        mOut += kRowEnd;
    // The scene number of the heading the walk passed last, which is the one the row's
    // paragraph lies under (the walk visits every paragraph in order).
    std::string scene;
    KVSceneNumberMgr* numbers = mText->GetTextData().GetSceneNumberMgr();
    if (numbers && mSceneHeading >= 0)
        scene =
            numbers->GetParagraphDataText(KVSceneNumberMgr::kSceneNumberKind, KVPositionSpec(mSceneHeading));
    mOut += mTitle;
    mOut += kTab;
    mOut += mFileDate;
    mOut += kTab;
    mOut += scene;
}

bool KVTabDelimitedExportObject::DoStep(std::int32_t& position) {
    const int textEnd = GetStepCount();
    if (textEnd == 0) return false;
    mOut.clear();
    for (int paragraphs = 0; paragraphs < kParagraphsPerStep && position < textEnd; ++paragraphs)
        WriteParagraph(position);
    Write(mOut);
    return position < textEnd;
}

void KVTabDelimitedExportObject::WriteParagraph(std::int32_t& position) {
    const int textEnd = GetStepCount();
    const KVElementParagraphs::Paragraph* walked = mElements.At(position);
    const KVGenericRange<int> paragraph =
        walked ? walked->range
               : mText->ResolveRange(
                     KVParagraphRangeSpec(KVParagraphRangeSpec::kWholeParagraph, KVRangeSpec(position)));
    const int end = paragraph.end > position ? paragraph.end : textEnd;
    const KVElement* element = walked ? walked->element : mText->GetElementAt(KVRangeSpec(position));
    const KVElementTypeID type =
        element ? element->GetTypeID() : mText->GetElement(KVRangeSpec(position)).GetTypeID();
    if (element && type == KVElementTypes::kSceneHeading) mSceneHeading = position;
    // Every paragraph is cut from the text read whole, in order, whether its text is written or not.
    std::string shown(mParagraphs.Cut(position, end));
    const auto text = [&shown] { return Cleaned(std::move(shown)); };
    if (type == KVElementTypes::kCharacter) {
        const std::string cue = text();
        StartRow();
        mOut += kTab;
        mOut += cue;
        mOut += kTab;
        mLastCharacter = cue;
        mSpeaker = KVStringUtils::StripParentheses(cue);
        mDialogueSeen = false;
        // A parenthetical of the speech before belongs to none of this one's rows.
        mPendingParenthetical.clear();
    } else if (type == KVElementTypes::kParenthetical) {
        // Before the speech's first dialogue it goes into the cue's row; inside the speech, or
        // before the first cue (where no row has started to take it), it waits for the next
        // dialogue row, and only for that one.
        const std::string parenthetical = text();
        if (mDialogueSeen || mFirstRow)
            mPendingParenthetical = parenthetical;
        else
            mOut += parenthetical;
    } else if (type == KVElementTypes::kDialogue) {
        // A further dialogue of a speech starts a row, and so does one before the first cue: it
        // would otherwise run into the first cue's row. Before any cue its speaker is empty.
        if (mDialogueSeen || mFirstRow) {
            StartRow();
            mOut += kTab;
            mOut += mSpeaker.empty() ? mLastCharacter : mSpeaker;
            mOut += kTab;
            mOut += mPendingParenthetical;
            mPendingParenthetical.clear();
        }
        std::string number;
        if (KVSceneNumberMgr* numbers = mText->GetTextData().GetSceneNumberMgr())
            number = numbers->GetParagraphDataText(0, KVPositionSpec(position));
        mOut += kTab;
        mOut += number;
        mOut += kTab;
        mOut += text();
        mDialogueSeen = true;
    } else {
        // Any other element ends the speech: a dialogue after it has no cue of its own.
        mSpeaker.clear();
    }
    position = end;
}
