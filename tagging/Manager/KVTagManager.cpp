// The tag manager's model: categories, tags, links, the tag-number table and its counters.
#include "tagging/Manager/KVTagManager.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "Common/Strings/KVString.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/Undo/KVUndoObject.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextParts.h"
#include "tagging/Document/KVLegacyTagImporter.h"
#include "tagging/Model/KVDefaultTagCategories.h"
#include "tagging/Model/KVTagMode.h"

namespace {

constexpr const char* kNameBlanks = "\t\r ";
constexpr const char* kLinkSeparator = " \u2022 ";

// Ignoring case is left to KVString; otherwise the bytes must be equal. Neither way trims, so a
// caller that wants blanks disregarded passes a trimmed name.
bool NamesMatch(const std::string& stored, const std::string& name, bool ignoreCase) {
    return ignoreCase ? KVString(stored).CompareNoCase(KVString(name)) == 0 : stored == name;
}

// An explicit value raises a counter when it is larger, both read as unsigned 32-bit numbers.
std::int32_t Settle(std::int32_t& last, std::int32_t value) {
    // Zero asks for the next value. With the counter at 7, 0 gives 8; an explicit 12 is kept and
    // moves the counter to 12; an explicit 3 after that is kept too and leaves the counter at 12.
    if (value == 0) return ++last;
    if (static_cast<std::uint32_t>(value) > static_cast<std::uint32_t>(last)) last = value;
    return value;
}

}  // namespace

// The range's end takes no part, so two extents of one tag with the same start count as equivalent
// in an ordered container or a sort.
bool KVTagExtent::operator<(const KVTagExtent& other) const {
    if (range.start != other.range.start) return range.start < other.range.start;
    return definitionId < other.definitionId;
}

KVTagManager::KVTagManager(KVSPText& text) : mText(text) {}

KVTagManager::~KVTagManager() = default;

std::string KVTagManager::TrimName(const std::string& name) {
    KVString trimmed(name);
    trimmed.Trim(KVString(kNameBlanks));
    return trimmed.StdString();
}

KVScript* KVTagManager::GetScript() const {
    return KVSPTextParts::Of(mText).GetScript();
}

// Called by the elementary changes before they touch the model, since the data handed over has to
// describe the state or place the change starts from. A sink, when set, takes the record instead
// of the script; with neither, the change goes unrecorded.
void KVTagManager::Record(int actionID, const void* data) {
    if (mUndoSink) {
        mUndoSink->RecordChange(actionID, data);
        return;
    }
    if (KVScript* script = GetScript()) script->PrepareUndo(actionID, data);
}

// Answers the sink that was replaced, so a caller can put it back when it is done. Null sends the
// records to the script again.
KVUndoObject* KVTagManager::SetUndoSink(KVUndoObject* sink) {
    return std::exchange(mUndoSink, sink);
}

// ---- lookups ------------------------------------------------------------------------------

const KVTagCategory* KVTagManager::FindCategory(const KVUUID& id) const {
    const auto found = mCategories.find(id);
    return found == mCategories.end() ? nullptr : &found->second;
}

const KVTagCategory* KVTagManager::FindCategoryByName(const std::string& name, bool ignoreCase) const {
    for (const auto& [id, category] : mCategories)
        if (NamesMatch(category.GetName(), name, ignoreCase)) return &category;
    return nullptr;
}

const KVTagDefinition* KVTagManager::FindDefinition(const KVUUID& id) const {
    const auto found = mDefinitions.find(id);
    return found == mDefinitions.end() ? nullptr : &found->second;
}

const KVTagDefinition* KVTagManager::FindDefinitionByName(const std::string& name, const KVUUID& categoryId,
                                                          bool ignoreCase) const {
    // The index key has its case folded, so "knife" also reaches a tag named "Knife"; the test
    // given here then turns it down when case counts.
    const KVUUID found = FindInNameIndex(categoryId, name, [&](const KVUUID&, const KVTagDefinition& tag) {
        return NamesMatch(tag.GetName(), name, ignoreCase);
    });
    return found.is_nil() ? nullptr : FindDefinition(found);
}

// Unlike FindDefinitionByName this trims the name and always ignores case. The excluded id lets a
// tag that is being changed keep its own name without clashing with itself; nil excludes no
// existing tag.
KVUUID KVTagManager::FindDefinitionIdByName(const std::string& name, const KVUUID& categoryId,
                                            const KVUUID& excludedId) const {
    const KVString trimmed(TrimName(name));
    return FindInNameIndex(categoryId, trimmed.StdString(),
                           [&](const KVUUID& id, const KVTagDefinition& tag) {
                               return id != excludedId && trimmed.EqualsNoCase(KVString(tag.GetName()));
                           });
}

