// Undo and redo of the screenplay text's edits against the state taken before and after them:
// seeded random sequences of typing, Return, the Delete keys, pastes and element changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVStyleSheetID.h"
#include "Common/UI/KVClipboard.h"
#include "Common/UI/KVClipboardImp.h"
#include "Common/UI/KVClipboardType.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Commands/KVTextCommand.h"
#include "script/Elements/KVElementList.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/script/support/SCTextState.h"
#include "tests/support/KVMemoryClipboard.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using ScriptTesting::SCParagraph;
using ScriptTesting::SCTextState;
using ScriptTesting::StateOf;
using Range = KVGenericRange<int>;

// Undo groups of the edits made here as their commands make them.
constexpr int kPasteAction = 13;
constexpr int kClearAction = 17;
constexpr int kElementAction = 1008;

// A short script; the last paragraph is empty in half of the runs, as after a Return at the end.
const std::vector<SCParagraph> kScript = {
    {"INT. HOUSE - DAY", SH}, {"Rain falls.", A}, {"BOB", C}, {"(quietly)", P},
    {"Hello there.", D},      {"ANN", C},         {"Hi.", D}, {"CUT TO:", T},
};
constexpr KVElementTypeID kElementTypes[] = {G, SH, A, C, P, D, T};
const char* const kPlainTexts[] = {"x", "word ", "two\rlines", "ends\r", "\r", "a\r\rb"};

// Where two paragraph runs start at one offset, or a run ends past the next one's start; empty
// when the runs are one a paragraph range, as a fresh computation makes them.
std::string OverlappingRuns(KVSPText& text) {
    const std::vector<KVSPParagraphRun>& runs = text.GetParagraphDataMgr()->GetRuns();
    for (std::size_t i = 1; i < runs.size(); ++i) {
        const Range before = runs[i - 1].GetRange();
        const Range after = runs[i].GetRange();
        if (before.start >= after.start || before.end > after.start)
            return "runs " + std::to_string(before.start) + "-" + std::to_string(before.end) + " and " +
                   std::to_string(after.start) + "-" + std::to_string(after.end);
    }
    return {};
}

// A range as "start-end".
std::string Spanned(Range range) {
    return std::to_string(range.start) + "-" + std::to_string(range.end);
}

// Carriage returns as "|", so that a failing edit list reads on one line per edit.
std::string Shown(std::string text) {
    std::replace(text.begin(), text.end(), '\r', '|');
    return text;
}

// The seeds and the edits per seed of the random sequences: those given in the environment
// (PREFIX_SEEDS, a count or "first-last", and PREFIX_EDITS) for a long run, else the few a test
// run makes.
struct SeedRun {
    unsigned first = 1;
    unsigned last = 1;
    int edits = 0;
};

SeedRun SeedRunFor(unsigned seeds, int edits, const std::string& prefix = "KORVEL_EDIT_UNDO") {
    SeedRun run{1, seeds, edits};
    if (const char* given = std::getenv((prefix + "_SEEDS").c_str())) {
        const std::string range = given;
        const std::size_t dash = range.find('-');
        if (dash == std::string::npos) {
            run.last = static_cast<unsigned>(std::stoul(range));
        } else {
            run.first = static_cast<unsigned>(std::stoul(range.substr(0, dash)));
            run.last = static_cast<unsigned>(std::stoul(range.substr(dash + 1)));
        }
    }
    if (const char* given = std::getenv((prefix + "_EDITS").c_str())) run.edits = std::stoi(given);
    return run;
}

