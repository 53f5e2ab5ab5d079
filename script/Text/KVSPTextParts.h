#pragma once
// KVSPTextParts: the owner and the parts of a screenplay text, as its collaborators reach them.

#include <cstdint>
#include <vector>

#include "script/Elements/KVElementTypeID.h"

class KVDeletionMgr;
class KVElement;
class KVElementList;
class KVMacroObject;
class KVMoreContinued;
class KVMultiPageText;
class KVRangeSpec;
class KVScript;
class KVScriptNoteMgr;
class KVSPParagraphDataMgr;
class KVSPText;
class KVSPTextCommandDelegate;
class KVSPTextData;

// What most collaborators of a screenplay text use of it: the paged text it is, the element of a
// paragraph, the script that owns it, the parts it keeps (side data, paragraph runs, notes) and
// the script's parts it hands on. A collaborator that includes this instead of the whole text does not
// compile the screenplay layer. The screenplay text answers it.
class KVSPTextParts {
public:
    // The role of the text; for callers that hold the text but not its header.
    static KVSPTextParts& Of(KVSPText& text);
    static const KVSPTextParts& Of(const KVSPText& text);
    // The paged text of the text, for callers that hold the text only.
    static KVMultiPageText& PagedOf(KVSPText& text) { return Of(text).GetPagedText(); }

    // The whole screenplay text, for the few callers that include its header to use more than
    // this face.
    virtual KVSPText& GetWholeText() = 0;

    // The text as the paged text the engine lays out and draws.
    virtual KVMultiPageText& GetPagedText() = 0;
    virtual const KVMultiPageText& GetPagedText() const = 0;

    // A copy of the element of the paragraph at the range start; the list's default element when
    // that paragraph has none, the null element without a script.
    virtual KVElement GetElement(const KVRangeSpec& range) = 0;
    // The script's element of that paragraph; null when none.
    virtual const KVElement* GetElementAt(const KVRangeSpec& range) = 0;
    // Its type code; 0 when none.
    virtual KVElementTypeID GetElementTypeAt(const KVRangeSpec& range) = 0;

    // Set while a collaboration session runs; null otherwise.
    virtual KVSPTextCommandDelegate* GetCommandDelegate() const = 0;
    // The owning script; null for a text made on its own, or after the script went.
    virtual KVScript* GetScript() const = 0;
    // The script's element list; the text must have a script.
    virtual KVElementList& GetElements() = 0;
    // The owning script's deleted-text runs; null without a script.
    virtual KVDeletionMgr* GetDeletionMgr() const = 0;
    // The macros of the text, in the order they are tried.
    virtual std::vector<KVMacroObject>& GetMacros() = 0;
    // The owning script's MORE/CONTINUED settings; the text must have a script.
    virtual KVMoreContinued& GetMoreContinued() = 0;

    // The screenplay runs of the paragraphs, kept in step with every edit; never null.
    virtual KVSPParagraphDataMgr* GetParagraphDataMgr() = 0;
    // The text's notes: its own, or the ones installed in their place.
    virtual KVScriptNoteMgr& GetScriptNoteMgr() = 0;
    // What the text saves and loads next to its characters and styles.
    virtual KVSPTextData& GetTextData() = 0;
    // Grows with every edit of the characters (undo included) and every paragraph style given
    // through the text; never goes back.
    virtual std::uint64_t GetEditGeneration() const = 0;

protected:
    // Never deleted through the role.
    ~KVSPTextParts() = default;
};
