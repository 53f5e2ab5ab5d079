/*
 * Turns the characters gathered for the table, the script's traits and the pane's choices into the
 * segment lists of three charts. Notify takes in the gathered list, cell edits and trait renames,
 * and RefreshData then rebuilds the charts from whatever the active script holds at that moment.
 * The trait, attribute and count setters change a choice, load or store the matching filter set in
 * the script, and then refresh. The gathered list is held weakly, so a refresh needs both an
 * active script and a list that its owner still keeps alive.
 */
#include "navigator/Characters/KVNavCharactersController.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <system_error>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationSuppressor.h"
#include "Common/Strings/KVString.h"
#include "collab/Session/KVCollabFactory.h"
#include "navigator/Characters/KVCharacterMessages.h"
#include "navigator/Characters/KVCharactersDynamicTableDelegate.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "script/Characters/Filters/KVFilterSetManager.h"
#include "script/Characters/Filters/KVNavCharacterFilterSetHasher.h"
#include "script/Characters/KVCharacterTraits.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Script/KVScript.h"

namespace {

constexpr const char* kCategory = "Inclusivity";

// Gives the getters that return by reference a string that outlives the call when the index is out
// of range.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

// Empty name first, then by ascending count, then by name in byte order.
std::vector<std::pair<std::string, std::uint64_t>> Ordered(const KVNavCharactersController::Tally& tally) {
    // The hash map has no dependable order, and BuildRings hands out colours by position, so the
    // entries are sorted into a total order first. Names are unique keys, so no two entries tie:
    // {"": 5, "B": 2, "A": 2, "C": 1} comes out as "", C, A, B.
    std::vector<std::pair<std::string, std::uint64_t>> entries(tally.begin(), tally.end());
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        if (a.first.empty() != b.first.empty()) return a.first.empty();
        if (a.second != b.second) return a.second < b.second;
        return a.first < b.first;
    });
    return entries;
}

std::string Trimmed(const std::string& text) {
    return KVCharacterTraits::TrimName(text);
}

// A stored minimum count: leading blanks and a sign, then decimal digits up to the first other
// character. None when there is no digit; a negative count reads as 0 and one too large for the
// count as the largest count, so that no file can make the reading fail.
std::optional<std::uint64_t> StoredCount(const std::string& text) {
    // " +12abc" reads as 12, "-3" as 0, and "+" or "abc" as none.
    std::size_t at = text.find_first_not_of(" \t\r\n");
    if (at == std::string::npos) return std::nullopt;
    const bool negative = text[at] == '-';
    if (text[at] == '-' || text[at] == '+') ++at;
    std::uint64_t count = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts no plus sign, and no minus for an unsigned type, which is why the sign is
    // stepped over by hand. On overflow it leaves count untouched but still moves past the digits,
    // so the test for "no digit" below stays correct.
    const auto [stop, error] = std::from_chars(text.data() + at, end, count);
    if (stop == text.data() + at) return std::nullopt;
    // Tested before the overflow case, so a huge negative number gives 0 and not the largest
    // count.
    if (negative) return 0;
    if (error == std::errc::result_out_of_range) return std::numeric_limits<std::uint64_t>::max();
    return count;
}

}  // namespace

// RefreshData is virtual, but when it is reached from here this class's version runs, since no
// derived part exists yet.
KVNavCharactersController::KVNavCharactersController() {
    ReloadSettings();
}

KVNavCharactersController::~KVNavCharactersController() {
    Unsubscribe();
}

const std::array<KVColor, 9>& KVNavCharactersController::GetPalette() {
    // Components are 16 bits wide. The scenes chart picks entries 0, 1 and 2 by position for its
    // labelled segments, so reordering the palette recolours that chart as well as the trait
    // rings.
    static const std::array<KVColor, 9> palette = {
        KVColor(0xD7D7, 0x3030, 0x2727), KVColor(0x4545, 0x7575, 0xB4B4), KVColor(0xF4F4, 0x6D6D, 0x4343),
        KVColor(0x7474, 0xADAD, 0xD1D1), KVColor(0xFDFD, 0xAEAE, 0x6161), KVColor(0xABAB, 0xD9D9, 0xE9E9),
        KVColor(0xFEFE, 0xE0E0, 0x9090), KVColor(0xE0E0, 0xF3F3, 0xF8F8), KVColor(0xFFFF, 0xFFFF, 0xBFBF),
    };
    return palette;
}

