// A screenplay saved again after edits appends the bytes its last save kept for the paragraphs
// the edits did not reach, and the file is byte for byte the one a fresh save writes: over seeded
// random edits (typing, Return, the Delete keys, deleting a selection, pastes, undo and redo,
// character formats, elements applied, an element's definition changed, a paragraph's bookmark
// set; and edits that move the pagination or change what a scene heading's properties hold:
// Returns and deletions at page ends, scene numbers, omitted scenes, titles, colours, summaries,
// arcs and links; and the notes and the title page: notes added, anchored or general, their
// texts, colours, names and formatted texts changed, notes deleted, the title page typed into and
// formatted, the script's and the title page's headers and footers typed into, macros added and
// changed) with saves in between, each compared with a save that keeps nothing.

#include "xml/Text/KVXMLKeptContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Macros/KVMacroObject.h"
#include "script/Notes/KVScriptNote.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Paragraphs/KVSubordinateTo.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextParts.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "xml/Document/KVFolioXMLFile.h"
#include "xml/Document/KVXMLKeptSave.h"
#include "xml/Notes/KVXMLScriptNoteText.h"

namespace {

namespace Types = KVElementTypes;

// The undo group of a paste, as the application's Paste command makes it.
constexpr int kPasteAction = 13;

// Holds one screenplay and one random stream for the tests below. An edit helper changes the
// document; Saved then writes it through the kept form and SavedFresh writes it without, and the
// two byte strings are compared. The edits draw from the same stream through Pick, so inserting,
// removing or reordering a draw changes what every later edit of that seed does.
class KVXMLKeptContentTest : public xmltest::XMLDocumentFixture {
protected:
    // May be called again within a test, as the loops do: mScreenplay then points to the new
    // document, which has no kept form until its first Saved. References taken from the earlier
    // document belong to that one and should not be used afterwards.
    void Start(int scenes) {
        mScreenplay = &MakeScreenplay();
        ScriptTesting::FillParagraphs(*mScreenplay->GetScript(),
                                      ScriptTesting::ReferenceScriptParagraphs(scenes));
        AfterAction();
    }
    KVSPText& Text() { return *mScreenplay->GetText(); }
    int Length() { return Text().GetTextLength(); }
    void Select(int at, int length) { SelectClamped(Text(), at, length); }
    void AfterAction() { XMLDocumentFixture::AfterAction(Text()); }
    void Press(const KVKey& key) { PressKey(Text(), key); }
    // Reads the bytes back from disk, so the comparison is of what reached the file. A second save
    // under the same name reuses the path, so the string returned here is the lasting copy of an
    // earlier save.
    std::string SaveAs(const std::string& name) {
        const std::string path = PathOf(name);
        KVFolioXMLFile::WriteXMLFile(*mScreenplay, KVFileSpec(path));
        return ReadFile(path);
    }
    // The save as the program makes it, through what the last one kept.
    std::string Saved() { return SaveAs("kept.kvx"); }
    // A save that keeps nothing; what the document kept stays for its next save.
    std::string SavedFresh() {
        // The kept form has to be off the document while SaveAs runs, or the save could append
        // from it and the comparison would test the kept bytes against themselves.
        std::unique_ptr<KVKeptForm> kept = mScreenplay->TakeKeptSave();
        std::string bytes = SaveAs("fresh.kvx");
        // Put back after the save, in place of whatever that save left on the document. Ownership
        // moves and the object stays the same one, so references to it and its counts still
        // describe the last Saved.
        mScreenplay->SetKeptSave(std::move(kept));
        return bytes;
    }
    // Null before a first save has kept something. The counts read through it are those of the
    // last Saved even when SavedFresh ran in between, because SavedFresh sets the object aside
    // while it writes.
    const KVXMLKeptContent* Kept() const {
        const KVXMLKeptSave* save = KVXMLKeptSave::Find(*mScreenplay);
        return save ? save->GetContent() : nullptr;
    }
    static std::string FirstDifference(const std::string& want, const std::string& got) {
        // Stops at the first unequal byte or at the end of the shorter string, so when one file is
        // a prefix of the other the answer is the shorter one's length.
        std::size_t at = 0;
        while (at < want.size() && at < got.size() && want[at] == got[at]) ++at;
        // Starts the excerpt 120 bytes before the difference, or at 0 when there are fewer: a
        // difference at byte 500 shows bytes 380 to 619, one at byte 50 shows 0 to 239. The start
        // is at most `at`, which is within both strings, so substr cannot throw.
        const std::size_t from = at > 120 ? at - 120 : 0;
        return "at byte " + std::to_string(at) + "\n  fresh: ..." + want.substr(from, 240) +
               "\n  kept:  ..." + got.substr(from, 240);
    }
    // Saves through what was kept and afresh, and tells where the two differ.
    ::testing::AssertionResult SavesAlike() {
        // This is a real save for the document: what it keeps replaces the earlier kept form, so a
        // later save is measured against this one and not against the save before the edits.
        const std::string kept = Saved();
        const std::string fresh = SavedFresh();
        if (kept == fresh) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << FirstDifference(fresh, kept);
    }

