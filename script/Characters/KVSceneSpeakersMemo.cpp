#include "script/Characters/KVSceneSpeakersMemo.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Common/Text/KVParagraphIterator.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVStyleSheetID.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Paragraphs/KVLaidOutParagraphs.h"
#include "engine/document/TEDocumentSettings.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextParts.h"

namespace {

// Every Character paragraph's cue in text order: the paragraphs' ranges and styles read in one
// walk of the text (nothing laid out), each paragraph style's element looked up once, and only the
// cues' own text read. A text without a script (no elements to look up) asks paragraph by
// paragraph.
KVSceneSpeakersMemo::Cues WalkCueParagraphs(KVSPText& text) {
    KVSceneSpeakersMemo::Cues cues;
    const auto addCue = [&cues](int start, std::string typed) {
        std::string name = KVCastMemberList::ToUpperName(typed);
        if (!name.empty()) cues.push_back({std::move(name), start, std::move(typed)});
    };
    const KVScript* script = text.GetScript();
    const KVLaidOutParagraphs paragraphs(text, KVLaidOutParagraphs::RangesAndStyles{});
    const std::vector<KVLaidOutParagraphs::Paragraph>& list = paragraphs.GetParagraphs();
    if (script && !list.empty() && list.front().range.start == 0) {
        std::unordered_map<std::int32_t, bool> isCue;
        for (const KVLaidOutParagraphs::Paragraph& paragraph : list) {
            auto [verdict, added] = isCue.try_emplace(paragraph.paragraphStyleID, false);
            if (added) {
                const KVElement* element = script->GetElements().FindByStyleSheetID(
                    KVStyleSheetID(0, paragraph.paragraphStyleID, true));
                verdict->second = element && element->GetTypeID() == KVElementTypes::kCharacter;
            }
            if (verdict->second)
                addCue(paragraph.range.start, KVCastListUtils::CueNameOf(text, paragraph.range));
        }
        return cues;
    }
    const KVParagraphIterator end = KVParagraphIterator::End(text);
    for (KVParagraphIterator it = KVParagraphIterator::Begin(text, nullptr); it != end; ++it) {
        const int start = (*it).start;
        if (text.GetElementTypeAt(KVRangeSpec(start)) == KVElementTypes::kCharacter)
            addCue(start, KVCastListUtils::CueNameAt(text, start));
    }
    return cues;
}

// Every cue of the text in text order, the two speakers of each dual-dialogue block at the
// block's offset.
KVSceneSpeakersMemo::Cues WalkCues(KVSPText& text) {
    KVSceneSpeakersMemo::Cues cues = WalkCueParagraphs(text);
    const std::vector<std::pair<int, std::string>> blocks =
        KVCastListUtils::DualDialogueSpeakers(text, {0, text.GetTextLength()});
    if (blocks.empty()) return cues;
    KVSceneSpeakersMemo::Cues speakers;
    for (const auto& [offset, typed] : blocks) {
        std::string name = KVCastMemberList::ToUpperName(typed);
        if (!name.empty()) speakers.push_back({std::move(name), offset, typed});
    }
    KVSceneSpeakersMemo::Cues merged;
    merged.reserve(cues.size() + speakers.size());
    std::merge(cues.begin(), cues.end(), speakers.begin(), speakers.end(), std::back_inserter(merged),
               [](const KVSceneSpeakersMemo::Cue& a, const KVSceneSpeakersMemo::Cue& b) {
                   return a.offset < b.offset;
               });
    return merged;
}

}  // namespace

// A reading of every scene asks in text order: the entry found last and the one after it are
// tried before the search (the offsets are distinct, so an entry of the offset is the one).
KVSceneSpeakersMemo::Kept* KVSceneSpeakersMemo::FindEntry(int sceneOffset) {
    for (const std::size_t at : {mLastFound, mLastFound + 1}) {
        if (at < mKept.size() && mKept[at]->offset == sceneOffset) {
            mLastFound = at;
            return mKept[at].get();
        }
    }
    const auto found = std::lower_bound(mKept.begin(), mKept.end(), sceneOffset,
                                        [](const auto& entry, int offset) { return entry->offset < offset; });
    if (found == mKept.end() || (*found)->offset != sceneOffset) return nullptr;
    mLastFound = static_cast<std::size_t>(found - mKept.begin());
    return found->get();
}

KVSceneSpeakersMemo::Kept& KVSceneSpeakersMemo::EntryAt(int sceneOffset) {
    const auto found = std::lower_bound(mKept.begin(), mKept.end(), sceneOffset,
                                        [](const auto& entry, int offset) { return entry->offset < offset; });
    if (found != mKept.end() && (*found)->offset == sceneOffset) return **found;
    auto entry = std::make_unique<Kept>();
    entry->offset = sceneOffset;
    // Kept without speakers until Keep gives it some.
    mAllFollowable = false;
    return **mKept.insert(found, std::move(entry));
}

std::size_t KVSceneSpeakersMemo::GetKeptCount() const {
    return static_cast<std::size_t>(
        std::count_if(mKept.begin(), mKept.end(), [](const auto& entry) { return entry->hasSpeakers; }));
}

void KVSceneSpeakersMemo::Forget() {
    mKept.clear();
    mAllFollowable = true;
    mCues.clear();
    mHaveCues = false;
    mCuesGeneration = 0;
}

