/*
 * Builds, sorts, filters and selects the rows of a table with one row per script scene, and keeps
 * made rows from one rebuild to the next where it can. PrepareRows runs first: it copies out the
 * scenes' lengths and page labels and opens a record of what the rows are made from. RefreshRows
 * then either replaces just the changed rows in place or returns false, in which case MakeRow
 * makes rows one by one and RowsRebuilt decides whether that record can serve the next refresh.
 * Rows are tied to scenes by their "Order" number, the scene index plus one, which also breaks
 * ties in sorting and finds a row after it has moved.
 */
#include "navigator/Scenes/KVSceneDynamicTableDelegate.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "Common/Core/KVNameObject.h"
#include "Common/Graphics/KVNamedColor.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "navigator/Scenes/KVScenesToLookAt.h"
#include "navigator/Tables/KVDynamicTable.h"
#include "navigator/Tables/KVDynamicTableRows.h"
#include "script/Messages/KVNavigateSceneMessage.h"
#include "script/Messages/KVSelectSceneMessage.h"
#include "script/Panes/KVScriptPaneInterface.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Scenes/KVSceneDynamicSceneHeading.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptScenes.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

using KVTableTypes::Cell;
using KVTableTypes::Row;

namespace {

// The heading runs of scenes asked for in text order, each the run KVScene::GetParagraphRun finds
// (the last run when it is an empty run at the offset, else the run holding the offset), found by
// one walk over the text's runs rather than a search for each.
class HeadingRunWalk {
public:
    // Holds a pointer into the text's own run list, so a walk must not outlive a change to the
    // runs. Without a text or a manager the list stays null and At answers null.
    explicit HeadingRunWalk(KVSPText* text) {
        KVSPParagraphDataMgr* manager = text ? text->GetParagraphDataMgr() : nullptr;
        mRuns = manager ? &manager->GetRuns() : nullptr;
        mLength = text ? text->GetTextLength() : 0;
    }
    // Offsets asked for in rising order cost one pass over the runs in total, since the search
    // resumes where the last one stopped. Null means that no run holds the offset.
    const KVSPParagraphRun* At(int offset) {
        // An offset equal to the text length is let through, because an empty last run can stand
        // exactly there.
        if (!mRuns || mRuns->empty() || offset < 0 || offset > mLength) return nullptr;
        const std::vector<KVSPParagraphRun>& runs = *mRuns;
        if (runs.back().GetRange() == KVGenericRange<int>(offset, offset)) return &runs.back();
        // An offset before the previous one may lie in a run already passed, so the walk starts
        // again from the first run.
        if (offset < mLast) mNext = 0;
        mLast = offset;
        // The runs are in text order: the first that ends after the offset.
        while (mNext < runs.size() && runs[mNext].GetRange().end <= offset) ++mNext;
        // With runs 0 to 10 and 10 to 25, offset 10 passes the first, whose end is exclusive, and
        // lands in the second. A run that starts after the offset means the offset falls in a gap.
        if (mNext == runs.size() || runs[mNext].GetRange().start > offset) return nullptr;
        return &runs[mNext];
    }

private:
    const std::vector<KVSPParagraphRun>* mRuns = nullptr;
    int mLength = 0;
    int mLast = 0;
    // The first run not yet passed; runs before it end at or before mLast.
    std::size_t mNext = 0;
};

}  // namespace

KVSceneDynamicTableDelegate::KVSceneDynamicTableDelegate()
    : KVDynamicTableDelegate(std::make_unique<KVDynamicTableDelegatePrefsScene>()) {}

// Lets a derived delegate bring its own preferences object, whose ownership passes to the base
// class.
KVSceneDynamicTableDelegate::KVSceneDynamicTableDelegate(std::unique_ptr<KVDynamicTableDelegatePrefs> prefs)
    : KVDynamicTableDelegate(std::move(prefs)) {}

const std::vector<std::string>& KVSceneDynamicTableDelegate::GetSceneColumnNames() {
    static const std::vector<std::string> names = {kOrderColumn,       kColorColumn,    kIntroColumn,
                                                   kLengthColumn,      kLocationColumn, kPageColumn,
                                                   kSceneNumberColumn, kTimeColumn,     kTitleColumn};
    return names;
}