    // The paragraph holding the position gets the bookmark in its run, as the bookmark command
    // gives it: no character or format changes.
    void SetBookmark(int position, const std::string& bookmark) {
        // Widens the position to its paragraph, since the bookmark goes into a run that begins
        // where the paragraph begins.
        const KVGenericRange<int> paragraph = Text().GetRange(
            KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(position)));
        KVSPParagraphDataMgr& runs = *Text().GetParagraphDataMgr();
        KVSPParagraphRun* run = runs.GetRunAt(KVPositionSpec(paragraph.start));
        // The run found at the paragraph's start may have begun in an earlier paragraph, and
        // editing that one would bookmark the wrong place. For a paragraph starting at 40, a run
        // starting at 40 is edited in place, while one starting at 10 is left alone and a new run
        // is set at 40.
        if (run && run->GetRange().start == paragraph.start) {
            run->SetBookmark(bookmark);
            return;
        }
        // The new run carries the bookmark and otherwise what a default-constructed run holds.
        KVSPParagraphRun made;
        made.SetBookmark(bookmark);
        runs.SetRunAt(made, paragraph.start);
    }

    // Answers 0 to below - 1, so Pick(4) gives 0, 1, 2 or 3. A bound of 0 or less also gives 0,
    // which is a valid text offset but no valid index into an empty list, so callers that index
    // check for emptiness first. The distribution's mapping is left to the standard library, so a
    // seed can play different edits with another library.
    int Pick(int below) { return std::uniform_int_distribution<int>(0, std::max(below, 1) - 1)(mRandom); }
    // An offset a little before the start of a random page after the first; the text's end for a
    // text of one page.
    int NearPageEnd() {
        // The layout has to be current here, as the earlier edits may have moved the page starts.
        const int pages = Text().GetPageCount(KVFolioText::PageLayout::kLayOut);
        if (pages < 2) return Length();
        // Page indexes start at 0, and page 0 is left out because no page ends before it. With 3
        // pages, Pick(2) gives 0 or 1 and the page is 1 or 2.
        const int start = Text().GetPageStartOffset(1 + Pick(pages - 1));
        // Steps back 0 to 39 characters: a page starting at 1500 with a draw of 25 gives 1475. The
        // clamp covers a page that starts fewer characters into the text than the draw.
        return std::clamp(start - Pick(40), 0, Length());
    }
    // A random scene of the script; the empty scene when it has none.
    KVScene AnyScene() {
        // The scene edits call methods on the result without asking whether it is the empty scene,
        // so they count on the empty scene accepting those calls.
        KVScript& script = *mScreenplay->GetScript();
        const int scenes = script.GetSceneCount();
        return scenes > 0 ? script.GetScene(Pick(scenes)) : KVScene();
    }

    // A random note of the script; null when it has none.
    KVScriptNote* AnyNote() {
        // The pointer refers to a note held by the manager and is not to be used once that note is
        // deleted. With no notes nothing is drawn, so how far the random stream advances depends
        // on the document's state.
        KVScriptNoteMgr& notes = Text().GetScriptNoteMgr();
        return notes.GetNoteCount() > 0 ? notes.GetNoteAt(Pick(notes.GetNoteCount())) : nullptr;
    }
    KVMultiPageText& TitlePage() { return *mScreenplay->GetTitlePageText(); }

    // The header or footer of the script or of the title page.
    KVFolioText& HeaderOrFooter(bool titlePage, bool footer) {
        // Taken by reference so that what is typed lands in the document's own header or footer.
        KVHeaderMgr& headers =
            (titlePage ? static_cast<KVMultiPageText&>(TitlePage()) : Text().GetPagedText())
                .GetMultiPageData()
                .headerMgr;
        return footer ? headers.GetFooterText() : headers.GetHeaderText();
    }

