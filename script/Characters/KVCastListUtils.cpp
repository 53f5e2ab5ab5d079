#include "script/Characters/KVCastListUtils.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringUtils.h"
#include "Common/Text/KVParagraphIterator.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVStyleSheetID.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Paragraphs/KVLaidOutParagraphs.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "script/Characters/KVSceneSpeakersMemo.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Embedded/KVEmbeddedDualDialogue.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Scenes/KVSceneList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

// Adds the member, or makes the existing one of that name speak when the member does.
void MergeMember(KVCastMemberList& list, const KVCastMember& member) {
    if (list.Add(member.name, member.arc, member.speaking) || !member.speaking) return;
    const int found = list.Find(KVCastMemberList::ToUpperName(member.name));
    if (found < 0) return;
    const KVCastMember& existing = list.GetMembers()[static_cast<std::size_t>(found)];
    if (!existing.speaking) list.Rename(static_cast<std::size_t>(found), existing.name, existing.arc, true);
}

// The positions of the names of the custom order, upper-cased once; the first one of a name that
// stands twice. Names outside it come after every listed one.
class CustomRanks {
public:
    explicit CustomRanks(const std::vector<std::string>& customOrder) : mOutside(customOrder.size()) {
        for (std::size_t i = 0; i < customOrder.size(); ++i)
            mRanks.emplace(KVCastMemberList::ToUpperName(customOrder[i]), i);
    }
    std::size_t Of(const std::string& name) const {
        const auto found = mRanks.find(name);
        return found == mRanks.end() ? mOutside : found->second;
    }

private:
    std::unordered_map<std::string, std::size_t> mRanks;
    std::size_t mOutside;
};

// Orders the items by their names as KVCastListUtils::Sort orders members.
template <typename Item, typename Items, typename NameOf, typename StableSort>
void SortByName(Items& items, NameOf nameOf, StableSort stableSort, int option,
                const std::vector<std::string>& customOrder) {
    if (option == KVScript::kAlphabetical) {
        stableSort(items, [&nameOf](const Item& a, const Item& b) { return nameOf(a) < nameOf(b); });
    } else if (option == KVScript::kCustomOrder) {
        const CustomRanks ranks(customOrder);
        stableSort(items,
                   [&](const Item& a, const Item& b) { return ranks.Of(nameOf(a)) < ranks.Of(nameOf(b)); });
    }
}

// The name in the paragraph at the start, without its extensions.
std::string NameOfParagraphAt(KVFolioText& text, int start) {
    const KVGenericRange<int> paragraph =
        text.ResolveRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(start)));
    const KVString cue = text.GetText(KVRangeSpec(paragraph), KVFolioText::CaseMapping::kAsStored,
                                      KVFolioText::EmbeddedMarks::kKeep);
    return KVStringUtils::StripParentheses(cue.ToStdString());
}

// The speakers of the dual-dialogue blocks in the range: the first paragraph of the left column,
// then of the right, by the block's offset. A damaged block names nobody.
std::vector<std::pair<int, std::string>> BlockSpeakers(KVSPText& text, const KVGenericRange<int>& range,
                                                       bool& found) {
    std::vector<std::pair<int, std::string>> speakers;
    found = false;
    text.FindEmbeddedRef(kDualDialogueType, KVRangeSpec(range), [&](const KVEmbeddedObjectRef& object) {
        found = true;
        try {
            const KVEmbeddedDualDialogue block(&text, object.GetEngineObject());
            for (const std::shared_ptr<KVFolioText>& column : {block.GetLeftText(), block.GetRightText()})
                if (column) speakers.emplace_back(object.GetOffset(), NameOfParagraphAt(*column, 0));
        } catch (const KVException&) {
        }
    });
    return speakers;
}

}  // namespace

std::vector<std::pair<int, std::string>> KVCastListUtils::DualDialogueSpeakers(
    KVSPText& text, const KVGenericRange<int>& range) {
    bool found = false;
    return BlockSpeakers(text, range, found);
}

std::string KVCastListUtils::CueNameAt(KVSPText& text, int start) {
    const KVGenericRange<int> paragraph =
        text.ResolveRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(start)));
    const KVString cue = text.GetText(KVRangeSpec(paragraph), KVFolioText::CaseMapping::kAsStored,
                                      KVFolioText::EmbeddedMarks::kKeep);
    return KVStringUtils::StripParentheses(cue.ToStdString());
}