int KVSceneDynamicTableDelegate::GetColumnAlignment(const std::string& name) const {
    if (name == kLengthColumn) return KVTableColumn::kRight;
    return KVDynamicTableDelegate::GetColumnAlignment(name);
}

// The script is ignored here, as in SaveColumns: the columns come from the delegate's preferences.
// KVCastListDynamicTableDelegate overrides both to keep its columns with the script.
std::vector<KVTableColumn> KVSceneDynamicTableDelegate::LoadColumns(KVScript*) {
    return LoadColumnPrefs();
}

void KVSceneDynamicTableDelegate::SaveColumns(KVScript*, const std::vector<KVTableColumn>& columns) {
    SaveColumnPrefs(columns);
}

std::vector<KVTableColumn> KVSceneDynamicTableDelegate::GetAllColumns() const {
    std::vector<KVTableColumn> columns;
    for (const std::string& name : GetSceneColumnNames()) columns.push_back(MakeColumn(name));
    return columns;
}

std::vector<KVTableColumn> KVSceneDynamicTableDelegate::GetDefaultColumns(KVScript*) {
    return {MakeColumn(kOrderColumn), MakeColumn(kTitleColumn), MakeColumn(kLocationColumn),
            MakeColumn(kColorColumn), MakeColumn(kPageColumn)};
}

// Turns a length in pages and eighths into a number: "2 3/8" gives 2 + 3/8 = 2.375, "5/8" gives
// 0.625 and "3" gives 3. The numerator is the single digit just before the slash, and what follows
// the slash is not read. Text without such digits gives 0.
float KVSceneDynamicTableDelegate::ParseLengthText(const std::string& text) {
    float pages = 0.0f;
    std::size_t at = 0;
    const std::size_t space = text.find(' ');
    const std::size_t slash = text.find('/');
    // Leading digits are whole pages only if there is no slash or a space comes before it;
    // otherwise the 5 of "5/8" would count as five pages as well.
    if (slash == std::string::npos || (space != std::string::npos && space < slash)) {
        int whole = 0;
        bool digits = false;
        for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at, digits = true)
            whole = whole * 10 + (text[at] - '0');
        if (digits) pages = static_cast<float>(whole);
    }
    if (slash != std::string::npos && slash > 0 && std::isdigit(static_cast<unsigned char>(text[slash - 1])))
        pages += static_cast<float>(text[slash - 1] - '0') / 8.0f;
    return pages;
}

bool KVSceneDynamicTableDelegate::OrderGreater(const Row& rowA, const Row& rowB) {
    return KVTableTypes::GetCellNumber(rowA, kOrderColumn) > KVTableTypes::GetCellNumber(rowB, kOrderColumn);
}

// Says whether row A sorts after row B. Ties fall back to the "Order" number, so that two
// different scenes do not compare as equal and the sorted order is settled.
bool KVSceneDynamicTableDelegate::IsRowGreater(const Row& rowA, const Row& rowB,
                                               const std::string& sortColumn) const {
    const std::string column = sortColumn.empty() ? std::string(kOrderColumn) : sortColumn;
    // Page labels and scene numbers are texts, which would put "10" before "2"; sorting them by
    // script position avoids that. An empty sort column is treated as the order column.
    if (column == kOrderColumn || column == kPageColumn || column == kSceneNumberColumn)
        return OrderGreater(rowA, rowB);
    const Cell* a = KVTableTypes::FindCell(rowA, column);
    const Cell* b = KVTableTypes::FindCell(rowB, column);
    // Static, because textA and textB may refer to it when a row lacks the cell; a missing cell
    // thus sorts like an empty text.
    static const std::string kNone;
    const std::string& textA = a ? a->text : kNone;
    const std::string& textB = b ? b->text : kNone;
    if (textA == textB) return OrderGreater(rowA, rowB);
    if (column == kLengthColumn) {
        const float pagesA = a ? a->number : 0.0f;
        const float pagesB = b ? b->number : 0.0f;
        // Equal lengths of different texts keep script order too.
        if (pagesA != pagesB) return pagesA > pagesB;
        return OrderGreater(rowA, rowB);
    }
    const int order = KVString(textA).CompareNoCase(textB);
    if (order != 0) return order > 0;
    return OrderGreater(rowA, rowB);
}

