/*
 * Turns one "Paragraph" element into text appended at the end of a KVFolioText. The attributes are
 * read into a descriptor first; applying it then inserts the break that ends the paragraph before,
 * formats the new paragraph, settles the break's format and clears tab stops. Only after that do
 * the children add their text, and the user data comes last. BeginParagraph leaves the break's
 * range and pending format in members for FormatBreak, so the two must run in that order on one
 * reader.
 */
#include "xml/Text/KVXMLParagraphNodeReader.h"

#include <vector>

#include "Common/Document/KVUserDataCollection.h"
#include "Common/Fonts/KVFontMappingMgr.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVStyleRunInfo.h"
#include "FolioText/Paragraphs/KVAbstractParagraphDataMgr.h"
#include "FolioText/Paragraphs/KVAbstractParagraphRun.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVFormatIdentity.h"
#include "FolioText/Text/KVParagraphTabStops.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Text/KVXMLParagraphUserData.h"
#include "xml/Text/KVXMLText.h"
#include "xml/Text/KVXMLTextNodeReader.h"
#include "xml/Values/KVXMLParagraphAttributes.h"

namespace {

constexpr const char* kUserParagraphData = "UserParagraphData";

bool SetsAnyField(const KVParagraphDesc& desc) {
    return desc.IsStyleSheetIDValid() || desc.IsLeftIndentValid() || desc.IsRightIndentValid() ||
           desc.IsFirstIndentValid() || desc.IsSpaceBeforeValid() || desc.IsSpacingValid() ||
           desc.IsLeadingValid() || desc.IsNewPageValid() || desc.IsAlignmentValid();
}

}  // namespace

void KVXMLParagraphNodeReader::Read() {
    // The base walk must come first: the user data step needs the paragraph's final range, which
    // the children's text extends.
    KVXMLNodeReader::Read();
    ReadUserParagraphData();
}

void KVXMLParagraphNodeReader::ReadAttributes() {
    KVXMLParagraphAttributes(GetDocument()).Read(mParagraphDesc);
}

void KVXMLParagraphNodeReader::ApplyContent() {
    BeginParagraph();
    ApplyParagraphFormat();
    // The paragraph's format may have reached the break that ends the previous paragraph.
    FormatBreak();
    ClearTabStops();
}

void KVXMLParagraphNodeReader::BeginParagraph() {
    if (GetOwner()) GetOwner()->BeginParagraphText();
    KVFolioText& text = GetText();
    const int length = text.GetTextLength();
    // Asked for before the early return, so the codec's pending break format is requested even for
    // a paragraph that inserts no break.
    mBreakFormat = GetOwner() ? GetOwner()->TakeBreakFormat() : std::vector<KVFontDesc>();
    // An empty text alone does not prove this is the first paragraph: after an empty first one the
    // length is still 0, and the second must insert its break at {0, 1}.
    if (length == 0 && !GetDocument().HasPreviousSiblingNamed("Paragraph")) return;
    // Without a run of its own the break has the format of the run before it. The paragraph's
    // own format changes neither unit's, so that format is read only when the break needs it.
    mBreakTakesPrevious = mBreakFormat.empty() && length > 0;
    // When needless formats are not skipped, the format is read here, before the break goes in,
    // and FormatBreak just applies it.
    if (mBreakTakesPrevious && !KVXMLText::SkipsNeedlessFormats()) {
        mBreakFormat.push_back(text.GetFontDesc(KVRangeSpec(length - 1, length)));
        mBreakTakesPrevious = false;
    }
    text.InsertTextAt(KVString("\r"), KVRangeSpec(length));
    mBreak = KVGenericRange<int>{length, length + 1};
}

void KVXMLParagraphNodeReader::FormatBreak() {
    if (!mBreak) return;
    KVFolioText& text = GetText();
    if (mBreakTakesPrevious) {
        if (BreakHasPreviousFormat()) return;
        const int previous = mBreak->start - 1;
        const KVFontDesc format = text.GetFontDesc(KVRangeSpec(previous, previous + 1));
        // The format's identity is taken along with the format so that the answer about its font
        // name can be stored in the codec; later breaks after the same font can then return early
        // through BreakHasPreviousFormat.
        const KVFormatIdentity identity = KVFormatIdentity::Of(text, previous);
        if (GetOwner() && identity.IsValid() && format.IsFontValid()) {
            const bool kept = KVFontMappingMgr::MappedFamily(format.GetName()) == format.GetName();
            GetOwner()->SetKeepsFontName(identity.font, kept);
        }
        mBreakFormat = {format};
    }
    KVXMLTextNodeReader::ApplyRunFormat(GetOwner(), text, mBreakFormat, *mBreak);
}