    // One edit of the notes, the title page, a header or footer or the macros, of kind 0 to 10;
    // answers what it was.
    std::string PlayNoteOrTitleEdit(int kind, int at) {
        std::ostringstream said;
        KVScriptNoteMgr& notes = Text().GetScriptNoteMgr();
        // The note and the title page offset are drawn before the switch whatever the kind,
        // including kinds that use neither.
        KVScriptNote* note = AnyNote();
        // The + 1 lets the offset fall at the very end of the text, and gives 0 for an empty title
        // page.
        const int titleAt = Pick(TitlePage().GetTextLength() + 1);
        switch (kind) {
            case 0:
            case 1: {
                const bool anchored = kind == 0;
                said << (anchored ? "anchored" : "general") << " note at " << at;
                // Both kinds of note are created at a position within the text. The manager
                // answers with an id, and the note is looked up by it before its text is set, with
                // a null result passed over.
                const std::int32_t id = notes.CreateNote(
                    anchored ? KVScriptNoteMgr::Anchoring::kAnchored : KVScriptNoteMgr::Anchoring::kGeneral,
                    KVScriptNoteMgr::kNewID, std::min(at, Length()));
                if (KVScriptNote* made = notes.GetNote(id)) made->text = "Note " + std::to_string(Pick(99));
                break;
            }
            case 2:
                said << "note text";
                // Adds to the text either on its last line or as a further line, so that notes of
                // several lines are saved too.
                if (note) note->ReplaceTextKeepingFormats(note->text + (Pick(2) == 0 ? "!" : "\nmore"));
                break;
            case 3: {
                const int which = Pick(4);
                said << "note "
                     << (which == 0   ? "colour"
                         : which == 1 ? "name"
                         : which == 2 ? "author"
                                      : "time");
                if (!note) break;
                // The draws come from small sets, so an edit can give the note the value it
                // already has. The save must come out right then as well.
                if (which == 0) note->color = KVColor(Pick(2) == 0 ? 65535 : 0, 0, 32768);
                if (which == 1) note->name = "Name " + std::to_string(Pick(9));
                if (which == 2) note->author = "Author " + std::to_string(Pick(9));
                // Adds 1 to 60 seconds and never 0, so the draw itself does not make this an edit
                // without effect.
                if (which == 3) note->modified += boost::posix_time::seconds(1 + Pick(60));
                break;
            }
            case 4:
                said << "note deleted";
                // The chosen note is not touched again after this call.
                if (note) notes.DeleteNote(*note);
                AfterAction();
                break;
            case 5: {
                // A formatted text, as a file gives one, made or changed in place.
                said << "note formatted";
                if (!note) break;
                // A note without a styled text gets one made from its plain text, so both hold the
                // same characters and the dereference below has an object to work on.
                if (!note->GetStyledText()) note->formatted = KVXMLScriptNoteText::MakePlainText(note->text);
                KVFolioText& styled = *note->formatted;
                // The start may equal the text's length, and the range is then empty. With 10
                // characters, start 8 and a draw of 5, the end is min(10, 14) = 10 and the range
                // is 8 to 10.
                const int start = Pick(styled.GetTextLength() + 1);
                styled.ApplyFontDesc(
                    KVFontDesc::MakeStyles(Pick(2) == 0 ? 1 : 2),
                    KVRangeSpec(start, std::min(styled.GetTextLength(), start + 1 + Pick(6))),
                    KVFolioText::UndoRecording::kNone);
                break;
            }
            case 6:
                said << "title page typed at " << titleAt;
                // Inserts either one character or a word with a carriage return after it, so both
                // typing within a line and breaking one are covered.
                TitlePage().InsertTextAt(KVString(Pick(2) == 0 ? "x" : "Draft\r"), KVRangeSpec(titleAt));
                break;
            case 8:
            case 9: {
                // Kind 8 types into the script's header or footer and kind 9 into the title
                // page's, so the two kinds reach four separate texts.
                const bool titlePage = kind == 9;
                const bool footer = Pick(2) == 0;
                KVFolioText& typed = HeaderOrFooter(titlePage, footer);
                const int typedAt = Pick(typed.GetTextLength() + 1);
                said << (titlePage ? "title page " : "") << (footer ? "footer" : "header") << " typed at "
                     << typedAt;
                typed.InsertTextAt(KVString(Pick(2) == 0 ? "x" : "Page\r"), KVRangeSpec(typedAt));
                break;
            }
            case 10: {
                std::vector<KVMacroObject>& macros = KVSPTextParts::Of(Text()).GetMacros();
                // With no macros the first test decides alone and one is added, which keeps the
                // index in the other branch valid. Names come from nine values, so two macros may
                // share one.
                if (macros.empty() || Pick(2) == 0) {
                    said << "macro added";
                    macros.emplace_back("Macro " + std::to_string(Pick(9)), "text", "Action", "");
                } else {
                    said << "macro text changed";
                    KVMacroObject& macro =
                        macros[static_cast<std::size_t>(Pick(static_cast<int>(macros.size())))];
                    macro.SetText(macro.GetText() + "!");
                }
                break;
            }
            // Kind 7 lands here, as it has no case of its own.
            default: {
                said << "title page bold at " << titleAt;
                TitlePage().ApplyFontDesc(
                    KVFontDesc::MakeStyles(1),
                    KVRangeSpec(titleAt, std::min(TitlePage().GetTextLength(), titleAt + 1 + Pick(20))),
                    KVFolioText::UndoRecording::kRecord);
                break;
            }
        }
        return said.str();
    }

