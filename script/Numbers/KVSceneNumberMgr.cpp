/*
 * Reads and writes the texts kept per paragraph run, such as scene numbers and labels, and finds
 * the scene heading that governs a position. The per-kind methods share one table of run accessors
 * and do nothing for an unknown kind. Heading lookups walk back through the paragraphs; during
 * printing or PDF output they keep their answers in a memo, which is used only while text, stamp
 * and elements still match. The text and its paragraph data manager are held as a pair and may
 * both be null.
 */
#include "script/Numbers/KVSceneNumberMgr.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Core/KVUnitConversion.h"
#include "Common/Fonts/KVFontMappingMgr.h"
#include "Common/Fonts/KVFontTable.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVNamedValue.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVStyleSheetParagraphs.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextStamp.h"

namespace {

KVFontSpec MakeDefaultFont() {
    return KVFontSpec(KVFontSpec::GetDefaultFontName(), 12, 0, KVColor::Black, KVColor::White);
}

KVSPParagraphDataMgr* ParagraphDataOf(KVSPText* text) {
    return text ? text->GetParagraphDataMgr() : nullptr;
}

// Where each kind's text lives in a run, by kind.
struct KindField {
    const std::string& (KVSPParagraphRun::*get)() const;
    void (KVSPParagraphRun::*set)(const std::string&);
};
// The kind is the index into this table, so the order of the rows must agree with the kind
// constants; a new kind needs its row at its own index.
const std::array<KindField, 4> kKindFields = {{
    {&KVSPParagraphRun::GetSceneNumber, &KVSPParagraphRun::SetSceneNumber},
    {&KVSPParagraphRun::GetLabel, &KVSPParagraphRun::SetLabel},
    {&KVSPParagraphRun::GetBookmark, &KVSPParagraphRun::SetBookmark},
    {&KVSPParagraphRun::GetSummaryText, &KVSPParagraphRun::SetSummaryText},
}};

// Null for a kind outside 0 to 3. Callers test for it before they use the member pointers.
const KindField* FieldOf(int kind) {
    const bool known = kind >= 0 && kind < static_cast<int>(kKindFields.size());
    return known ? &kKindFields[static_cast<std::size_t>(kind)] : nullptr;
}

constexpr char16_t kParagraphBreak = u'\r';

// The text before its last "." when that "." is not its first character.
std::string CutBeforeLastDot(const std::string& text) {
    // "12.A" and "12." both become "12", "1.2.3" becomes "1.2", and ".5" stays as it is.
    const std::size_t dot = text.rfind('.');
    return dot == std::string::npos || dot == 0 ? text : text.substr(0, dot);
}

}  // namespace

KVSceneNumberMgr::KVSceneNumberMgr(KVSPText* text)
    : mText(text),
      mParagraphDataMgr(ParagraphDataOf(text)),
      mFont(MakeDefaultFont()),
      mLeftPosition(KVUnitConversion::InchesToPoints(kLeftPositionInches)),
      mRightPosition(KVUnitConversion::InchesToPoints(kRightPositionInches)) {}

std::unique_ptr<KVSceneNumberMgr> KVSceneNumberMgr::Create(int scheme, KVSPText* text) {
    auto manager = std::make_unique<KVSceneNumberMgr>(text);
    manager->SetNumberingScheme(scheme);
    return manager;
}

std::unique_ptr<KVSceneNumberMgr> KVSceneNumberMgr::Create(int scheme, const KVSceneNumberMgr& other) {
    auto manager = std::make_unique<KVSceneNumberMgr>(other);
    manager->SetNumberingScheme(scheme);
    return manager;
}

std::unique_ptr<KVSceneNumberMgr> KVSceneNumberMgr::Clone() const {
    return std::make_unique<KVSceneNumberMgr>(*this);
}

// Read aside and taken whole, so that a damaged record changes nothing.
void KVSceneNumberMgr::Read(KVIStream& stream) {
    KVSceneNumberMgr read(*this);
    read.ReadFields(stream);
    // The name from the stream passes through the font mapping before the copy is taken over, so
    // this manager never holds the unmapped name.
    read.mFont.SetName(
        KVAbstractSingleton<KVFontMappingMgr>::GetInstance().GetFontName(read.mFont.GetName()));
    *this = read;
}