// Must run before RefreshRows and MakeRow, which rely on the mBuilding and mSummary set here.
// Starting a new record drops a half-filled one from an earlier rebuild, while mKept is left
// alone.
void KVSceneDynamicTableDelegate::PrepareRows(KVScript* script) {
    mBuilding = KeptRows();
    if (!script || !script->GetText()) {
        mSummary = Summary();
        return;
    }
    KVScriptScenes& list = script->GetSceneList();
    mBuilding.script = script;
    // The serials mark the state the coming rows are made from; once kept, they are what
    // RefreshRows hands the scene list to learn what has changed since.
    mBuilding.changeSerial = list.GetChangeSerial();
    mBuilding.settings = HeadingSettingsOf(*script);
    const KVScriptScenes::Summary& now = list.ReadSummary();
    mBuilding.summarySerial = list.GetSummarySerial();
    mBuilding.fieldsSerial = KVSPParagraphRun::GetShownFieldsSerial();
    // A scene list that gives no summary of this script's scenes leaves every row to its scene.
    const int count = script->GetSceneCount();
    const auto size = static_cast<std::size_t>(count);
    // The lengths have one entry more than there are scenes: scene index i has its length at i + 1
    // but its page label at i. Other sizes would make those lookups run past the end.
    if (now.lengths.size() != size + 1 || now.pageLabels.size() != size) {
        mSummary = Summary();
        return;
    }
    // What was copied out at the last rebuild stands but for the entries that changed since.
    std::vector<int> entries;
    // Patching single entries is right only if the old copy is of the same script and has the same
    // sizes, and the list can still name the changes since its serial. Otherwise both lists are
    // copied whole.
    const bool follow = mSummary.script == script && mSummary.lengths.size() == size + 1 &&
                        mSummary.pageLabels.size() == size &&
                        list.GetSummaryEntriesChangedSince(mSummary.serial, entries);
    if (follow) {
        for (const int entry : entries) {
            const auto at = static_cast<std::size_t>(entry);
            mSummary.lengths[at] = now.lengths[at];
            // An entry number counts as the lengths do: entry 3 updates lengths[3] and
            // pageLabels[2], both of scene index 2. Entry 0 has no page label.
            if (at >= 1) mSummary.pageLabels[at - 1] = now.pageLabels[at - 1];
        }
    } else {
        mSummary.script = script;
        mSummary.lengths = now.lengths;
        mSummary.pageLabels = now.pageLabels;
    }
    mSummary.sceneCount = count;
    mSummary.textLength = script->GetPagedText()->GetTextLength();
    mSummary.serial = list.GetSummarySerial();
}

// Gives the copied lengths and page labels only while the script, its scene count and its text
// length are those they were copied for. On null, SourceOf asks the scene itself and RefreshRows
// gives up.
const KVSceneDynamicTableDelegate::Summary* KVSceneDynamicTableDelegate::SummaryFor(
    const KVScript& script) const {
    if (mSummary.script != &script || mSummary.sceneCount != script.GetSceneCount()) return nullptr;
    if (!script.GetText() || mSummary.textLength != script.GetPagedText()->GetTextLength()) return nullptr;
    return &mSummary;
}

// Collects the separators and the known times and locations as plain values, so that two rebuilds
// can be compared. A difference in them makes RefreshRows refuse to keep rows, since it can affect
// headings whose text did not change.
KVSceneDynamicTableDelegate::HeadingSettings KVSceneDynamicTableDelegate::HeadingSettingsOf(
    KVScript& script) {
    HeadingSettings settings;
    if (!script.GetText()) return settings;
    KVSPTextData& data = KVSPTextData::Of(*script.GetText());
    settings.introSeparator = data.GetSceneIntroSeparator();
    settings.timeSeparator = data.GetTimeOfDaySeparator();
    for (const KVNameObject& time : data.GetSmartTypeTimesOfDay()) settings.times.push_back(time.GetName());
    for (const KVNameObject& place : data.GetSmartTypeLocations())
        settings.locations.push_back(place.GetName());
    return settings;
}

