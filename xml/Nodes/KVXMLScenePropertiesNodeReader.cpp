#include "xml/Nodes/KVXMLScenePropertiesNodeReader.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Paragraphs/KVNamedCast.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Nodes/KVXMLArcBeatReads.h"
#include "xml/Scopes/KVXMLReadNode.h"
#include "xml/Text/KVSPXMLText.h"
#include "xml/Text/KVXMLText.h"
#include "xml/Text/KVXMLTextDispatch.h"
#include "xml/Values/KVXMLSubordinateTo.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

bool gKeepsNamedCasts = true;

// Made once: a name this long is no short string, and the cursor takes names as strings.
const std::string& ArcBeatName() {
    static const std::string name = "CharacterArcBeat";
    return name;
}

// A colour text gives its colour (the palette of older files translated); anything else no colour.
KVColor ReadColor(const KVXML& document) {
    const std::string text = document.GetAttribute("Color");
    if (!KVXMLUtils::IsColorString(text)) return KVColor::None;
    return KVColor::MapLegacyColor(KVXMLUtils::ToColor(text));
}

bool HasChild(KVXML& document, const char* name) {
    const KVXMLReadNode child(document, name);
    return child.Exists();
}

// The arc beat of the "CharacterArcBeat" under the cursor: its paragraphs as styled text, or its
// own text without formats.
KVAttributedString ReadArc(KVXML& document, KVXMLArcBeatReads& arcs) {
    if (!HasChild(document, "Paragraph")) return KVAttributedString(document.GetText(), {});
    return arcs.Read(document);
}

// The names of the "CharacterArcBeat"s under the cursor (on "SceneArcBeats") when none of them
// holds anything (an arc beat without words, as most are); nothing when one does.
std::optional<std::vector<std::string>> ReadBareNames(KVXML& document) {
    std::vector<std::string> names;
    if (!document.MoveToChild(ArcBeatName())) return names;
    names.reserve(8);
    bool bare = true;
    do {
        if (document.MoveToFirstChild()) {
            document.MoveToParent();
            bare = false;
            break;
        }
        std::string name = document.GetAttribute("Name");
        if (!name.empty()) names.push_back(std::move(name));
    } while (document.MoveToNextSiblingNamed(ArcBeatName()));
    document.MoveToParent();
    if (!bare) return std::nullopt;
    return names;
}

// The entries named (upper-cased, the first of each name kept) in the order of the script's
// cast-list rule.
KVCastMemberList ReadCast(KVXML& document, const KVScript* script, KVXMLArcBeatReads& arcs) {
    if (!document.MoveToChild(ArcBeatName())) return {};
    KVCastMemberList::Members members;
    do {
        std::string name = document.GetAttribute("Name");
        // The cues follow the heading; the cast is gathered from them once they are read.
        if (!name.empty()) members.push_back({std::move(name), ReadArc(document, arcs), false});
    } while (document.MoveToNextSiblingNamed(ArcBeatName()));
    document.MoveToParent();
    KVCastMemberList cast = KVCastMemberList::FromMembers(std::move(members));
    if (!script) return cast;
    return KVCastListUtils::Sort(std::move(cast), script->GetCastListSortOption(),
                                 script->GetCustomCastOrder());
}

// Reads the cast of "SceneArcBeats" into the run: names alone (made into the list when first
// asked for) when no arc beat has words, else the whole list.
void ReadCastInto(KVXML& document, const KVScript* script, KVXMLArcBeatReads* arcs, KVSPParagraphRun& run) {
    const KVXMLReadNode beats(document, "SceneArcBeats");
    if (!beats.Exists()) {
        run.SetCastList({});
        return;
    }
    std::optional<std::vector<std::string>> names;
    if (gKeepsNamedCasts) names = ReadBareNames(document);
    if (names) {
        auto named = std::make_shared<KVNamedCast>();
        named->names = std::move(*names);
        // No script: the file's order, as the whole read leaves it.
        named->sortOption = script ? script->GetCastListSortOption() : -1;
        if (script && named->sortOption == KVScript::kCustomOrder)
            named->customOrder =
                std::make_shared<const std::vector<std::string>>(script->GetCustomCastOrder());
        run.SetNamedCast(std::move(named));
        return;
    }
    KVXMLArcBeatReads ownArcs;
    run.SetCastList(ReadCast(document, script, arcs ? *arcs : ownArcs));
}

}  // namespace

bool KVXMLScenePropertiesNodeReader::KeepsNamedCasts() {
    return gKeepsNamedCasts;
}

void KVXMLScenePropertiesNodeReader::SetKeepsNamedCasts(bool keep) {
    gKeepsNamedCasts = keep;
}

std::unique_ptr<KVXMLNodeReader> KVXMLScenePropertiesNodeReader::Create(KVXMLText& codec) {
    KVSPTextParts* text = static_cast<KVSPXMLText&>(codec).GetScriptText();
    if (!text) return KVXMLTextDispatch::MakeNullReader(codec);
    return std::make_unique<KVXMLScenePropertiesNodeReader>(
        codec.GetDocument(), *text, static_cast<KVSPXMLText&>(codec).GetArcBeatReads(), &codec);
}

void KVXMLScenePropertiesNodeReader::Read() {
    // Every paragraph read is appended at the end of the text: the heading being read is the
    // last paragraph, wherever applying its runs' formats left the selection.
    const KVGenericRange<int> paragraph = mText.GetPagedText().GetRange(KVParagraphRangeSpec(
        KVParagraphRangeSpec::kParagraphText, KVRangeSpec(mText.GetPagedText().GetTextLength())));
    ReadAt(paragraph.start);
}

void KVXMLScenePropertiesNodeReader::ReadAt(int headingOffset) {
    ReadInto([this, headingOffset] {
        return KVScene(headingOffset, &mText.GetPagedText()).GetParagraphRunForEdit();
    });
}

void KVXMLScenePropertiesNodeReader::ReadAt(const KVGenericRange<int>& heading) {
    ReadInto([this, &heading]() -> KVSPParagraphRun* {
        KVSPParagraphDataMgr* runs = mText.GetParagraphDataMgr();
        if (!runs || heading.start < 0 || heading.start > mText.GetPagedText().GetTextLength())
            return nullptr;
        if (KVSPParagraphRun* run = runs->GetRunAtOffset(heading.start)) return run;
        return runs->AddRunOf(heading);
    });
}

template <class FindRun>
void KVXMLScenePropertiesNodeReader::ReadInto(FindRun findRun) {
    KVXML& document = GetDocument();
    const KVAttributedString summary =
        mCodec ? mCodec->ReadChildString("Summary") : KVXMLText::ReadString(document, "Summary");
    const KVColor color = ReadColor(document);
    const std::string title = document.GetAttribute("Title");
    const KVSubordinateTo link = KVXMLSubordinateTo::Read(document);
    // The heading's run is found, or made, once for every property read.
    KVSPParagraphRun* run = findRun();
    if (!run) return;
    run->SetSummary(summary);
    run->SetColor(color);
    run->SetTitle(title);
    ReadCastInto(document, mText.GetScript(), mArcs, *run);
    // Scenes link to anything but a scene; nothing else touches the scene's link.
    if (link.GetType() != KVSubordinateTo::kNone && link.GetType() != KVSubordinateTo::kScene)
        run->SetSubordinateTo(link);
}
