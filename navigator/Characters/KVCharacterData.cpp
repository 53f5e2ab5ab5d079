/*
 * Counts each character's cues and the scenes it speaks or appears in by merging the text's cues
 * with the offsets of the scene headings. Gather takes the cues from the speakers memo, then lets
 * IsCountedCurrent decide whether the list kept in mCounted still holds; if not, it counts afresh
 * and replaces mCounted as a whole. The merge uses one cue index that only moves forward, so cues
 * and scenes must both come in ascending offset order.
 */
#include "navigator/Characters/KVCharacterData.h"

#include "engine/document/TEDocumentSettings.h"
#include "script/Characters/KVCastCounter.h"
#include "script/Characters/KVSceneSpeakersMemo.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"
#include "script/Text/KVSPTextParts.h"

bool KVCharacterGatherer::IsCountedCurrent(KVScript& script, std::uint64_t cuesGeneration) const {
    // A gatherer that has not counted yet holds generation 0 too, so 0 must not pass as a match,
    // or an empty list would be answered as current.
    if (cuesGeneration == 0 || mCounted.cuesGeneration != cuesGeneration) return false;
    const int sceneCount = script.GetSceneCount();
    if (mCounted.sceneOffsets.size() != static_cast<std::size_t>(sceneCount)) return false;
    static const KVCastMemberList kNoCast;
    for (int scene = 0; scene < sceneCount; ++scene) {
        const KVScene listed = script.GetScene(scene);
        const std::size_t at = static_cast<std::size_t>(scene);
        if (listed.GetOffset() != mCounted.sceneOffsets[at]) return false;
        const KVSPParagraphRun* run = listed.GetParagraphRun();
        // A scene without a run compares as an empty cast, which is also what Gather stores for
        // it.
        if ((run ? run->GetCastList() : kNoCast) != mCounted.casts[at]) return false;
    }
    return true;
}

KVCharacterDataList KVCharacterGatherer::Gather(KVScript& script) {
    KVCharacterDataList characters;
    if (!script.GetText()) return characters;
    KVSPText& text = *script.GetText();
    KVSceneSpeakersMemo& memo = KVSPTextData::Of(text).GetSpeakersMemo();
    // Asked before GetCues, since a false answer here is what counts as a walk over the text.
    if (!memo.FindCues(text)) ++mWalks;
    const KVSceneSpeakersMemo::Cues* kept = &memo.GetCues(text);
    const std::uint64_t cuesGeneration = memo.GetCuesGeneration();
    if (IsCountedCurrent(script, cuesGeneration)) return mCounted.characters;
    ++mCounts;
    Counted counted;
    counted.cuesGeneration = cuesGeneration;
    const KVSceneSpeakersMemo::Cues& cues = *kept;
    // Counted as the cast report counts: the text before the first heading is a scene of its own.
    KVCastCounter counter;
    const int sceneCount = script.GetSceneCount();
    counted.sceneOffsets.reserve(static_cast<std::size_t>(sceneCount));
    counted.casts.reserve(static_cast<std::size_t>(sceneCount));
    std::size_t cue = 0;
    // Without scenes this is -1, and the loop below then puts every cue in kBeforeFirstScene.
    const int firstHeading = sceneCount > 0 ? script.GetScene(0).GetOffset() : -1;
    counter.SetScene(kBeforeFirstScene);
    for (; cue < cues.size() && (firstHeading < 0 || cues[cue].offset < firstHeading); ++cue)
        counter.CountSpeech(cues[cue].name);
    for (int scene = 0; scene < sceneCount; ++scene) {
        counter.SetScene(scene);
        counted.sceneOffsets.push_back(script.GetScene(scene).GetOffset());
        // The stored cast, read from the run itself, adds who appears without speaking; it stands
        // with the heading, before the scene's cues.
        const KVSPParagraphRun* run = script.GetScene(scene).GetParagraphRun();
        counted.casts.push_back(run ? run->GetCastList() : KVCastMemberList());
        counter.CountStoredCast(counted.casts.back());
        const int nextHeading = scene + 1 < sceneCount ? script.GetScene(scene + 1).GetOffset() : -1;
        // With headings at 30 and 80, a cue at 5 was taken before the loop, one at 40 falls in
        // scene 0, and one at 80 or later in scene 1, whose nextHeading is -1.
        for (; cue < cues.size() && (nextHeading < 0 || cues[cue].offset < nextHeading); ++cue)
            counter.CountSpeech(cues[cue].name);
    }
    for (KVCastCounter::Count& count : counter.TakeCounts())
        characters.push_back(KVCharacterData{std::move(count.name), count.speeches,
                                             std::move(count.speakingScenes), std::move(count.scenes)});
    counted.characters = characters;
    mCounted = std::move(counted);
    return characters;
}