class KVSPTextEditUndoTest : public ScriptTesting::SCAlertingScriptFixture {
protected:
    void Start(unsigned seed) {
        mRandom.seed(seed);
        std::vector<SCParagraph> paragraphs = kScript;
        if (seed % 2 == 0) paragraphs.push_back({"", D});
        ScriptTesting::FillParagraphs(*mScript, paragraphs);
        // Runs of their own on some paragraphs, so that the edits move, merge and drop them.
        const std::vector<int> starts = ScriptTesting::ParagraphStarts(paragraphs);
        for (std::size_t i = 0; i < starts.size(); i += 2) {
            KVSPParagraphRun run;
            run.SetTitle("p" + std::to_string(i));
            mText->GetParagraphDataMgr()->SetRunAt(run, starts[i]);
        }
        mDocument->ClearAll();
    }

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(mRandom); }
    int Length() { return mText->GetTextLength(); }

    // Anywhere, at a paragraph's end, or at the end of the text, each as likely.
    int PickOffset() {
        const int offset = Pick(Length() + 1);
        switch (Pick(3)) {
            case 0:
                return offset;
            case 1:
                return mText
                    ->ResolveRange(
                        KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(offset)))
                    .end;
            default:
                return Length();
        }
    }
    // A caret half of the time, else a range of up to a dozen characters.
    Range PickRange() {
        const int start = PickOffset();
        if (Pick(2) == 0) return {start, start};
        const int end = std::min(Length(), start + 1 + Pick(12));
        return {start, end};
    }

    void Select(Range range) { mText->SetSelection(KVRangeSpec(range), KVFolioText::CaretDisplay::kShown); }
    void Press(const KVKey& key) {
        KVKeyEvent event(false, false, false, 0, key);
        mText->CharTyped(event);
    }

    // What an edit was, and how many commands or keys made it.
    struct Done {
        std::string what;
        std::size_t actions = 1;
    };

    // One edit as a user makes it, drawn at random but not yet made, so that a failing sequence
    // can be played again with edits left out.
    enum class Kind {
        kTyping,
        kReturn,
        kDelete,
        kForwardDelete,
        kPlainPaste,
        kTextPaste,
        kStyledPaste,
        kElement,
        kClear
    };
    struct Planned {
        Kind kind;
        Range range;
        std::string text;        // typed or pasted
        KVElementTypeID type{};  // of an element change
        Range copied;            // of a styled paste
    };

    Planned Plan() {
        Planned planned{Kind::kClear, PickRange(), {}, {}, {}};
        switch (Pick(8)) {
            case 0:
                planned.kind = Kind::kTyping;
                planned.text = Pick(2) ? "a" : "say";
                break;
            case 1:
                planned.kind = Kind::kReturn;
                break;
            case 2:
                planned.kind = Kind::kDelete;
                break;
            case 3:
                planned.kind = Kind::kForwardDelete;
                break;
            case 4:
                planned.text = kPlainTexts[Pick(std::size(kPlainTexts))];
                planned.kind = Pick(2) == 0 ? Kind::kPlainPaste : Kind::kTextPaste;
                break;
            case 5:
                planned.kind = Kind::kStyledPaste;
                planned.copied = PickRange();
                break;
            case 6:
                planned.kind = Kind::kElement;
                planned.type = kElementTypes[Pick(std::size(kElementTypes))];
                break;
            default:
                break;
        }
        return planned;
    }

    // A planned edit made on the text as it stands, its offsets kept within it.
    Done Make(Planned planned) {
        const auto within = [this](Range range) {
            return Range{std::min(range.start, Length()), std::min(range.end, Length())};
        };
        const Range range = within(planned.range);
        Select(range);
        const std::string where = " at " + std::to_string(range.start) + "-" + std::to_string(range.end);
        switch (planned.kind) {
            case Kind::kTyping:
                for (char c : planned.text) Press(KVKey(static_cast<char32_t>(c), 0));
                return {"typing " + planned.text + where, planned.text.size()};
            case Kind::kReturn:
                Press(KVKey(KVKey::kEnter));
                return {"return" + where};
            case Kind::kDelete:
                Press(KVKey(KVKey::kDelete));
                return {"delete" + where};
            case Kind::kForwardDelete:
                Press(KVKey(KVKey::kFwdDelete));
                return {"forward delete" + where};
            case Kind::kPlainPaste: {
                const KVUndoScope group(mText->GetUndoable(), kPasteAction);
                mText->PastePlainText(KVString(planned.text), KVRangeSpec(range));
                return {"plain paste \"" + Shown(planned.text) + "\"" + where};
            }
            case Kind::kTextPaste: {
                const KVUndoScope group(mText->GetUndoable(), kPasteAction);
                KVFolioText source;
                source.InsertTextAt(KVString(planned.text), KVRangeSpec(0));
                mText->PasteText(source, KVRangeSpec(range));
                return {"text paste \"" + Shown(planned.text) + "\"" + where};
            }
            case Kind::kStyledPaste:
                return {PasteCopy(within(planned.copied), range) + where};
            case Kind::kElement: {
                const KVElement element = *mScript->GetElements().FindByType(planned.type);
                const KVUndoScope group(mText->GetUndoable(), kElementAction);
                mText->SetParagraphElement(element, KVRangeSpec(range), KVScript::ElementFixups::kApply,
                                           KVScript::Restyle::kYes, KVScript::SceneNumbers::kClear);
                return {"element " + std::to_string(planned.type) + where};
            }
            case Kind::kClear: {
                const KVUndoScope group(mText->GetUndoable(), kClearAction);
                mText->DeleteText(KVRangeSpec(range));
                return {"clear" + where};
            }
        }
        return {};
    }

    Done Edit() { return Make(Plan()); }

    // A copy of part of the script, pasted through its scrap's stream form.
    std::string PasteCopy(Range copied, Range range) {
        if (copied.IsEmpty()) return "no copy";
        std::unique_ptr<KVFolioScrapText> scrap = mText->CopyToNewScrap(KVRangeSpec(copied));
        KVMemObject block;
        {
            KVOStream out(block);
            out.WriteObject(*scrap);
        }
        const KVUndoScope group(mText->GetUndoable(), kPasteAction);
        mText->PasteScrapMemory(block, KVRangeSpec(range));
        return "styled paste of " + std::to_string(copied.start) + "-" + std::to_string(copied.end);
    }

    // Makes the planned edits on the script a seed starts with, or when there are none, as many as
    // given drawn at random (added to the plans); after each edit, undoing its steps has to give
    // back the state before it and redoing them the state after it, and at the end undoing every
    // step the first state and redoing them the last. Returns the first failure, with the edits
    // made up to it; empty when there is none.
    std::string Failure(unsigned seed, std::vector<Planned>& plans, int edits) {
        Start(seed);
        const bool drawn = plans.empty();
        const SCTextState first = StateOf(*mScript);
        if (std::string runs = OverlappingRuns(*mText); !runs.empty()) return "before any edit: " + runs;
        std::string done;
        const int count = drawn ? edits : static_cast<int>(plans.size());
        for (int step = 0; step < count; ++step) {
            const SCTextState before = StateOf(*mScript);
            const std::size_t undoCount = mDocument->GetUndoCount();
            if (drawn) plans.push_back(Plan());
            const Done edit = Make(plans[step]);
            done += "\n  " + edit.what;
            const std::string at = "step " + std::to_string(step) + ", edits:" + done + "\n";
            const SCTextState after = StateOf(*mScript);
            if (std::string runs = OverlappingRuns(*mText); !runs.empty()) return at + "overlapping " + runs;
            const std::size_t steps = mDocument->GetUndoCount() - undoCount;
            if (steps > edit.actions) return at + std::to_string(steps) + " undo steps";
            if (steps == 0) {
                if (before != after) return at + "an edit that recorded nothing changed the text";
                continue;
            }
            for (std::size_t i = 0; i < steps; ++i) mDocument->Undo();
            if (const SCTextState undone = StateOf(*mScript); undone != before)
                return at + "undone: " + ScriptTesting::DifferenceOfStates(before, undone);
            for (std::size_t i = 0; i < steps; ++i) mDocument->Redo();
            if (const SCTextState redone = StateOf(*mScript); redone != after)
                return at + "redone: " + ScriptTesting::DifferenceOfStates(after, redone);
            if (std::string runs = OverlappingRuns(*mText); !runs.empty())
                return at + "overlapping when redone " + runs;
        }
        const std::string at = "all " + std::to_string(count) + " edits:" + done + "\n";
        const SCTextState last = StateOf(*mScript);
        const std::size_t steps = mDocument->GetUndoCount();
        for (std::size_t i = 0; i < steps; ++i) mDocument->Undo();
        if (const SCTextState undone = StateOf(*mScript); undone != first)
            return at + "all undone: " + ScriptTesting::DifferenceOfStates(first, undone);
        for (std::size_t i = 0; i < steps; ++i) mDocument->Redo();
        if (const SCTextState redone = StateOf(*mScript); redone != last)
            return at + "all redone: " + ScriptTesting::DifferenceOfStates(last, redone);
        return {};
    }

    // The failing plans with every edit left out that the failure does not need, one at a time.
    std::vector<Planned> Shrunk(unsigned seed, std::vector<Planned> plans) {
        for (bool shorter = true; shorter;) {
            shorter = false;
            for (std::size_t i = plans.size(); i-- > 0;) {
                std::vector<Planned> fewer = plans;
                fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
                if (fewer.empty() || Failure(seed, fewer, 0).empty()) continue;
                plans = std::move(fewer);
                shorter = true;
            }
        }
        return plans;
    }

    // Planned edits as a fixed test lists them.
    static std::string Listed(const std::vector<Planned>& plans) {
        std::string listed;
        for (const Planned& p : plans)
            listed += "\n    {Kind(" + std::to_string(static_cast<int>(p.kind)) + "), {" +
                      std::to_string(p.range.start) + ", " + std::to_string(p.range.end) + "}, \"" +
                      Shown(p.text) + "\", " + std::to_string(p.type) + ", {" +
                      std::to_string(p.copied.start) + ", " + std::to_string(p.copied.end) + "}},";
        return listed;
    }

    std::mt19937 mRandom;
};

