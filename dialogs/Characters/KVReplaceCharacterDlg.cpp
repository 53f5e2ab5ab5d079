/*
 * Renames a character, or merges one into another, across a script's body and the texts and lists
 * kept beside it. Confirm is the way in: it checks the typed name against the cast, carries
 * highlights over and calls ReplaceCharacter, which runs ReplaceInTexts once for the name and once
 * for its possessive. Each of those passes goes through the side texts, then the scenes, then the
 * body, and ends by clearing the undo history and posting notifications. Embedded objects are
 * loaded from their engine records, edited and stored back only when something in them was
 * replaced.
 */
#include "dialogs/Characters/KVReplaceCharacterDlg.h"

#include <algorithm>
#include <memory>

#include "Common/Document/KVDocument.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Embedded/KVEmbeddedOmittedScene.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Paged/KVHeaderMgr.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Rich/KVRTText.h"
#include "FolioText/Text/KVAltManager.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "aids/smarttype/KVSmartTypeLists.h"
#include "dialogs/Characters/KVCharacterReplace.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Characters/KVCharacterHighlight.h"
#include "script/Characters/KVCharacterPicker.h"
#include "script/Document/KVSPDocument.h"
#include "script/Embedded/KVEmbeddedDualDialogue.h"
#include "script/Messages/KVSelectSceneMessage.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

using KVCharacterReplace::ReplaceWholeWordsInText;

std::string Replaced(const std::string& text, const std::string& oldName, const std::string& newName) {
    KVString replaced(text);
    replaced.StraightenQuotes();
    replaced.ReplaceAll(KVString(oldName), KVString(newName), true, true);
    return replaced.ToStdString();
}

// Serves scene summaries and the arc beats of cast members alike. The argument is left as it was,
// so a caller can compare the two and write only a real change.
KVAttributedString ReplacedSummary(const KVAttributedString& summary, const std::string& oldName,
                                   const std::string& newName) {
    KVAttributedString replaced = summary;
    replaced.SetText(Replaced(summary.GetText(), oldName, newName));
    return replaced;
}

// Only spaces, tabs and carriage returns go. A name made of nothing else ends up empty, which
// Confirm treats as no rename.
std::string Trimmed(const std::string& typed) {
    KVString name(typed);
    name.Trim(KVString(" \t\r"));
    return name.ToStdString();
}

// The engine records of the text's embedded objects of the kind, in text order: the visit must
// not change the text, so the edits come after it.
std::vector<TextEngine::MemoryRef> RecordsOf(KVFolioText& text, std::int64_t kind) {
    std::vector<TextEngine::MemoryRef> records;
    text.FindEmbeddedRef(
        kind, KVRangeSpec(0, text.GetTextSize()),
        [&records](const KVEmbeddedObjectRef& object) { records.push_back(object.GetEngineObject()); });
    return records;
}

// Null when the script has no owner or its document is not a screenplay document; the title page
// is then passed over.
KVSPDocument* ScreenplayDocumentOf(const KVScript& script) {
    return dynamic_cast<KVSPDocument*>(script.GetOwner());
}

}  // namespace

// A null script is allowed: the cast names are then empty and Confirm closes without doing
// anything.
KVReplaceCharacterDlg::KVReplaceCharacterDlg(KVScript* script) : mScript(script) {}

KVReplaceCharacterDlg::~KVReplaceCharacterDlg() = default;

std::vector<std::string> KVReplaceCharacterDlg::GetCastNames() const {
    return mScript ? KVCharacterPicker::NamesOf(*mScript) : std::vector<std::string>();
}

// Answers kStayOpen only when the user declines a merge, kReplaced when the old name was found in
// the cast and replaced, and kClosed otherwise. A name that differs only in case, such as "Bob"
// typed for "BOB", is no rename.
KVReplaceCharacterDlg::Outcome KVReplaceCharacterDlg::Confirm(const std::string& oldName,
                                                              const std::string& typedName,
                                                              const std::function<bool()>& confirmMerge) {
    const std::string newName = Trimmed(typedName);
    if (!mScript || newName.empty() || KVString(newName).EqualsNoCase(KVString(oldName)))
        return Outcome::kClosed;
    // A copy taken before any edit, so both the merge question and the search for the old name see
    // the cast as it was.
    const KVCastMemberList cast = KVCastListUtils(*mScript).GetScriptCastList();
    const bool exists = cast.Contains(newName);
    // An empty confirmMerge counts as consent. When it declines, nothing has been changed yet, so
    // the dialog can simply stay open.
    if (exists && confirmMerge && !confirmMerge()) return Outcome::kStayOpen;
    // On a merge nothing is carried over: the name already in the cast keeps whatever highlight it
    // has.
    if (!exists) CarryHighlightsOver(oldName, newName);
    for (const KVCastMember& member : cast.GetMembers()) {
        if (!KVString(member.name).EqualsNoCase(KVString(oldName))) continue;
        // Spelling in the cast may differ in case from oldName. One hit is enough, since
        // ReplaceCharacter covers the whole script.
        ReplaceCharacter(oldName, newName, exists, mScript->GetText());
        return Outcome::kReplaced;
    }
    return Outcome::kClosed;
}

