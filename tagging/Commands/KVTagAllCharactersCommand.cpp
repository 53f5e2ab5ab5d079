/*
 * Walks the screenplay text paragraph by paragraph, finds the Character cues and tags each
 * speaker's name once per scene. Execute first collects the tags to place, adding missing
 * definitions to the cast category as it goes, and places them in one batch afterwards.
 * SceneFinder supplies the scene of each paragraph, which works because the walk goes forward
 * only. One undo scope covers the category, the definitions and the tags.
 */
#include "tagging/Commands/KVTagAllCharactersCommand.h"

#include <set>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVFolioFormatBatch.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextParts.h"
#include "script/Undo/KVTagActions.h"
#include "tagging/Display/KVTagDisplayMgr.h"
#include "tagging/Manager/KVTagManager.h"
#include "tagging/Model/KVTagMode.h"

namespace {

struct PendingTag {
    KVUUID definition;
    KVGenericRange<int> range;
    // The end of the range takes no part, so a set of these treats two tags with the same start
    // and definition as one.
    bool operator<(const PendingTag& other) const {
        if (range.start != other.range.start) return range.start < other.range.start;
        return definition < other.definition;
    }
};

// The scene that holds the offset, walking forward from the last one found; -1 before the first.
// Each scene's start is resolved once: resolving a scene finds its end too, which walks the scene.
class SceneFinder {
public:
    explicit SceneFinder(KVScript& script) : mScript(script), mCount(script.GetSceneCount()) { ReadNext(); }
    // Offsets must not decrease from call to call, as the finder cannot go back. With scenes
    // starting at 10 and 50, offset 5 gives -1, 10 gives 0 and 60 gives 1.
    int SceneAt(int offset) {
        while (mNext < mCount && mNextStart <= offset) {
            ++mNext;
            ReadNext();
        }
        return mNext - 1;
    }

private:
    // Past the last scene the old start stays in place; SceneAt tests mNext against the count
    // before it reads it.
    void ReadNext() {
        if (mNext < mCount) mNextStart = mScript.GetSceneRange(mNext).start;
    }

    KVScript& mScript;
    int mCount;
    int mNext = 0;
    int mNextStart = 0;
};

}  // namespace

std::string KVTagAllCharactersCommand::NameOfCue(const std::string& cue) {
    // Without a "(" find returns npos and substr keeps the whole cue. "Anna (V.O.)" is cut to
    // "Anna ", then trimmed and upper-cased to "ANNA".
    KVString name(cue.substr(0, cue.find('(')));
    name.Trim(KVString("\t\r "));
    name.ToUpper();
    return name.StdString();
}

KVTagAllCharactersCommand::KVTagAllCharactersCommand(KVSPDocument& document)
    : mScript(document.GetScript()) {}

KVTagAllCharactersCommand::KVTagAllCharactersCommand(KVScript& script) : mScript(&script) {}

bool KVTagAllCharactersCommand::UpdateUI(KVCommandUIObject& item) {
    item.SetEnabled(KVTagMode::IsOn());
    return KVTagMode::IsOn();
}

bool KVTagAllCharactersCommand::Execute() {
    KVScript* script = mScript;
    KVSPTextParts* parts = script ? script->GetTextParts() : nullptr;
    KVMultiPageText* text = parts ? &parts->GetPagedText() : nullptr;
    KVTagManager* manager = script ? script->GetTagManager() : nullptr;
    if (!script || !text || !manager) return false;
    // Opened before the cast category is asked for, since that call may create it and the creation
    // belongs to the same undo step.
    const KVUndoScope step(script, KVTagAction::kTagCharacters);
    const KVTagCategory* cast = manager->GetCastCategory(true);
    if (!cast) return false;
    const KVUUID castId = cast->GetId();

    // Each name once per scene (and once in the text before the first scene), in text order.
    std::vector<PendingTag> pending;
    std::set<PendingTag> listed;
    std::set<std::string> seen;
    // Neither a scene index nor the -1 of text before the first scene, so the first paragraph
    // starts a new group.
    int group = -2;
    SceneFinder scenes(*script);
    // Positions in this string serve below as text offsets, so it is read as stored, with embedded
    // marks kept.
    const std::u16string content =
        text->GetUnicodeText(KVRangeSpec(0, text->GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                             KVFolioText::EmbeddedMarks::kKeep);
    for (std::size_t start = 0; start < content.size();) {
        std::size_t end = content.find(u'\r', start);
        // The last paragraph may have no carriage return; its end is then the end of the text, and
        // the next start lies past it, which ends the loop.
        if (end == std::u16string::npos) end = content.size();
        const KVGenericRange<int> paragraph{static_cast<int>(start), static_cast<int>(end)};
        start = end + 1;
        const int scene = scenes.SceneAt(paragraph.start);
        if (scene != group) {
            seen.clear();
            group = scene;
        }
        if (parts->GetElementTypeAt(KVRangeSpec(paragraph.start, paragraph.start)) !=
            KVElementTypes::kCharacter)
            continue;
        const std::string cue =
            KVString::FromUTF16(content.substr(paragraph.start, paragraph.end - paragraph.start)).StdString();
        const std::string name = NameOfCue(cue);
        // A name enters the set at its first cue in the scene; later cues of that speaker fail the
        // insert and are passed over.
        if (name.empty() || !seen.insert(name).second) continue;
        const KVTagDefinition* found = manager->FindDefinitionByName(name, castId, true);
        const KVUUID definition = found ? found->GetId() : manager->AddDefinitionWithNewId(name, castId);
        // Counted in UTF-16 units like the text offsets, so the tag covers the name without its
        // extension: "ANNA (V.O.)" at 100 is tagged from 100 to 104.
        const int length = static_cast<int>(KVString(name).ToUTF16().size());
        const PendingTag tag{definition, {paragraph.start, paragraph.start + length}};
        // A nil id means there is no definition to tag with, so the cue is left alone.
        if (!definition.is_nil() && listed.insert(tag).second) pending.push_back(tag);
    }
    text->SuspendDrawing();
    {
        // The inner block ends the batch before drawing resumes, so the redraw comes after all
        // tags are in place.
        const KVFolioFormatBatch batch(*text);
        for (const PendingTag& tag : pending) manager->AddTag(tag.definition, tag.range, true);
    }
    text->ResumeDrawing(KVFolioText::Redraw::kYes);
    KVNotificationCenter::GetInstance().PostNotification(KVScript::kDocModified, text->GetSubjectSender());
    KVUsageAnalytics::TrackEvent("TagAllCharacters", "Tags", "");
    KVTagDisplayMgr::RefreshActive();
    return true;
}