// Closes the record opened by PrepareRows. After a successful RefreshRows mBuilding is already
// empty, so a call for that script returns early and leaves mKept as the refresh updated it.
void KVSceneDynamicTableDelegate::RowsRebuilt(KVScript* script, KVDynamicTable& table) {
    KVDynamicTableDelegate::RowsRebuilt(script, table);
    // A rebuild that made every row here, unfiltered, leaves rows the next one may keep.
    if (mBuilding.script != script) return;
    // The made count falls short when a scene was invalid or filtered out, and the row count
    // differs when the table holds other rows than those made here. In either case the sources
    // would not match the rows, so the record is marked incomplete.
    mBuilding.complete = mBuilding.table == &table && table.GetFilter().empty() &&
                         mBuilding.made == static_cast<int>(mBuilding.sources.size()) &&
                         table.GetRowCount() == mBuilding.made;
    mKept = std::move(mBuilding);
    mBuilding = KeptRows();
}

// Updates the table's present rows instead of making them all again. False asks for a full
// rebuild; mBuilding is then left as PrepareRows set it, ready for MakeRow to fill.
bool KVSceneDynamicTableDelegate::RefreshRows(KVScript* script, KVDynamicTableRows& rows,
                                              KVDynamicTable& table) {
    const KeptRows& building = mBuilding;
    if (!script || !script->GetText() || script->AreScenesStale() || !mKept.complete) return false;
    if (mKept.table != &table || mKept.script != script || !table.GetFilter().empty()) return false;
    const int count = script->GetSceneCount();
    const auto size = static_cast<std::size_t>(count);
    // The kept sources are indexed by scene, so an added or removed scene, which shifts the
    // indexes, rules out a refresh.
    if (rows.Size() != size || mKept.sources.size() != size || !SummaryFor(*script)) return false;
    if (building.script != script || !(building.settings == mKept.settings)) return false;
    KVScriptScenes& list = script->GetSceneList();
    std::vector<int> touched;
    if (!list.GetScenesChangedSince(mKept.changeSerial, touched)) return false;
    std::vector<std::pair<int, RowSource>> changed;
    const std::vector<KVScene>& scenes = list.GetScenes();
    const Summary& summary = *SummaryFor(*script);
    // While no run's title, number or colour changed, the rows to look at again are those of the
    // scenes whose text changed and of those whose length or page label changed.
    std::vector<int> entries;
    if (mKept.fieldsSerial == KVSPParagraphRun::GetShownFieldsSerial() &&
        list.GetSummaryEntriesChangedSince(mKept.summarySerial, entries)) {
        // Each gathered scene comes with a flag: when set, its row is made again without
        // comparing; when not, it is made again only if its source differs from the kept one.
        for (const auto& [index, remake] : KVScenesToLookAt::Gather(touched, entries, count)) {
            const auto at = static_cast<std::size_t>(index);
            const KVSPParagraphRun* run = scenes[at].GetParagraphRun();
            if (remake || !SourceStands(at, run, summary, mKept.sources[at]))
                changed.emplace_back(index, SourceOf(index, *script, scenes[at], run));
        }
    } else {
        // The shown fields of some run have changed, or the list cannot name the changed entries,
        // so each scene is compared with its kept source. Scenes with changed text are marked to
        // be remade regardless, as their heading parts are not in the source.
        std::vector<char> remake(size, 0);
        for (const int scene : touched)
            if (scene >= 0 && scene < count) remake[static_cast<std::size_t>(scene)] = 1;
        HeadingRunWalk runs(script->GetText());
        for (int index = 0; index < count; ++index) {
            const auto at = static_cast<std::size_t>(index);
            const KVSPParagraphRun* run = runs.At(scenes[at].GetOffset());
            // Compared where they stand: only a changed row's source is copied out.
            if (remake[at] || !SourceStands(at, run, summary, mKept.sources[at]))
                changed.emplace_back(index, SourceOf(index, *script, scenes[at], run));
        }
    }
    // Cleared before the rows are touched: if RemakeKeptRows stops partway, some rows no longer
    // match the kept sources, and the next refresh must not trust them.
    mKept.complete = false;
    if (!RemakeKeptRows(changed, *script, rows)) return false;
    // The sources are moved out only now, after RemakeKeptRows has made the rows from them. The
    // kept settings need no update, as they were found equal above.
    for (auto& [index, source] : changed) mKept.sources[static_cast<std::size_t>(index)] = std::move(source);
    mKept.changeSerial = building.changeSerial;
    mKept.summarySerial = building.summarySerial;
    mKept.fieldsSerial = building.fieldsSerial;
    mKept.complete = true;
    mBuilding = KeptRows();
    ++mKeptRebuilds;
    return true;
}