// Only the records there were before: a new name that holds the old one (BOB, BOBBY) must not
// take its own new record over again. A name that has a record already keeps it.
void KVReplaceCharacterDlg::CarryHighlightsOver(const std::string& oldName, const std::string& newName) {
    KVSPText* text = mScript->GetText();
    if (!text) return;
    std::vector<KVCharacterHighlight>& records = KVSPTextData::Of(*text).GetCharacterHighlights();
    const std::size_t count = records.size();
    const KVString upper = KVString(KVCastMemberList::ToUpperName(newName));
    // Goes by index because push_back below may move the vector's storage, which would break
    // iterators and references into it.
    for (std::size_t i = 0; i < count; ++i) {
        // This test is case-exact, and it also lets through longer names that contain the old one.
        if (records[i].name.find(oldName) == std::string::npos) continue;
        KVString name(records[i].name);
        name.ReplaceAll(KVString(oldName), upper, false, true);
        const bool kept = std::any_of(
            records.begin(), records.end(),
            [&name](const KVCharacterHighlight& record) { return KVString(record.name).EqualsNoCase(name); });
        // The check runs over all records, including those added in this loop, so two records that
        // lead to the same new name add it only once.
        if (kept) continue;
        // The carried record is a copy with just the name changed; the old name's record stays.
        // Renaming BOB to Robert leaves BOB and adds ROBERT with the same settings.
        KVCharacterHighlight carried = records[i];
        carried.name = name.ToStdString();
        records.push_back(std::move(carried));
    }
}

void KVReplaceCharacterDlg::ReplaceCharacter(const std::string& oldName, const std::string& newName,
                                             bool newNameExists, KVFolioText* text) {
    // The message lives on this stack frame, so a receiver must not keep a pointer to it.
    KVSelectSceneMessage noScene(-1);
    KVNotificationCenter::GetInstance().Dispatch(KVNotification(&noScene, nullptr));
    ReplaceInTexts(oldName, newName, newNameExists, text);
    // An apostrophe does not end a word, so the first pass leaves "BOB's" alone in the texts
    // searched by whole word. This pass looks for the name with its 's as one word.
    ReplaceInTexts(oldName + "'s", newName + "'s", newNameExists, text);
}

// One full pass for one form of the name. With a text that is not a screenplay, or with no script,
// it changes nothing and posts nothing.
void KVReplaceCharacterDlg::ReplaceInTexts(const std::string& oldName, const std::string& newName,
                                           bool newNameExists, KVFolioText* text) {
    auto* script = dynamic_cast<KVSPText*>(text);
    if (!script || !mScript) return;
    KVString from(oldName);
    KVString to(newName);
    // The whole-word search reads curly and straight quotes alike, but the new name is inserted as
    // given, so it is first put in the quote style the script uses.
    if (script->GetSmartQuotes()) {
        from.MakeSmartQuotes();
        to.MakeSmartQuotes();
    } else {
        from.StraightenQuotes();
        to.StraightenQuotes();
    }
    const std::string oldText = from.ToStdString();
    const std::string newText = to.ToStdString();

    script->GetScriptNoteMgr().ReplaceTextInNotes(oldText, newText);
    KVSmartTypeLists(*script).RenameCharacter(oldText, newText);
    KVHeaderMgr& headers = script->GetMultiPageData().headerMgr;
    const int header = ReplaceWholeWordsInText(oldText, newText, headers.GetHeaderText());
    const int footer = ReplaceWholeWordsInText(oldText, newText, headers.GetFooterText());
    // Changed text can change how tall a header or footer is, so the heights are dropped, but only
    // if something was replaced.
    if (header + footer > 0) headers.InvalidateHeights();
    if (KVSPDocument* document = ScreenplayDocumentOf(*mScript))
        if (const std::shared_ptr<KVRTText>& titlePage = document->GetTitlePage())
            ReplaceWholeWordsInText(oldText, newText, *titlePage);
    ReplaceInDualDialogues(oldText, newText, *script);
    ReplaceInOmittedScenes(oldText, newText, *script);
    ReplaceInAlternates(oldText, newText, *script);
    // Comes before the body's own replacement, so the scenes and their cast lists are read while
    // the body still has the old name.
    ReplaceInScenes(oldText, newText, newNameExists);
    ReplaceWholeWordsInText(oldText, newText, *script);

    mScript->ScriptChanged();
    // What came before can no longer be undone over the renamed text.
    if (KVDocument* document = mScript->GetOwner())
        if (KVUndoMgr* undo = document->GetUndoMgr()) undo->ClearAll();
    // The document and the text are each asked for an undo manager, and either may have none.
    if (KVUndoMgr* undo = script->GetUndoMgr()) undo->ClearAll();
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    // A rename posts this pair twice, once for each pass of ReplaceCharacter; at the first, the
    // possessive forms are still to be replaced.
    center.PostNotification(KVScript::kCastListSortOrderChanged, mScript->GetSubjectSender());
    center.PostNotification(KVFolioText::kTextChanged, script->GetSubjectSender());
}