// Transition text looks like scene heading text: redone typing, and a deletion undone, once came
// back in the Scene Heading's character style.
TEST_F(KVSPTextEditUndoTest, TextInAnElementThatLooksLikeAnotherComesBackInItsOwnStyle) {
    ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE", SH}, {"CUT TO:", T}});
    mDocument->ClearAll();
    Select({18, 18});
    Press(KVKey(U'x', 0));
    const SCTextState typed = StateOf(*mScript);
    mDocument->Undo();
    mDocument->Redo();
    EXPECT_EQ(typed, StateOf(*mScript));
    Select({12, 16});
    Press(KVKey(KVKey::kDelete));
    mDocument->Undo();
    EXPECT_EQ(typed, StateOf(*mScript));
}

// Each edit, undone, gives back the state before it, and redone, the state after it; undoing the
// whole sequence gives back the first state, and redoing it, the last. A command or a key is at
// most one undo step (typed keys may share one). A failing seed is shown with its edits shrunk to
// the fewest that still fail. A long run: KORVEL_EDIT_UNDO_SEEDS and KORVEL_EDIT_UNDO_EDITS.
TEST_F(KVSPTextEditUndoTest, UndoAndRedoGiveBackTheStatesAroundEveryEdit) {
    const SeedRun run = SeedRunFor(40, 30);
    for (unsigned seed = run.first; seed <= run.last; ++seed) {
        std::vector<Planned> plans;
        const std::string failure = Failure(seed, plans, run.edits);
        if (failure.empty()) continue;
        std::vector<Planned> shrunk = Shrunk(seed, plans);
        ADD_FAILURE() << "seed " << seed << " at " << failure << "\nshrunk to " << Failure(seed, shrunk, 0)
                      << "\nas planned:" << Listed(shrunk);
    }
}