    // One random edit, of the first `kinds` kinds (13: edits of the text and elements; 21: with
    // the pagination and scene properties; 29: with the notes and the title page as well);
    // answers what it was.
    std::string PlayRandomEdit(int kinds = 13) {
        static const char* const kTyped[] = {"a", "abc", "word ", "The end. ", "x"};
        // The position is drawn ahead of the kind and for every kind. Those that aim at a page
        // end, a scene or an element leave it unused.
        const int at = Pick(Length() + 1);
        const int kind = Pick(kinds);
        // With 29 kinds, 21 to 28 become 0 to 7: the notes and the title page's text. The header,
        // footer and macro edits are 8 to 10 there and are reached by calling PlayNoteOrTitleEdit
        // directly.
        if (kind >= 21) return PlayNoteOrTitleEdit(kind - 21, at);
        std::ostringstream said;
        switch (kind) {
            case 0:
            case 1:
            case 2: {
                const std::string typed = kTyped[Pick(static_cast<int>(std::size(kTyped)))];
                said << "type \"" << typed << "\" at " << at;
                Select(at, 0);
                // Sends the characters one key at a time, so each goes through the text's key
                // handling as typing does, instead of arriving as a single insertion.
                for (const char c : typed) Press(KVKey(static_cast<char32_t>(c), 0));
                break;
            }
            case 3:
                said << "Return at " << at;
                Select(at, 0);
                Press(KVKey(KVKey::kEnter));
                break;
            case 4:
            case 5: {
                // The position can be 0 or the text's end, so a backward Delete with nothing
                // before it and a forward one with nothing after it are among the edits.
                const bool forward = Pick(2) == 0;
                const int count = 1 + Pick(4);
                said << (forward ? "forward " : "") << "Delete x" << count << " at " << at;
                Select(at, 0);
                for (int key = 0; key < count; ++key)
                    Press(KVKey(forward ? KVKey::kFwdDelete : KVKey::kDelete));
                break;
            }
            case 6: {
                // The length is drawn without regard to where the text ends. Select cuts it down,
                // so near the end fewer characters are deleted than the message says.
                const int length = 1 + Pick(60);
                said << "Delete over " << at << "+" << length;
                Select(at, length);
                Press(KVKey(KVKey::kDelete));
                break;
            }
            case 7: {
                const int source = Pick(Length());
                const int length = 1 + Pick(80);
                said << "paste " << source << "+" << length << " at " << at;
                // The selection moves to the source for the copy. Copying changes no text, so `at`
                // is still a valid offset when the selection is moved there for the paste.
                Select(source, length);
                std::unique_ptr<KVFolioScrapText> scrap =
                    Text().CopyToNewScrap(KVRangeSpec(Text().GetSelection()));
                KVMemObject copied;
                {
                    // The inner block ends the stream before the memory is read by the paste
                    // below.
                    KVOStream out(copied);
                    out.WriteObject(*scrap);
                }
                Select(at, 0);
                // Open until the end of the case, so the changes the paste makes fall into one
                // undo group and a later undo edit takes them back together.
                const KVUndoScope group(Text().GetUndoable(), kPasteAction);
                Text().PasteScrapMemory(copied, KVRangeSpec(Text().GetSelection()));
                AfterAction();
                break;
            }
            case 8:
                // The word written to the message is also the decision: the two lines below
                // compare it. With nothing to undo or redo the edit changes nothing but is still
                // listed.
                said << (Pick(2) == 0 ? "undo" : "redo");
                if (said.str() == "undo" && mScreenplay->CanUndo()) mScreenplay->Undo();
                if (said.str() == "redo" && mScreenplay->CanRedo()) mScreenplay->Redo();
                AfterAction();
                break;
            case 9: {
                const int length = 1 + Pick(40);
                said << "bold over " << at << "+" << length;
                const int start = std::min(at, Length());
                // Applied to a range without touching the selection, and recorded, so that later
                // undo and redo edits can take the format off and put it back.
                Text().ApplyFontDesc(KVFontDesc::MakeStyles(1),
                                     KVRangeSpec(start, std::min(Length(), start + length)),
                                     KVFolioText::UndoRecording::kRecord);
                AfterAction();
                break;
            }
            case 10: {
                static const KVElementTypeID kTypes[] = {Types::kAction, Types::kDialogue, Types::kCharacter,
                                                         Types::kParenthetical, Types::kSceneHeading};
                const KVElementTypeID type = kTypes[Pick(static_cast<int>(std::size(kTypes)))];
                said << "element " << type << " at " << at;
                // The range is a single position, with no length. The fixups and the restyling are
                // asked for, so more than the element's type may change and the save has to follow
                // that too.
                mScreenplay->GetScript()->ApplyElementOfType(type, KVRangeSpec(std::min(at, Length())),
                                                             KVScript::ElementFixups::kApply,
                                                             KVScript::Restyle::kYes);
                AfterAction();
                break;
            }
            case 11: {
                // A reference to the script's own list, so the element is changed in place. A
                // definition belongs to the script and not to one paragraph, so one change here
                // can alter what is written far from any edited text.
                std::vector<KVElement>& elements = mScreenplay->GetScript()->GetElements().GetElements();
                KVElement& element =
                    elements[static_cast<std::size_t>(Pick(static_cast<int>(elements.size())))];
                said << "element " << element.GetName() << " redefined";
                // Size and indent grow with each draw, while the name and the return key can go
                // back to what they were, so a definition can also return to a form saved earlier.
                const int field = Pick(4);
                if (field == 0) {
                    element.GetFontSpec().SetSize(element.GetFontSpec().GetSize() + 1);
                } else if (field == 1) {
                    std::string name = element.GetName();
                    // Flips one bit in each character, so the name changes while its length stays
                    // the same, and the same edit played again restores it.
                    for (char& c : name) c = static_cast<char>(c ^ 0x20);
                    element.SetName(name);
                } else if (field == 2) {
                    element.SetReturnKey(element.GetReturnKey().empty() ? elements.front().GetName() : "");
                } else {
                    element.GetParagraphSpec().SetLeftIndent(element.GetParagraphSpec().GetLeftIndent() + 6);
                }
                break;
            }
            case 12: {
                said << "bookmark at " << at;
                // Sets a bookmark where there is none and clears it where there is one, so kept
                // paragraphs both gain and lose it. The same word is used each time, so several
                // paragraphs may carry it.
                const KVSPParagraphRun* run = Text().GetParagraphDataMgr()->GetRunAt(KVPositionSpec(at));
                SetBookmark(at, run && !run->GetBookmark().empty() ? "" : "mark");
                break;
            }
            case 13:
            case 14: {
                const int near = NearPageEnd();
                const int returns = 1 + Pick(3);
                said << "Return x" << returns << " near a page end at " << near;
                // Added lines just ahead of a page start push the text after them down, so
                // paragraphs whose characters did not change can come to lie on other pages.
                Select(near, 0);
                for (int key = 0; key < returns; ++key) Press(KVKey(KVKey::kEnter));
                break;
            }
            case 15: {
                const int near = NearPageEnd();
                // Up to 120 characters from at most 39 before the page start, so the deletion
                // often runs across the page break and draws later text up.
                const int length = 1 + Pick(120);
                said << "Delete over " << near << "+" << length << " near a page end";
                Select(near, length);
                Press(KVKey(KVKey::kDelete));
                break;
            }
            case 16: {
                const KVScene scene = AnyScene();
                // One draw in three gives an empty number, which takes a set number off again. The
                // others give 1 to 99, and two scenes may get the same one.
                const std::string number = Pick(3) == 0 ? std::string() : std::to_string(1 + Pick(99));
                said << "scene number \"" << number << "\" at " << scene.GetOffset();
                // The run can be null, and the edit then does nothing.
                if (KVSPParagraphRun* run = scene.GetParagraphRunForEdit()) run->SetSceneNumber(number);
                break;
            }
            case 17: {
                const KVScene scene = AnyScene();
                // Read once before the change, because the message and the choice below must agree
                // on the state the scene was in.
                const bool omitted = scene.IsOmitted();
                said << (omitted ? "restore" : "omit") << " the scene at " << scene.GetOffset();
                if (omitted)
                    scene.Unomit();
                else
                    scene.Omit();
                AfterAction();
                break;
            }
            case 18: {
                const KVScene scene = AnyScene();
                const int which = Pick(3);
                said << (which == 0   ? "title"
                         : which == 1 ? "colour"
                                      : "summary")
                     << " of the scene at " << scene.GetOffset();
                // As with the notes, the values come from small sets, so a scene may be given the
                // title, colour or summary it already has.
                if (which == 0) scene.SetTitle("Title " + std::to_string(Pick(9)));
                if (which == 1) scene.SetColor(KVColor(Pick(2) == 0 ? 65535 : 0, 32768, 16384));
                if (which == 2) scene.SetSummaryText("What happens " + std::to_string(Pick(9)));
                break;
            }
            case 19: {
                const KVScene scene = AnyScene();
                said << "arc of the scene at " << scene.GetOffset();
                scene.SetCharacterSummary(Pick(2) == 0 ? "BOB" : "ANNA",
                                          KVAttributedString("Arc " + std::to_string(Pick(9)), {}));
                break;
            }
            default: {
                const KVScene scene = AnyScene();
                said << "link of the scene at " << scene.GetOffset();
                // Half the draws set an empty link, so a scene that had one loses it.
                scene.SetSubordinateTo(Pick(2) == 0
                                           ? KVSubordinateTo()
                                           : KVSubordinateTo(KVSubordinateTo::kBeat, Pick(5), Pick(3)));
                break;
            }
        }
        return said.str();
    }