// The same style record gives the same format, and applying a unit's own format changes nothing
// unless the font mapping renames its font.
bool KVXMLParagraphNodeReader::BreakHasPreviousFormat() const {
    KVXMLText* owner = GetOwner();
    if (!owner) return false;
    KVFolioText& text = GetText();
    const KVFormatIdentity previous = KVFormatIdentity::Of(text, mBreak->start - 1);
    if (!previous.IsValid() || KVFormatIdentity::Of(text, mBreak->start) != previous) return false;
    // A font the codec has no answer for yet counts as renamed, so its first break takes the full
    // route, which records the answer.
    return owner->KeepsFontName(previous.font).value_or(false);
}

// A paragraph without format attributes keeps its style sheet's format: the text is not asked.
void KVXMLParagraphNodeReader::ApplyParagraphFormat() {
    if (!SetsAnyField(mParagraphDesc)) return;
    // The range is a caret at the end of the text, which lies in the paragraph just begun.
    GetText().SetParagraphDesc(mParagraphDesc, KVRangeSpec(GetText().GetTextLength()));
}

// Asked anew at each call, as the range grows while the children append text: a paragraph begun at
// 12 is {12, 12} at first and {12, 20} after eight characters.
KVGenericRange<int> KVXMLParagraphNodeReader::GetCurrentParagraph() const {
    KVFolioText& text = GetText();
    return text.GetRange(
        KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(text.GetTextLength())));
}

void KVXMLParagraphNodeReader::ClearTabStops() {
    KVFolioText& text = GetText();
    // Paragraph formats without stops have none to clear: the stops are not even asked for.
    if (KVXMLText::SkipsNeedlessFormats() && !KVParagraphTabStops::MayBeAround(text, text.GetTextLength()))
        return;
    const KVRangeSpec end(text.GetTextLength());
    // Each stop is changed in the loop's own copy; SetTab is what carries the cleared type into
    // the text.
    for (KVStyleRunInfo tab : text.GetTabs(end)) {
        tab.SetType(0);
        text.SetTab(tab, end);
    }
}

KVAbstractParagraphRun* KVXMLParagraphNodeReader::GetParagraphRun() const {
    KVAbstractParagraphDataMgr* manager = GetText().GetParagraphDataMgr();
    if (!manager) return nullptr;
    const int start = GetCurrentParagraph().start;
    KVAbstractParagraphRun* run = manager->GetRunAt(KVPositionSpec(start));
    // The run found may have begun in an earlier paragraph. For a paragraph starting at 12, a run
    // starting at 0 gives null, so that this paragraph gets a run of its own instead of adding its
    // data to another's.
    return run && run->GetRange().start == start ? run : nullptr;
}

KVAbstractParagraphRun* KVXMLParagraphNodeReader::GetOrCreateParagraphRun() {
    if (KVAbstractParagraphRun* run = GetParagraphRun()) return run;
    CreateParagraphRun();
    // Looked up again because CreateParagraphRun returns nothing; the result can still be null, as
    // when the text has no paragraph data manager.
    return GetParagraphRun();
}

void KVXMLParagraphNodeReader::ReadUserParagraphData() {
    KVXML& document = GetDocument();
    if (!document.MoveToChild(kUserParagraphData)) return;
    KVUserDataCollection* data = nullptr;
    do {
        data = GetOrCreateUserData();
        // Leaves the loop, not the method: the cursor is inside a child here and must still return
        // to the paragraph.
        if (!data) break;
        KVXMLParagraphUserData::ReadItem(document, *data);
    } while (document.MoveToNextSiblingNamed(kUserParagraphData));
    document.MoveToParent();
    // Embedded objects are counted once, after all the items are in.
    if (data) KVXMLParagraphUserData::CountEmbeddedObjects(GetText(), GetCurrentParagraph(), *data);
}