// What the script keeps beside its text and runs: its notes, its deleted-text runs and the cast
// stored with each scene heading.
struct SideState {
    std::vector<std::string> notes;
    std::vector<std::string> deletions;
    std::vector<std::string> casts;
    bool operator==(const SideState&) const = default;
};

void PrintTo(const SideState& state, std::ostream* out) {
    for (const auto* list : {&state.notes, &state.deletions, &state.casts})
        for (const std::string& line : *list) *out << "\n  " << line;
}

SideState SideStateOf(KVScript& script) {
    SideState state;
    KVSPText& text = *script.GetText();
    for (const KVScriptNote* note : text.GetScriptNoteMgr().GetNotesInIDOrder())
        state.notes.push_back(std::to_string(note->id) + " at " + std::to_string(note->anchor) + " \"" +
                              note->text + "\" " + note->name + " " + note->type);
    for (const KVDeletionRun& run : script.GetDeletionMgr().GetDeletionRuns())
        state.deletions.push_back(std::to_string(run.GetPosition()) + ":" +
                                  std::to_string(run.GetRevisionID()));
    for (const KVSPParagraphRun& run : text.GetParagraphDataMgr()->GetRuns()) {
        std::string cast = std::to_string(run.GetRange().start) + ":";
        const KVCastMemberList members = run.GetCastList();
        for (const KVCastMember& member : members.GetMembers())
            cast += " " + member.name + (member.speaking ? "" : "(n)");
        state.casts.push_back(cast);
    }
    return state;
}