    // The screenplay of the latest Start. Null until then, and the helpers dereference it without
    // a check, so Start comes first in each test.
    KVSPDocument* mScreenplay = nullptr;
    // Tests that do not seed it begin from the generator's fixed default state. GoogleTest makes a
    // new fixture for each test, so those are as repeatable as the seeded ones and do not depend
    // on the order tests run in.
    std::mt19937 mRandom;
};

TEST_F(KVXMLKeptContentTest, ASaveAfterAKeyAppendsTheParagraphsTheKeyDidNotReach) {
    Start(12);
    const std::string first = Saved();
    // With no earlier save to draw on, the first save has to match a fresh one as well. This sets
    // the starting point for the saves that follow.
    EXPECT_EQ(first, SavedFresh());
    // An ASSERT and not an EXPECT, because the test dereferences Kept() further down.
    ASSERT_NE(nullptr, Kept());
    Select(Length() / 2, 0);
    Press(KVKey(U'e', 0));
    EXPECT_TRUE(SavesAlike());
    // Saved through the kept bytes: only the edited stretch and the scene headings were written.
    Saved();
    // Strictly greater, so even a save that wrote no paragraph itself must have appended at least
    // one to pass.
    EXPECT_GT(Kept()->GetAppendedCount(), 3 * Kept()->GetWrittenCount());
}