// The category's 16 bytes, then the folded name.
std::string KVTagManager::NameKey(const KVUUID& categoryId, std::string_view name) {
    // The id part has a fixed length, so no separator is needed between it and the name: keys are
    // equal only when both parts are.
    std::string key(categoryId.begin(), categoryId.end());
    key += KVString::FoldedCase(name);
    return key;
}

// One key can lead to several ids, because InsertDefinition and ReplaceDefinition take a tag
// without checking that its name is free.
void KVTagManager::IndexName(const KVTagDefinition& tag) {
    mNameIndex[NameKey(tag.GetCategoryId(), tag.GetName())].push_back(tag.GetId());
}

// Must run while the tag still has the name and category it was indexed with, because the key is
// built again from them. A key whose last id goes is dropped as well.
void KVTagManager::UnindexName(const KVTagDefinition& tag) {
    const auto found = mNameIndex.find(NameKey(tag.GetCategoryId(), tag.GetName()));
    if (found == mNameIndex.end()) return;
    std::vector<KVUUID>& ids = found->second;
    ids.erase(std::remove(ids.begin(), ids.end(), tag.GetId()), ids.end());
    if (ids.empty()) mNameIndex.erase(found);
}

// Among the accepted tags the lowest id wins, so the answer does not depend on the order in which
// tags were indexed. Nil means that none was accepted, which is why AddDefinition refuses a nil
// id.
template <class Accept>
KVUUID KVTagManager::FindInNameIndex(const KVUUID& categoryId, std::string_view name, Accept accept) const {
    const auto found = mNameIndex.find(NameKey(categoryId, name));
    if (found == mNameIndex.end()) return KVUUID::Nil();
    KVUUID best = KVUUID::Nil();
    for (const KVUUID& id : found->second) {
        const KVTagDefinition* tag = FindDefinition(id);
        if (!tag || tag->GetCategoryId() != categoryId || !accept(id, *tag)) continue;
        if (best.is_nil() || id < best) best = id;
    }
    return best;
}

std::vector<KVUUID> KVTagManager::GetDefinitionIds(std::uint16_t number) const {
    const auto found = mTagNumbers.find(number);
    return found == mTagNumbers.end() ? std::vector<KVUUID>() : found->second;
}

bool KVTagManager::CategoryHasDefinitions(const KVUUID& categoryId) const {
    return std::any_of(mDefinitions.begin(), mDefinitions.end(),
                       [&](const auto& entry) { return entry.second.GetCategoryId() == categoryId; });
}

// The category with the lowest order among the number's tags decides. With orders 4, 2 and 2 the
// second tag's category is taken, since an equal order does not replace the one found first. Tags
// without an existing category are passed over.
const KVTagCategory* KVTagManager::GetDisplayCategory(std::uint16_t number) const {
    const auto found = mTagNumbers.find(number);
    if (found == mTagNumbers.end()) return nullptr;
    const KVTagCategory* best = nullptr;
    for (const KVUUID& id : found->second) {
        const KVTagDefinition* tag = FindDefinition(id);
        const KVTagCategory* category = tag ? FindCategory(tag->GetCategoryId()) : nullptr;
        if (category && (!best || category->GetOrder() < best->GetOrder())) best = category;
    }
    return best;
}

const KVFontDesc* KVTagManager::GetDisplayFormat(std::uint16_t number) const {
    const KVTagCategory* category = GetDisplayCategory(number);
    return category ? category->GetFormat() : nullptr;
}

// Builds one line per category with the names joined by the separator, so two linked tags of one
// category and one of another give two lines. The lines follow the category ids, not the
// categories' order numbers, and links to tags that do not exist are left out.
std::string KVTagManager::GetLinkedTagsText(const KVTagDefinition& tag) const {
    std::map<KVUUID, std::string> lines;
    for (const KVUUID& linked : tag.GetLinks()) {
        const KVTagDefinition* other = FindDefinition(linked);
        if (!other) continue;
        std::string& line = lines[other->GetCategoryId()];
        if (!line.empty()) line += kLinkSeparator;
        line += other->GetName();
    }
    std::string text;
    for (const auto& [category, line] : lines) {
        if (!text.empty()) text += "\n";
        text += line;
    }
    return text;
}