class KVSPTextSideUndoTest : public KVSPTextEditUndoTest {
protected:
    // The edits of the text, and besides them notes added and deleted, typing and deleting while
    // revisions are tracked, and non-speaking characters added and removed.
    Done SideEdit() {
        switch (Pick(5)) {
            case 0: {
                KVScriptNoteMgr& notes = mText->GetScriptNoteMgr();
                const int at = PickOffset();
                const KVUndoScope group(mText->GetUndoable(), kNoteAction);
                if (notes.GetNoteCount() > 0 && Pick(2) == 0) {
                    notes.DeleteNote(*notes.GetNoteAt(Pick(notes.GetNoteCount())));
                    return {"note deleted"};
                }
                const std::int32_t id =
                    notes.CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, KVScriptNoteMgr::kNewID, at);
                if (KVScriptNote* note = notes.GetNote(id)) note->SetText("note " + std::to_string(id));
                return {"note at " + std::to_string(at)};
            }
            case 1: {
                KVRevisionMgr& revisions = mText->GetTextData().GetRevisionMgr();
                revisions.SetRevisionMode(true);
                const Done done = Edit();
                revisions.SetRevisionMode(false);
                return {"in revision mode: " + done.what, done.actions};
            }
            case 2: {
                // The scene of the heading that starts the script.
                const KVScene scene(0, mText);
                KVCastListUtils cast(*mScript);
                if (Pick(2) == 0) {
                    cast.AddNonSpeakingCharacter(Pick(2) ? "WAITER" : "DOG", scene);
                    return {"non-speaking added"};
                }
                cast.RemoveNonSpeakingCharacter(Pick(2) ? "WAITER" : "DOG", scene);
                return {"non-speaking removed"};
            }
            default:
                return Edit();
        }
    }

    // The side edits of the seeds of the run, each undone and redone as in the edits' test.
    void CheckSideSeeds(const SeedRun& run) {
        for (unsigned seed = run.first; seed <= run.last; ++seed) {
            Start(seed);
            KVRevisionMgr& revisions = mText->GetTextData().GetRevisionMgr();
            revisions.SetRevisions({KVRevisionObject("Blue", KVColor::Blue, 5)});
            revisions.SetActiveIndex(0);
            mScript->ScriptChanged();
            std::string done;
            for (int step = 0; step < run.edits; ++step) {
                const SCTextState before = StateOf(*mScript);
                const SideState sideBefore = SideStateOf(*mScript);
                const std::size_t undoCount = mDocument->GetUndoCount();
                const Done edit = SideEdit();
                done += "\n  " + edit.what;
                SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step) +
                             ", edits:" + done);
                const SCTextState after = StateOf(*mScript);
                const SideState sideAfter = SideStateOf(*mScript);
                const std::size_t steps = mDocument->GetUndoCount() - undoCount;
                ASSERT_LE(steps, edit.actions);
                if (steps == 0) {
                    ASSERT_EQ(before, after);
                    ASSERT_EQ(sideBefore, sideAfter);
                    continue;
                }
                for (std::size_t i = 0; i < steps; ++i) mDocument->Undo();
                ASSERT_EQ(before, StateOf(*mScript));
                ASSERT_EQ(sideBefore, SideStateOf(*mScript));
                for (std::size_t i = 0; i < steps; ++i) mDocument->Redo();
                ASSERT_EQ(after, StateOf(*mScript));
                ASSERT_EQ(sideAfter, SideStateOf(*mScript));
            }
        }
    }

    // The undo action of a note added or deleted, as the note commands open it.
    static constexpr int kNoteAction = 1025;
};

// As above, with the notes, the deleted-text runs and the scenes' stored casts compared too (a long
// run: KORVEL_SIDE_UNDO_SEEDS and KORVEL_SIDE_UNDO_EDITS).
TEST_F(KVSPTextSideUndoTest, UndoAndRedoGiveBackNotesRevisionsAndCasts) {
    CheckSideSeeds(SeedRunFor(20, 25, "KORVEL_SIDE_UNDO"));
}

// Seeds of the side edits that once failed: a copy of several paragraphs pasted in revision mode
// at the end of the text, redone, lost the run a pasted paragraph had taken once its text was in
// (seed 162); a non-speaking character removed from a heading without a run made a run in no
// undo step (85); a paste that took a note over lost it when undone (78); a cast edit of a
// heading without a run left a run without data when undone (51).
TEST_F(KVSPTextSideUndoTest, SideEditSeedsThatOnceFailed) {
    for (const unsigned seed : {51u, 78u, 85u, 162u}) CheckSideSeeds({seed, seed, 25});
}

// The reference screenplay's opening, each paragraph given its element's style sheet as a new
// script's text is styled.
void StyleAsElements(KVScript& script, const std::vector<SCParagraph>& paragraphs) {
    KVSPText& text = *script.GetText();
    for (KVElement& element : script.GetElements().GetElements())
        text.DefineStyleSheet(element.GetFontSpec(), element.GetParagraphSpec(),
                              KVFolioText::Redefinition::kKeep);
    std::string content;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) content += (i == 0 ? "" : "\r") + paragraphs[i].text;
    text.SetText(KVString(content), KVRangeSpec(0, 0));
    const std::vector<int> starts = ScriptTesting::ParagraphStarts(paragraphs);
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const KVElement* element = script.GetElements().FindByType(paragraphs[i].type);
        text.ApplyStyleSheetToParagraph(element->GetParagraphSpec().GetStyleSheetID(), KVRangeSpec(starts[i]),
                                        KVFolioText::LineBreaks::kKeep);
    }
}

// The style sheet of every unit of the range, and of its paragraphs.
std::vector<std::string> StyleSheetsOf(KVSPText& text, Range range) {
    std::vector<std::string> sheets;
    for (int at = range.start; at < range.end; ++at) {
        const KVStyleSheetID id = text.GetStyleSheetID(KVRangeSpec(at, at + 1));
        sheets.push_back(std::to_string(at) + ": " + std::to_string(id.GetStyleID()) + "/" +
                         std::to_string(id.GetParagraphStyleID()));
    }
    return sheets;
}

