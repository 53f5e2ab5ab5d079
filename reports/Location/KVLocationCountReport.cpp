/*
 * Lists a screenplay's scene headings with their pages, either one by one or grouped and counted
 * in three levels. DoReportStep drives the work: the first step writes the page header and title,
 * each step gathers more headings into mEntries, and the step that reaches the end of the source
 * writes the body. The sort option decides in which order a heading's parts are stored as keys, so
 * sorting and grouping compare keys by index without knowing which part they hold. The writers get
 * the parts back by number to rebuild the heading line.
 */
#include "reports/Location/KVLocationCountReport.h"

#include <algorithm>

#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "aids/smarttype/KVSceneHeading.h"
#include "reports/Framework/KVReportText.h"
#include "reports/Prefs/KVLocationReportPrefs.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace ids = KVStrings::Korvel;
using KVReportText::Localized;

namespace {

// The part order of each option (index 1 to 6).
constexpr int kPartOrder[7][3] = {{0, 0, 0}, {1, 2, 3}, {2, 1, 3}, {2, 1, 3},
                                  {2, 1, 3}, {1, 2, 3}, {3, 2, 1}};

}  // namespace

// Entries collected under options 1 to 6 hold each part once, so the loop finds it. Under option 0
// the keys all have part 0, and the fallback returns an empty text.
std::string KVLocationEntry::GetPartText(int part) const {
    for (const Key& key : keys)
        if (key.part == part) return key.text;
    return keys[2].text;
}

// Comparing bytes puts "Zoo" before "attic". The position as last criterion makes the first entry
// of a run of equal headings the earliest in the script, and that is the one whose page
// WriteGrouped shows.
bool KVLocationEntry::Less(const KVLocationEntry& a, const KVLocationEntry& b) {
    for (std::size_t index = 0; index < a.keys.size(); ++index)
        if (a.keys[index].text != b.keys[index].text) return a.keys[index].text < b.keys[index].text;
    return a.position < b.position;
}

KVLocationCountReport::KVLocationCountReport(const std::string& sourceTitle, KVFolioText& source,
                                             KVFolioText* report, KVReportPrefs& prefs)
    : KVReportImp(source, report, prefs, sourceTitle) {
    // With preferences of another type mOption stays 0, and the report is written through
    // WriteGrouped with empty keys.
    if (auto* location = dynamic_cast<KVLocationReportPrefs*>(&prefs))
        mOption = OptionOf(location->GetSortOrder());
}

KVLocationCountReport::~KVLocationCountReport() = default;

// The order is tied to the code: OptionOf turns an item's place into the option number, which
// picks the row of kPartOrder and is compared with fixed numbers in SortEntries and WriteGrouped.
std::vector<std::string> KVLocationCountReport::GetSortItems() {
    return Localized({&ids::kLocationReportSortScriptOrder, &ids::kLocationReportSortByLocation,
                      &ids::kLocationReportSortMostScenes, &ids::kLocationReportSortFewestScenes,
                      &ids::kLocationReportSortByIntro, &ids::kLocationReportSortByTime});
}

int KVLocationCountReport::OptionOf(const std::string& sortText) {
    const std::vector<std::string> items = GetSortItems();
    for (std::size_t index = 0; index < items.size(); ++index)
        if (items[index] == sortText) return static_cast<int>(index) + 1;
    return 0;
}

std::int32_t KVLocationCountReport::GetStepCount() {
    // Steps are measured in source offsets, the same scale as the position that DoReportStep moves
    // forward.
    return GetSource().GetTextLength();
}

std::string KVLocationCountReport::GetReportName() const {
    return Localized(ids::kLocationReportName);
}

std::string KVLocationCountReport::GetProgressText() const {
    return Localized(ids::kLocationReportProgress);
}

std::string KVLocationCountReport::GetTitleSuffix() const {
    return " -- " + GetReportName();
}

bool KVLocationCountReport::DoReportStep(std::int32_t& position) {
    // In an empty source the position stays 0, so mStarted is what keeps the title from being
    // written again.
    if (position == 0 && !mStarted && GetReport()) {
        SetPageHeaderAndFooter(MakeStyle(8), MakeStyle(9), nullptr);
        WriteTitle();
    }
    mStarted = true;
    CollectHeadings(position);
    const int length = GetSource().GetTextLength();
    // The body is written in the same call that returns false. The caller must stop there, as a
    // further call at the end would write the body again.
    if (position >= length && GetReport()) {
        if (mOption == 1)
            WriteInScriptOrder();
        else
            WriteGrouped();
    }
    return position < length;
}