const KVTagCategory* KVTagManager::GetCastCategory(bool create) {
    if (const KVTagCategory* found = FindCategoryByName(kCastCategoryName, true)) return found;
    if (!create) return nullptr;
    for (const KVDefaultTagCategory& row : kDefaultTagCategories) {
        if (KVString(row.name).CompareNoCase(KVString(kCastCategoryName)) != 0) continue;
        // The category is recognised by its name, so one made here gets a fresh id and not the
        // fixed id of its row, which AddDefaultCategories uses.
        const KVUUID id = AddCategoryWithNewId(row.name, row.MakeFormat());
        return id.is_nil() ? nullptr : FindCategory(id);
    }
    return nullptr;
}

// ---- categories ---------------------------------------------------------------------------

bool KVTagManager::IsCategoryNameAvailable(const std::string& name, const KVUUID& excludedId) const {
    const std::string trimmed = TrimName(name);
    if (trimmed.empty()) return false;
    const KVString wanted(trimmed);
    // Stored names are trimmed for the comparison as well, because InsertCategory and
    // ReplaceCategory store a category as given.
    for (const auto& [id, category] : mCategories)
        if (id != excludedId && wanted.EqualsNoCase(KVString(TrimName(category.GetName())))) return false;
    return true;
}

bool KVTagManager::AddCategory(const std::string& name, const KVUUID& id, const KVFontDesc& format,
                               std::int32_t order) {
    // A known id turns the call into a change of name and format. The -1 keeps the stored order,
    // so the order passed in has no effect in that case.
    if (mCategories.contains(id)) return ChangeCategory(id, name, format, -1);
    if (!IsCategoryNameAvailable(name, KVUUID::Nil())) return false;
    // Settled after the checks, so a refused category uses up no order number.
    const std::int32_t settled = Settle(mLastCategoryOrder, order);
    const KVTagCategory category(TrimName(name), id, format, settled);
    Record(KVTagChange::kCategoryAdded, &category);
    mCategories.emplace(id, category);
    return true;
}

KVUUID KVTagManager::AddCategoryWithNewId(const std::string& name, const KVFontDesc& format) {
    const KVUUID id = KVUUID::Create();
    return AddCategory(name, id, format, 0) ? id : KVUUID::Nil();
}

bool KVTagManager::ChangeCategory(const KVUUID& id, const std::string& name, const KVFontDesc& format,
                                  std::int32_t order) {
    const auto found = mCategories.find(id);
    if (found == mCategories.end() || !IsCategoryNameAvailable(name, id)) return false;
    // Recorded while the entry still holds its old name, format and order, which an undo needs.
    Record(KVTagChange::kCategoryChanged, &found->second);
    KVTagCategory& category = found->second;
    category.SetName(TrimName(name));
    category.SetFormat(format);
    // Negative means "keep the order"; 0 is stored like any other value and does not ask for the
    // next number as it does in AddCategory.
    if (order >= 0) category.SetOrder(order);
    return true;
}

bool KVTagManager::SwapCategoryOrder(const KVUUID& a, const KVUUID& b) {
    const KVTagCategory* first = FindCategory(a);
    const KVTagCategory* second = FindCategory(b);
    if (!first || !second) return false;
    // Everything is copied first because both pointers lead into the model. With orders 2 and 5,
    // the first change gives a the 5; reading a's order after that would hand b its own 5 back
    // instead of the 2.
    const KVFontDesc firstFormat = first->GetFormat() ? *first->GetFormat() : KVFontDesc();
    const KVFontDesc secondFormat = second->GetFormat() ? *second->GetFormat() : KVFontDesc();
    const std::int32_t firstOrder = first->GetOrder();
    const std::int32_t secondOrder = second->GetOrder();
    const std::string firstName = first->GetName();
    const std::string secondName = second->GetName();
    ChangeCategory(a, firstName, firstFormat, secondOrder);
    ChangeCategory(b, secondName, secondFormat, firstOrder);
    return true;
}

bool KVTagManager::MergeCategory(const KVTagCategory& category) {
    std::string name = category.GetName();
    const KVTagCategory* clash = FindCategoryByName(name, true);
    // A category bearing the name under the same id is the one being merged, not a clash.
    if (clash && clash->GetId() != category.GetId()) {
        // If another category is called "Props", the merged one becomes "Props_1", or "Props_2"
        // when that is taken too. A candidate borne by the same id is accepted, so merging the
        // category once more finds its earlier "Props_1" again and does not go on counting.
        for (int n = 1;; ++n) {
            const std::string candidate = category.GetName() + "_" + std::to_string(n);
            const KVTagCategory* bearer = FindCategoryByName(candidate, true);
            if (!bearer || bearer->GetId() == category.GetId()) {
                name = candidate;
                break;
            }
        }
    }
    const KVFontDesc format = category.GetFormat() ? *category.GetFormat() : KVFontDesc();
    return AddCategory(name, category.GetId(), format, category.GetOrder());
}

