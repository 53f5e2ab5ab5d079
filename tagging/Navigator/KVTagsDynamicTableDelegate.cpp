/*
 * Fills a table of scenes with what is tagged in them: the tags, their categories, a count per
 * chosen tag and the names per chosen category. A column id carries its kind in trailing blanks,
 * one for a tag and two for a category, and the two id lists hold the chosen ones. PrepareRows
 * notes the scene ranges and the state of the text; MakeRow uses them while that state holds,
 * walks the scene's tagged runs once and derives the tag cells from them. Edited or deleted tags
 * arrive through Notify, which forgets resolved columns and removes those whose name is gone.
 */
#include "tagging/Navigator/KVTagsDynamicTableDelegate.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

#include "Common/Core/KVSeams.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVStyleRunDiver.h"
#include "FolioText/Utils/KVStyleRun.h"
#include "navigator/Tables/KVDynamicTable.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "tagging/Display/KVTagDisplayMgr.h"
#include "tagging/Manager/KVTagManager.h"
#include "tagging/Manager/KVTagRunWalk.h"

namespace {

using KVTableTypes::Cell;
using KVTableTypes::Row;

struct DefaultWidth {
    const char* name;
    const char* type;
    int width;
};

// Serves both as the default layout and as the width lookup by name. The names stand without
// trailing blanks; the ids of category columns are made from them.
constexpr DefaultWidth kDefaultColumns[] = {
    {"Page", "", 50},
    {"Scene #", "", 64},
    {"Intro", "", 50},
    {"Location", "", 260},
    {"Time", "", 90},
    {"Length", "", 60},
    {"Synopsis", KVTagsDynamicTableDelegate::kCategoryColumnType, 360},
    {"Cast Members", KVTagsDynamicTableDelegate::kCategoryColumnType, 360},
    {"Tags", "", 360},
    {"Order", "", 52},
};
constexpr int kOtherWidth = 50;

// A seam the program's start-up fills (KVSeams).
constexpr char kTagsDynamicTableDelegateChooserSeam[] = "tagging.KVTagsDynamicTableDelegate.Chooser";
using ChooserSlot = KVSeamSlot<KVTagsDynamicTableDelegate::Chooser, kTagsDynamicTableDelegateChooserSeam>;

// Strips the space character alone; tabs stay. Text made of blanks becomes empty, which
// AddChosenColumn takes as no choice.
std::string TrimTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The name in lower case, kept for the names met: rows compare many names with few columns.
const std::string& Folded(const std::string& name) {
    static std::unordered_map<std::string, std::string> folded;
    if (folded.size() > 20000) folded.clear();
    const auto found = folded.find(name);
    if (found != folded.end()) return found->second;
    KVString lower(name);
    lower.ToLower();
    return folded.emplace(name, lower.StdString()).first->second;
}

// Null for a number the manager does not list; TaggedRunsOf then passes over the stretch.
const std::vector<KVUUID>* IdsOf(const KVTagManager& manager, std::uint16_t number) {
    const auto found = manager.GetTagNumbers().find(number);
    return found == manager.GetTagNumbers().end() ? nullptr : &found->second;
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
    return KVString(a).CompareNoCase(KVString(b)) == 0;
}

// A tagged run of a scene: its stretch and its registered tags, each with its name in lower case.
struct SceneRun {
    KVGenericRange<int> range;
    // The text the run lies in (the script's or a dual-dialogue column's) and its range there.
    KVTagRunWalk::Place place;
    // Not empty in a run that TaggedRunsOf returns. The definitions belong to the manager, so a
    // run must not be kept across changes to its tags.
    std::vector<std::pair<const KVTagDefinition*, const std::string*>> tags;
};

// The tagged runs of a scene's range, embedded texts included, in text order, their tags looked up
// once.
std::vector<SceneRun> TaggedRunsOf(KVScript& script, const KVGenericRange<int>& range) {
    std::vector<SceneRun> runs;
    KVMultiPageText* text = script.GetPagedText();
    const KVTagManager* manager = script.GetTagManager();
    // A script without text or manager, or an empty or unresolved range, has no runs, so the cells
    // made from them come out blank.
    if (!text || !manager || range.IsUnresolved() || range.start >= range.end) return runs;
    KVTagRunWalk::ForEachTaggedRun(
        *text, range,
        KVTagRunWalk::VisitPlaced(
            [&](std::uint16_t number, const KVGenericRange<int>& stretch, const KVTagRunWalk::Place& place) {
                const std::vector<KVUUID>* ids = IdsOf(*manager, number);
                if (!ids) return;
                SceneRun run{stretch, place, {}};
                for (const KVUUID& id : *ids)
                    if (const KVTagDefinition* tag = manager->FindDefinition(id))
                        run.tags.emplace_back(tag, &Folded(tag->GetName()));
                // Ids without a definition were skipped above. With ids A and B of which A alone
                // is registered, the run carries A; with neither registered, it is dropped.
                if (!run.tags.empty()) runs.push_back(std::move(run));
            }));
    return runs;
}

std::vector<SceneRun> TaggedRunsOf(KVScript& script, const KVScene& scene) {
    return TaggedRunsOf(script, scene.GetRange());
}

// The scene's tags, each once, by name and then category name, both ignoring case.
std::vector<std::pair<const KVTagDefinition*, const KVTagCategory*>> SortedTagsOf(
    const KVTagManager& manager, const std::vector<SceneRun>& runs) {
    // Joins the same tag met in several runs. The set is ordered by address, which means nothing
    // to a reader, so the entries are sorted by name below.
    std::set<const KVTagDefinition*> distinct;
    for (const SceneRun& run : runs)
        for (const auto& [tag, folded] : run.tags) distinct.insert(tag);
    struct Keyed {
        const std::string* name;
        const std::string* category;
        const KVTagDefinition* tag;
        const KVTagCategory* owner;
    };
    std::vector<Keyed> keyed;
    for (const KVTagDefinition* tag : distinct) {
        // A tag whose category is not registered stays in the list with a null owner; TagsText
        // leaves it out.
        const KVTagCategory* category = manager.FindCategory(tag->GetCategoryId());
        keyed.push_back(
            {&Folded(tag->GetName()), category ? &Folded(category->GetName()) : &Folded(""), tag, category});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return *a.name != *b.name ? *a.name < *b.name : *a.category < *b.category;
    });
    // Names and categories equal ignoring case are one entry, as in the tag display's lists.
    std::vector<std::pair<const KVTagDefinition*, const KVTagCategory*>> sorted;
    // Equal entries are neighbours after the sort, so a look at the one before is enough. "Lamp"
    // and "lamp" in one category give one entry, while "Lamp" in two categories gives two.
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        if (i > 0 && *keyed[i].name == *keyed[i - 1].name && *keyed[i].category == *keyed[i - 1].category)
            continue;
        sorted.emplace_back(keyed[i].tag, keyed[i].owner);
    }
    return sorted;
}