// The paragraph's text is the paragraph without its break: a paragraph before the text's end ends
// in one, the last only when its last unit is a return (KVParagraphRangeSpec::kParagraphText).
std::string KVCastListUtils::CueNameOf(KVSPText& text, KVGenericRange<int> paragraph) {
    if (paragraph.end != text.GetTextSize()) {
        paragraph.end -= 1;
    } else if (!paragraph.IsEmpty() && text.GetCharacter(paragraph.end - 1) == u'\r') {
        paragraph.end -= 1;
    }
    const KVString cue = text.GetText(KVRangeSpec(paragraph), KVFolioText::CaseMapping::kAsStored,
                                      KVFolioText::EmbeddedMarks::kKeep);
    return KVStringUtils::StripParentheses(cue.ToStdString());
}

namespace {

// The speakers of the cues and the dual-dialogue blocks in the range of the text, in the order
// they stand. With paragraphs, the paragraphs and their elements are read from them.
KVCastMemberList SpeakersIn(KVSPText& text, const KVGenericRange<int>& range,
                            const KVLaidOutParagraphs* paragraphs, bool* hasBlocks = nullptr) {
    bool blocks = false;
    std::vector<std::pair<int, std::string>> names = BlockSpeakers(text, range, blocks);
    const std::size_t blockNames = names.size();
    if (hasBlocks) *hasBlocks = blocks;
    const auto addCue = [&](int start) {
        names.emplace_back(start, KVCastListUtils::CueNameAt(text, start));
    };
    const KVScript* script = text.GetScript();
    const std::vector<KVLaidOutParagraphs::Paragraph>* list =
        paragraphs ? &paragraphs->GetParagraphs() : nullptr;
    // The paragraphs serve when they cover the range: the whole text's, or a part holding it.
    if (list && script && !list->empty() && list->front().range.start <= range.start &&
        list->back().range.end >= range.end) {
        // From the paragraph holding the range's start, as the paragraph walk below begins.
        auto it = std::upper_bound(list->begin(), list->end(), range.start,
                                   [](int at, const KVLaidOutParagraphs::Paragraph& paragraph) {
                                       return at < paragraph.range.start;
                                   });
        for (--it; it != list->end() && it->range.start < range.end; ++it) {
            const KVElement* element =
                script->GetElements().FindByStyleSheetID(KVStyleSheetID(0, it->paragraphStyleID, true));
            if (element && element->GetTypeID() == KVElementTypes::kCharacter)
                names.emplace_back(it->range.start, KVCastListUtils::CueNameOf(text, it->range));
        }
    } else {
        const KVPositionSpec from(range.start);
        const KVParagraphIterator end = KVParagraphIterator::End(text);
        for (KVParagraphIterator it = KVParagraphIterator::Begin(text, &from); it != end; ++it) {
            const int start = (*it).start;
            if (start >= range.end) break;
            if (text.GetElementTypeAt(KVRangeSpec(start)) == KVElementTypes::kCharacter) addCue(start);
        }
    }
    if (blockNames > 0)
        std::stable_sort(names.begin(), names.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    KVCastMemberList::Members members;
    members.reserve(names.size());
    for (auto& [offset, name] : names)
        if (!name.empty()) members.push_back({std::move(name), KVAttributedString(), true});
    return KVCastMemberList::FromMembers(std::move(members));
}

}  // namespace

const KVCastMemberList& KVCastListUtils::GatherSpeakers(const KVScene& scene,
                                                        const SceneReading& reading) const {
    static const KVCastMemberList nobody;
    KVSPText* text = scene.GetScreenplayText();
    if (!text) return nobody;
    KVSceneSpeakersMemo& memo = KVSPTextData::Of(*text).GetSpeakersMemo();
    if (const KVCastMemberList* kept = memo.Find(*text, scene.GetOffset())) return *kept;
    const KVLaidOutParagraphs* paragraphs = reading.Paragraphs();
    const KVGenericRange<int> range = reading.range ? *reading.range
                                      : paragraphs  ? scene.GetRange(*paragraphs)
                                                    : scene.GetRange();
    if (range.start > range.end) return nobody;
    bool hasBlocks = false;
    KVCastMemberList speakers = SpeakersIn(*text, range, paragraphs, &hasBlocks);
    return memo.Keep(*text, scene.GetOffset(), range, hasBlocks, std::move(speakers));
}

KVCastMemberList KVCastListUtils::GetSceneCastList(const KVScene& scene,
                                                   const KVLaidOutParagraphs* paragraphs) const {
    return GetSceneCastList(scene, SceneReading{paragraphs, nullptr});
}

KVCastMemberList KVCastListUtils::GetSceneCastList(const KVScene& scene, const SceneReading& reading) const {
    KVCastMemberList made;
    const KVCastMemberList& cast = SceneCastList(scene, reading, made);
    return &cast == &made ? made : cast;
}

const KVCastMemberList& KVCastListUtils::SceneCastList(const KVScene& scene, const SceneReading& reading,
                                                       KVCastMemberList& cast) const {
    // Read from the run itself: the scene's own reader would ask for the rebuild under way.
    const KVSPParagraphRun* run = scene.GetParagraphRun();
    // Nothing stored (most headings have no paragraph data): the cast is the speakers as they are.
    if (!run || run->CastListRef().IsEmpty()) return GatherSpeakers(scene, reading);
    // Gathering the speakers reads the text and the speakers memo alone: the run and the cast it
    // stores stand as they were, read in place.
    const KVCastMemberList& speakers = GatherSpeakers(scene, reading);
    const KVCastMemberList& stored = run->CastListRef();
    // An omitted scene keeps its cast as it was stored when it was omitted.
    bool omitted = false;
    const KVLaidOutParagraphs* paragraphs = reading.range ? nullptr : reading.Paragraphs();
    if (reading.range && reading.omitted && scene.GetScreenplayText()) {
        // A walk of every scene over listed ranges finds the text's markers once, as below.
        OmittedScenes& scenes = *reading.omitted;
        if (!scenes.markers && --scenes.searchesLeft < 0) scenes.markers.emplace(*scene.GetScreenplayText());
        omitted = scenes.markers ? scenes.markers->AnyIn(scene.GetOffset(), reading.range->end)
                                 : scene.IsOmittedIn(*reading.range);
    } else if (reading.range) {
        omitted = scene.IsOmittedIn(*reading.range);
    } else if (paragraphs && reading.omitted && scene.GetScreenplayText()) {
        OmittedScenes& scenes = *reading.omitted;
        if (!scenes.markers && --scenes.searchesLeft < 0) scenes.markers.emplace(*scene.GetScreenplayText());
        omitted =
            scenes.markers ? scene.IsOmitted(*paragraphs, *scenes.markers) : scene.IsOmitted(*paragraphs);
    } else {
        omitted = paragraphs ? scene.IsOmitted(*paragraphs) : scene.IsOmitted();
    }
    if (omitted)
        for (const KVCastMember& member : stored.GetMembers())
            cast.Add(member.name, member.arc, member.speaking);
    for (const KVCastMember& speaker : speakers.GetMembers()) {
        const int found = stored.Find(speaker.name);
        const KVAttributedString arc =
            found < 0 ? KVAttributedString() : stored.GetMembers()[static_cast<std::size_t>(found)].arc;
        cast.Add(speaker.name, arc, true);
    }
    for (const KVCastMember& member : stored.GetMembers())
        if (!member.speaking) cast.Add(member.name, member.arc, false);
    return cast;
}

KVCastMemberList KVCastListUtils::GetScriptCastList(const KVLaidOutParagraphs* paragraphs) const {
    return GetScriptCastList(paragraphs ? ParagraphsSource([paragraphs] { return paragraphs; })
                                        : ParagraphsSource());
}

KVCastMemberList KVCastListUtils::GetScriptCastList(const ParagraphsSource& source) const {
    KVCastMemberList cast;
    // The members gathered so far by their stored name: most scene members are already there, and
    // finding them by name spares comparing each against every member ignoring case.
    std::unordered_map<std::string, std::size_t> byName;
    if (mScript.ScenesBegin() == mScript.ScenesEnd()) {
        // A script without scene headings: its characters are the speakers of the whole text.
        if (KVSPText* text = mScript.GetText()) {
            const KVCastMemberList speakers =
                SpeakersIn(*text, KVGenericRange<int>{0, text->GetTextSize()}, source ? source() : nullptr);
            for (const KVCastMember& member : speakers.GetMembers()) MergeMember(cast, member);
        }
        return cast;
    }
    KVCastMemberList made;
    // With the paragraphs of one walk, the omitted scenes are told from the markers found once
    // when more than a quarter of the scenes are asked about.
    OmittedScenes omitted;
    omitted.searchesLeft = std::max(kFewestScenesSearched, mScript.GetSceneCount() / 4);
    // One reading for every scene, so that paragraphs made for one serve the rest.
    SceneReading reading{nullptr, nullptr, source ? &omitted : nullptr, source ? &source : nullptr};
    // While the scene list is as gathered from the current text, each scene is read over its
    // listed range (to the next heading): a scene that stores a cast is told omitted from it, and
    // one whose speakers are not kept is read from it, with no paragraphs made to find its end.
    const auto* list = mScript.AreScenesStale() || !source
                           ? nullptr
                           : dynamic_cast<const KVSceneList*>(&mScript.GetSceneList());
    const std::optional<KVGenericRange<int>> last =
        list ? list->GetListedRange(mScript.GetSceneCount() - 1) : std::nullopt;
    KVGenericRange<int> range;
    for (auto scene = mScript.ScenesBegin(); scene != mScript.ScenesEnd(); ++scene) {
        made = KVCastMemberList();
        if (last) {
            const auto next = std::next(scene);
            range = {scene->GetOffset(), next != mScript.ScenesEnd() ? next->GetOffset() : last->end};
            reading.range = &range;
        }
        const KVCastMemberList& sceneCast = SceneCastList(*scene, reading, made);
        for (const KVCastMember& member : sceneCast.GetMembers()) {
            const auto known = byName.find(member.name);
            if (known == byName.end()) {
                MergeMember(cast, member);
                if (cast.GetCount() > byName.size())
                    byName.emplace(cast.GetMembers().back().name, cast.GetCount() - 1);
                continue;
            }
            const KVCastMember& existing = cast.GetMembers()[known->second];
            if (member.speaking && !existing.speaking)
                cast.Rename(known->second, existing.name, existing.arc, true);
        }
    }
    return cast;
}

void KVCastListUtils::RebuildSceneCastList(const KVScene& scene,
                                           const KVLaidOutParagraphs* paragraphs) const {
    StoreSceneCastList(scene, SceneReading{paragraphs, nullptr});
}

void KVCastListUtils::RebuildSceneCastList(const KVScene& scene, const KVGenericRange<int>& range) const {
    StoreSceneCastList(scene, SceneReading{nullptr, &range});
}

void KVCastListUtils::StoreSceneCastList(const KVScene& scene, const SceneReading& reading) const {
    KVSPParagraphRun* run = scene.GetParagraphRunForEdit();
    if (!run) return;
    run->SetCastList(Sort(GetSceneCastList(scene, reading), mScript.GetCastListSortOption(),
                          mScript.GetCustomCastOrder()));
    run->SetCastListUpToDate(true);
}

const std::vector<std::string>& KVCastListUtils::GetSortedSpeakerNames(
    const KVScene& scene, const KVLaidOutParagraphs* paragraphs) const {
    return SortedSpeakerNames(scene, SceneReading{paragraphs, nullptr});
}

const std::vector<std::string>& KVCastListUtils::GetSortedSpeakerNames(
    const KVScene& scene, const KVGenericRange<int>& range, const KVLaidOutParagraphs& paragraphs) const {
    return SortedSpeakerNames(scene, SceneReading{&paragraphs, &range});
}

const std::vector<std::string>& KVCastListUtils::SortedSpeakerNames(const KVScene& scene,
                                                                    const SceneReading& reading) const {
    const int option = mScript.GetCastListSortOption();
    const std::vector<std::string>& customOrder = mScript.GetCustomCastOrder();
    KVSPText* text = scene.GetScreenplayText();
    KVSceneSpeakersMemo* memo = text ? &KVSPTextData::Of(*text).GetSpeakersMemo() : nullptr;
    if (memo)
        if (const std::vector<std::string>* kept =
                memo->FindSorted(*text, scene.GetOffset(), option, customOrder))
            return *kept;
    std::vector<std::string> names;
    for (const KVCastMember& member : GatherSpeakers(scene, reading).GetMembers())
        names.push_back(member.name);
    SortByName<std::string>(
        names, [](const std::string& name) -> const std::string& { return name; },
        [](std::vector<std::string>& items, const auto& before) {
            std::stable_sort(items.begin(), items.end(), before);
        },
        option, customOrder);
    if (memo) return memo->KeepSorted(*text, scene.GetOffset(), option, customOrder, std::move(names));
    // No text to keep them with: the scene has no speakers.
    static const std::vector<std::string> nobody;
    return nobody;
}

KVCastMemberList KVCastListUtils::Sort(KVCastMemberList list, int option,
                                       const std::vector<std::string>& customOrder) {
    // Reordering keeps the members one per name: none is added again.
    SortByName<KVCastMember>(
        list, [](const KVCastMember& member) -> const std::string& { return member.name; },
        [](KVCastMemberList& items, const auto& before) { items.StableSort(before); }, option, customOrder);
    return list;
}
