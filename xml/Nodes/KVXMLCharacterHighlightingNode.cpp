/*
 * Saves and restores the highlight colour and state of the script's characters. Writing starts
 * from the cast, not from the stored entries: the cast source supplies the members,
 * GatherHighlights finds or makes an entry for each, and these become the elements. Reading does
 * not consult the cast; it collects the entries of the file in a local list and hands that to the
 * script in one call.
 */
#include "xml/Nodes/KVXMLCharacterHighlightingNode.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Characters/KVCharacterHighlight.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Readers/KVXMLCollectionReader.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

constexpr const char* kElement = "CharacterHighlighting";
constexpr const char* kCharacter = "Character";
constexpr const char* kName = "Name";
constexpr const char* kColor = "Color";
constexpr const char* kVisible = "Visible";

using Highlights = std::vector<KVCharacterHighlight>;

// Appends each named entry not read before.
class HighlightReader : public KVXMLCollectionReader {
public:
    HighlightReader(KVXML& document, Highlights& highlights)
        : KVXMLCollectionReader(document), mHighlights(highlights) {}

protected:
    void ReadItem() override {
        const KVXML& document = GetDocument();
        std::string name = document.GetAttribute(kName);
        // The name is tested for being empty before it is inserted, and the first entry of a name
        // wins. "Ann", "Ann", "ann" give two entries, as this comparison heeds case.
        if (name.empty() || !mNames.insert(name).second) return;
        const std::string color = document.GetAttribute(kColor);
        mHighlights.push_back(
            {std::move(name), KVXMLUtils::ToBool(document.GetAttribute(kVisible), false),
             KVXMLUtils::IsColorString(color) ? KVXMLUtils::ToColor(color) : KVColor::White});
    }

private:
    Highlights& mHighlights;
    std::unordered_set<std::string> mNames;
};

// The entries to write: the text's entry of each member's name, ignoring case (the first of
// several), or a new one; the text's own list is not touched.
Highlights GatherHighlights(const KVCastMemberList& cast, const Highlights& stored) {
    // Points into stored, which has to stay unchanged while the table is used.
    std::unordered_map<std::string, const KVCharacterHighlight*> byName;
    for (const KVCharacterHighlight& highlight : stored)
        byName.emplace(KVCastMemberList::ToUpperName(highlight.name), &highlight);
    Highlights gathered;
    // The result follows the order of the cast, and a stored entry whose character is not in the
    // cast is not written.
    for (const KVCastMember& member : cast.GetMembers()) {
        if (member.name.empty()) continue;
        const auto found = byName.find(KVCastMemberList::ToUpperName(member.name));
        // A found entry is copied whole, its spelling included: for a member "Ann" and a stored
        // "ANN", the name written is "ANN".
        gathered.push_back(found != byName.end() ? *found->second
                                                 : KVCharacterHighlight{member.name, false, KVColor::White});
    }
    return gathered;
}

}  // namespace

// An empty std::function tests as false and is replaced by the script's own cast, so Write can
// call mCastSource without a check.
KVXMLCharacterHighlightingNode::KVXMLCharacterHighlightingNode(KVXML& document, KVScript& script,
                                                               CastSource source)
    : mDocument(document),
      mScript(script),
      mCastSource(source ? std::move(source) : CastSource([](KVScript& cast) { return ScriptCast(cast); })) {}

// Differs from the pointer form only in what it passes on to GetScriptCastList; the sorting must
// stay the same in both, or the order would depend on which one a caller picks.
KVCastMemberList KVXMLCharacterHighlightingNode::ScriptCast(
    KVScript& script, const std::function<const KVLaidOutParagraphs*()>& paragraphs) {
    return KVCastListUtils::Sort(KVCastListUtils(script).GetScriptCastList(paragraphs),
                                 script.GetCastListSortOption(), script.GetCustomCastOrder());
}

KVCastMemberList KVXMLCharacterHighlightingNode::ScriptCast(KVScript& script,
                                                            const KVLaidOutParagraphs* paragraphs) {
    return KVCastListUtils::Sort(KVCastListUtils(script).GetScriptCastList(paragraphs),
                                 script.GetCastListSortOption(), script.GetCustomCastOrder());
}

void KVXMLCharacterHighlightingNode::Write() {
    Highlights gathered;
    // Without text parts the cast source is not asked, and the element is written with no
    // children.
    if (KVSPTextParts* text = mScript.GetTextParts())
        gathered = GatherHighlights(mCastSource(mScript), text->GetTextData().GetCharacterHighlights());
    // The list is complete before the element is opened, so the cast source runs with the
    // document's cursor still where the caller left it.
    KVXMLNewNode node(mDocument, kElement);
    for (const KVCharacterHighlight& highlight : gathered) {
        KVXMLNewNode character(mDocument, kCharacter);
        character.SetAttribute(kName, highlight.name);
        character.SetAttribute(kColor, KVXMLUtils::FromColor(highlight.color));
        character.SetAttribute(kVisible, KVXMLUtils::FromBool(highlight.highlighted));
    }
}

void KVXMLCharacterHighlightingNode::Read() {
    KVXMLReadNode node(mDocument, kElement);
    if (!node.Exists()) return;
    Highlights highlights;
    HighlightReader(mDocument, highlights).Read(kCharacter);
    // An element without usable entries passes an empty list, which clears the highlights.
    mScript.SetCharacterHighlights(highlights);
}