KVAttributedString TagsText(const KVTagManager& manager, const std::vector<SceneRun>& runs,
                            const std::string& separator) {
    KVAttributedString text;
    // A flag instead of an index, because entries without a category are skipped: the separator
    // must stand between names that are shown, not before the first of them. Separators take the
    // default font, names the format of their category.
    bool first = true;
    for (const auto& [tag, category] : SortedTagsOf(manager, runs)) {
        if (!category) continue;
        if (!first) text.Append(separator, KVFontDesc());
        first = false;
        text.Append(tag->GetName(), category->GetFormat() ? *category->GetFormat() : KVFontDesc());
    }
    return text;
}

KVAttributedString CategoriesText(const KVTagManager& manager, const std::vector<SceneRun>& runs,
                                  const std::string& separator) {
    // Collects category ids over the runs, each id once; ids the manager does not know fall out in
    // the lookup that follows.
    std::set<KVUUID> ids;
    for (const SceneRun& run : runs)
        for (const auto& [tag, folded] : run.tags) ids.insert(tag->GetCategoryId());
    std::vector<const KVTagCategory*> categories;
    for (const KVUUID& id : ids)
        if (const KVTagCategory* category = manager.FindCategory(id)) categories.push_back(category);
    // Stable, so categories with the same order number keep the id order of the set and the cell
    // reads the same each time it is built.
    std::stable_sort(
        categories.begin(), categories.end(),
        [](const KVTagCategory* a, const KVTagCategory* b) { return a->GetOrder() < b->GetOrder(); });
    KVAttributedString text;
    for (std::size_t i = 0; i < categories.size(); ++i) {
        if (i > 0) text.Append(separator, KVFontDesc());
        text.Append(categories[i]->GetName(),
                    categories[i]->GetFormat() ? *categories[i]->GetFormat() : KVFontDesc());
    }
    return text;
}