// Deleting the end of one paragraph and the start of the next ("NG|Ga" over a scene heading's end
// and the Action after it), then undoing, once gave the characters after the break the style sheet
// of the paragraph before it (restyling the element left them as they were).
TEST_F(KVSPTextEditUndoTest, UndoingADeletionOverABreakGivesBackEachUnitsStyleSheet) {
    std::vector<SCParagraph> paragraphs = ScriptTesting::ReferenceScriptParagraphs(124);
    paragraphs.resize(24);
    StyleAsElements(*mScript, paragraphs);
    mDocument->ClearAll();
    const std::vector<int> starts = ScriptTesting::ParagraphStarts(paragraphs);
    enum class Way { kClearCommand, kDeleteKey };
    for (std::size_t i = 1; i + 1 < starts.size(); ++i) {
        const Range deleted{starts[i] - 3, starts[i] + 2};
        const std::vector<std::string> before = StyleSheetsOf(*mText, deleted);
        for (const Way way : {Way::kClearCommand, Way::kDeleteKey}) {
            SCOPED_TRACE("break before paragraph " + std::to_string(i) +
                         (way == Way::kDeleteKey ? ", Delete key" : ", Clear"));
            if (way == Way::kDeleteKey) {
                Select(deleted);
                Press(KVKey(KVKey::kDelete));
            } else {
                const KVUndoScope group(mText->GetUndoable(), kClearAction);
                mText->DeleteText(KVRangeSpec(deleted));
            }
            mDocument->Undo();
            EXPECT_EQ(before, StyleSheetsOf(*mText, deleted));
            mDocument->ClearAll();
        }
    }
}

}  // namespace

// Typing after the caret moved is an undo step of its own, however the caret was placed: a key
// typed just before or after the character typed last is taken back alone, and then the first.
TEST_F(KVSPTextEditUndoTest, TypingAfterACaretJumpIsItsOwnStep) {
    for (const bool byChange : {false, true}) {
        for (const int jump : {-1, -2, 2}) {
            SCOPED_TRACE(std::string(byChange ? "changed" : "set") + " selection, jump " +
                         std::to_string(jump));
            Start(1);
            {
                const KVUndoScope group(mText->GetUndoable(), kClearAction);
                mText->DeleteText(KVRangeSpec(3, 6));
            }
            const SCTextState original = StateOf(*mScript);
            const auto place = [&](int offset) {
                if (byChange)
                    mText->ChangeSelection(KVRangeSpec(offset), KVSPText::CaretDisplay::kHidden);
                else
                    Select({offset, offset});
            };
            place(12);
            Press(KVKey(U'x', 0));
            const SCTextState once = StateOf(*mScript);
            place(13 + jump);
            const std::size_t before = mDocument->GetUndoCount();
            Press(KVKey(U'x', 0));
            EXPECT_EQ(before + 1, mDocument->GetUndoCount());
            mDocument->Undo();
            EXPECT_EQ(once, StateOf(*mScript));
            mDocument->Undo();
            EXPECT_EQ(original, StateOf(*mScript));
        }
    }
}

namespace {

// What the clipboard holds for a paste: text of another program, or a styled scrap of a stretch
// of the script.
struct ClipboardCase {
    const char* name;
    const char* text;
    Range scrap;
};
const ClipboardCase kClipboardCases[] = {
    {"words", "alpha beta", {}},
    {"two lines", "one\ntwo", {}},
    {"two lines and a line feed", "one\ntwo\n", {}},
    {"lines ended by returns", "a\r\rb\r", {}},
    {"a styled scrap within a paragraph", nullptr, {17, 21}},
    {"a styled scrap of whole paragraphs", nullptr, {17, 42}},
};

}  // namespace

// The Edit menu's paste of what another program put on the clipboard made no undo record: the
// next undo undid the step before it over the pasted text, failed ("Undo Element Change failed:
// Text engine failure.") and cleared the history. Whatever the clipboard holds, after a Return
// or over a selection, the paste is one step: one undo gives back the text, its runs and
// elements exactly, and redo the pasted state.
TEST_F(KVSPTextEditUndoTest, APasteOfTheClipboardIsOneStepUndoneExactly) {
    KVClipboardImp::SetInstance(std::make_unique<kvtest::MemoryClipboard>());
    for (const ClipboardCase& c : kClipboardCases) {
        for (const bool overSelection : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (overSelection ? " over a selection" : " after a Return"));
            Start(1);
            if (overSelection) {
                Select({3, 9});
            } else {
                Select({Length(), Length()});
                Press(KVKey(KVKey::kEnter));
            }
            KVClipboard::Clear();
            if (c.text) {
                KVClipboard::PutText(KVString(c.text));
            } else {
                std::unique_ptr<KVFolioScrapText> scrap = mText->CopyToNewScrap(KVRangeSpec(c.scrap));
                KVMemObject block;
                {
                    KVOStream out(block);
                    out.WriteObject(*scrap);
                }
                KVClipboard::PutData(KVClipboardType(KVString(KVFolioText::kScrapType)), block);
            }
            const SCTextState before = StateOf(*mScript);
            const std::size_t steps = mDocument->GetUndoCount();
            KVPasteCommand(mText).Execute();
            const SCTextState pasted = StateOf(*mScript);
            ASSERT_NE(before, pasted);
            EXPECT_EQ(steps + 1, mDocument->GetUndoCount());
            mDocument->Undo();
            EXPECT_EQ(before, StateOf(*mScript));
            EXPECT_EQ(steps, mDocument->GetUndoCount());
            mDocument->Redo();
            EXPECT_EQ(pasted, StateOf(*mScript));
            EXPECT_EQ(std::vector<std::string>(), mAlerts);
        }
    }
    KVClipboardImp::Reset();
}