TEST_F(KVXMLKeptContentTest, ASaveAfterChangesBesideTheCharactersWritesWhatTheyChanged) {
    // Each of these changes no character: before, a kept paragraph that did not follow it wrote
    // what it was.
    for (int change = 0; change < 4; ++change) {
        // A new document for each change, so that a change is met by itself and a missed one
        // cannot be hidden by another that has the paragraph rewritten anyway.
        Start(4);
        // Gives the document a kept form from before the change. Without it SavesAlike would have
        // no outdated bytes to catch.
        Saved();
        KVSPText& text = Text();
        const int middle = Length() / 2;
        switch (change) {
            case 0:
                text.ApplyFontDesc(KVFontDesc::MakeStyles(1), KVRangeSpec(middle, middle + 20),
                                   KVFolioText::UndoRecording::kRecord);
                break;
            case 1: {
                // Dereferenced without a check, so the reference script must keep a dialogue
                // element among its elements.
                KVElement& dialogue = *std::find_if(
                    mScreenplay->GetScript()->GetElements().GetElements().begin(),
                    mScreenplay->GetScript()->GetElements().GetElements().end(),
                    [](const KVElement& element) { return element.GetTypeID() == Types::kDialogue; });
                dialogue.SetName("DIALOGUE");
                break;
            }
            case 2:
                SetBookmark(middle, "here");
                break;
            default:
                mScreenplay->GetScript()->ApplyElementOfType(Types::kAction, KVRangeSpec(middle),
                                                             KVScript::ElementFixups::kApply,
                                                             KVScript::Restyle::kYes);
                break;
        }
        // Run for all four changes before the comparison, the ones made directly on an element or
        // a run included.
        AfterAction();
        EXPECT_TRUE(SavesAlike()) << "change " << change;
    }
}

TEST_F(KVXMLKeptContentTest, SavesBetweenSeededRandomEditsWriteWhatAFreshSaveWrites) {
    std::size_t appended = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        // Seeding before Start makes each seed a case of its own: a failing one can be played
        // alone, without those before it.
        mRandom.seed(seed);
        Start(4);
        Saved();
        std::string edits;
        for (int step = 0; step < 40; ++step) {
            edits += "\n  " + PlayRandomEdit();
            // Saves after about one edit in three, so a kept form usually has to survive several
            // edits on top of each other before it is used.
            if (Pick(3) != 0) continue;
            const std::string kept = Saved();
            appended += Kept()->GetAppendedCount();
            const std::string fresh = SavedFresh();
            ASSERT_EQ(fresh.size(), kept.size()) << "seed " << seed << ":" << edits << "\n"
                                                 << FirstDifference(fresh, kept);
            // Compared inside ASSERT_TRUE because ASSERT_EQ would print both whole files on a
            // failure. The message gives the list of edits and a short excerpt around the first
            // difference instead.
            ASSERT_TRUE(fresh == kept) << "seed " << seed << ":" << edits << "\n"
                                       << FirstDifference(fresh, kept);
        }
        // Covers the edits made after the last save in the loop, which would otherwise go
        // unchecked.
        EXPECT_TRUE(SavesAlike()) << "seed " << seed << ":" << edits;
    }
    // The kept bytes were appended, not only thrown away.
    EXPECT_GT(appended, 0u);
}

TEST_F(KVXMLKeptContentTest, SavesBetweenEditsOfThePaginationAndTheScenesWriteWhatAFreshSaveWrites) {
    std::size_t headings = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        mRandom.seed(seed);
        // Longer than the four scenes of the test above. The edits near a page end need a second
        // page to aim at, and on a single page they fall back to the end of the text.
        Start(12);
        Saved();
        std::string edits;
        for (int step = 0; step < 40; ++step) {
            edits += "\n  " + PlayRandomEdit(21);
            if (Pick(3) != 0) continue;
            const std::string kept = Saved();
            // Added up over all seeds, since a single save may rightly append no heading when an
            // edit has touched them all.
            headings += Kept()->GetAppendedHeadingCount();
            const std::string fresh = SavedFresh();
            ASSERT_TRUE(fresh == kept) << "seed " << seed << ":" << edits << "\n"
                                       << FirstDifference(fresh, kept);
        }
        EXPECT_TRUE(SavesAlike()) << "seed " << seed << ":" << edits;
    }
    // Scene headings were appended from what was kept, not only written afresh.
    EXPECT_GT(headings, 0u);
}