void KVTagManager::DeleteCategory(const KVUUID& id) {
    RemoveCategory(id);
    // The ids are gathered before anything is erased, because erasing a tag takes it out of the
    // table being walked.
    std::vector<KVUUID> tags;
    for (const auto& [tagId, tag] : EditDefinitions())
        if (tag.GetCategoryId() == id) tags.push_back(tagId);
    // Collects the numbers emptied by all of the category's tags, so that the text is gone through
    // once at the end and not once for each tag.
    std::set<std::uint16_t> emptied;
    for (const KVUUID& tagId : tags) {
        EraseDefinitionAndLinks(tagId);
        emptied.merge(EraseFromAllLists(tagId));
    }
    if (!emptied.empty()) ClearTagNumbersInText(emptied);
}

void KVTagManager::RemoveCategory(const KVUUID& id) {
    const auto found = mCategories.find(id);
    if (found == mCategories.end()) return;
    Record(KVTagChange::kCategoryRemoved, &found->second);
    mCategories.erase(found);
}

void KVTagManager::AddDefaultCategories() {
    for (const KVDefaultTagCategory& row : kDefaultTagCategories) {
        KVUUID id;
        // A row whose id cannot be parsed is passed over. The others keep their fixed ids and,
        // with order 0, are numbered on from the counter in the table's order.
        if (!KVUUID::FromString(row.uuid, id)) continue;
        AddCategory(row.name, id, row.MakeFormat(), 0);
    }
}

// ---- tags and links -----------------------------------------------------------------------

bool KVTagManager::IsDefinitionNameAvailable(const std::string& name, const KVUUID& categoryId,
                                             const KVUUID& excludedId) const {
    if (TrimName(name).empty()) return false;
    return FindDefinitionIdByName(name, categoryId, excludedId).is_nil();
}

bool KVTagManager::AddDefinition(const std::string& name, const KVUUID& id, const KVUUID& categoryId,
                                 std::int32_t number) {
    // An existing id is refused here, whereas AddCategory changes the category it finds. That the
    // category exists is not checked; its id just must not be nil.
    if (id.is_nil() || categoryId.is_nil() || EditDefinitions().contains(id)) return false;
    if (!IsDefinitionNameAvailable(name, categoryId, KVUUID::Nil())) return false;
    // As with categories, the number is settled once nothing can refuse the tag any more.
    const std::int32_t settled = Settle(mLastDefinitionNumber, number);
    InsertDefinition(KVTagDefinition(TrimName(name), id, categoryId, settled));
    return true;
}

KVUUID KVTagManager::AddDefinitionWithNewId(const std::string& name, const KVUUID& categoryId) {
    const KVUUID id = KVUUID::Create();
    return AddDefinition(name, id, categoryId, 0) ? id : KVUUID::Nil();
}

bool KVTagManager::MergeDefinition(const KVTagDefinition& tag) {
    // The 0 gives the tag the next number of this script in place of the one it brings along. Its
    // links may name tags that arrive later, because AddLink requires only the linking tag to
    // exist.
    if (!AddDefinition(tag.GetName(), tag.GetId(), tag.GetCategoryId(), 0)) return false;
    for (const KVUUID& linked : tag.GetLinks())
        if (!AddLink(tag.GetId(), linked)) return false;
    return true;
}

bool KVTagManager::ChangeDefinition(const KVUUID& id, const std::string& name, const KVUUID& categoryId,
                                    KVTagDefinition::Links links) {
    const auto found = EditDefinitions().find(id);
    if (found == EditDefinitions().end() || !IsDefinitionNameAvailable(name, categoryId, id)) return false;
    Record(KVTagChange::kDefinitionChanged, &found->second);
    KVTagDefinition& tag = found->second;
    // The old key has to go before the name or category changes, and the new one is added after
    // both are set. In any other order the index would keep the id under a name the tag no longer
    // has.
    UnindexName(tag);
    tag.SetName(TrimName(name));
    tag.SetCategoryId(categoryId);
    tag.SetLinks(std::move(links));
    IndexName(tag);
    return true;
}

bool KVTagManager::AddLink(const KVUUID& id, const KVUUID& linkedId) {
    const auto found = EditDefinitions().find(id);
    if (found == EditDefinitions().end()) return false;
    // A link already there is no change, so nothing is recorded for the undo to take away.
    if (!found->second.GetLinks().contains(linkedId)) InsertLink({id, linkedId});
    return true;
}

void KVTagManager::RemoveLink(const KVUUID& id, const KVUUID& linkedId) {
    const auto found = EditDefinitions().find(id);
    if (found != EditDefinitions().end() && found->second.GetLinks().contains(linkedId))
        EraseLink({id, linkedId});
}

