#pragma once
// KVXMLCharacterHighlightingNode: which characters a screenplay highlights, as
// "CharacterHighlighting".

#include <functional>

#include "script/Paragraphs/KVCastMemberList.h"

class KVLaidOutParagraphs;
class KVScript;
class KVXML;

// One "Character" per character of the script, with its name, colour and whether it is
// highlighted ("Visible"). Made on the stack for one read or write with the cursor on the root,
// where it ends.
class KVXMLCharacterHighlightingNode {
public:
    // Answers the cast of the whole script; the writer asks once per write.
    using CastSource = std::function<KVCastMemberList(KVScript&)>;

    // Neither is owned. Without a source the cast is the script's (KVCastListUtils), ordered by
    // its cast-list sort option.
    KVXMLCharacterHighlightingNode(KVXML& document, KVScript& script, CastSource source = {});
    KVXMLCharacterHighlightingNode(const KVXMLCharacterHighlightingNode&) = delete;
    KVXMLCharacterHighlightingNode& operator=(const KVXMLCharacterHighlightingNode&) = delete;

    // Every cast member with a name, each with the text's highlight entry of its name (ignoring
    // case) or, without one, not highlighted in white. The text's entries are left as they are.
    void Write();
    // Without the element nothing changes. Otherwise its entries replace the text's: an entry
    // without a name, or with exactly the name of one read before it, is passed over; a colour
    // that is no colour text is white; "Visible" is on for exactly "Yes".
    void Read();

    // The script's cast, ordered by its cast-list settings; with paragraphs (not owned), its
    // scenes are read from that one walk of the text.
    static KVCastMemberList ScriptCast(KVScript& script, const KVLaidOutParagraphs* paragraphs = nullptr);
    // The same with the paragraphs made by the source only when a scene needs them read.
    static KVCastMemberList ScriptCast(KVScript& script,
                                       const std::function<const KVLaidOutParagraphs*()>& paragraphs);

private:
    KVXML& mDocument;
    KVScript& mScript;
    CastSource mCastSource;
};