using ColumnMatch = KVTagsDynamicTableDelegate::ColumnMatch;

// Turns a column id into the lower-case tag name to look for and, when the text names a known
// category after the separator, the category it is limited to. A nil restriction lets the name
// match in every category.
ColumnMatch ResolveColumn(const KVTagManager& manager, const std::string& id) {
    std::string text = KVTagsDynamicTableDelegate::GetColumnText(id);
    KVUUID restriction;
    const int separator = KVTagsDynamicTableDelegate::FindCategorySeparator(text);
    if (separator >= 0) {
        const std::string tagPart = text.substr(0, separator);
        // The category part begins three characters after the start of the separator, so this
        // number and kCategorySeparator have to agree.
        const std::string categoryPart = text.substr(separator + 3);
        // With an unknown category the whole text stays the name sought, so a tag whose own name
        // contains the separator can still be found. The name is cut to the tag part after both
        // the category and the tag in it were found.
        if (const KVTagCategory* category = manager.FindCategoryByName(categoryPart, false)) {
            restriction = category->GetId();
            if (manager.FindDefinitionByName(tagPart, restriction, false)) text = tagPart;
        }
    }
    return {Folded(text), restriction};
}

// How often the column's tag occurs: adjacent runs that carry it are one occurrence. Runs touch
// only within one text: inside a dual dialogue every run stands at the block's offset in the
// script, so runs are compared where they lie, in their column.
int CountOf(const std::vector<SceneRun>& runs, const ColumnMatch& match) {
    int count = 0;
    // The last run that matched, not the last one seen. Matching runs at 10 to 14, 14 to 18 and 25
    // to 30 of one text count as 2: the second begins where the first ends, the third does not
    // touch it.
    std::optional<KVTagRunWalk::Place> previous;
    for (const SceneRun& run : runs) {
        const bool matches = std::any_of(run.tags.begin(), run.tags.end(), [&](const auto& entry) {
            return (match.restriction.is_nil() || entry.first->GetCategoryId() == match.restriction) &&
                   *entry.second == match.folded;
        });
        if (!matches) continue;
        if (!previous || run.place.text != previous->text || run.place.range.start != previous->range.end)
            ++count;
        // Moves on with each match, also one that was not counted, so three touching runs remain a
        // single occurrence.
        previous = run.place;
    }
    return count;
}

std::string CategoryNamesOf(const KVTagManager& manager, const std::vector<SceneRun>& runs,
                            const std::string& id) {
    const KVTagCategory* category =
        manager.FindCategoryByName(KVTagsDynamicTableDelegate::GetColumnText(id), false);
    if (!category) return {};
    // Names are kept once per exact spelling, so "Lamp" and "lamp" both appear here, unlike in the
    // tags cell, where they are one entry.
    std::vector<std::string> names;
    for (const SceneRun& run : runs)
        for (const auto& [tag, folded] : run.tags)
            if (tag->GetCategoryId() == category->GetId() &&
                std::find(names.begin(), names.end(), tag->GetName()) == names.end())
                names.push_back(tag->GetName());
    // Sorted without regard to case; names that differ in case alone keep the order in which the
    // text brings them.
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return Folded(a) < Folded(b); });
    std::string joined;
    for (std::size_t i = 0; i < names.size(); ++i)
        joined += (i ? KVTagsDynamicTableDelegate::kNameSeparator : "") + names[i];
    return joined;
}

// Tells the names the table itself knows from saved ones it does not; LoadColumns drops an untyped
// column that fails this test.
bool IsFixedColumn(const std::string& name) {
    const std::vector<std::string>& scene = KVSceneDynamicTableDelegate::GetSceneColumnNames();
    return std::find(scene.begin(), scene.end(), name) != scene.end() ||
           name == KVTagsDynamicTableDelegate::kTagsColumn ||
           name == KVTagsDynamicTableDelegate::kCategoriesColumn;
}

}  // namespace