void KVLocationCountReport::CollectHeadings(std::int32_t& position) {
    KVSPText* script = GetScriptSource();
    KVFolioText& source = GetSource();
    const int length = source.GetTextLength();
    if (!script) {
        // Without a script there are no headings to find; jumping to the end lets the report
        // finish in this step.
        position = length;
        return;
    }
    const KVSPTextData& data = script->GetTextData();
    int found = 0;
    while (position < length && found < kHeadingsPerStep) {
        const int at = position;
        const int end = KVReportText::ParagraphEnd(source, at);
        // The position moves on before the type test, so the `continue` below cannot stay on the
        // same paragraph. The end includes the carriage return and is therefore the next
        // paragraph's start.
        position = end;
        if (script->GetElementTypeAt(KVRangeSpec(at)) != KVElementTypes::kSceneHeading) continue;
        // Only headings count towards the limit of a step; other paragraphs are passed over
        // without counting.
        ++found;
        const std::string text = KVReportText::ParagraphText(source, at);
        // The empty first element lets the part numbers 1 to 3 serve directly as indices.
        const std::string parts[4] = {std::string(),
                                      KVSceneHeading::ParseIntro(text, data.GetSceneIntroSeparator(), true),
                                      KVSceneHeading::ParseLocation(text, data.GetSceneIntroSeparator(),
                                                                    data.GetTimeOfDaySeparator(), true),
                                      KVSceneHeading::ParseTimeOfDay(text, data.GetTimeOfDaySeparator())};
        KVLocationEntry entry;
        entry.position = at;
        for (int key = 0; key < 3; ++key) {
            const int part = kPartOrder[mOption][key];
            // Option 6 has the row 3, 2, 1: a heading with the parts INT, KITCHEN and DAY gets the
            // keys DAY, KITCHEN, INT. Part 0 leaves the text empty.
            entry.keys[key] = {part, part ? parts[part] : std::string()};
        }
        mEntries.push_back(std::move(entry));
    }
}

void KVLocationCountReport::SortEntries(std::vector<KVLocationEntry>& entries, int option) {
    // Sorting brings entries with the same first key together, which the grouping below and the
    // runs in WriteGrouped depend on.
    std::stable_sort(entries.begin(), entries.end(), KVLocationEntry::Less);
    if (option != 3 && option != 4) return;
    struct Group {
        std::size_t start, size;
    };
    // Each group is a stretch of the sorted entries, so moving whole groups leaves the order
    // inside them as it was. Locations A, B and C with 2, 5 and 2 scenes come out as B, A, C for
    // option 3 and as A, C, B for option 4.
    std::vector<Group> groups;
    for (std::size_t index = 0; index < entries.size();) {
        std::size_t next = index;
        while (next < entries.size() && entries[next].keys[0].text == entries[index].keys[0].text) ++next;
        groups.push_back({index, next - index});
        index = next;
    }
    // Most (or fewest) first; a tie keeps the earlier group first.
    std::stable_sort(groups.begin(), groups.end(), [option](const Group& a, const Group& b) {
        // The comparison must stay strict: with >= or <=, groups of equal size would each come
        // before the other, which std::stable_sort does not allow.
        return option == 3 ? a.size > b.size : a.size < b.size;
    });
    std::vector<KVLocationEntry> ordered;
    ordered.reserve(entries.size());
    for (const Group& group : groups)
        for (std::size_t index = group.start; index < group.start + group.size; ++index)
            ordered.push_back(std::move(entries[index]));
    entries = std::move(ordered);
}

// Returned in two halves so that the writers can shorten the front and keep the time of day whole.
// With the fallback separators, INT, KITCHEN and DAY give "INT. KITCHEN" and " - DAY"; without a
// location the front is just "INT".
std::pair<std::string, std::string> KVLocationCountReport::HeadingLine(const KVLocationEntry& entry) const {
    KVSPText* script = GetScriptSource();
    const std::string intro = entry.GetPartText(1);
    const std::string location = entry.GetPartText(2);
    const std::string time = entry.GetPartText(3);
    const std::string introSeparator = script ? script->GetTextData().GetSceneIntroSeparator() : ". ";
    const std::string timeSeparator = script ? script->GetTextData().GetTimeOfDaySeparator() : " - ";
    // The separator stands only between two parts.
    const std::string front =
        intro.empty() || location.empty() ? intro + location : intro + introSeparator + location;
    const std::string back = time.empty() ? std::string() : timeSeparator + time;
    return {front, back};
}

std::string KVLocationCountReport::PageText(const KVLocationEntry& entry) const {
    return "P." + GetSource()
                      .GetPageLabelAt(KVRangeSpec(entry.position), KVFolioText::PageLayout::kAsLaidOut)
                      .ToStdString();
}

void KVLocationCountReport::WriteInScriptOrder() {
    KVFolioText& report = *GetReport();
    const KVReportStyle style = MakeStyle(7);
    const KVParagraphDesc paragraph = style.element.GetParagraphDesc();
    const KVFontSpec font = style.element.GetFontSpec();
    // The entries are still in the order they were collected, which is script order; SortEntries
    // is not called on this path.
    for (const KVLocationEntry& entry : mEntries) {
        ApplyElement(report, style);
        SetTabStop(report, paragraph.GetRightIndent() - 1, kRightTab);
        const std::string page = PageText(entry);
        const auto [front, back] = HeadingLine(entry);
        // What is left for the front once the time, the page and a gap of kIndentStep have their
        // place. With indents of 108 and 540 and 90 for time and page, that is 342 less
        // kIndentStep. At 1 or less the front is dropped altogether.
        const int room = paragraph.GetRightIndent() - KVReportText::MeasureWidth(report, back + page, font) -
                         paragraph.GetLeftIndent() - kIndentStep;
        AppendStyledText((room <= 1 ? std::string() : KVReportText::Truncate(report, front, room, font)) +
                         back);
        AppendText("\t" + page + "\r");
    }
}