KVColor KVNavCharactersController::Lighten(const KVColor& color) {
    // The sum is taken in 32 bits so that it can be capped instead of wrapping: 0x4545 becomes
    // 0x5F5F, while 0xF4F4 would reach 0x10F0E and becomes 0xFFFF.
    const auto step = [](std::int32_t component) {
        return std::min<std::int32_t>(component + kLightenStep, 0xFFFF);
    };
    return KVColor(step(color.GetRed()), step(color.GetGreen()), step(color.GetBlue()));
}

// Both rings are filled in one pass over the outer values, so the inner segments follow the order
// of the outer segment they divide. They line up with it as long as the nested tally of a name
// adds up to that name's count in the outer tally, which RefreshCharacterCharts ensures by adding
// to both together.
KVPieChart KVNavCharactersController::BuildRings(bool twoTraits, const Tally& tally,
                                                 const std::unordered_map<std::string, Tally>& nested) {
    KVPieChart chart;
    // Named values take entries 1 to 8, then 0, then 1 again, so the ninth named value gets entry
    // 0. The unassigned value uses grey and does not advance the index.
    std::size_t colorIndex = 1;
    for (const auto& [name, count] : Ordered(tally)) {
        KVColor color = GetUnassignedColor();
        if (!name.empty()) {
            color = GetPalette()[colorIndex];
            colorIndex = (colorIndex + 1) % GetPalette().size();
        }
        chart[0].push_back({static_cast<double>(count), color, name});
        if (!twoTraits) continue;
        const auto inner = nested.find(name);
        if (inner == nested.end()) continue;
        // Shading restarts from each outer colour and is lightened before use, so the first named
        // inner segment is already one step paler than its outer one and the next is two steps
        // paler.
        KVColor shade = color;
        for (const auto& [subName, subCount] : Ordered(inner->second)) {
            if (subName.empty()) {
                chart[1].push_back({static_cast<double>(subCount), GetUnassignedColor(), ""});
            } else {
                shade = Lighten(shade);
                chart[1].push_back({static_cast<double>(subCount), shade, subName});
            }
        }
    }
    // A ring of one segment would be drawn as a gauge; a zero segment makes it a full pie.
    for (KVPieChartRing& ring : chart)
        if (ring.size() == 1) ring.push_back({0, KVColor(0, 0, 0), ""});
    return chart;
}

const std::string& KVNavCharactersController::GetTraitName(int index) const {
    return index == 0 || index == 1 ? mTraitNames[static_cast<std::size_t>(index)] : Empty();
}

const std::string& KVNavCharactersController::GetAttribute(int index) const {
    return index == 0 || index == 1 ? mAttributes[static_cast<std::size_t>(index)] : Empty();
}

// Names come in the order of the script's traits model; the list is empty without an active script
// or a traits model.
std::vector<std::string> KVNavCharactersController::GetTraitNames() const {
    std::vector<std::string> names;
    const KVScript* script = KVNavigatorPanes::GetActiveScript();
    if (!script || !script->GetCharacterTraits()) return names;
    for (const auto& [name, id] : script->GetCharacterTraits()->GetTraits()) names.push_back(name);
    return names;
}

std::vector<std::string> KVNavCharactersController::GetAttributeValues(const std::string& traitName) const {
    const KVScript* script = KVNavigatorPanes::GetActiveScript();
    if (!script || !script->GetCharacterTraits()) return {};
    return script->GetCharacterTraits()->GetAttributeNames(traitName);
}

// Has three outcomes: without a script the charts are emptied, with a script but no living
// character list they keep their last contents, and otherwise all are rebuilt.
void KVNavCharactersController::RefreshData() {
    KVScript* script = KVNavigatorPanes::GetActiveScript();
    if (!script) {
        mCharacterChart = {};
        mDialogueChart = {};
        mScenesRing1.clear();
        mScenesRing2.clear();
        return;
    }
    // The locked pointer keeps the list alive until the rebuild is done, even if its owner lets go
    // of it meanwhile.
    const std::shared_ptr<const KVCharacterDataList> characters = mCastData.lock();
    if (!characters) return;
    const KVNotificationSuppressor quiet(KVNotificationCenter::GetInstance());
    RefreshCharacterCharts(*script, *characters);
    RefreshScenesChart(*script);
    // Comes last, so an override of SetEnable already finds the new chart data in place.
    SetEnable(!KVCollabFactory::GetInstance().IsSessionDocument(script->GetOwner()));
}