void KVSceneNumberMgr::ReadFields(KVIStream& stream) {
    stream >> KVNamedValue(mFont, "Font") >> KVNamedValue(mShowLeft, "ShowLeft") >>
        KVNamedValue(mShowRight, "ShowRight") >> KVNamedValue(mLeftPosition, "LeftPosition") >>
        KVNamedValue(mRightPosition, "RightPosition");
}

// The names and their order match ReadFields; a field added to one belongs at the same place in
// the other.
void KVSceneNumberMgr::Write(KVOStream& stream) {
    stream << KVNamedValue(mFont, "Font") << KVNamedValue(mShowLeft, "ShowLeft")
           << KVNamedValue(mShowRight, "ShowRight") << KVNamedValue(mLeftPosition, "LeftPosition")
           << KVNamedValue(mRightPosition, "RightPosition");
}

void KVSceneNumberMgr::SetText(KVSPText* text) {
    // Both pointers change together, because the per-paragraph methods reach runs through one and
    // resolve offsets and elements through the other.
    mText = text;
    mParagraphDataMgr = ParagraphDataOf(text);
}

void KVSceneNumberMgr::SetFontSpec(const KVFontSpec& font) {
    mFont = font;
    // The size and other attributes of the given font are kept; only a name missing from the font
    // table is replaced.
    if (!KVFontTable::GetInstance().Contains(mFont.GetName())) mFont.SetName(kFallbackFontName);
}

// ---- Per-paragraph texts ---------------------------------------------------------------------

std::string KVSceneNumberMgr::GetRunText(const KVSPParagraphRun& run, int kind) {
    const KindField* field = FieldOf(kind);
    return field ? (run.*field->get)() : std::string();
}

std::string KVSceneNumberMgr::GetParagraphDataText(int kind, const KVPositionSpec& position) {
    if (!mParagraphDataMgr) return {};
    const KVSPParagraphRun* run = mParagraphDataMgr->GetRunAt(position);
    return run ? GetRunText(*run, kind) : std::string();
}

void KVSceneNumberMgr::SetParagraphDataText(int kind, const std::string& text,
                                            const KVPositionSpec& position) {
    const KindField* field = FieldOf(kind);
    if (!field || !mText || !mParagraphDataMgr) return;
    // Resolved once, so that looking up the run and placing a new one use the same offset.
    const int offset = mText->ResolveOffset(position);
    // An existing run is changed in place, also with an empty text, which is how a paragraph loses
    // its entry.
    if (KVSPParagraphRun* run = mParagraphDataMgr->GetRunAt(KVPositionSpec(offset))) {
        (run->*field->set)(text);
        return;
    }
    // With no run there is nothing to remove, so an empty text must not create one.
    if (text.empty()) return;
    KVSPParagraphRun run;
    (run.*field->set)(text);
    mParagraphDataMgr->SetRunAt(run, offset);
}

void KVSceneNumberMgr::ClearParagraphData(int kind, const KVElement* filter) {
    const KindField* field = FieldOf(kind);
    if (!field || !mParagraphDataMgr) return;
    for (KVSPParagraphRun& run : mParagraphDataMgr->GetRuns()) {
        const int start = run.GetRange().start;
        // With a filter but no text no element can be compared, so every run is skipped rather
        // than cleared.
        if (filter && !(mText && mText->GetElement(KVRangeSpec(start, start)) == *filter)) continue;
        (run.*field->set)(std::string());
    }
}

void KVSceneNumberMgr::ClearSceneNumbers(const KVElement* filter) {
    // Cleared before the notification is posted, so observers that read the numbers in response
    // see the new state. The notification goes out even when no run had a number.
    ClearParagraphData(kSceneNumberKind, filter);
    if (mText)
        KVNotificationCenter::GetInstance().PostNotification(KVScript::kSceneNumbersChanged,
                                                             mText->GetSubjectSender());
}

bool KVSceneNumberMgr::HasParagraphData(int kind) const {
    if (!FieldOf(kind) || !mParagraphDataMgr) return false;
    for (const KVSPParagraphRun& run : mParagraphDataMgr->GetRuns())
        if (!GetRunText(run, kind).empty()) return true;
    return false;
}