void KVTagManager::InsertDefinition(const KVTagDefinition& tag) {
    Record(KVTagChange::kDefinitionAdded, &tag);
    // A tag already stored under this id leaves the index under its old name before it is
    // overwritten.
    if (const KVTagDefinition* replaced = FindDefinition(tag.GetId())) UnindexName(*replaced);
    EditDefinitions().insert_or_assign(tag.GetId(), tag);
    IndexName(tag);
}

void KVTagManager::RemoveDefinition(const KVTagDefinition& tag) {
    // The argument serves for its id alone, and the stored tag is what gets recorded. It may be
    // the stored tag itself, as in Clear, so it must not be read after the erase.
    const auto found = EditDefinitions().find(tag.GetId());
    if (found == EditDefinitions().end()) return;
    Record(KVTagChange::kDefinitionRemoved, &found->second);
    UnindexName(found->second);
    EditDefinitions().erase(found);
}

// Links to the id are removed from the other tags even when no tag of that id exists. The tag
// numbers' lists are not touched; EraseFromAllLists does that.
void KVTagManager::EraseDefinitionAndLinks(const KVUUID& id) {
    if (const KVTagDefinition* tag = FindDefinition(id)) RemoveDefinition(*tag);
    std::vector<KVUUID> linking;
    for (const auto& [otherId, other] : EditDefinitions())
        if (other.GetLinks().contains(id)) linking.push_back(otherId);
    for (const KVUUID& otherId : linking) RemoveLink(otherId, id);
}

// Answers the numbers whose entries went because the list ran empty; the caller has to take these
// off the text. With 3 holding A and 5 holding A and B, erasing A removes entry 3, leaves B at 5
// and answers 3 alone.
std::set<std::uint16_t> KVTagManager::EraseFromAllLists(const KVUUID& id) {
    // Gathered first, as RemoveTagNumber below erases entries of the table walked here.
    std::vector<std::uint16_t> holding;
    for (const auto& [number, ids] : EditTagNumbers())
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) holding.push_back(number);
    std::set<std::uint16_t> emptied;
    for (std::uint16_t number : holding) {
        EraseIdFromList(number, id);
        if (EditTagNumbers()[number].empty()) {
            RemoveTagNumber(number);
            emptied.insert(number);
        }
    }
    return emptied;
}

void KVTagManager::EraseIdFromList(std::uint16_t number, const KVUUID& id) {
    const auto found = EditTagNumbers().find(number);
    if (found == EditTagNumbers().end()) return;
    const auto place = std::find(found->second.begin(), found->second.end(), id);
    if (place == found->second.end()) return;
    // The place goes into the record along with the id, so that an undo can put the id back where
    // it stood in the display order.
    EraseIdAt({number, id, static_cast<int>(place - found->second.begin())});
}

bool KVTagManager::DeleteDefinition(const KVUUID& id) {
    EraseDefinitionAndLinks(id);
    const std::set<std::uint16_t> emptied = EraseFromAllLists(id);
    if (!emptied.empty()) ClearTagNumbersInText(emptied);
    // True for an unknown id as well; there was then no tag to remove.
    return true;
}

bool KVTagManager::MergeDefinitions(const KVUUID& from, const KVUUID& to) {
    std::vector<std::uint16_t> holding;
    for (const auto& [number, ids] : EditTagNumbers())
        if (std::find(ids.begin(), ids.end(), from) != ids.end()) holding.push_back(number);
    std::set<std::uint16_t> emptied;
    for (std::uint16_t number : holding) {
        // The target goes in before the source comes out, so a number that held just the source
        // ends up with the target and its text runs stay tagged. A number that held both keeps a
        // single target, because a second one is not appended. Links are not followed here.
        AddTag(number, to, false);
        EraseIdFromList(number, from);
        if (EditTagNumbers()[number].empty()) {
            RemoveTagNumber(number);
            emptied.insert(number);
        }
    }
    if (!emptied.empty()) ClearTagNumbersInText(emptied);
    std::vector<KVUUID> linking;
    for (const auto& [id, tag] : EditDefinitions())
        if (tag.GetLinks().contains(from)) linking.push_back(id);
    // Tags that linked to the source now link to the target. If the target was one of them, its
    // link is dropped and not replaced, since it would point to itself.
    for (const KVUUID& id : linking) {
        RemoveLink(id, from);
        if (id != to) AddLink(id, to);
    }
    // The source's own links pass to the target, except one that already pointed there.
    if (const KVTagDefinition* source = FindDefinition(from)) {
        const KVTagDefinition::Links links = source->GetLinks();
        for (const KVUUID& linked : links)
            if (linked != to) AddLink(to, linked);
    }
    // Comes last, because the links copied above are read from the source, which this removes.
    return DeleteDefinition(from);
}