void KVLocationCountReport::WriteGrouped() {
    KVFolioText& report = *GetReport();
    // Sorts the member itself, so GetEntries returns the grouped order from here on.
    SortEntries(mEntries, mOption);
    // Under option 0 the keys are empty and so are these labels; the entries then form a single
    // group.
    const bool known = mOption != 0;
    const std::string noLocation = known ? Localized(ids::kLocationReportNoLocation) : std::string();
    const std::string noIntro = known ? Localized(ids::kLocationReportNoIntro) : std::string();
    const std::string noTime = known ? Localized(ids::kLocationReportNoTime) : std::string();
    const std::string noPart = known ? Localized(ids::kLocationReportNoPart) : std::string();
    // The labels follow kPartOrder: level 1 holds the intro for option 5, the time for option 6
    // and the location for the others. A change to that table must be made here too.
    const std::string level1Empty = mOption == 5 ? noIntro : mOption == 6 ? noTime : noLocation;
    const std::string level2Empty = mOption == 5 || mOption == 6 ? noLocation : noIntro;

    KVReportStyle level1 = MakeStyle(2);
    const KVReportStyle level2 = MakeIndentedStyle(3, 1);
    const KVReportStyle level3 = MakeIndentedStyle(7, 2);
    const KVParagraphDesc paragraph3 = level3.element.GetParagraphDesc();
    const KVFontSpec font3 = level3.element.GetFontSpec();

    // Finds the end of the run that starts at `from` and shares the key's text. The limit `to`
    // keeps a lower level inside its parent: two neighbouring locations may both have the intro
    // INT, and their scenes must not be counted together.
    const auto runEnd = [&](std::size_t from, std::size_t to, int key) {
        std::size_t next = from;
        while (next < to && mEntries[next].keys[key].text == mEntries[from].keys[key].text) ++next;
        return next;
    };
    for (std::size_t a = 0; a < mEntries.size();) {
        const std::size_t aEnd = runEnd(a, mEntries.size(), 0);
        ApplyElement(report, level1);
        AppendText("\r");
        const std::string& text1 = mEntries[a].keys[0].text;
        if (text1.empty())
            AppendText(level1Empty);
        else
            AppendStyledText(text1);
        const std::size_t count = aEnd - a;
        AppendText(" (" + std::to_string(count) + " " +
                   Localized(count < 2 ? ids::kLocationReportSceneWord : ids::kLocationReportScenesWord) +
                   ")\r");
        for (std::size_t b = a; b < aEnd;) {
            // If a location has 5 scenes, 3 with INT and 2 with EXT, this loop runs twice and
            // writes (3) and (2) below a heading that says 5.
            const std::size_t bEnd = runEnd(b, aEnd, 1);
            ApplyElement(report, level2);
            AppendText("\r");
            const std::string& text2 = mEntries[b].keys[1].text;
            if (text2.empty())
                AppendText(level2Empty);
            else
                AppendStyledText(text2);
            AppendText(" (" + std::to_string(bEnd - b) + ")\r");
            for (std::size_t c = b; c < bEnd;) {
                const std::size_t cEnd = runEnd(c, bEnd, 2);
                const KVLocationEntry& first = mEntries[c];
                ApplyElement(report, level3);
                SetTabStop(report, paragraph3.GetRightIndent() - 1, kRightTab);
                const std::string page = PageText(first);
                const std::string counted = " (" + std::to_string(cEnd - c) + ")";
                // With no part at all HeadingLine would return two empty texts, so a label stands
                // in for the heading.
                const bool none =
                    first.keys[0].text.empty() && first.keys[1].text.empty() && first.keys[2].text.empty();
                if (none) {
                    AppendText(noPart + counted);
                } else {
                    const auto [front, back] = HeadingLine(first);
                    // The count is measured along with the time and page, so a long heading is cut
                    // before it can push them out of the line.
                    const int room = paragraph3.GetRightIndent() -
                                     KVReportText::MeasureWidth(report, back + counted + page, font3) -
                                     paragraph3.GetLeftIndent() - kIndentStep;
                    AppendStyledText(
                        (room <= 1 ? std::string() : KVReportText::Truncate(report, front, room, font3)) +
                        back);
                    AppendText(counted);
                }
                AppendText("\t" + page + "\r");
                c = cEnd;
            }
            b = bEnd;
        }
        a = aEnd;
    }
}