int KVSceneNumberMgr::FindParagraphByText(int kind, const std::string& text) const {
    if (!FieldOf(kind) || !mParagraphDataMgr) return -1;
    // Both sides are cut, so "7.1" finds the first run holding "7" or "7.2", and the order of the
    // runs decides between several.
    const std::string key = CutBeforeLastDot(text);
    // Only paragraphs carrying the kind are candidates: an empty key names none of them.
    for (const KVSPParagraphRun& run : mParagraphDataMgr->GetRuns()) {
        const std::string found = GetRunText(run, kind);
        if (!found.empty() && CutBeforeLastDot(found) == key) return run.GetRange().start;
    }
    return -1;
}

std::vector<KVParDataInfo> KVSceneNumberMgr::CollectParagraphData(int kind) {
    std::vector<KVParDataInfo> found;
    if (!mText) return found;
    int from = 0;
    for (;;) {
        KVParDataInfo info(*this, kind, KVPositionSpec(from), KVParDataInfo::Direction::kForward);
        if (info.GetOffset() < 0) break;
        // The next search starts at the end of the paragraph just found. With paragraphs at 0 to
        // 10 and 10 to 25 both carrying the kind, the searches start at 0, 10 and 25.
        from = mText->GetParagraphRange(info.GetOffset()).end;
        found.push_back(std::move(info));
        // A last paragraph without a break ends where the text ends.
        if (from <= found.back().GetOffset()) break;
    }
    return found;
}

// ---- Scene headings --------------------------------------------------------------------------

// Kept only while the text is drawn for output, when neither its text nor its elements change
// between two pages; the stamp and the elements guard against a change all the same.
const KVSceneNumberMgr::HeadingMemo* KVSceneNumberMgr::CurrentHeadingMemo(const KVSPTextStamp& stamp) const {
    // The text is used unchecked here; FindSceneParagraph returns early when there is none.
    const bool output = mText->IsPrinting() || mText->IsMakingPDF();
    if (!output || mHeadingMemo.text != mText || !(mHeadingMemo.stamp == stamp)) return nullptr;
    return AreElementsAsInMemo() ? &mHeadingMemo : nullptr;
}

bool KVSceneNumberMgr::AreElementsAsInMemo() const {
    const KVScript* script = mText->GetScript();
    if (!script) return false;
    const std::vector<KVElement>& elements = script->GetElements().GetElements();
    const auto& kept = mHeadingMemo.elements;
    // Compares type and style sheet pair by pair, so an element added, removed or moved to another
    // place makes the memo unusable. The end of the kept list is passed as well, so lists of
    // different length compare unequal.
    return std::equal(elements.begin(), elements.end(), kept.begin(), kept.end(),
                      [](const KVElement& element, const std::pair<KVElementTypeID, KVStyleSheetID>& was) {
                          return element.GetTypeID() == was.first &&
                                 element.GetParagraphSpec().GetStyleSheetID() == was.second;
                      });
}

// Walks back paragraph by paragraph down to the first one, whatever its length (an empty first
// heading starts at 0 and its follower at 1), or down to the paragraph of the memo, whose heading
// is the answer from there on.
int KVSceneNumberMgr::FindSceneParagraph(const KVPositionSpec& position) {
    if (!mText) return -1;
    const int asked = mText->ResolveOffset(position);
    const KVSPTextStamp stamp = KVSPTextStamp::Of(*mText);
    const HeadingMemo* memo = CurrentHeadingMemo(stamp);
    // The quickest case: the same offset asked twice in a row.
    if (memo && memo->offset == asked) return memo->heading;
    if (memo) {
        if (const auto known = memo->answers.find(asked); known != memo->answers.end()) {
            // A known answer also becomes the latest one, so the next walk can stop at this
            // paragraph.
            mHeadingMemo.offset = asked;
            std::tie(mHeadingMemo.paragraph, mHeadingMemo.heading) = known->second;
            return mHeadingMemo.heading;
        }
    }
    // The remembered paragraph can stop the walk only if it does not lie after the asked offset.
    // With paragraph 200 under heading 150 remembered, a question at 320 walks back to 200 at most
    // and answers 150, unless it meets a heading on the way.
    const bool fromMemo = memo && memo->paragraph <= asked;
    int paragraph = -1;
    const int heading =
        WalkBackToHeading(asked, fromMemo ? memo->paragraph : -1, fromMemo ? memo->heading : -1, paragraph);
    // Outside output the text may change between calls, so nothing is kept.
    if (!mText->IsPrinting() && !mText->IsMakingPDF()) return heading;
    // No valid memo means that the kept answers belong to another state of the text or elements.
    // They are dropped and the elements recorded afresh; with a valid memo the answers go on
    // accumulating.
    if (!memo) {
        mHeadingMemo.answers.clear();
        mHeadingMemo.elements.clear();
        if (const KVScript* script = mText->GetScript())
            for (const KVElement& element : script->GetElements().GetElements())
                mHeadingMemo.elements.emplace_back(element.GetTypeID(),
                                                   element.GetParagraphSpec().GetStyleSheetID());
    }
    mHeadingMemo.text = mText;
    mHeadingMemo.stamp = stamp;
    mHeadingMemo.offset = asked;
    mHeadingMemo.paragraph = paragraph;
    mHeadingMemo.heading = heading;
    mHeadingMemo.answers[asked] = {paragraph, heading};
    return heading;
}