// ---- settings ---------------------------------------------------------------------------------

KVDynamicTableDelegatePrefsTags::KVDynamicTableDelegatePrefsTags()
    : KVDynamicTableDelegateXMLPrefs(&KVScript::GetTagsTablePrefs, &KVScript::GetTagsTablePrefs) {}

// ---- the delegate ---------------------------------------------------------------------------

KVTagsDynamicTableDelegate::KVTagsDynamicTableDelegate()
    : KVSceneDynamicTableDelegate(std::make_unique<KVDynamicTableDelegatePrefsTags>()) {
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    center.AddObserver(this, kTagItemWasDeleted);
    center.AddObserver(this, kTagItemWasEdited);
}

KVTagsDynamicTableDelegate::~KVTagsDynamicTableDelegate() {
    // The center was given this object's address; it must be taken out before the object goes, or
    // a later notification would reach a destroyed delegate.
    KVNotificationCenter::GetInstance().RemoveObserver(this);
}

// Answers the chooser it replaces, so a caller can put that one back afterwards.
KVTagsDynamicTableDelegate::Chooser KVTagsDynamicTableDelegate::SetChooser(Chooser chooser) {
    return std::exchange(ChooserSlot::Get(), std::move(chooser));
}

// Trims before adding the blank, so the result ends in exactly one: "Lamp" and "Lamp " both give
// "Lamp ". IsTagColumnId and the lookups by id depend on that.
std::string KVTagsDynamicTableDelegate::MakeTagColumnId(const std::string& text) {
    return TrimTrailingBlanks(text) + " ";
}

// Two blanks instead of one let a tag and a category of the same name have a column each: "Props"
// gives "Props " for the tag and "Props  " for the category.
std::string KVTagsDynamicTableDelegate::MakeCategoryColumnId(const std::string& name) {
    return TrimTrailingBlanks(name) + "  ";
}

// Undoes both id makers. A fixed column's name has no trailing blank and comes back unchanged.
std::string KVTagsDynamicTableDelegate::GetColumnText(const std::string& id) {
    return TrimTrailingBlanks(id);
}

