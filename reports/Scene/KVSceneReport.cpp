/*
 * Builds the scene report in steps: the first half of the position range gathers an entry per
 * scene, the second half writes them. DoReportStep drives both halves and relies on the position
 * it left behind at the last call. GatherScene and GatherPreScene fill mEntries, and
 * CountParagraphs adds the speeches to the entry pushed last, using one shared walk of the
 * paragraphs. The longest entry helps set a column width, so FindLongestAndShortest runs before
 * MeasureColumns. WriteHead then sorts a copy, and WriteSceneLine serves both the list and the
 * summary in WriteTail.
 */
#include "reports/Scene/KVSceneReport.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "Common/Core/KVUnitConversion.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVStyleSheetID.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Paragraphs/KVLaidOutParagraphs.h"
#include "FolioText/Text/KVFolioText.h"
#include "reports/Framework/KVReportText.h"
#include "reports/Prefs/KVSceneReportPrefs.h"
#include "reports/Tags/KVTagsReport.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Pages/KVPageLengthUtils.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Scenes/KVScene.h"
#include "script/Scenes/KVSceneDynamicSceneHeading.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tagging/Manager/KVTagManager.h"
#include "tagging/Manager/KVTagRunWalk.h"
#include "tagging/Model/KVTagCategory.h"
#include "tagging/Model/KVTagDefinition.h"

namespace ids = KVStrings::Korvel;
using KVReportText::Localized;

namespace {

// Folds both names with the same Upper that fills mNamesListed, so the search within a scene and
// the search across scenes agree on what one name is.
bool EqualNoCase(const std::string& a, const std::string& b) {
    return KVReportText::Upper(a) == KVReportText::Upper(b);
}

}  // namespace

// Preferences of another type leave mScenePrefs null: the entries then stay in script order and no
// tags are written. The styles made here are complete except for what MeasureColumns adds once the
// column widths are known.
KVSceneReport::KVSceneReport(const std::string& sourceTitle, KVFolioText& source, KVFolioText* report,
                             KVReportPrefs& prefs)
    : KVReportImp(source, report, prefs, sourceTitle),
      mScenePrefs(dynamic_cast<KVSceneReportPrefs*>(&prefs)) {
    mSummaryStyle = MakeStyle(2);
    mSceneStyle = MakeStyle(5);
    mHeaderStyle = MakeStyle(8);
    mFooterStyle = MakeStyle(9);
    mTagStyle = MakeStyle(7);
    KVFontSpec tagFont = mTagStyle.element.GetFontSpec();
    tagFont.SetSize(12);
    mTagStyle.element.SetFontSpec(tagFont);
    if (KVSPText* script = GetScriptSource())
        if (KVSceneNumberMgr* numbers = KVSPTextData::Of(*script).GetSceneNumberMgr())
            mHasSceneNumbers = numbers->HasParagraphData(0);
    for (KVReportStyle* style : {&mHighlightedCastStyle, &mCastStyle}) {
        *style = MakeStyle(7);
        KVFontSpec font = style->element.GetFontSpec();
        font.SetSize(10);
        // The two cast styles differ only in bold and italic. The bits are OR-ed in, so what the
        // base style already sets is kept.
        const std::int32_t added = style == &mHighlightedCastStyle
                                       ? KVFontSpec::kBold | KVFontSpec::kItalic | KVFontSpec::kUpperCase
                                       : KVFontSpec::kUpperCase;
        font.SetStyle(font.GetStyle() | added);
        style->element.SetFontSpec(font);
    }
}

// Defined here because the header only forward-declares KVLaidOutParagraphs, and unique_ptr needs
// the complete type to delete it.
KVSceneReport::~KVSceneReport() = default;

// Gives 0 when the source is no script or has no KVScript. DoReportStep relies on this to stay out
// of GatherScene, which uses both pointers untested.
int KVSceneReport::GetSceneCount() const {
    KVSPText* script = GetScriptSource();
    return script && script->GetScript() ? script->GetScript()->GetSceneCount() : 0;
}

std::int32_t KVSceneReport::GetStepCount() {
    // The scenes are gathered, then written, ten a step.
    return 2 * GetSceneCount();
}

std::string KVSceneReport::GetReportName() const {
    return Localized(ids::kSceneReportName);
}

std::string KVSceneReport::GetProgressText() const {
    return Localized(ids::kSceneReportProgress);
}