// Gathers the cast changes of every scene while rewriting the scenes, and renames the navigator's
// columns only after the last scene is done.
void KVReplaceCharacterDlg::ReplaceInScenes(const std::string& oldName, const std::string& newName,
                                            bool newNameExists) {
    if (!mScript) return;
    mScript->ScriptChanged();
    const int count = mScript->GetSceneCount();
    std::list<CastPair> renamed;
    for (int i = 0; i < count; ++i) {
        const KVScene scene = mScript->GetScene(i);
        // The pairs must be taken before ReplaceInScene stores the new names; afterwards they
        // would be worked out from a cast already renamed.
        renamed.splice(renamed.end(), GetReplacedCastPairs(oldName, newName, scene));
        ReplaceInScene(oldName, newName, scene, newNameExists);
    }
    // The navigator's columns of a character follow the name; a character of several scenes
    // comes once per scene, and only its first pair still finds the old column.
    while (!renamed.empty()) {
        KVString to(renamed.back().second);
        mScript->RenameCharacterColumns(KVString(renamed.back().first), to);
        renamed.pop_back();
    }
}

// Pairs each cast name that the replacement changes with its new form, and leaves the scene as it
// is. Longer names count too: with BOB becoming ANN, "YOUNG BOB" pairs with "YOUNG ANN". A scene
// without a paragraph run gives no pairs.
std::list<KVReplaceCharacterDlg::CastPair> KVReplaceCharacterDlg::GetReplacedCastPairs(
    const std::string& oldName, const std::string& newName, const KVScene& scene) {
    std::list<CastPair> pairs;
    const KVSPParagraphRun* run = scene.GetParagraphRun();
    if (!run) return pairs;
    const KVCastMemberList cast = run->GetCastList();
    for (const KVCastMember& member : cast.GetMembers()) {
        KVString replaced(member.name);
        replaced.ReplaceAll(KVString(oldName), KVString(newName), true, true);
        if (replaced.StdString() != member.name) pairs.emplace_back(member.name, replaced.ToStdString());
    }
    return pairs;
}