// Tallies each character once by its value of trait 1 and once by the pair of values. With F/Lead
// speaking 10 times, F/(empty) 0 times and M/Lead 4 times, the outer character ring is M 1, F 2
// and the outer dialogue ring is M 4, F 10. Characters whose value reads as empty gather under the
// empty name, which BuildRings draws grey.
void KVNavCharactersController::RefreshCharacterCharts(KVScript& script,
                                                       const KVCharacterDataList& characters) {
    if (mTraitNames[0].empty() || !script.GetCharacterTraits()) {
        mCharacterChart = {};
        mDialogueChart = {};
        return;
    }
    const KVCharacterTraits& traits = *script.GetCharacterTraits();
    Tally counts, dialogues;
    std::unordered_map<std::string, Tally> countsBy, dialoguesBy;
    for (const KVCharacterData& character : characters) {
        const std::string first = traits.GetCharacterTrait(character.name, mTraitNames[0]);
        const std::string second = traits.GetCharacterTrait(character.name, mTraitNames[1]);
        // A negative count is raised to 0 first, since converting it to unsigned would give an
        // enormous weight.
        const auto spoken = static_cast<std::uint64_t>(std::max(character.dialogues, 0));
        counts[first] += 1;
        dialogues[first] += spoken;
        countsBy[first][second] += 1;
        dialoguesBy[first][second] += spoken;
    }
    // Choosing the same trait twice would merely repeat the outer ring, so it is treated as one
    // trait and the nested tallies go unused.
    const bool twoTraits = !mTraitNames[1].empty() && mTraitNames[1] != mTraitNames[0];
    mCharacterChart = BuildRings(twoTraits, counts, countsBy);
    mDialogueChart = BuildRings(twoTraits, dialogues, dialoguesBy);
}

// Both rings are cleared before any check, so each early return leaves no segments of an earlier
// choice behind.
void KVNavCharactersController::RefreshScenesChart(KVScript& script) {
    mScenesRing1.clear();
    mScenesRing2.clear();
    const int sceneCount = script.GetSceneCount();
    if (sceneCount == 0 || mAttributes[0].empty() || !script.GetCharacterTraits()) return;
    const KVCharacterTraits& traits = *script.GetCharacterTraits();
    const bool matchBoth =
        !mTraitNames[1].empty() && mTraitNames[1] != mTraitNames[0] && !mAttributes[1].empty();
    // A count of 0 counts as 1, in the label of the scenes with fewer speaking too.
    const std::uint64_t needed = std::max<std::uint64_t>(mMinCount, 1);
    // Compares the character's trimmed trait value with the chosen attribute, ignoring case; index
    // selects the trait and the attribute together.
    const auto matches = [&](const std::string& name, int index) {
        return KVString(Trimmed(traits.GetCharacterTrait(name, mTraitNames[static_cast<std::size_t>(index)])))
            .EqualsNoCase(KVString(mAttributes[static_cast<std::size_t>(index)]));
    };
    // With a minimum of 2, a scene with three matching members of whom one speaks qualifies but is
    // not a speaking scene. Ten scenes with four qualifying and one speaking give ring 1 as 6 and
    // 4, and ring 2 as 6, 3 and 1.
    std::uint64_t qualifying = 0;
    std::uint64_t speakingScenes = 0;
    for (int index = 0; index < sceneCount; ++index) {
        std::uint64_t matched = 0;
        std::uint64_t speaking = 0;
        const KVCastMemberList cast = script.GetScene(index).GetCastList();
        for (const KVCastMember& member : cast.GetMembers()) {
            if (!matches(member.name, 0) || (matchBoth && !matches(member.name, 1))) continue;
            ++matched;
            if (member.speaking) ++speaking;
        }
        // Speaking members are a subset of the matching ones, so speakingScenes never exceeds
        // qualifying, and the unsigned subtractions below cannot wrap.
        if (matched < needed) continue;
        ++qualifying;
        // A scene counts as speaking when at least the minimum count of its matching members speak.
        if (speaking >= needed) ++speakingScenes;
    }
    const KVColor grey = GetUnassignedColor();
    const auto total = static_cast<std::uint64_t>(sceneCount);
    if (qualifying == 0) {
        mScenesRing1 = {{0, grey, "Appearances"}};
        return;
    }
    mScenesRing1 = {{static_cast<double>(total - qualifying), grey, ""},
                    {static_cast<double>(qualifying), GetPalette()[1], "Appearances"}};
    // The inner ring opens with the same grey share as the outer one, so that its split falls
    // within the qualifying part. Parts of size 0 are left out of that split, and at least one
    // part remains because qualifying is above 0 here.
    mScenesRing2 = {{static_cast<double>(total - qualifying), grey, ""}};
    if (qualifying != speakingScenes)
        mScenesRing2.push_back({static_cast<double>(qualifying - speakingScenes), GetPalette()[2],
                                "<" + std::to_string(needed) + " Speaking"});
    if (speakingScenes != 0)
        mScenesRing2.push_back({static_cast<double>(speakingScenes), GetPalette()[0], "Speaking"});
}