std::string KVSceneReport::GetTitleSuffix() const {
    return " -- " + GetReportName();
}

// The time of day only orders scenes within one interior/exterior group: EXT with NIGHT gives
// 1010, I/E with DAY 2020, INT with DUSK 3090. The comparisons are case-sensitive, and an unknown
// first part returns before the time is looked at, so such scenes sort after all others.
int KVSceneReport::Weight(const std::string& intExt, const std::string& timeOfDay) {
    int base = 0;
    if (intExt == "EXT")
        base = 1000;
    else if (intExt == "I/E")
        base = 2000;
    else if (intExt == "INT")
        base = 3000;
    else
        return 10090;
    if (timeOfDay == "NIGHT") return base + 10;
    if (timeOfDay == "DAY") return base + 20;
    return base + 90;
}

std::string KVSceneReport::LengthSample(const std::string& lengthText, double pages, int paperHeight) {
    const int eighth = paperHeight / 8;
    // A height of 7 gives 7 / 8 = 0 in integers, which the next line would divide by.
    if (eighth <= 0) return lengthText;
    return (static_cast<int>(pages) / eighth) % 8 == 0 ? lengthText + "0" : lengthText;
}

// Returns true while work is left. With 25 scenes and text before the first heading there are 26
// entries: gathering leaves the position at 10, 20 and 25, writing at 34 and 44, and the last step
// sets 50 and returns false.
bool KVSceneReport::DoReportStep(std::int32_t& position) {
    const int scenes = GetSceneCount();
    // A script without scenes never has a position below the count, so the empty list is tested
    // too; otherwise its text would not be gathered.
    if (position < scenes || mEntries.empty()) {
        // Runs before the first scene, so the text ahead of the first heading becomes the first
        // entry and its speakers count as met earlier.
        if (position == 0 && mEntries.empty()) GatherPreScene();
        for (int gathered = 0; gathered < kScenesPerStep && position < scenes; ++gathered)
            GatherScene(position++);
        if (position < scenes) return true;
        FindLongestAndShortest();
        // Without a report to write into, the gathered entries are the result, read through
        // GetEntries.
        if (!GetReport()) {
            position = 2 * scenes;
            return false;
        }
        MeasureColumns();
        WriteHead();
        // With scenes the title gets a step of its own. Without them the position cannot advance,
        // so the writing has to follow in this same call.
        if (scenes > 0) return true;
    }
    const std::size_t stop = std::min(mWritten + kScenesPerStep, mSorted.size());
    for (; mWritten < stop; ++mWritten) WriteSceneLine(mSorted[mWritten], false);
    if (mWritten < mSorted.size()) {
        // There can be one more entry than scenes, so the entries written are scaled to the second
        // half of the range. Multiplying before dividing keeps the fraction, and as mWritten is
        // below the size here, the position stays under 2 * scenes.
        position = scenes + static_cast<int>(mWritten * static_cast<std::size_t>(scenes) / mSorted.size());
        return true;
    }
    WriteTail();
    position = 2 * scenes;
    return false;
}