// Few rows move one by one to where they now sort; many are replaced at once and sorted again.
bool KVSceneDynamicTableDelegate::RemakeKeptRows(const std::vector<std::pair<int, RowSource>>& changed,
                                                 KVScript& script, KVDynamicTableRows& rows) const {
    if (changed.empty()) return true;
    const std::vector<KVScene>& scenes = script.GetSceneList().GetScenes();
    constexpr std::size_t kOneByOne = 16;
    const std::size_t size = rows.Size();
    // Comparing floats for equality works here because whole numbers up to 16,777,216 are held
    // exactly.
    const auto holds = [&rows](std::size_t position, int index) {
        return KVTableTypes::GetCellNumber(rows.At(position).cells, kOrderColumn) ==
               static_cast<float>(index + 1);
    };
    // Rows in script order (either way) hold each scene at its index or its mirror: the first
    // changed rows are looked for there before every row is read.
    const bool inOrder = std::all_of(changed.begin(), changed.end(), [&](const auto& entry) {
        const auto at = static_cast<std::size_t>(entry.first);
        return at < size && (holds(at, entry.first) || holds(size - 1 - at, entry.first));
    });
    std::vector<std::size_t> positionOf;
    if (!inOrder || changed.size() > kOneByOne) {
        // Maps a scene index to the position of its row; the value size stands for "not found" and
        // makes the loops below return false.
        positionOf.assign(size, size);
        for (std::size_t position = 0; position < size; ++position) {
            const float order = KVTableTypes::GetCellNumber(rows.At(position).cells, kOrderColumn);
            const auto index = static_cast<std::size_t>(order) - 1;
            if (order < 1 || index >= positionOf.size()) return false;
            positionOf[index] = position;
        }
    }
    if (changed.size() <= kOneByOne) {
        for (const auto& [index, source] : changed) {
            const auto at = static_cast<std::size_t>(index);
            // Replacing moves the rows between the old place and the new by one.
            std::size_t position =
                positionOf.empty() ? (holds(at, index) ? at : size - 1 - at) : positionOf[at];
            if (position >= rows.Size()) return false;
            // Positions noted earlier can be off after a replacement: if the row at 2 moves to 5,
            // the one noted at 4 is now at 3. The search runs forward and wraps round to the
            // start. It ends because a replaced row keeps its "Order" number, so a number found at
            // the beginning is still there.
            while (KVTableTypes::GetCellNumber(rows.At(position).cells, kOrderColumn) !=
                   static_cast<float>(index + 1))
                if (++position == rows.Size()) position = 0;
            rows.Replace(position, MakeSceneRow(index, script, scenes[at], source));
        }
        return true;
    }
    // Positions stay valid while this list is gathered, as no row moves until ReplaceAll gets all
    // the replacements together.
    std::vector<std::pair<std::size_t, KVTableTypes::Row>> replacements;
    replacements.reserve(changed.size());
    for (const auto& [index, source] : changed) {
        const auto at = static_cast<std::size_t>(index);
        if (positionOf[at] >= rows.Size()) return false;
        replacements.emplace_back(positionOf[at], MakeSceneRow(index, script, scenes[at], source));
    }
    rows.ReplaceAll(std::move(replacements));
    return true;
}

int KVSceneDynamicTableDelegate::UpdateRows(const std::string& name, KVDynamicTableRows& rows,
                                            const std::string& data, KVScript* script,
                                            KVDynamicTable& table) {
    // The copied summary may predate the change being reported, so it is dropped; rows made before
    // the next PrepareRows read length and page label from their scene.
    mSummary = Summary();
    return KVDynamicTableDelegate::UpdateRows(name, rows, data, script, table);
}

int KVSceneDynamicTableDelegate::GetRowCount(KVScript* script, bool) {
    return script ? script->GetSceneCount() : 0;
}

// Checks whether a row's source is still what it was made from. Intro, location and time are not
// covered, since they come from the heading; RefreshRows catches those through the changed scenes
// and the heading settings. A missing run compares as empty texts and no colour, just as SourceOf
// records it.
bool KVSceneDynamicTableDelegate::SourceStands(std::size_t at, const KVSPParagraphRun* run,
                                               const Summary& summary, const RowSource& kept) {
    static const std::string kNone;
    if ((run ? run->GetTitle() : kNone) != kept.title) return false;
    if ((run ? run->GetSceneNumber() : kNone) != kept.number) return false;
    if (!((run ? run->GetColor() : NoColor()) == kept.color)) return false;
    return summary.lengths[at + 1] == kept.length && summary.pageLabels[at] == kept.page;
}