std::string KVSceneNumberMgr::GetSceneNumberAt(const KVPositionSpec& position) {
    const int start = FindSceneParagraph(position);
    // Empty both when no heading precedes the position and when the heading carries no number.
    return start < 0 ? std::string() : GetParagraphDataText(kSceneNumberKind, KVPositionSpec(start));
}

// Lets a caller that already knows one paragraph's heading shorten the walk, without touching the
// memo. The pair is taken on trust: known must be a paragraph start and knownHeading its answer. A
// known paragraph after the offset is ignored, and -1 means none.
int KVSceneNumberMgr::FindSceneParagraphAfter(int offset, int known, int knownHeading) {
    if (!mText) return -1;
    int paragraph = -1;
    return WalkBackToHeading(offset, known > offset ? -1 : known, knownHeading, paragraph);
}

// Walks back from the offset and reports through paragraph the start of the one containing it.
// With paragraphs at 0, 30 and 55 and a heading at 0, offset 60 visits 55, 30 and 0, answers 0 and
// sets paragraph to 55. The text must not be null.
int KVSceneNumberMgr::WalkBackToHeading(int offset, int floor, int floorHeading, int& paragraph) {
    paragraph = -1;
    for (;;) {
        const int start = mText->GetParagraphRange(offset).start;
        if (paragraph < 0) paragraph = start;
        // Tested before the floor, so headings between the floor and the offset win over the
        // remembered answer.
        if (mText->GetElementTypeAt(KVRangeSpec(start, start)) == KVElementTypes::kSceneHeading) return start;
        if (floor >= 0 && start <= floor) return floorHeading;
        if (start <= 0) return -1;
        // The character before this paragraph's start belongs to the previous paragraph, so each
        // turn goes back exactly one.
        offset = start - 1;
    }
}

void KVSceneNumberMgr::SetSceneNumberAt(const std::string& number, const KVPositionSpec& position) {
    const int start = FindSceneParagraph(position);
    // Before the first heading there is no scene to number, and the call does nothing.
    if (start >= 0) SetParagraphDataText(kSceneNumberKind, number, KVPositionSpec(start));
}

// From the paragraph after the position's, the first styled as the script's Scene Heading
// element; an empty last paragraph after a final break counts, starting at the end of the text.
bool KVSceneNumberMgr::FindNextSceneHeading(int& offset, const KVPositionSpec& position) {
    // Offset stays -1 when no heading follows, and the answer is then true. It is also true for a
    // heading at the very end of the text, so false means that a heading was found before the end.
    offset = -1;
    KVScript* script = mText ? mText->GetScript() : nullptr;
    const KVElement* heading =
        script ? script->GetElements().FindByType(KVElementTypes::kSceneHeading) : nullptr;
    if (!heading) return true;
    const KVGenericRange<int> paragraph = mText->GetParagraphRange(mText->ResolveOffset(position));
    // Only an empty last paragraph ends where it starts: nothing follows it.
    if (paragraph.end <= paragraph.start) return true;
    int found = mText->GetStyleSheetParagraphs().FindParagraphByStyleSheet(
        heading->GetParagraphSpec().GetStyleSheetID(), KVStyleSheetParagraphs::CurrentParagraph::kSkip,
        KVStyleSheetID(), nullptr, KVPositionSpec(paragraph.end));
    if (found < 0) return true;
    const int length = mText->GetTextLength();
    if (found < paragraph.end) {
        // The style run ending the text matched before the search start: it styles the empty
        // paragraph after a final break, when the text has one.
        if (paragraph.end != length || mText->GetCharacterAt(length - 1) != kParagraphBreak) return true;
        found = length;
    }
    offset = found;
    return offset == length;
}