// Needs a script source and an index below the scene count. The entry is filled completely,
// pushed, and only then are its speeches counted.
void KVSceneReport::GatherScene(int index) {
    KVScript& script = *GetScriptSource()->GetScript();
    const KVScene scene = script.GetScene(index);
    KVSceneReportEntry entry;
    entry.heading = scene.GetHeading();
    entry.sceneNumber = scene.GetSceneNumber();
    // The lengths and pages read from one walk of the text's paragraphs, made when gathering
    // begins, rather than each scene located on the lines anew.
    if (!mParagraphs) {
        // Made once and kept for the life of the report, so its offsets hold only while the source
        // text stays unchanged between steps.
        mParagraphs = std::make_unique<KVLaidOutParagraphs>(*GetScriptSource());
        mUsablePageHeight = KVPageLengthUtils::GetUsablePageHeight(*GetScriptSource());
    }
    const KVGenericRange<int> laidOut = scene.GetRange(*mParagraphs);
    const bool omitted = scene.IsOmitted(*mParagraphs);
    entry.lengthText = scene.GetLengthText(laidOut, *mParagraphs, mUsablePageHeight);
    // The height of the scene over the usable height of a page, as a fraction: 324 of 648 gives
    // 0.5. The cast keeps this from being an integer division, and an omitted scene or an unusable
    // page height gives 0.0 without dividing.
    entry.pages = omitted || mUsablePageHeight <= 0 ? 0.0
                                                    : static_cast<double>(KVPageLengthUtils::GetRangeHeight(
                                                          laidOut, *GetScriptSource(), *mParagraphs)) /
                                                          mUsablePageHeight;
    entry.startPage = scene.GetPageLabel(*mParagraphs);
    // The page of the scene's last character, read from the layout the paragraphs were made from.
    entry.endPage = laidOut.end > laidOut.start ? GetScriptSource()
                                                      ->GetPageLabelAt(KVRangeSpec(laidOut.end - 1),
                                                                       KVFolioText::PageLayout::kAsLaidOut)
                                                      .ToStdString()
                                                : entry.startPage;
    const KVSceneDynamicSceneHeading parts = scene.GetParsedHeading();
    entry.intExt = parts.GetIntro();
    entry.location = parts.GetLocation();
    entry.timeOfDay = parts.GetTime();
    // Counted from 1, as 0 is the index of the text before the first heading. It is the last key
    // when sorting by place and time.
    entry.index = script.IndexOfScene(scene) + 1;
    entry.weight = Weight(entry.intExt, entry.timeOfDay);
    KVCastMemberList cast = KVCastListUtils(script).GetSceneCastList(scene, mParagraphs.get());
    if (!cast.GetMembers().empty()) {
        KVCastMemberList ordered =
            KVCastListUtils::Sort(cast, script.GetCastListSortOption(), script.GetCustomCastOrder());
        for (const KVCastMember& member : ordered.GetMembers()) {
            // The count starts at 0 and CountParagraphs raises it, so a member who is in the scene
            // without speaking is written with (0).
            entry.cast.push_back({member.name, 0, true});
            mNamesListed.insert(KVReportText::Upper(member.name));
        }
    }
    const KVGenericRange<int> range = laidOut;
    if (range.end > range.start) entry.tags = GetTagDefIdsInRange(script, range);
    // The entry must be in the list before the counting, because CountCharacter adds to
    // mEntries.back(). The range is a copy and outlives the move.
    mEntries.push_back(std::move(entry));
    CountParagraphs(range);
}

// Counts a speech for each character paragraph that starts inside the range and credits it to the
// last entry. Going by the start alone, a paragraph crossing a boundary is counted in one scene,
// not in both.
void KVSceneReport::CountParagraphs(const KVGenericRange<int>& range) {
    KVSPText& text = *GetScriptSource();
    if (!mParagraphs) {
        mParagraphs = std::make_unique<KVLaidOutParagraphs>(text);
        mUsablePageHeight = KVPageLengthUtils::GetUsablePageHeight(text);
    }
    // The paragraphs and their elements as one walk of the text found them.
    const std::vector<KVLaidOutParagraphs::Paragraph>& paragraphs = mParagraphs->GetParagraphs();
    // Finds the first paragraph starting after range.start, then steps back one. With paragraphs
    // at 0, 40 and 90, a range from 40 gets 90 and steps back to 40; a range from 50 also lands on
    // 40, which the loop skips because it starts before the range.
    auto it = std::upper_bound(
        paragraphs.begin(), paragraphs.end(), range.start,
        [](int at, const KVLaidOutParagraphs::Paragraph& paragraph) { return at < paragraph.range.start; });
    if (it != paragraphs.begin()) --it;
    const KVElementList& elements = text.GetElements();
    for (; it != paragraphs.end() && it->range.start < range.end; ++it) {
        if (it->range.start < range.start) continue;
        const KVElement* element = elements.FindByStyleSheetID(KVStyleSheetID(0, it->paragraphStyleID, true));
        // A paragraph whose style belongs to no element is passed over, hence the null test.
        if (element && element->GetTypeID() == KVElementTypes::kCharacter)
            CountCharacter(KVCastListUtils::CueNameAt(text, it->range.start));
    }
}

