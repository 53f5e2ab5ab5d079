#include "navigator/Characters/KVCharacterData.h"

#include <unordered_map>

#include "Common/Text/KVParagraphIterator.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "engine/document/TEDocumentSettings.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

KVCharacterGatherer::TextKey KVCharacterGatherer::KeyOf(KVScript& script) const {
    KVSPText& text = *script.GetText();
    return {&text, TextEngine::GetChangeCount(text.GetEngineRef()), text.GetEditGeneration(),
            text.GetTextLength(), script.GetSceneCount()};
}

std::vector<KVCharacterGatherer::Cue> KVCharacterGatherer::WalkCues(KVScript& script) {
    ++mWalks;
    std::vector<Cue> cues;
    KVSPText& text = *script.GetText();
    const int sceneCount = script.GetSceneCount();
    int scene = -1;
    int nextHeading = sceneCount > 0 ? script.GetScene(0).GetOffset() : -1;
    const KVParagraphIterator end = KVParagraphIterator::End(text);
    for (KVParagraphIterator it = KVParagraphIterator::Begin(text, nullptr); it != end; ++it) {
        const int start = (*it).start;
        while (nextHeading >= 0 && start >= nextHeading) {
            ++scene;
            nextHeading = scene + 1 < sceneCount ? script.GetScene(scene + 1).GetOffset() : -1;
        }
        if (text.GetElementTypeAt(KVRangeSpec(start)) != KVElementTypes::kCharacter) continue;
        const std::string name = KVCastMemberList::ToUpperName(KVCastListUtils::CueNameAt(text, start));
        if (!name.empty()) cues.push_back(Cue{name, scene});
    }
    return cues;
}

KVCharacterDataList KVCharacterGatherer::Gather(KVScript& script) {
    KVCharacterDataList characters;
    if (!script.GetText()) return characters;
    const TextKey key = KeyOf(script);
    if (!mHaveCues || key != mKey) {
        mCues = WalkCues(script);
        mKey = key;
        mHaveCues = true;
    }
    std::unordered_map<std::string, std::size_t> index;
    const auto entry = [&](const std::string& name) -> KVCharacterData& {
        const auto [it, added] = index.try_emplace(name, characters.size());
        if (added) characters.push_back(KVCharacterData{name, 0, {}, {}});
        return characters[it->second];
    };
    std::size_t cue = 0;
    // Cues before the first scene count dialogues but no scene.
    for (; cue < mCues.size() && mCues[cue].scene < 0; ++cue) ++entry(mCues[cue].name).dialogues;
    for (int scene = 0; scene < script.GetSceneCount(); ++scene) {
        for (; cue < mCues.size() && mCues[cue].scene == scene; ++cue) {
            KVCharacterData& character = entry(mCues[cue].name);
            ++character.dialogues;
            character.speakingScenes.insert(scene);
            character.scenes.insert(scene);
        }
        // The stored cast, read from the run itself, adds who appears without speaking.
        const KVSPParagraphRun* run = script.GetScene(scene).GetParagraphRun();
        if (!run) continue;
        const KVCastMemberList cast = run->GetCastList();
        for (const KVCastMember& member : cast.GetMembers())
            if (!member.name.empty()) entry(KVCastMemberList::ToUpperName(member.name)).scenes.insert(scene);
    }
    return characters;
}