void KVNavCharactersController::CommitEdits() {
    if (IsEditSaveEnabled()) SaveSettings();
}

std::vector<const char*> KVNavCharactersController::GetObservedNames() const {
    return {KVCharactersDynamicTableDelegate::kSelectedCharacter, KVTableCellUpdateMessage::kName,
            KVCastReportDataGathered::kName, KVTraitRenamedMessage::kName, "document opened"};
}

// Messages are told apart by their type. A notification without a message fails each cast, as a
// cast of null gives null, and so reaches the test by name at the end.
void KVNavCharactersController::Notify(const KVNotification& notification) {
    KVScript* script = KVNavigatorPanes::GetActiveScript();
    if (!script) return;
    if (const auto* edit = dynamic_cast<const KVTableCellUpdateMessage*>(notification.GetMessage())) {
        // The edit belongs to its row's character, whichever character the pane last heard of.
        if (edit->GetRowKey().empty() || !script->GetCharacterTraits()) return;
        // The trait must be written before the refresh, because the charts read the values back
        // from the script's traits.
        script->GetCharacterTraits()->SetCharacterTrait(Trimmed(edit->GetCell().text), edit->GetCell().key,
                                                        edit->GetRowKey());
        RefreshData();
        // Posted after RefreshData has returned, when the suppressor it creates is gone.
        KVNotificationCenter::GetInstance().PostNotification("Buffered Script Changed Message",
                                                             script->GetSubjectSender());
    } else if (const auto* gathered =
                   dynamic_cast<const KVCastReportDataGathered*>(notification.GetMessage())) {
        // Stored before the refresh, which works from this pointer.
        mCastData = gathered->GetCharacters();
        RefreshData();
    } else if (const auto* renamed = dynamic_cast<const KVTraitRenamedMessage*>(notification.GetMessage())) {
        // The pane goes on showing the renamed trait; the stored choices were renamed with it.
        for (std::string& name : mTraitNames)
            if (!name.empty() && KVString(name).EqualsNoCase(KVString(renamed->GetOldName())))
                name = renamed->GetNewName();
        RefreshData();
    } else if (notification.GetName() == "document opened") {
        // The scenes chart counts from the scenes' cast lists, so they are rebuilt first.
        script->RebuildSceneCastLists();
        RefreshData();
    }
}

void KVNavCharactersController::SelectTrait(int index, const std::string& name) {
    if (index != 0 && index != 1) return;
    // Compared before the assignment, and before LoadSettings, which may overwrite the names too.
    const bool changed = name != mTraitNames[static_cast<std::size_t>(index)];
    mTraitNames[static_cast<std::size_t>(index)] = name;
    // Looks up the choices stored for the new pair, so the name has to be set already. If a set is
    // found, its attributes and minimum count replace the current ones; if not, those stay.
    LoadSettings(nullptr);
    RefreshData();
    if (changed) KVUsageAnalytics::TrackEvent(index == 0 ? "ChangeTrait1" : "ChangeTrait2", kCategory, "");
}

void KVNavCharactersController::SelectAttribute(int index, const std::string& text) {
    if (index != 0 && index != 1) return;
    std::string& attribute = mAttributes[static_cast<std::size_t>(index)];
    // A change of case alone is stored and redrawn but not reported as a change.
    const bool changed = !KVString(text).EqualsNoCase(KVString(attribute));
    attribute = text;
    SaveSettings();
    RefreshData();
    if (changed)
        KVUsageAnalytics::TrackEvent(index == 0 ? "ChangeScenesAttr1" : "ChangeScenesAttr2", kCategory, "");
}