// Adds an entry for what stands before the first heading, or for the whole text when there are no
// scenes. It keeps index and weight 0, so it comes first when sorting by place and time.
void KVSceneReport::GatherPreScene() {
    KVSPText* text = GetScriptSource();
    if (!text || !text->GetScript()) return;
    KVScript& script = *text->GetScript();
    const int firstHeading =
        script.GetSceneCount() > 0 ? script.GetScene(0).GetOffset() : text->GetTextLength();
    // Nothing stands before the first heading, or the text is empty: no entry is made, and the
    // list may stay empty.
    if (firstHeading == 0) return;
    const KVGenericRange<int> range{0, firstHeading};
    KVSceneReportEntry entry;
    entry.sceneNumber = "0";
    entry.pages = KVPageLengthUtils::GetPageCount(range, *text).pages;
    entry.lengthText = KVPageLengthUtils::GetRangeEighthsText(range, *text);
    entry.startPage = text->GetPageLabelAt(KVRangeSpec(0), KVFolioText::PageLayout::kLayOut).ToStdString();
    entry.endPage = entry.startPage;
    mEntries.push_back(std::move(entry));
    CountParagraphs(range);
}

std::vector<KVUUID> KVSceneReport::GetTagDefIdsInRange(KVScript& script, const KVGenericRange<int>& range) {
    return KVTagsReportUtils::GetTagDefIdsInRange(script, range);
}

// Relies on the tags being in category order: a new category starts a paragraph with its name, and
// further tags of it follow after commas. Knife and Rope in Props, then Coat in Wardrobe, give
// "Props: Knife, Rope" and "Wardrobe: Coat" on separate lines.
void KVSceneReport::WriteSceneTags(const KVSceneReportEntry& entry) {
    KVFolioText& report = *GetReport();
    // The pointers need no test: an entry is only made when the source has a KVScript, and this
    // method is only called for entries.
    KVTagManager* manager = GetScriptSource()->GetScript()->GetTagManager();
    ApplyElement(report, mTagStyle);
    KVFontSpec font = mTagStyle.element.GetFontSpec();
    KVUUID current;
    for (const KVUUID& id : entry.tags) {
        // Without a manager no definition is found, so every tag is skipped and the later uses of
        // the manager are not reached.
        const KVTagDefinition* definition = manager ? manager->FindDefinition(id) : nullptr;
        if (!definition) continue;
        std::string piece = definition->GetName();
        if (!(definition->GetCategoryId() == current)) {
            const KVTagCategory* category = manager->FindCategory(definition->GetCategoryId());
            if (!category) continue;
            AppendText("\r");
            // Starts again from the tag style, so the colours of the previous category do not
            // carry over to one that sets none.
            font = mTagStyle.element.GetFontSpec();
            if (const KVFontDesc* format = category->GetFormat()) {
                if (format->IsTextColorValid()) font.SetTextColor(format->GetTextColor());
                if (format->IsBackgroundColorValid()) font.SetBackgroundColor(format->GetBackgroundColor());
                // Unlike the colours, the style is taken from the format without a test and
                // replaces the one of the tag style.
                font.SetStyle(format->GetStyle());
            }
            AppendTextInFont(report, category->GetName() + ": ", KVFontDesc(font));
            current = definition->GetCategoryId();
        } else {
            piece = ", " + piece;
        }
        AppendTextInFont(report, piece, KVFontDesc(font));
    }
    AppendText("\r");
}

// Raises the count of a name already in the last entry's cast, else adds it with a count of 1.
// Names the cast list supplied are therefore not listed twice when they speak.
void KVSceneReport::CountCharacter(const std::string& cue) {
    const std::string name = KVReportText::BaseName(cue);
    // A cue that leaves no name counts for nobody, and without an entry there is no cast to add
    // to.
    if (name.empty() || mEntries.empty()) return;
    std::list<KVSceneReportCastEntry>& cast = mEntries.back().cast;
    for (KVSceneReportCastEntry& entry : cast)
        if (EqualNoCase(entry.name, name)) {
            ++entry.count;
            return;
        }
    // Highlighted only where no scene gathered so far lists the name: the names listed are kept
    // folded in a set, so a long script is not searched scene by scene for every new speaker.
    const bool seenBefore = !mNamesListed.insert(KVReportText::Upper(name)).second;
    cast.push_back({name, 1, !seenBefore});
}

// A negative page count marks a result not yet set, so the first entry fills both. The comparisons
// are strict: of several entries of equal length, the first in script order stays.
void KVSceneReport::FindLongestAndShortest() {
    for (const KVSceneReportEntry& entry : mEntries) {
        if (mLongest.pages < 0 || mLongest.pages < entry.pages) mLongest = entry;
        if (mShortest.pages < 0 || mShortest.pages > entry.pages) mShortest = entry;
    }
}