// ---- tag numbers --------------------------------------------------------------------------

void KVTagManager::RaiseLastTagNumber(std::uint16_t number) {
    if (number > mLastTagNumber) mLastTagNumber = number;
}

// Depth first over the link sets, each id once; a linked id that names no tag adds itself. The
// walk keeps its own stack of the link sets being read, so that a chain of any length neither
// deepens the call stack nor reads a set twice.
std::vector<KVUUID> KVTagManager::CollectWithLinks(const KVUUID& definitionId) const {
    using Position = KVTagDefinition::Links::const_iterator;
    std::vector<KVUUID> ids;
    // The starting id counts as visited from the outset, so a circle back to it ends the walk. If
    // A links to B, B to C and C to A, the result is B, C, A.
    std::set<KVUUID> visited{definitionId};
    std::vector<std::pair<Position, Position>> stack;
    const auto enter = [&](const KVUUID& id) {
        if (const KVTagDefinition* tag = FindDefinition(id))
            stack.emplace_back(tag->GetLinks().begin(), tag->GetLinks().end());
    };
    enter(definitionId);
    while (!stack.empty()) {
        Position& next = stack.back().first;
        if (next == stack.back().second) {
            stack.pop_back();
            continue;
        }
        // The id is copied and the iterator moved on before enter is called: that call may grow
        // the stack, after which the reference into it is no longer valid.
        const KVUUID linked = *next;
        ++next;
        if (!visited.insert(linked).second) continue;
        ids.push_back(linked);
        enter(linked);
    }
    // The requested tag comes after everything it links to, and AddTag appends in this order.
    ids.push_back(definitionId);
    return ids;
}

bool KVTagManager::AddTag(std::uint16_t number, const KVUUID& definitionId, bool withLinks) {
    // Zero asks for a new number. It is still zero when none is left, and then nothing has been
    // changed.
    if (number == 0) number = NextTagNumber();
    if (number == 0) return false;
    // A number given from outside lifts the counter too, so that counting on does not hand it out
    // a second time.
    RaiseLastTagNumber(number);
    std::vector<KVUUID>& ids = ListOfNumber(number);
    // A file's tags come one id a number: no list of them is made.
    if (!withLinks) {
        AppendIdOnce(ids, number, definitionId);
        return true;
    }
    for (const KVUUID& id : CollectWithLinks(definitionId)) AppendIdOnce(ids, number, id);
    return true;
}

// A file's numbers come in rising order: the last entry is looked at before the table is
// searched, and a number above it is made at the end.
std::vector<KVUUID>& KVTagManager::ListOfNumber(std::uint16_t number) {
    TagNumbers& numbers = EditTagNumbers();
    if (!numbers.empty()) {
        const auto last = std::prev(numbers.end());
        if (last->first == number) return last->second;
        if (last->first > number)
            if (const auto found = numbers.find(number); found != numbers.end()) return found->second;
    }
    return AddTagNumber(number);
}

void KVTagManager::AppendIdOnce(std::vector<KVUUID>& list, std::uint16_t number, const KVUUID& id) {
    if (std::find(list.begin(), list.end(), id) != list.end()) return;
    // The list's present size is the place the id is about to get, which is why the entry is made
    // before the append. An id already listed was turned away above without a record.
    const KVTagNumberEntry placed{number, id, static_cast<int>(list.size())};
    Record(KVTagChange::kIdAppended, &placed);
    list.push_back(id);
}

std::vector<KVUUID>& KVTagManager::AddTagNumber(std::uint16_t number) {
    // Numbers made on this way bring up the tags tab; a direct call of InsertTagNumber does not.
    std::vector<KVUUID>& ids = InsertTagNumber({number, {}});
    KVTagMode::ShowTagsTabOnce();
    return ids;
}

void KVTagManager::AddDefinitionToTagNumber(const KVUUID& definitionId, std::uint16_t number) {
    const auto found = EditTagNumbers().find(number);
    // A number without an entry is left alone here, whereas AddTag would make one.
    if (found == EditTagNumbers().end()) return;
    InsertIdAt({number, definitionId, static_cast<int>(found->second.size())});
}

void KVTagManager::RemoveDefinitionFromTagNumber(const KVUUID& definitionId, std::uint16_t number) {
    EraseIdFromList(number, definitionId);
}