// Keeps a count of 0 as given; the scenes chart reads it as 1.
void KVNavCharactersController::SetMinCount(std::uint64_t count) {
    const bool changed = count != mMinCount;
    mMinCount = count;
    SaveSettings();
    RefreshData();
    if (changed) KVUsageAnalytics::TrackEvent("ChangeScenesNumber", kCategory, "");
}

// ---- remembered choices ----

KVFilterSetManagerBase* KVNavCharactersController::GetFilterSetManager() const {
    // Creates and registers the manager at first use, so even this const method can add to the
    // script. The pointer returned is not owned by the caller.
    KVScript* script = KVNavigatorPanes::GetActiveScript();
    if (!script) return nullptr;
    if (KVFilterSetManagerBase* manager = script->GetFilterSetManager(kFilterSetsKey)) return manager;
    std::shared_ptr<KVFilterSetManagerBase> made =
        std::make_shared<KVFilterSetManager<KVNavCharacterFilterSetHasher>>();
    script->AddFilterSetManager(kFilterSetsKey, made);
    return script->GetFilterSetManager(kFilterSetsKey);
}

// The filter names, the indexes 0 and 1 and the nesting must agree with what LoadSettings reads,
// and the name "Trait" with what RenameTraitInSettings renames. Both traits are written even when
// empty.
KVFilterSet KVNavCharactersController::BuildSettings() const {
    KVFilterSet set;
    for (int index = 0; index < 2; ++index)
        set.insert(std::make_shared<KVFilter>(
            "Trait", index, mTraitNames[static_cast<std::size_t>(index)],
            std::make_shared<KVFilter>(mAttributes[static_cast<std::size_t>(index)])));
    set.insert(
        std::make_shared<KVFilter>("Count", 0, "MIN", std::make_shared<KVFilter>(std::to_string(mMinCount))));
    return set;
}

void KVNavCharactersController::SaveSettings() {
    if (KVFilterSetManagerBase* manager = GetFilterSetManager()) manager->Store(BuildSettings());
}

void KVNavCharactersController::LoadSettings(const KVFilterSet* set) {
    KVFilterSetManagerBase* manager = GetFilterSetManager();
    // Without a script there is nothing to remember, so the choices return to their defaults.
    if (!manager) {
        mTraitNames = {};
        mAttributes = {};
        mMinCount = 1;
        return;
    }
    if (!set) {
        const KVFilterSet wanted = BuildSettings();
        set = manager->FindFilterSet(wanted);
        if (!set) return;
    }
    // Changes just the choices that the set names: other filters are skipped, and a count without
    // digits leaves the current minimum in place.
    for (const std::shared_ptr<KVFilter>& filter : *set) {
        if (!filter) continue;
        const std::shared_ptr<KVFilter>& match = filter->GetSubFilter();
        if (filter->GetName() == "Trait" && (filter->GetIndex() == 0 || filter->GetIndex() == 1)) {
            mTraitNames[static_cast<std::size_t>(filter->GetIndex())] = filter->GetValue();
            if (match) mAttributes[static_cast<std::size_t>(filter->GetIndex())] = Trimmed(match->GetValue());
        } else if (filter->GetName() == "Count" && match) {
            if (const std::optional<std::uint64_t> count = StoredCount(match->GetValue())) mMinCount = *count;
        }
    }
}

// Asks the script directly and not through GetFilterSetManager, so a rename creates no manager
// when nothing has been stored. An open pane's own names are changed separately, in Notify.
void KVNavCharactersController::RenameTraitInSettings(KVScript& script, const std::string& oldName,
                                                      const std::string& newName) {
    if (KVFilterSetManagerBase* manager = script.GetFilterSetManager(kFilterSetsKey))
        manager->RenameFilterValues("Trait", oldName, newName);
}

void KVNavCharactersController::ReloadSettings() {
    KVFilterSetManagerBase* manager = GetFilterSetManager();
    if (manager) {
        // When the manager has no current set this passes null, and LoadSettings searches by the
        // current choices instead.
        LoadSettings(manager->GetCurrentFilterSet());
        return;
    }
    LoadSettings(nullptr);
    RefreshData();
}