const KVColor& KVSceneDynamicTableDelegate::NoColor() {
    // A scene without a run has no colour, as the scene itself answers.
    static const KVColor kNoColor = KVNamedColor(KVColor::None).GetColor();
    return kNoColor;
}

KVSceneDynamicTableDelegate::RowSource KVSceneDynamicTableDelegate::SourceOf(int index, KVScript& script,
                                                                             const KVScene& scene) const {
    return SourceOf(index, script, scene, scene.GetParagraphRun());
}

KVSceneDynamicTableDelegate::RowSource KVSceneDynamicTableDelegate::SourceOf(
    int index, KVScript& script, const KVScene& scene, const KVSPParagraphRun* run) const {
    RowSource source;
    if (run) {
        source.title = run->GetTitle();
        source.number = run->GetSceneNumber();
        source.color = run->GetColor();
    } else {
        source.color = NoColor();
    }
    const Summary* summary = SummaryFor(script);
    const std::size_t at = static_cast<std::size_t>(index);
    source.length = summary ? summary->lengths[at + 1] : scene.GetLengthText();
    source.page = summary ? summary->pageLabels[at] : scene.GetPageLabel();
    return source;
}

Row KVSceneDynamicTableDelegate::MakeSceneRow(int index, KVScript& script, const KVScene& scene) const {
    return MakeSceneRow(index, script, scene, SourceOf(index, script, scene));
}

// Takes the source by value because its texts are moved into the cells; callers that still need
// theirs, such as RemakeKeptRows, pass a copy.
Row KVSceneDynamicTableDelegate::MakeSceneRow(int index, KVScript& script, const KVScene& scene,
                                              RowSource source) const {
    const KVSceneDynamicSceneHeading heading(scene, &script);
    // Read before the length text is moved away below. The number goes with the length cell, where
    // IsRowGreater uses it to sort "10" after "2 3/8".
    const float pages = ParseLengthText(source.length);
    return {
        Cell(kOrderColumn, std::to_string(index + 1), static_cast<float>(index + 1)),
        Cell(kTitleColumn, std::move(source.title)),
        Cell(kIntroColumn, heading.GetIntro()),
        Cell(kLocationColumn, heading.GetLocation()),
        Cell(kTimeColumn, heading.GetTime()),
        Cell(kColorColumn, source.color.ToHexString()),
        Cell(kSceneNumberColumn, std::move(source.number)),
        Cell(kPageColumn, std::move(source.page)),
        Cell(kLengthColumn, std::move(source.length), pages),
    };
}

// An empty row means there is nothing to show for this index: no script, an invalid scene or one
// the filter leaves out. These return before the row is counted, which keeps such a rebuild from
// being taken as complete.
Row KVSceneDynamicTableDelegate::MakeRow(int index, KVScript* script, KVDynamicTable& table, bool forExport) {
    if (!script) return {};
    const KVScene scene = script->GetScene(index);
    if (!scene.IsValid()) return {};
    if (!RowMatchesFilter(table.GetFilter(), script, scene)) return {};
    RowSource source = SourceOf(index, *script, scene);
    // The rows of a rebuild under way are kept with what they were made from.
    const auto at = static_cast<std::size_t>(index);
    // The sources are made room for by the first row built (a rebuild that keeps its rows needs none).
    if (!forExport && mBuilding.script == script && mBuilding.sources.empty())
        mBuilding.sources.resize(static_cast<std::size_t>(script->GetSceneCount()));
    // Export rows are not recorded, as they are not the table's own. The first table to ask claims
    // the record, and rows made for another table in the same rebuild leave it untouched.
    if (!forExport && mBuilding.script == script && at < mBuilding.sources.size() &&
        (!mBuilding.table || mBuilding.table == &table)) {
        mBuilding.table = &table;
        mBuilding.sources[at] = source;
        ++mBuilding.made;
    }
    return MakeSceneRow(index, *script, scene, std::move(source));
}

