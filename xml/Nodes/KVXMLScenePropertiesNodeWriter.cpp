#include "xml/Nodes/KVXMLScenePropertiesNodeWriter.h"

#include <string>

#include "Common/Graphics/KVColor.h"
#include "Common/Strings/KVAttributedString.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Nodes/KVXMLArcBeatWrites.h"
#include "xml/Nodes/KVXMLScenePagination.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Text/KVXMLText.h"
#include "xml/Values/KVXMLSubordinateTo.h"
#include "xml/Values/KVXMLUtils.h"

KVXMLScenePropertiesNodeWriter::Written KVXMLScenePropertiesNodeWriter::Write(const KVScene& scene) {
    KVXMLNewNode node(mDocument, "SceneProperties");
    Written written{mPagination ? mPagination->GetPageLabel(scene) : scene.GetPageLabel(),
                    mPagination ? mPagination->GetLengthText(scene) : scene.GetLengthText()};
    node.SetAttribute("Page", written.page);
    node.SetAttribute("Length", written.length);
    node.SetAttribute("Title", scene.GetTitle());
    const KVColor color = scene.GetColor().GetColor();
    if (color != KVColor::None && color != KVColor::Unset)
        node.SetAttribute("Color", KVXMLUtils::FromColor(color));
    const KVAttributedString summary = scene.GetSummary();
    if (!summary.IsEmpty()) KVXMLText::WriteString(mDocument, summary, "Summary");
    WriteCast(scene);
    const KVSubordinateTo link = scene.GetSubordinateTo();
    if (link.GetType() != KVSubordinateTo::kNone) KVXMLSubordinateTo::Write(mDocument, link);
    return written;
}

// A cast list gone out of date is gathered again here, from the scene alone, and written as it
// then stands; a heading without paragraph data has its cast gathered without storing it.
void KVXMLScenePropertiesNodeWriter::WriteCast(const KVScene& scene) {
    KVXMLNewNode beats(mDocument, "SceneArcBeats");
    const KVSPParagraphRun* run = scene.GetParagraphRun();
    KVScript* script = mText.GetScript();
    KVCastMemberList cast;
    if (run && (run->IsCastListUpToDate() || !script)) {
        cast = run->GetCastList();
    } else if (script) {
        const KVCastListUtils utils(*script);
        // The save's one reading of the paragraphs serves every scene's cues.
        const KVLaidOutParagraphs* paragraphs = mPagination ? mPagination->GetParagraphsOfScenes() : nullptr;
        if (!run) {
            // Nothing stored: the cast is the speakers, each with an empty arc.
            static const KVAttributedString noArc;
            for (const std::string& name : utils.GetSortedSpeakerNames(scene, paragraphs))
                WriteMember(name, noArc);
            return;
        }
        utils.RebuildSceneCastList(scene, paragraphs);
        cast = run->GetCastList();
    }
    for (const KVCastMember& member : cast.GetMembers()) WriteMember(member.name, member.arc);
}

void KVXMLScenePropertiesNodeWriter::WriteMember(const std::string& name, const KVAttributedString& arc) {
    KVXMLNewNode beat(mDocument, "CharacterArcBeat");
    beat.SetAttribute("Name", name);
    // An empty arc, as most are, is the name alone: it reads back as empty.
    if (arc.IsEmpty()) return;
    if (mArcs) {
        mArcs->Write(mDocument, arc);
    } else {
        KVXMLText::WriteString(mDocument, arc, nullptr);
    }
}