// Typing over a selection took two undos: the first took back all but the first key, leaving
// "One s" of "One small" typed over "One two". The keys typed over a selection are one step
// with the text they replace.
TEST_F(KVSPTextEditUndoTest, TypingOverASelectionIsOneStep) {
    struct Case {
        const char* name;
        Range selection;
    };
    const Case cases[] = {
        {"a word", {22, 28}},
        {"the end of one paragraph and the start of the next", {14, 23}},
        {"whole paragraphs", {17, 41}},
        {"everything", {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(1);
        Select({c.selection.start, c.selection.end < 0 ? Length() : c.selection.end});
        const SCTextState before = StateOf(*mScript);
        const std::size_t steps = mDocument->GetUndoCount();
        for (const char key : std::string("small")) Press(KVKey(static_cast<char32_t>(key), 0));
        const SCTextState typed = StateOf(*mScript);
        ASSERT_NE(before, typed);
        EXPECT_EQ(steps + 1, mDocument->GetUndoCount());
        mDocument->Undo();
        EXPECT_EQ(before, StateOf(*mScript));
        mDocument->Redo();
        EXPECT_EQ(typed, StateOf(*mScript));
        EXPECT_EQ(std::vector<std::string>(), mAlerts);
    }
}

// Typed or pasted text in a paragraph before the empty last paragraph, with a run of its own,
// once moved that run onto the paragraph edited ("64-73" for "73-73"), leaving the last
// paragraph without one; undoing a deletion there did the same.
TEST_F(KVSPTextEditUndoTest, AnEditBeforeAnEmptyLastParagraphLeavesItsRunOnIt) {
    struct Case {
        const char* name;
        Kind kind;
        int at;
        const char* text;
    };
    const Case cases[] = {
        {"a key typed within the paragraph before", Kind::kTyping, 66, "a"},
        {"a key typed at its start", Kind::kTyping, 64, "a"},
        {"a key typed at its end", Kind::kTyping, 71, "a"},
        {"a paste of two paragraphs", Kind::kPlainPaste, 66, "two\rlines"},
        {"a key typed in an earlier paragraph", Kind::kTyping, 20, "say"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(2);  // an even seed: the script ends with an empty paragraph
        const std::vector<KVSPParagraphRun>& runs = mText->GetParagraphDataMgr()->GetRuns();
        const auto atEnd = [this] { return Spanned({Length(), Length()}); };
        ASSERT_EQ(atEnd(), Spanned(runs.back().GetRange()));
        // The run before it, moved when the edit is before it.
        Range before = runs[runs.size() - 2].GetRange();
        const int length = Length();
        Make({c.kind, {c.at, c.at}, c.text, {}, {}});
        if (c.at < before.start) before = {before.start + Length() - length, before.end + Length() - length};
        ASSERT_GE(runs.size(), 2u);
        EXPECT_EQ("p8", runs.back().GetTitle());
        EXPECT_EQ(atEnd(), Spanned(runs.back().GetRange()));
        EXPECT_EQ(Spanned(before), Spanned(runs[runs.size() - 2].GetRange()));
        mDocument->Undo();
        EXPECT_EQ(atEnd(), Spanned(runs.back().GetRange())) << "undone";
    }
}

// The random edits' failing sequences, shrunk. Each ended with an edit just before the empty last
// paragraph: undone, its record kept that paragraph's run over the paragraph before, and redone,
// the run lay over both ("64-71" for "71-71").
TEST_F(KVSPTextEditUndoTest, ShrunkSequencesUndoAndRedoExactly) {
    struct Case {
        unsigned seed;
        std::vector<Planned> edits;
    };
    const Range none;
    const std::vector<Case> cases = {
        {160, {{Kind::kForwardDelete, {66, 66}, "", {}, none}}},
        {78, {{Kind::kForwardDelete, {60, 70}, "", {}, none}, {Kind::kDelete, {58, 58}, "", {}, none}}},
        {102, {{Kind::kDelete, {55, 61}, "", {}, none}, {Kind::kDelete, {60, 60}, "", {}, none}}},
        {290,
         {{Kind::kPlainPaste, {72, 72}, "\r", {}, none},
          {Kind::kDelete, {81, 81}, "", {}, none},
          {Kind::kForwardDelete, {64, 64}, "", {}, none}}},
        {294,
         {{Kind::kReturn, {26, 31}, "", {}, none},
          {Kind::kForwardDelete, {4, 14}, "", {}, none},
          {Kind::kStyledPaste, {48, 48}, "", {}, {55, 65}},
          {Kind::kDelete, {73, 73}, "", {}, none}}},
        {298,
         {{Kind::kStyledPaste, {50, 62}, "", {}, {60, 62}},
          {Kind::kReturn, {42, 43}, "", {}, none},
          {Kind::kDelete, {63, 63}, "", {}, none}}},
        {384,
         {{Kind::kForwardDelete, {55, 62}, "", {}, none}, {Kind::kForwardDelete, {62, 62}, "", {}, none}}},
    };
    for (const Case& c : cases) {
        std::vector<Planned> edits = c.edits;
        EXPECT_EQ("", Failure(c.seed, edits, 0)) << "seed " << c.seed;
    }
}

// A non-speaking character added to a scene whose heading had no run makes one; undone, the
// heading once kept a run without data where it had none.
TEST_F(KVSPTextSideUndoTest, UndoingACastEditOfAHeadingWithoutARunLeavesItWithout) {
    ScriptTesting::FillParagraphs(*mScript, kScript);
    mDocument->ClearAll();
    ASSERT_EQ(nullptr, KVScene(0, mText).GetParagraphRun());
    const SCTextState before = StateOf(*mScript);
    KVCastListUtils(*mScript).AddNonSpeakingCharacter("DOG", KVScene(0, mText));
    const SCTextState added = StateOf(*mScript);
    const SideState sideAdded = SideStateOf(*mScript);
    ASSERT_EQ(1u, mDocument->GetUndoCount());
    mDocument->Undo();
    EXPECT_EQ(before, StateOf(*mScript));
    EXPECT_EQ(nullptr, KVScene(0, mText).GetParagraphRun());
    mDocument->Redo();
    EXPECT_EQ(added, StateOf(*mScript));
    EXPECT_EQ(sideAdded, SideStateOf(*mScript));
}
// A copy of two paragraphs pasted into a paragraph with a note takes the note over; undone, the
// paragraph once came back without its note ("notes 1," gone from its run) and the note list
// without the note, the step not having kept them before the note moved.
TEST_F(KVSPTextSideUndoTest, UndoingAPasteThatTakesANoteOverGivesTheNoteBack) {
    Start(78);  // an even seed: the script ends with an empty paragraph
    {
        const KVUndoScope group(mText->GetUndoable(), kNoteAction);
        mText->GetScriptNoteMgr().CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, KVScriptNoteMgr::kNewID,
                                             Length());
    }
    const SCTextState before = StateOf(*mScript);
    const SideState sideBefore = SideStateOf(*mScript);
    const std::size_t steps = mDocument->GetUndoCount();
    Make({Kind::kStyledPaste, {Length(), Length()}, "", {}, {28, 38}});
    const SCTextState pasted = StateOf(*mScript);
    const SideState sidePasted = SideStateOf(*mScript);
    ASSERT_EQ(steps + 1, mDocument->GetUndoCount());
    mDocument->Undo();
    EXPECT_EQ(before, StateOf(*mScript));
    EXPECT_EQ(sideBefore, SideStateOf(*mScript));
    mDocument->Redo();
    EXPECT_EQ(pasted, StateOf(*mScript));
    EXPECT_EQ(sidePasted, SideStateOf(*mScript));
}

// Removing a character from a scene whose heading has no run once gave the heading a run without
// data, in no undo step: the text's runs changed with nothing to undo.
TEST_F(KVSPTextSideUndoTest, RemovingACharacterFromAHeadingWithoutARunChangesNothing) {
    ScriptTesting::FillParagraphs(*mScript, kScript);
    mDocument->ClearAll();
    const SCTextState before = StateOf(*mScript);
    EXPECT_FALSE(KVCastListUtils(*mScript).RemoveNonSpeakingCharacter("DOG", KVScene(0, mText)));
    EXPECT_EQ(before, StateOf(*mScript));
    EXPECT_EQ(0u, mDocument->GetUndoCount());
}