// Searches the scene's fields as one lower-cased text. The filter is used as given, so it has to
// arrive in lower case to match letters.
bool KVSceneDynamicTableDelegate::RowMatchesFilter(const std::string& filter, KVScript* script,
                                                   const KVScene& scene) {
    if (filter.empty()) return true;
    // Keeps a match from running across two fields: position 1 followed by scene number 2 is not
    // found by "12".
    const std::string separator(1, kFilterSeparator);
    KVString text(std::to_string(script->IndexOfScene(scene) + 1) + separator + scene.GetSceneNumber() +
                  separator + scene.GetHeading() + separator + scene.GetTitle() + separator +
                  scene.GetPageLabel() + separator + scene.GetLengthText() + separator +
                  scene.GetSummaryText());
    text.ToLower();
    return text.ToStdString().find(filter) != std::string::npos;
}

void KVSceneDynamicTableDelegate::RowDoubleClicked(const Row& cells, const KVTableColumn&) {
    // The key column shows positions counted from 1 and the message takes an index from 0, so "5"
    // navigates to scene index 4. The message is a local, so its pointer is good only until this
    // method returns.
    const KVNavigateSceneMessage message(KVString(GetCellText(cells, GetKeyColumn())).ToInt() - 1);
    KVNotificationCenter::GetInstance().Dispatch(KVNotification(&message, nullptr));
}

void KVSceneDynamicTableDelegate::RowSelected(const Row& cells, const KVTableColumn&) {
    const KVSelectSceneMessage message(KVString(GetCellText(cells, GetKeyColumn())).ToInt() - 1);
    KVNotificationCenter::GetInstance().Dispatch(KVNotification(&message, nullptr));
}

// Gives the pane's own scene, or the script's current scene when the pane follows the selection.
// The result is -1 without a pane or script, or when the current index lies past the last scene.
int KVSceneDynamicTableDelegate::GetSceneIndexForPane(KVScriptPaneInterface* pane) {
    if (!pane || !pane->GetScript()) return -1;
    const int scene = pane->GetCurrentScene().first;
    if (scene != KVScriptPaneInterface::kFollowsSelection) return scene;
    const int index = pane->GetScript()->GetCurrentSceneIndex();
    return index < pane->GetScript()->GetSceneCount() ? index : -1;
}

// Finds the row to select for a notification: a select message names its scene, and for others the
// pane's scene is used. It answers kNothing without a script, and kRebuildAll when there is no
// scene index or no row holds it.
int KVSceneDynamicTableDelegate::GetRowToSelect(const KVDynamicTableRows& rows,
                                                const KVNotification& notification,
                                                KVScriptPaneInterface* pane, KVDynamicTable& table) {
    KVScript* script = table.GetScript();
    if (!script) return kNothing;
    int index = -1;
    if (const auto* select = dynamic_cast<const KVSelectSceneMessage*>(notification.GetMessage()))
        index = select->GetSceneIndex();
    else
        index = GetSceneIndexForPane(pane);
    if (index < 0 || rows.Empty()) return kRebuildAll;
    // Every row carries its scene's position as its "Order" number.
    const float order = static_cast<float>(index + 1);
    // The search runs over sorted positions, which DisplayIndexOf turns into the index the table
    // shows.
    const std::vector<KVDynamicTableRows::SortedRow>& sorted = rows.GetSortedRows();
    const auto holds = [&](std::size_t position) {
        return position < sorted.size() &&
               KVTableTypes::GetCellNumber(sorted[position].cells, kOrderColumn) == order;
    };
    // Rows in script order (either way) hold the scene at its index or its mirror.
    const auto at = static_cast<std::size_t>(index);
    if (holds(at)) return static_cast<int>(rows.DisplayIndexOf(at));
    // With 10 rows, scene index 2 is looked for at position 2 and then at 7, its place in
    // descending order. The size check comes first because the unsigned subtraction would wrap for
    // an index past the end.
    if (at < sorted.size() && holds(sorted.size() - 1 - at))
        return static_cast<int>(rows.DisplayIndexOf(sorted.size() - 1 - at));
    // Under another sort column the row can be anywhere, so all positions are tried.
    for (std::size_t position = 0; position < sorted.size(); ++position)
        if (holds(position)) return static_cast<int>(rows.DisplayIndexOf(position));
    return kRebuildAll;
}