// The place of the first separator, or -1. Zero is a valid answer, so callers must test for 0 or
// more.
int KVTagsDynamicTableDelegate::FindCategorySeparator(const std::string& text) {
    const std::size_t at = text.find(kCategorySeparator);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

const std::vector<KVTableColumnSpec>& KVTagsDynamicTableDelegate::GetDefaultColumnSpecs() {
    // Built on the first call and kept for the rest of the run, so the reference handed out stays
    // valid.
    static const std::vector<KVTableColumnSpec> specs = [] {
        std::vector<KVTableColumnSpec> made;
        for (const DefaultWidth& column : kDefaultColumns)
            made.emplace_back(column.name, column.width, column.type);
        return made;
    }();
    return specs;
}

bool KVTagsDynamicTableDelegate::IsTagColumnId(const std::string& id) {
    // Judges by form alone, without asking the lists: "Lamp " is a tag column, "Lamp  " is not
    // because two blanks end it, and a lone blank is too short.
    return id.size() >= 2 && id.back() == ' ' && id[id.size() - 2] != ' ';
}

// Compares whole ids, blanks and case included, so a tag column "Props " does not stand in the way
// of a category column "Props  ".
bool KVTagsDynamicTableDelegate::HasColumn(const std::string& id) const {
    return std::find(mTagColumns.begin(), mTagColumns.end(), id) != mTagColumns.end() ||
           std::find(mCategoryColumns.begin(), mCategoryColumns.end(), id) != mCategoryColumns.end();
}

int KVTagsDynamicTableDelegate::GetDefaultColumnWidth(const std::string& name) const {
    for (const DefaultWidth& column : kDefaultColumns)
        if (name == column.name) return column.width;
    return kOtherWidth;
}

KVTableColumn KVTagsDynamicTableDelegate::MakeColumn(const std::string& name) const {
    // These two names are commands of the column menu, not columns: asking for one runs the
    // chooser and makes the column chosen. The cast is there because this method is const while
    // AddChosenColumn extends the id lists. The call back into MakeColumn passes another name and
    // so takes the path below.
    if (name == kShowTag || name == kShowCategory)
        return const_cast<KVTagsDynamicTableDelegate*>(this)->AddChosenColumn(name == kShowCategory);
    KVTableColumn column = KVSceneDynamicTableDelegate::MakeColumn(name);
    column.width = GetDefaultColumnWidth(name);
    return column;
}

KVTableColumn KVTagsDynamicTableDelegate::MakeMenuColumn(const KVContextMenuItem& item, KVDynamicTable&,
                                                         const std::string&, bool&) {
    // The item's title serves as the column id, so it must keep its trailing blanks; without them
    // the kind of the column would be lost.
    return MakeColumn(item.title);
}

KVTableColumn KVTagsDynamicTableDelegate::AddChosenColumn(bool category) {
    const Chooser& chooser = ChooserSlot::Get();
    const std::string chosen = chooser ? chooser(category) : std::string();
    const std::string id = category ? MakeCategoryColumnId(chosen) : MakeTagColumnId(chosen);
    // No chooser, a blank choice and a column that already exists end alike: the lists stay as
    // they are and the column named kDoNotAddColumn is returned in place of a new one.
    if (TrimTrailingBlanks(chosen).empty() || HasColumn(id)) return MakeColumn(kDoNotAddColumn);
    (category ? mCategoryColumns : mTagColumns).push_back(id);
    KVUsageAnalytics::TrackEvent(category ? "AddCategoryColumn" : "AddTagColumn", "Tags", "");
    return MakeColumn(id);
}

std::vector<KVTableColumn> KVTagsDynamicTableDelegate::LoadColumns(KVScript* script) {
    // The lists describe the layout being loaded, so ids of the previous one must go first, even
    // when there is no script and the answer is empty.
    mTagColumns.clear();
    mCategoryColumns.clear();
    std::vector<KVTableColumn> columns;
    if (!script) return columns;
    bool hasOrder = false;
    for (const KVTableColumnSpec& spec : script->GetTagsTablePrefs().GetColumns()) {
        std::string id = spec.name;
        // Saved names have no trailing blanks; the kind is saved beside them as the user type. A
        // saved "Props" of the category type becomes the id "Props  " again and joins its list,
        // without which MakeRow would make no cell for it.
        if (spec.userType == kTagColumnType) {
            id = MakeTagColumnId(spec.name);
            mTagColumns.push_back(id);
        } else if (spec.userType == kCategoryColumnType) {
            id = MakeCategoryColumnId(spec.name);
            mCategoryColumns.push_back(id);
        } else if (!IsFixedColumn(spec.name)) {
            continue;
        }
        KVTableColumn column = MakeColumn(id);
        // A saved width of zero or less leaves the default that MakeColumn has set.
        if (spec.width > 0) column.width = spec.width;
        hasOrder = hasOrder || id == kOrderColumn;
        columns.push_back(column);
    }
    // A saved layout without the order column gets one at the end. An empty layout stays empty
    // instead of becoming a lone order column.
    if (!columns.empty() && !hasOrder) columns.push_back(MakeColumn(kOrderColumn));
    return columns;
}

void KVTagsDynamicTableDelegate::SaveColumns(KVScript* script, const std::vector<KVTableColumn>& columns) {
    if (!script) return;
    KVNavigatorTablePrefs::Columns specs;
    for (const KVTableColumn& column : columns) {
        // The kind comes from the id lists, not from counting blanks. The id "Props  " of width
        // 360 in the category list is saved as "Props", 360 and the category type, which
        // LoadColumns turns back into the same id; an id in neither list is saved as it stands,
        // without a type.
        const bool tag = std::find(mTagColumns.begin(), mTagColumns.end(), column.name) != mTagColumns.end();
        const bool category = std::find(mCategoryColumns.begin(), mCategoryColumns.end(), column.name) !=
                              mCategoryColumns.end();
        if (tag || category)
            specs.emplace_back(GetColumnText(column.name), column.width,
                               tag ? kTagColumnType : kCategoryColumnType);
        else
            specs.emplace_back(column.name, column.width, "");
    }
    script->GetTagsTablePrefs().SetColumns(specs);
}

std::vector<KVTableColumn> KVTagsDynamicTableDelegate::GetAllColumns() const {
    return GetMenuColumns();
}

std::vector<KVTableColumn> KVTagsDynamicTableDelegate::GetMenuColumns() const {
    // The two commands are built by hand: MakeColumn would run the chooser for these names as soon
    // as the menu is put together.
    std::vector<KVTableColumn> menu{KVTableColumn(kShowTag, 0, 0, kOtherWidth),
                                    KVTableColumn(kShowCategory, 0, 0, kOtherWidth),
                                    KVTableColumn("-", 0, 0, 0)};
    // Sorts a copy, so the member lists keep the order in which the columns were added.
    std::vector<std::string> ids = mTagColumns;
    ids.insert(ids.end(), mCategoryColumns.begin(), mCategoryColumns.end());
    std::stable_sort(ids.begin(), ids.end(), [](const std::string& a, const std::string& b) {
        return KVString(a).CompareNoCase(KVString(b)) < 0;
    });
    for (const std::string& id : ids) menu.push_back(MakeColumn(id));
    // Closes the group of chosen columns; without such columns the line above already divides the
    // menu and a second one would follow it directly.
    if (!ids.empty()) menu.emplace_back("-", 0, 0, 0);
    for (const std::string& name : GetSceneColumnNames()) menu.push_back(MakeColumn(name));
    menu.push_back(MakeColumn(kTagsColumn));
    menu.push_back(MakeColumn(kCategoriesColumn));
    return menu;
}

std::vector<KVTableColumn> KVTagsDynamicTableDelegate::GetDefaultColumns(KVScript*) {
    std::vector<KVTableColumn> columns;
    // Refilled below with the category columns of the default layout, so that MakeRow fills them.
    // The tag list is left alone, so tag columns chosen earlier are still offered in the menu.
    mCategoryColumns.clear();
    for (const KVTableColumnSpec& spec : GetDefaultColumnSpecs()) {
        std::string id = spec.name;
        if (spec.userType == kCategoryColumnType) {
            id = MakeCategoryColumnId(spec.name);
            mCategoryColumns.push_back(id);
        }
        KVTableColumn column = MakeColumn(id);
        // MakeColumn looks the width up by id, and "Synopsis  " with its two blanks matches no
        // listed name and gets 50; the 360 of the specification is set here.
        column.width = spec.width;
        columns.push_back(column);
    }
    return columns;
}

bool KVTagsDynamicTableDelegate::IsRowGreater(const Row& rowA, const Row& rowB,
                                              const std::string& sortColumn) const {
    // Tag columns compare by number, since as text "10" would come before "9". Equal counts fall
    // back to OrderGreater.
    if (IsTagColumnId(sortColumn)) {
        const float a = KVTableTypes::GetCellNumber(rowA, sortColumn);
        const float b = KVTableTypes::GetCellNumber(rowB, sortColumn);
        return a != b ? a > b : OrderGreater(rowA, rowB);
    }
    // Tag lists, category lists and category columns compare as text without regard to case; tag
    // columns have been dealt with above.
    if (sortColumn == kTagsColumn || sortColumn == kCategoriesColumn || HasColumn(sortColumn)) {
        const int compared =
            KVString(GetCellText(rowA, sortColumn)).CompareNoCase(KVString(GetCellText(rowB, sortColumn)));
        return compared != 0 ? compared > 0 : OrderGreater(rowA, rowB);
    }
    return KVSceneDynamicTableDelegate::IsRowGreater(rowA, rowB, sortColumn);
}

Row KVTagsDynamicTableDelegate::MakeRow(int index, KVScript* script, KVDynamicTable& table, bool) {
    // An empty row is the answer when there is no script, tag manager or valid scene, and also
    // when the filter does not match.
    if (!script || !script->GetTagManager()) return {};
    const KVScene scene = script->GetScene(index);
    if (!scene.IsValid()) return {};
    const KVTagManager& manager = *script->GetTagManager();
    // The range taken for the scene when the rows were prepared: finding each scene's end in the
    // text again would walk its paragraphs once more for every row.
    const bool prepared =
        static_cast<std::size_t>(index) < mSceneRanges.size() && mRangesState == StateOf(*script);
    // The prepared range counts while the index lies in the list and the text is in the state
    // noted then. After an edit the offsets may have moved and would take in tags of a
    // neighbouring scene, so the scene is asked for its range.
    const std::vector<SceneRun> runs =
        prepared ? TaggedRunsOf(*script, mSceneRanges[static_cast<std::size_t>(index)])
                 : TaggedRunsOf(*script, scene);
    const std::string& filter = table.GetFilter();
    if (!filter.empty()) {
        // The text searched is in lower case and the filter is taken as it comes, so it has to be
        // in lower case already. Names are joined by blanks: "Lamp" and "Table" give "lamp table",
        // which the filter "p t" finds. Category names take part while their column is shown.
        KVString text(
            TagsText(manager, runs, " ").GetText() +
            (table.IsColumnShown(kCategoriesColumn) ? CategoriesText(manager, runs, " ").GetText() : ""));
        text.ToLower();
        if (text.StdString().find(filter) == std::string::npos) return {};
    }
    Row row = MakeSceneRow(index, *script, scene);
    const KVAttributedString tags = TagsText(manager, runs, kNameSeparator);
    row.emplace_back(kTagsColumn, tags.GetText(), -1.0f, true, tags);
    const KVAttributedString categories = CategoriesText(manager, runs, kNameSeparator);
    row.emplace_back(kCategoriesColumn, categories.GetText(), -1.0f, true, categories);
    // Resolved columns hold category ids of one manager, so another manager starts afresh. The
    // address alone is compared; changes inside the same manager are covered by the clearing in
    // PrepareRows and Notify.
    if (mMatchesFor != &manager) {
        mColumnMatches.clear();
        mMatchesFor = &manager;
    }
    for (const std::string& id : mTagColumns) {
        auto match = mColumnMatches.find(id);
        // Resolving searches the manager by name, so it is done for the first row that needs the
        // column and reused for the others.
        if (match == mColumnMatches.end())
            match = mColumnMatches.emplace(id, ResolveColumn(manager, id)).first;
        const int count = CountOf(runs, match->second);
        // A count of 0 shows as a blank cell but keeps the number 0, by which IsRowGreater sorts
        // it.
        row.emplace_back(id, count > 0 ? std::to_string(count) : std::string(), static_cast<float>(count));
    }
    for (const std::string& id : mCategoryColumns) row.emplace_back(id, CategoryNamesOf(manager, runs, id));
    return row;
}

// Answers the filter question of MakeRow without building a row; the two tests have to be changed
// together. An empty filter matches even without a tag manager, any other filter then fails.
bool KVTagsDynamicTableDelegate::MatchesFilter(const std::string& filter, KVScript& script,
                                               const KVScene& scene, const KVDynamicTable& table) {
    if (filter.empty()) return true;
    const KVTagManager* manager = script.GetTagManager();
    if (!manager) return false;
    const std::vector<SceneRun> runs = TaggedRunsOf(script, scene);
    KVString text(
        TagsText(*manager, runs, " ").GetText() +
        (table.IsColumnShown(kCategoriesColumn) ? CategoriesText(*manager, runs, " ").GetText() : ""));
    text.ToLower();
    return text.StdString().find(filter) != std::string::npos;
}

KVAttributedString KVTagsDynamicTableDelegate::GetSceneTagsText(KVScript& script, const KVScene& scene,
                                                                const std::string& separator) {
    const KVTagManager* manager = script.GetTagManager();
    return manager ? TagsText(*manager, TaggedRunsOf(script, scene), separator) : KVAttributedString();
}

KVAttributedString KVTagsDynamicTableDelegate::GetSceneCategoriesText(KVScript& script, const KVScene& scene,
                                                                      const std::string& separator) {
    const KVTagManager* manager = script.GetTagManager();
    return manager ? CategoriesText(*manager, TaggedRunsOf(script, scene), separator) : KVAttributedString();
}

// Resolves the column and walks the scene again on each call, apart from what MakeRow keeps, and
// writes a count of 0 as an empty string as the cell does.
std::string KVTagsDynamicTableDelegate::GetCountOfDefInScene(KVScript& script, const KVScene& scene,
                                                             const std::string& id) {
    const KVTagManager* manager = script.GetTagManager();
    const int count = manager ? CountOf(TaggedRunsOf(script, scene), ResolveColumn(*manager, id)) : 0;
    return count > 0 ? std::to_string(count) : std::string();
}

std::string KVTagsDynamicTableDelegate::GetCategoryDefsInScene(KVScript& script, const KVScene& scene,
                                                               const std::string& id) {
    const KVTagManager* manager = script.GetTagManager();
    return manager ? CategoryNamesOf(*manager, TaggedRunsOf(script, scene), id) : std::string();
}

KVTagsDynamicTableDelegate::TextState KVTagsDynamicTableDelegate::StateOf(KVScript& script) {
    KVSPText* text = script.GetText();
    if (!text) return {};
    // Joins the text's address with its stamp, so that a different text object and a changed text
    // both differ from the state noted earlier.
    return {text, KVSPTextStamp::Of(*text)};
}

void KVTagsDynamicTableDelegate::PrepareRows(KVScript* script) {
    KVSceneDynamicTableDelegate::PrepareRows(script);
    mColumnMatches.clear();
    mMatchesFor = nullptr;
    // Emptied together with the state: a script without text also yields the default state, and
    // the empty list is then what keeps MakeRow from using a prepared range.
    mSceneRanges.clear();
    mRangesState = {};
    if (!script || !script->GetText()) return;
    const int count = script->GetSceneCount();
    const int length = script->GetPagedText()->GetTextLength();
    mSceneRanges.reserve(static_cast<std::size_t>(std::max(count, 0)));
    // A scene ends where the next begins and the last one at the end of the text. Offsets 0, 120
    // and 300 in a text of length 450 give 0 to 120, 120 to 300 and 300 to 450.
    int start = count > 0 ? script->GetScene(0).GetOffset() : 0;
    for (int index = 0; index < count; ++index) {
        const int next = index + 1 < count ? script->GetScene(index + 1).GetOffset() : length;
        // A list out of order is no guide: that scene's range is found in the text.
        mSceneRanges.push_back(start >= 0 && next > start && next <= length
                                   ? KVGenericRange<int>(start, next)
                                   : script->GetScene(index).GetRange());
        // Carries the offset over whether or not the range was accepted, so one scene out of order
        // does not shift those after it.
        start = next;
    }
    // Noted once the list is complete; MakeRow uses the ranges as long as the text still yields
    // this state.
    mRangesState = StateOf(*script);
}

void KVTagsDynamicTableDelegate::Notify(const KVNotification& notification) {
    const std::string name = notification.GetName();
    if (name != kTagItemWasDeleted && name != kTagItemWasEdited) return;
    // An edited or deleted tag can change what a column id resolves to, so the kept answers go
    // even when there is no table to prune.
    mColumnMatches.clear();
    if (mTable && mTable->GetScript()) PruneColumns(*mTable->GetScript());
}

void KVTagsDynamicTableDelegate::PruneColumns(KVScript& script) {
    const KVTagManager* manager = script.GetTagManager();
    if (!manager) return;
    // The table gets the id out of the list entry, so its column is removed before the entry is
    // erased.
    const auto remove = [this](std::vector<std::string>& list, std::size_t at) {
        if (mTable) mTable->RemoveColumn(list[at]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    };
    for (std::size_t i = 0; i < mCategoryColumns.size(); ++i) {
        if (!manager->FindCategoryByName(GetColumnText(mCategoryColumns[i]), true)) {
            remove(mCategoryColumns, i);
            // Ends the loop with the first removal, so the index is not used on the shortened
            // list; one call takes out at most one category column.
            break;
        }
    }
    for (std::size_t i = 0; i < mTagColumns.size();) {
        std::string text = GetColumnText(mTagColumns[i]);
        // The tag part alone decides: a column limited to a category stays as long as some
        // category still has a tag of that name.
        if (const int separator = FindCategorySeparator(text); separator >= 0)
            text = text.substr(0, separator);
        // Compares without regard to case, so renaming "Lamp" to "LAMP" keeps its column.
        const bool named =
            std::any_of(manager->GetDefinitions().begin(), manager->GetDefinitions().end(),
                        [&](const auto& entry) { return EqualsNoCase(entry.second.GetName(), text); });
        if (named) {
            ++i;
            continue;
        }
        remove(mTagColumns, i);
        // Starts over on the shortened list. Each restart follows an erased entry, so the loop
        // comes to an end.
        i = 0;
    }
}