TEST_F(KVXMLKeptContentTest, SavesBetweenEditsOfTheNotesAndTheTitlePageWriteWhatAFreshSaveWrites) {
    std::size_t notes = 0;
    std::size_t titlePages = 0;
    std::size_t headers = 0;
    std::size_t settings = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        mRandom.seed(seed);
        Start(12);
        // Six notes, anchored for even n and general for odd, made before the first save so that
        // the first kept form already holds notes of both kinds.
        for (int n = 0; n < 6; ++n) PlayNoteOrTitleEdit(n % 2, Pick(Length()));
        Saved();
        std::string edits;
        for (int step = 0; step < 40; ++step) {
            // Half the edits to the notes and the title page, half to the script as above.
            edits += "\n  " +
                     (Pick(2) == 0 ? PlayNoteOrTitleEdit(Pick(11), Pick(Length() + 1)) : PlayRandomEdit(21));
            if (Pick(3) != 0) continue;
            const std::string kept = Saved();
            const KVXMLKeptSave& save = *KVXMLKeptSave::Find(*mScreenplay);
            // A note can be appended in two ways, counted apart: together with the paragraph it
            // belongs to, or by itself when that paragraph is written afresh. The sum is what
            // tells how many notes were reused.
            notes += save.GetNotes().GetAppendedCount() + Kept()->GetAppendedNotedCount();
            titlePages += save.GetTitlePage().WasAppended() ? 1 : 0;
            // The header is sampled from the script and the footer from the title page, so both
            // pairs are looked at.
            headers += save.GetHeaderAndFooter().header.WasAppended() ? 1 : 0;
            headers += save.GetTitlePageHeaderAndFooter().footer.WasAppended() ? 1 : 0;
            settings += save.GetSettings().WereElementsAppended() ? 1 : 0;
            settings += save.GetSettings().WereMacrosAppended() ? 1 : 0;
            const std::string fresh = SavedFresh();
            ASSERT_TRUE(fresh == kept) << "seed " << seed << ":" << edits << "\n"
                                       << FirstDifference(fresh, kept);
        }
        EXPECT_TRUE(SavesAlike()) << "seed " << seed << ":" << edits;
    }
    // Notes and title pages were appended from what was kept, not only written afresh.
    EXPECT_GT(notes, 0u);
    EXPECT_GT(titlePages, 0u);
    EXPECT_GT(headers, 0u);
    EXPECT_GT(settings, 0u);
}

TEST_F(KVXMLKeptContentTest, ASaveAppendsTheNotesAndTheTitlePageThatDidNotChange) {
    Start(12);
    // Spreads four anchored notes over the text: with a length of 1000 they are asked for at 0,
    // 250, 500 and 750.
    for (int n = 0; n < 4; ++n) PlayNoteOrTitleEdit(0, Length() * n / 4);
    Saved();
    Select(Length() / 2, 0);
    Press(KVKey(U'e', 0));
    EXPECT_TRUE(SavesAlike());
    // The counts below are those of this save, which follows the one in SavesAlike with no edit
    // between them.
    Saved();
    // Used again after the next Saved, so the test counts on the document going on with the same
    // kept object and updating it, not replacing it.
    const KVXMLKeptSave& save = *KVXMLKeptSave::Find(*mScreenplay);
    // Their paragraphs appended with them, or the notes appended in paragraphs written afresh.
    EXPECT_EQ(4u, Kept()->GetAppendedNotedCount() + save.GetNotes().GetAppendedCount());
    EXPECT_EQ(0u, save.GetNotes().GetWrittenCount());
    EXPECT_TRUE(save.GetTitlePage().WasAppended());
    EXPECT_TRUE(save.GetHeaderAndFooter().header.WasAppended());
    EXPECT_TRUE(save.GetTitlePageHeaderAndFooter().footer.WasAppended());
    EXPECT_TRUE(save.GetSettings().WereElementsAppended());
    EXPECT_TRUE(save.GetSettings().WereMacrosAppended());
    // A note changed is written afresh, the others appended.
    Text().GetScriptNoteMgr().GetNoteAt(0)->color = KVColor(0, 0, 65535);
    const std::string kept = Saved();
    // The counts are those of one save and do not add up over several: four notes before, and
    // three now that one has changed, with the fourth in the written count.
    EXPECT_EQ(3u, Kept()->GetAppendedNotedCount() + save.GetNotes().GetAppendedCount());
    EXPECT_EQ(1u, save.GetNotes().GetWrittenCount());
    EXPECT_EQ(SavedFresh(), kept);
}