// Rewrites a scene's title, summary and cast list, storing each only if it came out different, so
// a scene that never mentions the name is not touched. Whether two members merge is decided here
// from the scene's own cast.
void KVReplaceCharacterDlg::ReplaceInScene(const std::string& oldName, const std::string& newName,
                                           const KVScene& scene, bool /*newNameExists*/) {
    const KVSPParagraphRun* run = scene.GetParagraphRun();
    if (!run) return;
    if (const std::string title = scene.GetTitle(); !title.empty()) {
        const std::string replaced = Replaced(title, oldName, newName);
        if (replaced != title) scene.SetTitle(replaced);
    }
    if (const KVAttributedString summary = scene.GetSummary(); !summary.GetText().empty()) {
        const KVAttributedString replaced = ReplacedSummary(summary, oldName, newName);
        if (replaced.GetText() != summary.GetText()) scene.SetSummary(replaced);
    }
    // The stored list is kept unchanged for the comparison at the end; all edits go to the second
    // copy.
    const KVCastMemberList stored = run->GetCastList();
    KVCastMemberList cast = stored;
    for (const CastPair& pair : GetReplacedCastPairs(oldName, newName, scene)) {
        const int at = cast.Find(pair.first);
        // An earlier pair may already have changed the working list, so a name no longer in it is
        // skipped.
        if (at < 0) continue;
        // A copy, not a reference, because ReplaceMember below changes the list it comes from.
        const KVCastMember member = cast.GetMembers()[static_cast<std::size_t>(at)];
        const std::string key = KVCastMemberList::ToUpperName(pair.second);
        KVAttributedString merged = ReplacedSummary(member.arc, oldName, newName);
        // Both names with an arc beat: the new name's first, then the old one's.
        if (const int existing = cast.Find(key); existing >= 0 && !merged.GetText().empty()) {
            const KVAttributedString& kept = cast.GetMembers()[static_cast<std::size_t>(existing)].arc;
            if (!kept.GetText().empty()) {
                const std::string text = kept.GetText() + kSummarySeparator + merged.GetText();
                // Starts from the new name's arc, so the joined text goes into that one and not
                // the old name's. With "Leaves" kept and "Returns" coming from the old name, the
                // text is "Leaves", the separator, then "Returns".
                merged = kept;
                merged.SetText(text);
            }
        } else if (existing >= 0) {
            // The old name has no arc text here, so the arc of the name already in the cast is
            // taken; otherwise SetArc below would overwrite it with an empty one.
            merged = cast.GetMembers()[static_cast<std::size_t>(existing)].arc;
        }
        cast.ReplaceMember(member, key);
        // Set after ReplaceMember, once the member goes by the new key.
        cast.SetArc(key, merged);
    }
    // Mentions of the name inside any arc beat.
    KVCastMemberList::Members members = cast.GetMembers();
    // Reaches the arcs of members whose own name did not change.
    for (KVCastMember& member : members)
        if (!member.arc.GetText().empty()) member.arc = ReplacedSummary(member.arc, oldName, newName);
    KVCastMemberList result = KVCastMemberList::FromMembers(std::move(members));
    if (!(result == stored)) scene.SetCastList(result);
}

// Takes any text, not only the screenplay, because ReplaceInOmittedScenes also runs it on the text
// kept in a marker. The number it answers tells that caller whether the marker must be stored
// again.
int KVReplaceCharacterDlg::ReplaceInDualDialogues(const std::string& oldName, const std::string& newName,
                                                  KVFolioText& text) {
    int replaced = 0;
    for (const TextEngine::MemoryRef record : RecordsOf(text, kDualDialogueType)) {
        std::unique_ptr<KVEmbeddedDualDialogue> block;
        // Only the loading is guarded: one block that cannot be read is passed over and the rest
        // go on, while an exception from the replacing or storing leaves the method.
        try {
            block = std::make_unique<KVEmbeddedDualDialogue>(&text, record);
        } catch (const KVException&) {
            continue;  // a damaged block keeps what it holds
        }
        int count = 0;
        for (const std::shared_ptr<KVFolioText>& column : {block->GetLeftText(), block->GetRightText()})
            if (column) count += ReplaceWholeWordsInText(oldName, newName, *column);
        // The block object ends with this turn of the loop, so its changed columns must go back
        // into the record now. With no replacement the record is left as it was.
        if (count > 0) block->StoreToEngineRecord();
        replaced += count;
    }
    return replaced;
}

void KVReplaceCharacterDlg::ReplaceInOmittedScenes(const std::string& oldName, const std::string& newName,
                                                   KVSPText& text) {
    for (const TextEngine::MemoryRef record : RecordsOf(text, kOmittedSceneType)) {
        std::unique_ptr<KVEmbeddedOmittedScene> marker;
        try {
            marker = std::make_unique<KVEmbeddedOmittedScene>(record);
        } catch (const KVException&) {
            // A marker that cannot be read is skipped in the same way, and the other omitted
            // scenes are still renamed.
            continue;
        }
        const std::shared_ptr<KVFolioText>& kept = marker->GetText();
        if (!kept) continue;
        // The scene's own text, and the dual dialogues it holds.
        const int count = ReplaceWholeWordsInText(oldName, newName, *kept) +
                          ReplaceInDualDialogues(oldName, newName, *kept);
        // Comes after the dual dialogues inside the kept text have stored their own records, so
        // that the marker saves them too. Two hits in the text and one in a dual dialogue make 3
        // and a single store.
        if (count > 0) marker->StoreToEngineRecord();
    }
}

void KVReplaceCharacterDlg::ReplaceInAlternates(const std::string& oldName, const std::string& newName,
                                                KVSPText& text) {
    // Alternates are edited through the shared text the manager hands out, with no store step as
    // for the embedded objects. An id that gives no text is skipped.
    KVAltManager& alternates = text.GetTextData().GetAltManager();
    for (const std::int32_t id : alternates.GetAltIds())
        if (const std::shared_ptr<KVFolioText> alternate = alternates.GetAlt(id))
            ReplaceWholeWordsInText(oldName, newName, *alternate);
}