void KVSceneSpeakersMemo::Follow(KVSPText& text) {
    const KVSPTextStamp now = KVSPTextStamp::Of(text);
    if (now == mState) return;
    Forget();
    mState = now;
}

// Outside a restyle a text edit adds one to the change count before the text hears of it; any
// other count, or a generation moved on, means that something else changed the text first. A
// scene the edit reaches into or borders (its ends included, so that a heading typed or removed
// at either end is seen) is gathered again; the scenes after it move with it.
void KVSceneSpeakersMemo::FollowEdit(KVSPText& text, int position, int delta) {
    if (delta == 0) return;
    const std::int64_t changes =
        TextEngine::GetChangeCount(KVSPTextParts::Of(text).GetPagedText().GetEngineRef());
    const bool followable = mState.length >= 0 && changes == mState.changes + 1 &&
                            KVSPTextParts::Of(text).GetEditGeneration() == mState.generation;
    mCues.clear();
    mHaveCues = false;
    mCuesGeneration = 0;
    if (!followable) {
        Forget();
        // Nothing kept is from this state: the next reading keeps afresh.
        mState = {};
        return;
    }
    mState = {changes, mState.generation + 1, mState.length + delta};
    const int removedEnd = delta < 0 ? position - delta : position;
    // The entries keep their order: those before the edit stay, those after it all move by the
    // same amount, and those it touched go. While every entry is one an edit may keep, those
    // ending before the edit are passed over at once.
    std::size_t kept = 0;
    if (mAllFollowable)
        kept = static_cast<std::size_t>(
            std::partition_point(mKept.begin(), mKept.end(),
                                 [position](const auto& entry) { return entry->range.end < position; }) -
            mKept.begin());
    for (std::size_t index = kept; index < mKept.size(); ++index) {
        Kept& entry = *mKept[index];
        const bool touched = position <= entry.range.end && removedEnd >= entry.range.start;
        if (!entry.hasSpeakers || touched || entry.hasBlocks) continue;
        const int moved = entry.range.start >= removedEnd ? delta : 0;
        entry.offset += moved;
        entry.range = {entry.range.start + moved, entry.range.end + moved};
        if (kept != index) mKept[kept] = std::move(mKept[index]);
        ++kept;
    }
    mKept.erase(mKept.begin() + static_cast<std::ptrdiff_t>(kept), mKept.end());
    mAllFollowable = true;
}

const KVCastMemberList* KVSceneSpeakersMemo::Find(KVSPText& text, int sceneOffset) {
    Follow(text);
    const Kept* entry = FindEntry(sceneOffset);
    return entry && entry->hasSpeakers ? &entry->speakers : nullptr;
}

const KVCastMemberList& KVSceneSpeakersMemo::Keep(KVSPText& text, int sceneOffset,
                                                  KVGenericRange<int> sceneRange, bool hasBlocks,
                                                  KVCastMemberList speakers) {
    Follow(text);
    Kept& entry = EntryAt(sceneOffset);
    entry.hasSpeakers = true;
    entry.speakers = std::move(speakers);
    entry.range = sceneRange;
    entry.hasBlocks = hasBlocks;
    if (hasBlocks) mAllFollowable = false;
    entry.hasSorted = false;
    entry.sorted.clear();
    return entry.speakers;
}

void KVSceneSpeakersMemo::FollowSort(int option, const std::vector<std::string>& customOrder) {
    if (option == mSortOption && customOrder == mSortCustomOrder) return;
    for (const std::unique_ptr<Kept>& entry : mKept) {
        entry->hasSorted = false;
        entry->sorted.clear();
    }
    mSortOption = option;
    mSortCustomOrder = customOrder;
}

const std::vector<std::string>* KVSceneSpeakersMemo::FindSorted(KVSPText& text, int sceneOffset, int option,
                                                                const std::vector<std::string>& customOrder) {
    Follow(text);
    FollowSort(option, customOrder);
    const Kept* entry = FindEntry(sceneOffset);
    return entry && entry->hasSorted ? &entry->sorted : nullptr;
}

const std::vector<std::string>& KVSceneSpeakersMemo::KeepSorted(KVSPText& text, int sceneOffset, int option,
                                                                const std::vector<std::string>& customOrder,
                                                                std::vector<std::string> names) {
    Follow(text);
    FollowSort(option, customOrder);
    Kept& entry = EntryAt(sceneOffset);
    entry.hasSorted = true;
    entry.sorted = std::move(names);
    return entry.sorted;
}

const KVSceneSpeakersMemo::Cues* KVSceneSpeakersMemo::FindCues(KVSPText& text) {
    Follow(text);
    return mHaveCues ? &mCues : nullptr;
}

const KVSceneSpeakersMemo::Cues& KVSceneSpeakersMemo::KeepCues(KVSPText& text, Cues cues) {
    Follow(text);
    mCues = std::move(cues);
    mHaveCues = true;
    // One count for the process, so that a memo made where a forgotten one stood never repeats
    // a number.
    static std::uint64_t lastGeneration = 0;
    mCuesGeneration = ++lastGeneration;
    return mCues;
}

const KVSceneSpeakersMemo::Cues& KVSceneSpeakersMemo::GetCues(KVSPText& text) {
    if (const Cues* kept = FindCues(text)) return *kept;
    return KeepCues(text, WalkCues(text));
}