// Each field a note is written from, changed alone, has that note written afresh and every other
// appended; the same field set back to what was kept has it appended again.
TEST_F(KVXMLKeptContentTest, ANoteIsWrittenAfreshWhenAnyOfItsFieldsChanges) {
    using Change = std::function<void(KVScriptNote&)>;
    const std::vector<std::pair<const char*, Change>> changes = {
        {"colour", [](KVScriptNote& note) { note.color = KVColor(0, 0, 65535); }},
        {"type", [](KVScriptNote& note) { note.type += " more"; }},
        {"name", [](KVScriptNote& note) { note.name = "Another"; }},
        {"author", [](KVScriptNote& note) { note.author = "Someone else"; }},
        {"created", [](KVScriptNote& note) { note.created -= boost::posix_time::seconds(5); }},
        {"modified", [](KVScriptNote& note) { note.modified += boost::posix_time::seconds(5); }},
        {"text", [](KVScriptNote& note) { note.text += "!"; }},
        {"text's length alike",
         [](KVScriptNote& note) {
             // Changes the last character and leaves the length alone, which a check of lengths
             // would miss. Choosing 'y' when it is already 'x' makes sure the text really differs.
             if (!note.text.empty()) note.text.back() = note.text.back() == 'x' ? 'y' : 'x';
         }},
        {"newer elements", [](KVScriptNote& note) { note.unknownElements.push_back("<Later/>"); }},
    };
    for (const auto& [what, change] : changes) {
        // Names the field in each failure message, as the same checks run for every entry of the
        // table.
        SCOPED_TRACE(what);
        Start(12);
        for (int n = 0; n < 3; ++n) PlayNoteOrTitleEdit(0, Length() * n / 3);
        Saved();
        // The first save has nothing to append from and the second does, so the change is then met
        // by a kept form that was itself made through appending.
        Saved();
        KVScriptNote& note = *Text().GetScriptNoteMgr().GetNoteAt(1);
        // A full copy of the note, so that assigning it back restores whichever field the entry
        // changed, without the table needing a way to undo each change.
        const KVScriptNote before = note;
        change(note);
        const KVXMLKeptSave& save = *KVXMLKeptSave::Find(*mScreenplay);
        const std::string changed = Saved();
        // Two of the three notes: the changed one must not be among those appended.
        EXPECT_EQ(2u, Kept()->GetAppendedNotedCount() + save.GetNotes().GetAppendedCount());
        EXPECT_EQ(SavedFresh(), changed);
        note = before;
        const std::string back = Saved();
        EXPECT_EQ(SavedFresh(), back);
        // The save before this one started from a form that held the changed note. The count is
        // therefore taken one save later, when the restored note has been kept again, and all
        // three must be appended.
        Saved();
        EXPECT_EQ(3u, Kept()->GetAppendedNotedCount() + save.GetNotes().GetAppendedCount());
    }
}

// A scene heading carrying a writer's note (on the first heading, and on one with a title) is
// appended with the note after a key elsewhere, and written afresh when the note changes, is
// moved off it or another note joins it: each save as a fresh one writes it.
TEST_F(KVXMLKeptContentTest, AHeadingWithANoteIsAppendedWithItUntilTheNoteChanges) {
    Start(12);
    KVScript& script = *mScreenplay->GetScript();
    KVScriptNoteMgr& notes = Text().GetScriptNoteMgr();
    script.GetScene(3).SetTitle("The turn");
    std::vector<std::int32_t> ids;
    // Scene 0 is the first heading and scene 3 the one just given a title. The offset of 2 puts
    // the note inside the heading's text and not at its start.
    for (const int scene : {0, 3}) {
        const std::int32_t id =
            notes.CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, KVScriptNoteMgr::kNewID,
                             script.GetScene(scene).GetOffset() + 2);
        notes.GetNote(id)->text = "Sharpen this heading";
        // The steps below look notes up by these ids, so no pointer to a note is held while others
        // are created or deleted.
        ids.push_back(id);
    }
    AfterAction();
    Saved();
    Saved();
    // The count from a second save with no edit since the first, which is the number of headings
    // appended when nothing has changed. The expectations below are measured from it.
    const std::size_t plain = Kept()->GetAppendedHeadingCount();
    Select(Length() / 2, 0);
    Press(KVKey(U'e', 0));
    AfterAction();
    const std::string afterKey = Saved();
    EXPECT_EQ(SavedFresh(), afterKey);
    // Holds as long as the middle of the text is not in a scene heading. If the reference script
    // changes so that it is, the count drops by one and another offset has to be chosen.
    EXPECT_EQ(plain, Kept()->GetAppendedHeadingCount());
    EXPECT_GE(Kept()->GetAppendedNotedCount(), 2u);
    // Each step is measured against the form the step before it left behind, so the order of the
    // calls below matters.
    const auto step = [&](const char* what, const std::function<void()>& change, std::size_t headings) {
        SCOPED_TRACE(what);
        change();
        AfterAction();
        const std::string kept = Saved();
        EXPECT_EQ(headings, Kept()->GetAppendedHeadingCount());
        // The message is evaluated on failure alone, and the further fresh save it makes puts the
        // kept form back, so it does not disturb the steps that follow.
        EXPECT_EQ(SavedFresh(), kept) << FirstDifference(SavedFresh(), kept);
    };
    // One heading fewer than the full count: the first scene's is written afresh while scene 3's,
    // whose note is unchanged, is still appended.
    step(
        "the note's text", [&] { notes.GetNote(ids[0])->text = "Cut it"; }, plain - 1);
    // Shows that a heading written afresh is kept in its turn, and brings the count back to full
    // so that the next step starts from a known state.
    step(
        "nothing", [] {}, plain);
    step(
        "a second note",
        [&] {
            // Joins the note already at offset 2 of the same heading. That note stays as it was,
            // so the heading has to be rewritten for the number of its notes and not for a change
            // in one of them.
            notes.CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, KVScriptNoteMgr::kNewID,
                             script.GetScene(3).GetOffset() + 4);
        },
        plain - 1);
    step(
        "nothing again", [] {}, plain);
    // The first heading must lose its note in the file. Appending its kept bytes would bring the
    // deleted note back.
    step(
        "the note deleted", [&] { notes.DeleteNote(*notes.GetNote(ids[0])); }, plain - 1);
}

}  // namespace