// The order is chosen by comparing with the localized option texts, so it only matches in the
// language the text was stored in. An empty or unknown text leaves the entries in the order they
// came in.
void KVSceneReport::SortEntries(std::vector<KVSceneReportEntry>& entries, const std::string& sortText) {
    using Entry = KVSceneReportEntry;
    if (sortText == Localized(ids::kSceneReportSortByHeading)) {
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return KVReportText::Upper(a.heading) < KVReportText::Upper(b.heading);
        });
    } else if (sortText == Localized(ids::kSceneReportSortLongestFirst)) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.pages > b.pages; });
    } else if (sortText == Localized(ids::kSceneReportSortShortestFirst)) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.pages < b.pages; });
    } else if (sortText == Localized(ids::kSceneReportSortByPlaceAndTime)) {
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            // forward_as_tuple holds references, and an upper-cased temporary lives only to the
            // end of this statement, so the tuples must not be moved into variables.
            return std::forward_as_tuple(a.weight, KVReportText::Upper(a.location), a.index) <
                   std::forward_as_tuple(b.weight, KVReportText::Upper(b.location), b.index);
        });
    }
}

// Must run once, after FindLongestAndShortest: the length column is sized from the longest entry,
// and a second call would indent the cast styles again.
void KVSceneReport::MeasureColumns() {
    KVFolioText& report = *GetReport();
    const KVFontSpec font = mSceneStyle.element.GetFontSpec();
    const int pad = ColumnPad();
    const KVGenericRect<int> paper = KVPrintAreaInfo::GetCurrentPaperRect();
    const int paperHeight = paper.Bottom() - paper.Top();
    const std::string sample = LengthSample(mLongest.lengthText, mLongest.pages, paperHeight);
    // The column fits the wider of the sample and its own title, so a long translated title is not
    // cut into by the next column.
    mLengthWidth =
        std::max(KVReportText::MeasureWidth(report, sample, font),
                 KVReportText::MeasureWidth(report, Localized(ids::kSceneReportLengthColumn), font)) +
        pad;
    mPageWidth = KVReportText::MeasureWidth(report, Localized(ids::kSceneReportPageColumn), font) + pad;
    mNumberWidth = mHasSceneNumbers
                       ? KVReportText::MeasureWidth(report, Localized(ids::kSceneReportNumberColumn), font)
                       : 0;
    const KVParagraphDesc paragraph = mSceneStyle.element.GetParagraphDesc();
    // What the other columns leave of the line. With indents at 0 and 468, a number width of 30,
    // length 50 and page 40, the heading gets 348, to which WriteSceneLine truncates it.
    mHeadingWidth =
        paragraph.GetRightIndent() - mNumberWidth - paragraph.GetLeftIndent() - mLengthWidth - mPageWidth;
    KVFontSpec summary = mSummaryStyle.element.GetFontSpec();
    summary.SetStyle(summary.GetStyle() | KVFontSpec::kUnderline);
    mSummaryStyle.element.SetFontSpec(summary);
    KVFontSpec cast = mCastStyle.element.GetFontSpec();
    cast.SetStyle(cast.GetStyle() | KVFontSpec::kUpperCase);
    mCastStyle.element.SetFontSpec(cast);
    const int indent = KVUnitConversion::InchesToPoints(0.25);
    const int narrower = KVUnitConversion::InchesToPoints(1.5);
    for (KVReportStyle* style : {&mHighlightedCastStyle, &mCastStyle}) {
        const KVParagraphDesc own = style->element.GetParagraphDesc();
        // Sets the cast in under the heading: a quarter inch (18 points) beyond its own indent and
        // the number column, and an inch and a half (108 points) short on the right.
        style->element.MergeParagraphDesc(
            KVParagraphDesc::MakeLeftIndent(indent + own.GetLeftIndent() + mNumberWidth));
        style->element.MergeParagraphDesc(KVParagraphDesc::MakeRightIndent(own.GetRightIndent() - narrower));
    }
}