void KVTagManager::RemoveTagNumber(std::uint16_t number) {
    if (EditTagNumbers().contains(number)) EraseTagNumber(number);
}

std::uint16_t KVTagManager::CopyTagNumber(std::uint16_t number) {
    const auto found = EditTagNumbers().find(number);
    if (found == EditTagNumbers().end()) return 0;
    const std::vector<KVUUID> ids = found->second;
    const std::uint16_t copy = NextTagNumber();
    if (copy == 0) return 0;
    // Copied without following links, so the new number gets the same ids in the same order and no
    // tag that the old number did not carry.
    for (const KVUUID& id : ids) AddTag(copy, id, false);
    return copy;
}

std::uint16_t KVTagManager::NextTagNumber() {
    if (mLastTagNumber < kMaxTagNumber) return ++mLastTagNumber;
    // Past the top: the lowest number that neither the table nor the text uses (the counter stays).
    const std::set<std::uint16_t> used = GetUsedTagNumbers();
    // Begins at 1 because 0 stands for "no number". If the table or the text uses 1, 2 and 4, the
    // answer is 3. Such a number is not reserved: until it gets an entry or is put on the text,
    // another call finds it again. The int counter can step past the top, so the loop ends even at
    // the largest 16-bit value.
    for (int number = 1; number <= kMaxTagNumber; ++number) {
        const auto candidate = static_cast<std::uint16_t>(number);
        if (!EditTagNumbers().contains(candidate) && !used.contains(candidate)) return candidate;
    }
    ReportNoNumbersLeft();
    return 0;
}

// Answers in advance whether NextTagNumber could serve that many calls, without using up a number
// or showing the alert. The numbers above the counter are counted first, and the text is consulted
// just when these do not suffice.
bool KVTagManager::CanHandOut(std::size_t count) const {
    if (count <= static_cast<std::size_t>(kMaxTagNumber - mLastTagNumber)) return true;
    const std::set<std::uint16_t> used = GetUsedTagNumbers();
    std::size_t free = kMaxTagNumber - mLastTagNumber;
    // With two numbers left above the counter and four wanted, this looks for two gaps from 1 up
    // to the counter and stops as soon as it has them.
    for (int number = 1; number <= mLastTagNumber && free < count; ++number) {
        const auto candidate = static_cast<std::uint16_t>(number);
        if (!mTagNumbers.contains(candidate) && !used.contains(candidate)) ++free;
    }
    return free >= count;
}

void KVTagManager::ReportNoNumbersLeft() {
    KVDialogUtils::Alert(kNoTagNumbersLeft, "", KVDialogUtils::kAlertKindWarning);
}

// Drops the entries of numbers that the text does not carry. Each removal is recorded with the ids
// still in its list, and the counter is not lowered.
void KVTagManager::PurgeUnusedTagNumbers() {
    const std::set<std::uint16_t> used = GetUsedTagNumbers();
    std::vector<std::uint16_t> unused;
    for (const auto& [number, ids] : EditTagNumbers())
        if (!used.contains(number)) unused.push_back(number);
    for (std::uint16_t number : unused) RemoveTagNumber(number);
}

void KVTagManager::Clear() {
    std::set<std::uint16_t> numbers;
    // The table is taken apart by single recorded changes, each id and then its entry, so that an
    // undo has every step to restore it from. The front id is erased each time, hence place 0.
    while (!EditTagNumbers().empty()) {
        const auto first = EditTagNumbers().begin();
        const std::uint16_t number = first->first;
        numbers.insert(number);
        while (!EditTagNumbers()[number].empty()) EraseIdAt({number, EditTagNumbers()[number].front(), 0});
        RemoveTagNumber(number);
    }
    // The text loses its numbers after the whole table is empty, in one call with all of them;
    // tags and categories follow.
    ClearTagNumbersInText(numbers);
    while (!EditDefinitions().empty()) RemoveDefinition(EditDefinitions().begin()->second);
    while (!mCategories.empty()) RemoveCategory(mCategories.begin()->first);
}

// ---- reading ------------------------------------------------------------------------------

void KVTagManager::FinishRead() {
    if (mLegacyImporter) {
        mLegacyImporter->Convert();
        // Done just after a conversion of older data. A script read without such data keeps its
        // entries, including those the text does not carry.
        PurgeUnusedTagNumbers();
    }
    // Looked at last, so that categories from the conversion also keep the built-in ones out.
    if (mCategories.empty()) AddDefaultCategories();
}

KVLegacyTagImporter* KVTagManager::GetLegacyImporter(bool create) {
    // Made on request only, since its existence tells FinishRead that there is older data to
    // convert.
    if (!mLegacyImporter && create) mLegacyImporter = std::make_unique<KVLegacyTagImporter>(*this);
    return mLegacyImporter.get();
}