// Writes to the text it is given, as both the report and its page header show the titles. The tab
// stops match those of WriteSceneLine, so a change to one needs the same change in the other.
void KVSceneReport::WriteColumnTitles(KVFolioText& text, const KVReportStyle& style) {
    const KVParagraphDesc paragraph = style.element.GetParagraphDesc();
    std::string prefix;
    if (mHasSceneNumbers) {
        SetTabStop(text, paragraph.GetLeftIndent() + mNumberWidth, kLeftTab);
        prefix = Localized(ids::kSceneReportNumberColumn) + "\t";
    }
    SetTabStop(text, paragraph.GetRightIndent() - 1, kRightTab);
    SetTabStop(text, paragraph.GetRightIndent() - mLengthWidth, kRightTab);
    AppendText(text, "\r" + prefix + Localized(ids::kSceneReportHeadingColumn) + "\t" +
                         Localized(ids::kSceneReportPageColumn) + "\t" +
                         Localized(ids::kSceneReportLengthColumn) + "\r");
}

// Writes the line of the scene, then its cast as "Anna (3), Ben (0)". With summary set, as for the
// longest and the shortest scene, the tags are left out even if the preferences ask for them.
void KVSceneReport::WriteSceneLine(const KVSceneReportEntry& entry, bool summary) {
    KVFolioText& report = *GetReport();
    ApplyElement(report, mSceneStyle);
    const KVParagraphDesc paragraph = mSceneStyle.element.GetParagraphDesc();
    if (mHasSceneNumbers) SetTabStop(report, paragraph.GetLeftIndent() + mNumberWidth, kLeftTab);
    // Two right tabs: the length ends just inside the right indent, and the page ends where the
    // length column begins.
    SetTabStop(report, paragraph.GetRightIndent() - 1, kRightTab);
    SetTabStop(report, paragraph.GetRightIndent() - mLengthWidth, kRightTab);
    const std::string heading =
        KVReportText::Truncate(report, entry.heading, mHeadingWidth, mSceneStyle.element.GetFontSpec());
    // The tabs in the text must match the stops set above: number and tab are left out together
    // with their stop when the script has no scene numbers.
    AppendText("\r" + (mHasSceneNumbers ? entry.sceneNumber + "\t" : std::string()));
    AppendStyledText(heading);
    AppendText("\t" + entry.startPage + "\t" + entry.lengthText + "\r");
    // The stops belong to the scene line only; the cast below it is running text.
    ClearTabStops(report);
    bool first = true;
    for (const KVSceneReportCastEntry& member : entry.cast) {
        if (!first) AppendText(", ");
        first = false;
        ApplyElement(report, member.highlighted ? mHighlightedCastStyle : mCastStyle);
        AppendStyledText(member.name);
        AppendText(" (" + std::to_string(member.count) + ")");
    }
    if (!entry.cast.empty()) AppendText("\r");
    if (!summary && mScenePrefs && mScenePrefs->GetIncludeTags()) WriteSceneTags(entry);
}

void KVSceneReport::WriteHead() {
    KVFolioText& report = *GetReport();
    WriteTitle();
    ApplyElement(report, mHeaderStyle);
    WriteColumnTitles(report, mHeaderStyle);
    // Read from mEntries, which stays in script order: after sorting, the last entry written need
    // not be the last scene.
    mLastPage = mEntries.empty() ? std::string() : mEntries.back().endPage;
    // Sorting a copy leaves GetEntries in script order.
    mSorted = mEntries;
    SortEntries(mSorted, mScenePrefs ? mScenePrefs->GetSortOrder() : std::string());
    mWritten = 0;
}

// Runs once, after the last scene line. The summary style is applied again before each label
// because WriteSceneLine leaves a scene or cast style in force.
void KVSceneReport::WriteTail() {
    KVFolioText& report = *GetReport();
    ApplyElement(report, mSummaryStyle);
    AppendText("\r" + Localized(ids::kSceneReportLongestScene) + "\r");
    WriteSceneLine(mLongest, true);
    ApplyElement(report, mSummaryStyle);
    AppendText("\r" + Localized(ids::kSceneReportShortestScene) + "\r");
    WriteSceneLine(mShortest, true);
    ApplyElement(report, mSummaryStyle);
    AppendText("\r" + Localized(ids::kSceneReportLastPage) + mLastPage);
    // The page header repeats the column titles, so they also stand above the scenes on later
    // pages.
    SetPageHeaderAndFooter(mHeaderStyle, mFooterStyle, [this](KVFolioText& header) {
        AppendText(header, "\r");
        WriteColumnTitles(header, mHeaderStyle);
    });
}