// ---- for the undo record ------------------------------------------------------------------

void KVTagManager::ReplaceCategory(const KVTagCategory& category) {
    const auto found = mCategories.find(category.GetId());
    if (found == mCategories.end()) return;
    Record(KVTagChange::kCategoryChanged, &found->second);
    found->second = category;
}

// Replaces a category of the same id and does not move the order counter, unlike AddCategory.
void KVTagManager::InsertCategory(const KVTagCategory& category) {
    Record(KVTagChange::kCategoryAdded, &category);
    mCategories.insert_or_assign(category.GetId(), category);
}

void KVTagManager::ReplaceDefinition(const KVTagDefinition& tag) {
    const auto found = EditDefinitions().find(tag.GetId());
    if (found == EditDefinitions().end()) return;
    Record(KVTagChange::kDefinitionChanged, &found->second);
    // The restored tag may have another name or category, so it is indexed anew around the
    // assignment.
    UnindexName(found->second);
    found->second = tag;
    IndexName(found->second);
}

void KVTagManager::InsertIdAt(const KVTagNumberEntry& entry) {
    const auto found = EditTagNumbers().find(entry.number);
    if (found == EditTagNumbers().end()) return;
    std::vector<KVUUID>& list = found->second;
    KVTagNumberEntry placed = entry;
    // A place outside the list is moved to its nearest end: 5 in a list of two becomes 2. The
    // corrected place is the one recorded, since EraseIdAt looks for the id exactly there.
    placed.index = std::clamp(entry.index, 0, static_cast<int>(list.size()));
    Record(KVTagChange::kIdAppended, &placed);
    list.insert(list.begin() + placed.index, entry.definitionId);
}

void KVTagManager::EraseIdAt(const KVTagNumberEntry& entry) {
    const auto found = EditTagNumbers().find(entry.number);
    if (found == EditTagNumbers().end()) return;
    std::vector<KVUUID>& list = found->second;
    // The id must stand at the stated place. If the list has changed in the meantime, nothing is
    // erased or recorded, and no other tag is removed by mistake.
    if (entry.index < 0 || entry.index >= static_cast<int>(list.size()) ||
        list[entry.index] != entry.definitionId)
        return;
    Record(KVTagChange::kIdRemoved, &entry);
    list.erase(list.begin() + entry.index);
}

std::vector<KVUUID>& KVTagManager::InsertTagNumber(const KVTagNumberList& entry) {
    // One search at most: its place is where the entry goes, the end for a number above the last
    // (a file's numbers come in rising order).
    TagNumbers& numbers = EditTagNumbers();
    const bool last = numbers.empty() || std::prev(numbers.end())->first < entry.number;
    const auto place = last ? numbers.end() : numbers.lower_bound(entry.number);
    // An existing entry is handed back untouched: the ids passed in are ignored and nothing is
    // recorded.
    if (place != numbers.end() && place->first == entry.number) return place->second;
    Record(KVTagChange::kNumberCreated, &entry);
    const auto made = numbers.emplace_hint(place, entry.number, entry.ids);
    // Entries put back by an undo come through here as well, so the counter stays at or above
    // their numbers.
    RaiseLastTagNumber(entry.number);
    return made->second;
}

void KVTagManager::EraseTagNumber(std::uint16_t number) {
    const auto found = EditTagNumbers().find(number);
    if (found == EditTagNumbers().end()) return;
    // Copies the ids before the entry goes. The list is empty when the ids were taken out one by
    // one, as in Clear, and full when an unused number is purged.
    const KVTagNumberList removed{number, found->second};
    Record(KVTagChange::kNumberRemoved, &removed);
    EditTagNumbers().erase(found);
}

// A link goes one way: the linked tag does not get one back and need not exist. A link already
// there is neither added nor recorded, so undoing cannot remove one that was there before.
void KVTagManager::InsertLink(const KVTagLink& link) {
    const auto found = EditDefinitions().find(link.definitionId);
    if (found == EditDefinitions().end() || found->second.GetLinks().contains(link.linkedId)) return;
    Record(KVTagChange::kLinkAdded, &link);
    found->second.GetLinks().insert(link.linkedId);
}

void KVTagManager::EraseLink(const KVTagLink& link) {
    const auto found = EditDefinitions().find(link.definitionId);
    if (found == EditDefinitions().end() || !found->second.GetLinks().contains(link.linkedId)) return;
    Record(KVTagChange::kLinkRemoved, &link);
    found->second.GetLinks().erase(link.linkedId);
}
