// The reference screenplay edited by seeded random sequences of what a writer does (typing, the
// Delete keys, Return, Tab, element shortcuts and element changes, cut and paste from one line to
// several pages, locking and unlocking pages, moving, inserting, cutting and pasting whole scenes
// in a scene pane, undo and redo), each followed by the layout the
// next drawing does: after every edit each line starts where, on the page and at the height, a
// fresh layout of a copy of the text puts it, and each page carries the same MORE/CONTINUED
// marks. A failing sequence is shrunk to the fewest edits that still fail and printed as steps.
//
// A long run: KORVEL_FRESH_LAYOUT_SEEDS=first-last (or a count from 1) and
// KORVEL_FRESH_LAYOUT_EDITS=edits per seed (scripts/fresh-layout-long-run.sh).

#include "script/Text/KVSPText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Document/KVDocument.h"
#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVClipboard.h"
#include "Common/UI/KVClipboardImp.h"
#include "Common/UI/KVClipboardType.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Text/KVFolioTextClipboard.h"
#include "FolioText/Text/KVIdleLayout.h"
#include "engine/document/TEDocument.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/TELineQueries.h"
#include "engine/layout/TEWaitingPageBreaks.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/TETextBlock.h"
#include "script/Commands/KVTextCommand.h"
#include "script/Document/KVNewScriptDefaults.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Pages/KVPageRun.h"
#include "script/Panes/KVScenePane.h"
#include "script/Panes/KVScenePaneCommandFactory.h"
#include "script/Scenes/KVSceneCopyScrap.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCFreshPages.h"
#include "tests/script/support/SCMarkGraphics.h"
#include "tests/script/support/SCPageLines.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/script/support/SCScenePaneHalf.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/script/support/SCTextState.h"
#include "tests/support/KVMemoryClipboard.h"

namespace {

using namespace ScriptTesting;
namespace Types = KVElementTypes;
using Range = KVGenericRange<int>;

constexpr int kScenes = 124;
// Undo groups of the commands made here as the application's commands make them.
constexpr int kCutAction = 12;
constexpr int kPasteAction = 13;
constexpr int kElementAction = 1008;
// A window's text area, a little wider than a letter page.
constexpr KVGenericRect<int> kSurface{0, 0, 700, 900};
// A letter page and the gap below it, in document units.
constexpr int kPageStep = 806;

// ---- Edits ---------------------------------------------------------------------------------

// What a writer does. Offsets are clamped to the text when an edit is played, so that an edit
// list stays playable when edits are taken out of it.
enum class Op {
    kType,
    kDelete,
    kForwardDelete,
    kReturn,
    kTab,
    kShortcut,
    kElement,
    kPaste,
    kPasteOutside,
    kCut,
    kLock,
    kUnlock,
    kUndo,
    kRedo,
    kMoveScenes,
    kInsertScene,
    kCutScenes,
    kPasteScenes
};

struct Edit {
    Op op = Op::kType;
    int at = 0;           // the selection's start
    int length = 0;       // the selection's length
    int count = 1;        // keys pressed; the length of the stretch copied; scenes moved or cut
    int source = 0;       // where the stretch copied begins; the first scene moved or cut
    int digit = 0;        // the element shortcut's digit
    bool option = false;  // the shortcut retypes the paragraph; unlocking takes every level; the
                          // paste is made outside a command
    bool styled = false;  // the clipboard holds a styled scrap of the text, else the text typed
    KVElementTypeID type = 0;
    std::string text;  // typed
};

// The default elements by their shortcut digits.
const char* ElementOfDigit(int digit) {
    static const char* const kNames[] = {"General",  "Scene Heading", "Action", "Character", "Parenthetical",
                                         "Dialogue", "Transition",    "Shot",   "Cast List", "New Act"};
    return kNames[digit];
}

// The element types an element change sets, with their elements' names.
struct ElementType {
    KVElementTypeID type;
    const char* name;
};
constexpr ElementType kElementTypes[] = {
    {Types::kSceneHeading, "Scene Heading"}, {Types::kAction, "Action"},
    {Types::kCharacter, "Character"},        {Types::kParenthetical, "Parenthetical"},
    {Types::kDialogue, "Dialogue"},          {Types::kTransition, "Transition"},
};

const char* NameOfType(KVElementTypeID type) {
    for (const ElementType& element : kElementTypes)
        if (element.type == type) return element.name;
    return "?";
}

std::string Shown(std::string text) {
    std::replace(text.begin(), text.end(), '\r', '|');
    return text;
}

std::string Describe(const Edit& edit) {
    std::ostringstream out;
    const std::string where = " at " + std::to_string(edit.at) +
                              (edit.length ? "-" + std::to_string(edit.at + edit.length) : std::string());
    const std::string times = edit.count > 1 ? " x" + std::to_string(edit.count) : std::string();
    switch (edit.op) {
        case Op::kType:
            out << "type \"" << Shown(edit.text) << "\"" << where;
            break;
        case Op::kDelete:
            out << "Delete" << times << where;
            break;
        case Op::kForwardDelete:
            out << "forward Delete" << times << where;
            break;
        case Op::kReturn:
            out << "Return" << where;
            break;
        case Op::kTab:
            out << "Tab" << where;
            break;
        case Op::kShortcut:
            out << (edit.option ? "Ctrl-Alt-" : "Ctrl-") << edit.digit << " (" << ElementOfDigit(edit.digit)
                << ")" << where;
            break;
        case Op::kElement:
            out << "element " << NameOfType(edit.type) << where;
            break;
        case Op::kPaste:
            out << "paste " << edit.source << "-" << edit.source + edit.count << " (copied)" << where
                << (edit.option ? " outside a command" : "");
            break;
        case Op::kPasteOutside:
            if (edit.styled)
                out << "clipboard: scrap of " << edit.source << "-" << edit.source + edit.count;
            else
                out << "clipboard: \"" << Shown(edit.text) << "\"";
            out << (edit.option ? ", pasted outside a command" : ", Paste") << where;
            break;
        case Op::kCut:
            out << "cut" << where;
            break;
        case Op::kLock:
            out << "lock pages";
            break;
        case Op::kUnlock:
            out << (edit.option ? "unlock all pages" : "unlock the last level");
            break;
        case Op::kUndo:
            out << "undo";
            break;
        case Op::kRedo:
            out << "redo";
            break;
        case Op::kMoveScenes:
            out << "drag scenes " << edit.source << "+" << edit.count << " before scene " << edit.at;
            break;
        case Op::kInsertScene:
            out << "new scene after scene " << edit.at;
            break;
        case Op::kCutScenes:
            out << "cut scenes " << edit.source << "+" << edit.count;
            break;
        case Op::kPasteScenes:
            out << "paste scenes after scene " << edit.at;
            break;
    }
    return out.str();
}

std::string Describe(const std::vector<Edit>& edits) {
    std::string steps;
    for (std::size_t i = 0; i < edits.size(); ++i)
        steps += "\n  " + std::to_string(i + 1) + ". " + Describe(edits[i]);
    return steps;
}

// A scene pane of the edited script with the index-card commands and its selection in a member,
// as the writer uses it to rearrange scenes.
class ScenePane : public SCScenePaneHalf<KVScenePane> {
public:
    explicit ScenePane(KVScript* script) : SCScenePaneHalf<KVScenePane>(kSummaryCards, script) {
        SetCommandFactory(std::make_shared<KVScenePaneCommandFactory>());
    }
    KVContextMenuItem::ItemList BuildContextMenu() override { return {}; }
    std::unique_ptr<KVSceneItemImp> CreateItemForDrawing(KVGraphics&, int, const KVGenericPoint<int>&,
                                                         bool) override {
        return nullptr;
    }
};

// ---- Layouts -------------------------------------------------------------------------------

using Pages = SCPages;

// Seeds and edits per seed: those given in the environment (the variables PREFIX_SEEDS and
// PREFIX_EDITS), else the few a test run makes.
struct RunSize {
    unsigned firstSeed = 1;
    unsigned lastSeed = 1;
    int edits = 0;
};

RunSize RunSizeFor(unsigned seeds, int edits, const std::string& prefix = "KORVEL_FRESH_LAYOUT") {
    RunSize size{1, seeds, edits};
    if (const char* given = std::getenv((prefix + "_SEEDS").c_str())) {
        const std::string range = given;
        const std::size_t dash = range.find('-');
        if (dash == std::string::npos) {
            size.lastSeed = static_cast<unsigned>(std::stoul(range));
        } else {
            size.firstSeed = static_cast<unsigned>(std::stoul(range.substr(0, dash)));
            size.lastSeed = static_cast<unsigned>(std::stoul(range.substr(dash + 1)));
        }
    }
    if (const char* given = std::getenv((prefix + "_EDITS").c_str())) size.edits = std::stoi(given);
    return size;
}

// ---- The fixture ---------------------------------------------------------------------------

class KVSPTextFreshLayoutTest : public SCAlertingScriptFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        SCAlertingScriptFixture::SetUp();
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        KVClipboardImp::SetInstance(std::make_unique<kvtest::MemoryClipboard>());
        // The script as a new script is made and typed into: letter pages, every element styled,
        // the MORE/CONTINUED marks on, scene marks numbered too.
        mText->SetPaperSize(8.5, 11.0);
        mText->SetPageView();
        mScript->DefineElementStyles(KVScript::Restyle::kYes);
        KVNewScriptDefaults::SetDefaultMoreContinued(*mScript);
        KVMoreContinued marks = mScript->GetMoreContinued();
        marks.SetSceneBottomOfPage(true);
        marks.SetSceneTopOfNext(true);
        marks.SetContinuedNumber(true);
        mText->SetMoreContinued(marks);
        mText->SetBreakDialogueAndActionAtSentences(GetParam());
        FillParagraphs(*mScript, StartParagraphs());
        mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
        KVNotificationCenter::GetInstance().Perform();
        auto imp = std::make_unique<SCMarkGraphicsImp>();
        mMarks = imp.get();
        mGraphics = std::make_unique<KVGraphics>(std::move(imp));
    }
    void TearDown() override {
        StopEditing();
        KVClipboardImp::Reset();
        SCAlertingScriptFixture::TearDown();
    }
    // The script typed before the edits.
    virtual std::vector<SCParagraph> StartParagraphs() { return ReferenceScriptParagraphs(kScenes); }

    // A copy of the typed script to edit, as read from its stream: the same start for every seed.
    void StartEditing() {
        StopEditing();
        mEdited = StartedCopy();
        mActive = mEdited.get();
        mDocument->ClearAll();
    }
    void StopEditing() {
        if (!mEdited) return;
        KVNotificationCenter::GetInstance().Perform();
        mDocument->ClearAll();
        mActive = nullptr;
        mOther.reset();
        mEdited.reset();
    }
    std::unique_ptr<KVScript> StartedCopy() {
        std::unique_ptr<KVScript> copy = ReadBackInNewScript(*mText);
        KVSPText& text = *copy->GetText();
        text.SetPaintSurface(KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(kSurface)));
        text.GetPageCount(KVFolioText::PageLayout::kLayOut);
        KVNotificationCenter::GetInstance().Perform();
        return copy;
    }
    // The script the edits go to and the pages are compared for.
    KVScript& Active() { return *mActive; }
    KVSPText& Text() { return *mActive->GetText(); }
    int Length() { return Text().GetTextLength(); }

    // ---- Reading the pages ----

    Pages PagesOf(KVScript& script) { return PagesOfText(*script.GetText(), *mGraphics, *mMarks); }
    // The pages of a copy of the edited text, laid out from nothing.
    Pages FreshPages() {
        std::unique_ptr<KVScript> copy = ReadBackInNewScript(Text());
        copy->GetText()->SetPaintSurface(KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(kSurface)));
        Pages pages = PagesOf(*copy);
        KVNotificationCenter::GetInstance().Perform();
        return pages;
    }
    // The edited pages, then the fresh ones: in this order, whatever order a compiler evaluates
    // a call's arguments in.
    std::string DifferenceFromFresh() {
        const Pages edited = PagesOf(Active());
        const Pages fresh = FreshPages();
        if (std::string difference = DifferenceOfPages(edited, fresh); !difference.empty()) return difference;
        return DifferenceOfPageStarts();
    }
    // The page starts the text answers, kept from one reading to the next, are those its lines
    // give now.
    std::string DifferenceOfPageStarts() {
        const int pages = Text().GetPageCount(KVFolioText::PageLayout::kAsLaidOut);
        for (int page = 0; page < pages; ++page) {
            const int kept = Text().GetPageStartOffset(page);
            const std::int64_t read = TextEngine::PageStartOffset(Text().GetEngineRef(), page);
            if (kept != read)
                return "page " + std::to_string(page) + " starts at " + std::to_string(kept) + " as kept, " +
                       std::to_string(read) + " as read";
        }
        return "";
    }

    // ---- Making edits ----

    // What the pane's event loop and its next drawing do after a key or a command: the whole text
    // laid out, or, with idle layout, the text down to two pages below the caret (what a window
    // shows and its page more), the rest left marked for idle time.
    void AfterAction() {
        KVNotificationCenter::GetInstance().Perform();
        if (!mIdleLayout) {
            Text().GetPageCount(KVFolioText::PageLayout::kLayOut);
            return;
        }
        const KVGenericRect<int> caret = Text().GetCharacterRect(
            KVFolioText::RectOrigin::kView, KVFolioText::RectUnits::kDocument, KVRangeSpec(Selected().start));
        TextEngine::LayOutThrough(Text().GetEngineRef(), caret.Bottom() + 2 * kPageStep);
    }
    // The slices idle time runs until no block is left marked.
    void FinishIdleLayout() {
        while (TextEngine::LayOutMarkedBlocks(Text().GetEngineRef(), KVIdleLayout::kBlocksPerSlice)) {
        }
    }
    // The first line laid out so far that a fresh layout places elsewhere, in words.
    static std::string SettledDifference(const std::vector<SCPlacedLine>& settled, const Pages& fresh) {
        if (settled.size() > fresh.lines.size())
            return std::to_string(settled.size()) + " lines laid out, " + std::to_string(fresh.lines.size()) +
                   " fresh";
        for (std::size_t i = 0; i < settled.size(); ++i) {
            if (settled[i] == fresh.lines[i]) continue;
            std::ostringstream out;
            out << "line " << i << " laid out so far: ";
            PrintTo(settled[i], &out);
            out << ", fresh ";
            PrintTo(fresh.lines[i], &out);
            return out.str();
        }
        return {};
    }
    void Select(int at, int length) {
        const int start = std::clamp(at, 0, Length());
        const int end = std::clamp(at + length, start, Length());
        Text().SetSelection(KVRangeSpec(start, end), KVFolioText::CaretDisplay::kShown);
    }
    Range Selected() { return Text().GetSelection(); }
    void Press(const KVKey& key, bool command = false, bool option = false) {
        KVKeyEvent event(command, option, false, 0, key);
        if (!mKeysAsWindow) {
            Text().CharTyped(event);
        } else {
            // As the window types a key: the page breaks of its block may wait for the repaint,
            // and run after it.
            {
                const TextEngine::TypedKeyPageBreaks typed(Text().GetEngineRef());
                Text().CharTyped(event);
            }
            TextEngine::FinishWaitingPageBreaks(Text().GetEngineRef());
        }
        AfterAction();
    }

    // The stretch as the clipboard holds a copy: the scrap's stream form.
    KVMemObject Copy(Range range) {
        std::unique_ptr<KVFolioScrapText> scrap = Text().CopyToNewScrap(KVRangeSpec(range));
        KVMemObject block;
        {
            KVOStream out(block);
            out.WriteObject(*scrap);
        }
        return block;
    }

    void Play(const Edit& edit) {
        switch (edit.op) {
            case Op::kType:
                Select(edit.at, edit.length);
                for (const char c : edit.text)
                    Press(c == '\r' ? KVKey(KVKey::kEnter) : KVKey(static_cast<char32_t>(c), 0));
                return;
            case Op::kDelete:
            case Op::kForwardDelete:
                Select(edit.at, edit.length);
                for (int key = 0; key < edit.count; ++key)
                    Press(KVKey(edit.op == Op::kDelete ? KVKey::kDelete : KVKey::kFwdDelete));
                return;
            case Op::kReturn:
                Select(edit.at, edit.length);
                Press(KVKey(KVKey::kEnter));
                return;
            case Op::kTab:
                Select(edit.at, edit.length);
                Press(KVKey(KVKey::kTab));
                return;
            case Op::kShortcut:
                Select(edit.at, edit.length);
                Press(KVKey(static_cast<char32_t>(U'0' + edit.digit), 0), true, edit.option);
                return;
            case Op::kElement: {
                Select(edit.at, edit.length);
                const KVElement element = *Active().GetElements().FindByType(edit.type);
                {
                    const KVUndoScope group(Text().GetUndoable(), kElementAction);
                    Text().SetParagraphElement(element, KVRangeSpec(Selected()),
                                               KVScript::ElementFixups::kApply, KVScript::Restyle::kYes,
                                               KVScript::SceneNumbers::kClear);
                }
                AfterAction();
                return;
            }
            case Op::kPaste: {
                Select(edit.source, edit.count);
                KVMemObject copied = Copy(Selected());
                Select(edit.at, edit.length);
                if (edit.option) {
                    Text().PasteScrapMemory(copied, KVRangeSpec(Selected()));
                } else {
                    const KVUndoScope group(Text().GetUndoable(), kPasteAction);
                    Text().PasteScrapMemory(copied, KVRangeSpec(Selected()));
                }
                AfterAction();
                return;
            }
            case Op::kPasteOutside: {
                KVClipboard::Clear();
                if (edit.styled) {
                    Select(edit.source, edit.count);
                    KVMemObject copied = Copy(Selected());
                    KVClipboard::PutData(KVClipboardType(KVString(KVFolioText::kScrapType)), copied);
                } else {
                    KVClipboard::PutText(KVString(edit.text));
                }
                Select(edit.at, edit.length);
                if (edit.option)
                    Text().GetClipboard().PasteFromClipboard(KVRangeSpec(Selected()),
                                                             KVClipboard::kGeneralBoard);
                else
                    KVPasteCommand(&Text()).Execute();
                AfterAction();
                return;
            }
            case Op::kCut: {
                Select(edit.at, edit.length);
                const Range cut = Selected();
                static_cast<void>(Copy(cut));
                {
                    const KVUndoScope group(Text().GetUndoable(), kCutAction);
                    Text().DeleteText(KVRangeSpec(cut));
                }
                AfterAction();
                return;
            }
            case Op::kLock:
            case Op::kUnlock:
                ChangeLockedPages(edit);
                return;
            case Op::kUndo:
                if (mDocument->CanUndo()) mDocument->Undo();
                AfterAction();
                return;
            case Op::kRedo:
                if (mDocument->CanRedo()) mDocument->Redo();
                AfterAction();
                return;
            case Op::kMoveScenes:
            case Op::kInsertScene:
            case Op::kCutScenes:
            case Op::kPasteScenes:
                PlaySceneEdit(edit);
                AfterAction();
                return;
        }
    }
    // Scene indexes are taken modulo the scenes there are, so that a shrunk list stays playable.
    void PlaySceneEdit(const Edit& edit) {
        KVScript& script = Active();
        script.UpdateSceneList();
        const int scenes = script.GetSceneCount();
        ScenePane pane(&script);
        const int first = scenes ? edit.source % scenes : 0;
        const int last = std::min(first + edit.count, scenes) - 1;
        const auto selectFromFirst = [&] {
            pane.selection.clear();
            for (int i = first; i <= last; ++i) pane.selection.push_back(i);
        };
        switch (edit.op) {
            case Op::kMoveScenes: {
                if (!scenes) return;
                selectFromFirst();
                KVSceneCopyScrap scrap(script, pane.GetSelectedScenes());
                pane.dropIndex = edit.at % (scenes + 1);
                pane.PasteScenes(scrap, KVScenePane::DropSource::kThisScript);
                return;
            }
            case Op::kInsertScene:
                if (scenes) pane.selection = {edit.at % scenes};
                pane.InsertNewScene();
                return;
            case Op::kCutScenes:
                if (!scenes) return;
                selectFromFirst();
                pane.ExecuteCommand(12);
                return;
            default:
                if (scenes) pane.selection = {edit.at % scenes};
                pane.ExecuteCommand(14);
                return;
        }
    }
    // As the commands do: the pages change, the edit history goes, the script tells its views.
    void ChangeLockedPages(const Edit& edit) {
        KVLockedPageMgr& pages = Text().GetTextData().GetLockedPageMgr();
        const bool changed = edit.op == Op::kLock ? pages.LockPages() : pages.Unlock(edit.option);
        if (!changed) return;
        mDocument->ClearAll();
        Post(KVScript::kScriptChanged, Active().GetSubjectSender());
        if (edit.op == Op::kUnlock) Text().LayoutUpTo(KVPositionSpec(Length()));
        AfterAction();
    }

    // ---- Random edits ----

    int Pick(int count) { return std::uniform_int_distribution<int>(0, std::max(count, 1) - 1)(mRandom); }
    // Anywhere; just before or after a page break, where the rules work, or a text block's start,
    // where they look into the next block; at a paragraph's end; at the end of the text.
    int PickOffset() {
        const int kind = Pick(20);
        if (kind < 7) return Pick(Length() + 1);
        if (kind < 13) {
            const int pages = Text().GetPageCount(KVFolioText::PageLayout::kAsLaidOut);
            if (pages < 2) return Pick(Length() + 1);
            return Near(Text().GetPageStartOffset(1 + Pick(pages - 1)));
        }
        if (kind < 16) {
            const std::vector<std::int64_t> starts = BlockStartsOf(Text());
            return Near(
                static_cast<int>(starts[static_cast<std::size_t>(Pick(static_cast<int>(starts.size())))]));
        }
        if (kind < 18) {
            return Text()
                .ResolveRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText,
                                                   KVRangeSpec(Pick(Length() + 1))))
                .end;
        }
        return Length() - Pick(3);
    }
    int Near(int offset) { return std::clamp(offset - 400 + Pick(500), 0, Length()); }
    std::string PickText() {
        static const char* const kTexts[] = {"x", "word ", "Tom", ". ", "Then he goes. ", "a", "?", " "};
        return kTexts[Pick(std::size(kTexts))];
    }
    Edit NextEdit() {
        Edit edit;
        edit.at = PickOffset();
        // A caret mostly; else a selection of up to a few lines.
        edit.length = Pick(5) == 0 ? 1 + Pick(200) : 0;
        const int kind = Pick(108);
        if (kind < 24) {
            edit.op = Op::kType;
            edit.text = PickText();
        } else if (kind < 36) {
            edit.op = Op::kDelete;
            edit.count = 1 + Pick(4);
        } else if (kind < 44) {
            edit.op = Op::kForwardDelete;
            edit.count = 1 + Pick(4);
        } else if (kind < 53) {
            edit.op = Op::kReturn;
        } else if (kind < 57) {
            edit.op = Op::kTab;
        } else if (kind < 65) {
            edit.op = Op::kShortcut;
            static const int kDigits[] = {0, 1, 2, 3, 4, 5, 6, 9};
            edit.digit = kDigits[Pick(std::size(kDigits))];
            edit.option = Pick(3) == 0;
        } else if (kind < 70) {
            edit.op = Op::kElement;
            edit.type = kElementTypes[Pick(std::size(kElementTypes))].type;
        } else if (kind < 76) {
            edit.op = Op::kPaste;
            // From one line to several pages.
            edit.count = Pick(3) == 0 ? 1000 + Pick(12000) : 20 + Pick(300);
            edit.source = Pick(std::max(Length() - edit.count, 1));
        } else if (kind < 80) {
            edit.op = Op::kCut;
            edit.length = Pick(3) == 0 ? 1000 + Pick(8000) : 1 + Pick(300);
        } else if (kind < 82) {
            edit.op = Op::kLock;
        } else if (kind < 84) {
            edit.op = Op::kUnlock;
            edit.option = Pick(2) == 0;
        } else if (kind < 94) {
            edit.op = Op::kUndo;
        } else if (kind < 100) {
            edit.op = Op::kRedo;
        } else {
            // A scene pane's edits: one to three whole scenes moved, a new scene, cut or pasted.
            static const Op kSceneOps[] = {Op::kMoveScenes, Op::kInsertScene, Op::kCutScenes,
                                           Op::kPasteScenes};
            edit.op = kSceneOps[(kind - 100) / 2];
            edit.source = Pick(kScenes);
            edit.count = 1 + Pick(3);
            edit.at = Pick(kScenes + 1);
        }
        return edit;
    }

    // ---- Runs ----

    // Plays the edits from the typed script, comparing after each: the index of the first edit
    // after which the pages differ from a fresh layout (with the difference), or none.
    struct Failure {
        std::size_t edit = 0;
        std::string difference;
    };
    std::optional<Failure> PlayAll(const std::vector<Edit>& edits) {
        StartEditing();
        for (std::size_t i = 0; i < edits.size(); ++i) {
            Play(edits[i]);
            std::string difference = DifferenceFromFresh();
            if (!difference.empty()) return Failure{i, difference};
        }
        return std::nullopt;
    }
    // The fewest edits found that still fail the check: chunks taken out while the rest fails,
    // halving.
    using Check = std::function<std::optional<Failure>(const std::vector<Edit>&)>;
    std::vector<Edit> Shrink(std::vector<Edit> edits, const Check& check) {
        for (std::size_t chunk = edits.size() / 2; chunk >= 1; chunk /= 2) {
            for (std::size_t from = 0; from + chunk <= edits.size();) {
                std::vector<Edit> fewer = edits;
                fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(from),
                            fewer.begin() + static_cast<std::ptrdiff_t>(from + chunk));
                if (const std::optional<Failure> failure = check(fewer)) {
                    fewer.resize(failure->edit + 1);
                    edits = fewer;
                } else {
                    from += chunk;
                }
            }
        }
        return edits;
    }

    // One seed: random edits, compared after each; a failure is shrunk and reported.
    void RunSeed(unsigned seed, int count) {
        mRandom.seed(seed);
        // Odd seeds type as the window does.
        mKeysAsWindow = seed % 2 == 1;
        StartEditing();
        std::vector<Edit> edits;
        for (int i = 0; i < count; ++i) {
            edits.push_back(NextEdit());
            Play(edits.back());
            const std::string difference = DifferenceFromFresh();
            if (difference.empty()) continue;
            const std::vector<Edit> fewest =
                Shrink(edits, [this](const auto& list) { return PlayAll(list); });
            const std::optional<Failure> failure = PlayAll(fewest);
            ADD_FAILURE() << "seed " << seed << ", after edit " << i + 1 << ": " << difference
                          << "\nshrunk to " << fewest.size() << " edits ("
                          << (failure ? failure->difference : std::string("it no longer fails alone"))
                          << "):" << Describe(fewest);
            return;
        }
    }

    // ---- Undo over a whole sequence ----

    // What another program puts on the clipboard: words, lines ended by line feeds or returns,
    // blank lines, a line feed alone.
    std::string PickOutsideText() {
        static const char* const kTexts[] = {"alpha beta",
                                             "one\ntwo",
                                             "one\ntwo\n",
                                             "Line.\r\nNext line.",
                                             "\n",
                                             "a\n\nb",
                                             "INT. BARN - NIGHT\nHe waits.",
                                             "tail\r"};
        return kTexts[Pick(std::size(kTexts))];
    }
    // A random edit the undo runs make: no undo or redo of its own; one paste in three made
    // outside a command (as a script's plug-in or a drop makes it); one edit in eight a paste of
    // what the clipboard holds, plain text of another program or a styled scrap.
    Edit NextUndoableEdit() {
        Edit edit = NextEdit();
        while (edit.op == Op::kUndo || edit.op == Op::kRedo) edit = NextEdit();
        if (edit.op == Op::kPaste) edit.option = edit.source % 3 == 0;
        if (Pick(8) == 0) {
            edit.op = Op::kPasteOutside;
            edit.styled = Pick(3) == 0;
            edit.option = Pick(3) == 0;
            edit.count = 1 + Pick(400);
            edit.source = Pick(std::max(Length() - edit.count, 1));
            edit.text = PickOutsideText();
        }
        return edit;
    }
    // Plays the edits, then undoes every step and redoes every step: a failure when undoing does
    // not give back the state the history started from (the typed script, or the script as a
    // change of the locked pages, which clears the history, left it), or redoing the state after
    // the last edit.
    std::optional<Failure> UndoFailure(const std::vector<Edit>& edits) {
        StartEditing();
        SCTextState first = StateOf(Active());
        for (const Edit& edit : edits) {
            Play(edit);
            if ((edit.op == Op::kLock || edit.op == Op::kUnlock) && !mDocument->CanUndo())
                first = StateOf(Active());
        }
        const SCTextState last = StateOf(Active());
        const std::size_t lastEdit = edits.empty() ? 0 : edits.size() - 1;
        const std::size_t steps = mDocument->GetUndoCount();
        for (std::size_t step = 0; step < steps; ++step) {
            if (const std::optional<std::string> failed = Perform(&KVDocument::Undo))
                return Failure{lastEdit, "undo " + std::to_string(step + 1) + " of " + std::to_string(steps) +
                                             " failed: " + *failed};
        }
        if (std::string difference = DifferenceOfStates(first, StateOf(Active())); !difference.empty())
            return Failure{lastEdit, "undoing all " + std::to_string(steps) + " steps: " + difference};
        for (std::size_t step = 0; step < steps; ++step) {
            if (const std::optional<std::string> failed = Perform(&KVDocument::Redo))
                return Failure{lastEdit, "redo " + std::to_string(step + 1) + " failed: " + *failed};
        }
        if (std::string difference = DifferenceOfStates(last, StateOf(Active())); !difference.empty())
            return Failure{lastEdit, "redoing all " + std::to_string(steps) + " steps: " + difference};
        return std::nullopt;
    }
    // One undo or redo as the Edit menu makes it; its failure, if any, in words (the manager
    // reports a failing step in an alert and drops the history).
    std::optional<std::string> Perform(void (KVDocument::*command)()) {
        const std::size_t alerts = mAlerts.size();
        try {
            (mDocument->*command)();
        } catch (const KVException& failure) {
            AfterAction();
            return std::string(failure.what());
        }
        AfterAction();
        if (mAlerts.size() > alerts) return "alert \"" + mAlerts.back() + "\"";
        return std::nullopt;
    }
    // One seed: random edits, then the whole history undone and redone; a failure is shrunk.
    void RunUndoSeed(unsigned seed, int count) {
        mRandom.seed(seed);
        mKeysAsWindow = seed % 2 == 1;
        StartEditing();
        std::vector<Edit> edits;
        for (int i = 0; i < count; ++i) edits.push_back(NextUndoableEdit());
        const std::optional<Failure> failure = UndoFailure(edits);
        if (!failure) return;
        const std::vector<Edit> fewest =
            Shrink(edits, [this](const auto& list) { return UndoFailure(list); });
        const std::optional<Failure> shrunk = UndoFailure(fewest);
        ADD_FAILURE() << "seed " << seed << ", after edit " << count << ": " << failure->difference
                      << "\nshrunk to " << fewest.size() << " edits ("
                      << (shrunk ? shrunk->difference : std::string("it no longer fails alone"))
                      << "):" << Describe(fewest);
    }

    // ---- The runs the tests make ----

    // Seeded random edits, each compared with a fresh layout.
    void CheckEveryEdit(const RunSize& size) {
        StartEditing();
        ASSERT_EQ("", DifferenceFromFresh()) << "before any edit";
        for (unsigned seed = size.firstSeed; seed <= size.lastSeed; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            RunSeed(seed, size.edits);
        }
    }
    // The same with the pages below the window left for idle time.
    void CheckIdleLayout(const RunSize& size) {
        mIdleLayout = true;
        for (unsigned seed = size.firstSeed; seed <= size.lastSeed; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            mRandom.seed(seed);
            StartEditing();
            std::vector<Edit> edits;
            for (int i = 0; i < size.edits; ++i) {
                edits.push_back(NextEdit());
                Play(edits.back());
                const std::vector<SCPlacedLine> settled = SettledLinesOf(Text());
                ASSERT_EQ("", SettledDifference(settled, FreshPages()))
                    << "after edit " << i + 1 << Describe(edits);
                if (i % 10 != 9 && i + 1 != size.edits) continue;
                FinishIdleLayout();
                ASSERT_EQ("", DifferenceFromFresh())
                    << "idle layout done, after edit " << i + 1 << Describe(edits);
            }
        }
    }

    std::unique_ptr<KVScript> mEdited;
    // A second copy, edited in turn with the first by TwoTextsEditedInTurn.
    std::unique_ptr<KVScript> mOther;
    KVScript* mActive = nullptr;
    bool mIdleLayout = false;
    // Keys typed as the window types them (their page breaks left waiting, then run).
    bool mKeysAsWindow = false;
    SCMarkGraphicsImp* mMarks = nullptr;
    std::unique_ptr<KVGraphics> mGraphics;
    std::mt19937 mRandom;
};

TEST_P(KVSPTextFreshLayoutTest, EveryEditLeavesThePagesOfAFreshLayout) {
    CheckEveryEdit(RunSizeFor(6, 30));
}

// With the pages below what a window shows left for idle time: after every edit the lines laid out
// so far stand where a fresh layout puts them, and every few edits, once the idle slices have run,
// every page does. A long run: KORVEL_IDLE_LAYOUT_SEEDS and KORVEL_IDLE_LAYOUT_EDITS.
TEST_P(KVSPTextFreshLayoutTest, WithIdleLayoutWhatIsLaidOutAndThenEveryPageIsAFreshLayout) {
    CheckIdleLayout(RunSizeFor(4, 30, "KORVEL_IDLE_LAYOUT"));
}

// A key just after a text block's start changes what the page breaks of the block before read of
// it: that block's last pass is taken up at its first step that read across, and the pages equal
// a fresh layout's at every block of the script, with the key and after it is taken back.
TEST_P(KVSPTextFreshLayoutTest, KeysAtEveryBlockStartLeaveThePagesOfAFreshLayout) {
    StartEditing();
    std::vector<int> starts;
    {
        const TextEngine::MemoryLock document(Text().GetEngineRef());
        const TextEngine::Document* doc = document.As<TextEngine::Document>();
        const TextEngine::MemoryLock blocks(doc->blocks);
        const std::int64_t count = TextEngine::GetRecordCount(doc->blocks);
        for (std::int64_t k = 1; k < count; ++k)
            starts.push_back(static_cast<int>(blocks.As<TextEngine::TextBlock>()[k].begin));
    }
    ASSERT_GT(starts.size(), 4u);
    for (const int start : starts) {
        for (const int into : {1, 6}) {
            Select(start + into, 0);
            Press(KVKey(U'x', 0));
            ASSERT_EQ("", DifferenceFromFresh()) << "x typed at " << start + into;
            Press(KVKey(KVKey::kDelete));
            ASSERT_EQ("", DifferenceFromFresh()) << "x taken back at " << start + into;
        }
    }
}

// Undoing every step of a random sequence of edits gives back the text, its formats, elements
// and paragraph data as they were before it, and redoing every step, as they were after it. A
// long run: KORVEL_UNDO_SEEDS and KORVEL_UNDO_EDITS (scripts/undo-long-run.sh).
TEST_P(KVSPTextFreshLayoutTest, UndoingEveryEditGivesBackTheStartAndRedoingGivesBackTheEnd) {
    const RunSize size = RunSizeFor(20, 40, "KORVEL_UNDO");
    for (unsigned seed = size.firstSeed; seed <= size.lastSeed; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RunUndoSeed(seed, size.edits);
    }
}

// Two screenplay texts, one breaking speeches at sentences and one not, edited and laid out in
// turn: each keeps the pages of its own fresh layout, which pagination state shared between
// texts would not.
TEST_P(KVSPTextFreshLayoutTest, TwoTextsEditedInTurnEachKeepTheirFreshLayout) {
    StartEditing();
    // The other setting is read with the copy, as a script saved with it opens.
    mText->SetBreakDialogueAndActionAtSentences(!GetParam());
    mOther = StartedCopy();
    mText->SetBreakDialogueAndActionAtSentences(GetParam());
    mDocument->ClearAll();
    KVScript* const scripts[] = {mEdited.get(), mOther.get()};
    for (KVScript* script : scripts) {
        mActive = script;
        ASSERT_EQ("", DifferenceFromFresh()) << "before any edit, text " << (script == mOther.get() ? 2 : 1);
    }
    std::vector<Edit> edits[2];
    mRandom.seed(GetParam() ? 11 : 12);
    for (int i = 0; i < 24; ++i) {
        const int which = i % 2;
        mActive = scripts[which];
        edits[which].push_back(NextEdit());
        Play(edits[which].back());
        for (int k = 0; k < 2; ++k) {
            mActive = scripts[k];
            const std::string difference = DifferenceFromFresh();
            ASSERT_EQ("", difference)
                << "text " << k + 1 << " after edit " << i + 1 << " (of text " << which + 1
                << "); text 1:" << Describe(edits[0]) << "\ntext 2:" << Describe(edits[1]);
        }
    }
}

// Edit lists the random runs found failing, shrunk, each with the sentence setting it failed
// under and what a reader saw before the fault was mended.
enum class Setting { kWholeSpeeches, kSplitAtSentences, kBoth };
struct ShrunkCase {
    const char* failedBefore;
    Setting setting;
    std::vector<Edit> edits;
};
// The edits of the lists below, as their descriptions read.
Edit Keys(Op op, int at = 0, int length = 0, int count = 1) {
    Edit edit;
    edit.op = op;
    edit.at = at;
    edit.length = length;
    edit.count = count;
    return edit;
}
Edit Typed(const char* text, int at, int length = 0) {
    Edit edit = Keys(Op::kType, at, length);
    edit.text = text;
    return edit;
}
Edit Shortcut(int digit, int at, int length = 0) {
    Edit edit = Keys(Op::kShortcut, at, length);
    edit.digit = digit;
    return edit;
}
Edit ElementChange(KVElementTypeID type, int at, int length = 0) {
    Edit edit = Keys(Op::kElement, at, length);
    edit.type = type;
    return edit;
}
Edit Pasted(int source, int count, int at, int length = 0) {
    Edit edit = Keys(Op::kPaste, at, length, count);
    edit.source = source;
    return edit;
}
Edit OptionShortcut(int digit, int at, int length = 0) {
    Edit edit = Shortcut(digit, at, length);
    edit.option = true;
    return edit;
}
Edit UnlockingAll() {
    Edit edit = Keys(Op::kUnlock);
    edit.option = true;
    return edit;
}

const ShrunkCase kShrunkCases[] = {
    {"after unlocking, a line broke one character early, at the locked page's old start",
     Setting::kBoth,
     {Keys(Op::kLock), Shortcut(3, 40017, 36), Keys(Op::kUnlock)}},
    {"after unlocking every page, the pages still broke where they were locked",
     Setting::kBoth,
     {Keys(Op::kLock), Keys(Op::kCut, 40778, 282), UnlockingAll()}},
    {"a Tab over a selection of locked pages, then unlocking them, left a page one line short",
     Setting::kSplitAtSentences,
     {Keys(Op::kLock), Keys(Op::kTab, 54888, 114), UnlockingAll()}},
    {"a paragraph retyped as a Transition over a page break moved its break at the next Return",
     Setting::kWholeSpeeches,
     {ElementChange(Types::kTransition, 77068, 142), Keys(Op::kReturn, 80170)}},
    {"undoing a Return over a paragraph given an element shortcut left the last lines a page early",
     Setting::kWholeSpeeches,
     {Pasted(174606, 200, 113346), Shortcut(0, 176459), Keys(Op::kReturn, 176455, 187), Keys(Op::kUndo)}},
    {"a Return near the end, then element shortcuts far before it, kept the last lines a page late",
     Setting::kWholeSpeeches,
     {Keys(Op::kReturn, 176259), Shortcut(5, 120608, 21), Shortcut(0, 159030, 82)}},
    {"a letter typed after a Return inside a speech near the end moved the next page's start",
     Setting::kWholeSpeeches,
     {Typed("word ", 30157), Shortcut(1, 168011), ElementChange(Types::kParenthetical, 146138),
      Keys(Op::kCut, 116992, 2250), Keys(Op::kReturn, 174022), Typed("x", 174023)}},
    {"a stretch deleted before a paste at the end left the last page's lines on the page before",
     Setting::kWholeSpeeches,
     {Pasted(107200, 245, 176259), Keys(Op::kDelete, 175307, 123)}},
    {"a cut to the end of locked pages, leaving a cue last, kept the cue at the page's foot",
     Setting::kWholeSpeeches,
     {Typed("Tom", 61105, 148), Keys(Op::kReturn, 142367), Typed("Then he goes. ", 33862),
      Keys(Op::kForwardDelete, 119069, 130, 3), Typed("Tom", 82794), Shortcut(4, 35471, 59),
      Typed(". ", 12423), Shortcut(0, 120219), Keys(Op::kLock), Shortcut(3, 175953),
      Keys(Op::kCut, 175954, 2979)}},
    {"a sentence typed over a selection kept a split speech's lines on the page before",
     Setting::kSplitAtSentences,
     {Typed(". ", 100272, 192)}},
    {"a paste of several pages over a selection kept a split speech on the page before",
     Setting::kSplitAtSentences,
     {Pasted(145346, 7845, 63011, 190)}},
    {"a cut of several pages kept a split speech after it on the page before",
     Setting::kSplitAtSentences,
     {Keys(Op::kCut, 117297, 5591)}},
    {"plain typing and deleting far apart left the lines after them a page late",
     Setting::kSplitAtSentences,
     {Keys(Op::kDelete, 36568, 69, 3), Typed("Then he goes. ", 41501)}},
    {"a sentence typed after a short paste moved a split speech's page break",
     Setting::kSplitAtSentences,
     {Pasted(121397, 29, 93250), Typed(". ", 64149)}},
    {"deleting, retyping an element, typing and a cut far apart moved a page break between them",
     Setting::kSplitAtSentences,
     {Keys(Op::kForwardDelete, 132219, 134, 4), Shortcut(2, 45600, 196), Typed("a", 128537, 58),
      Keys(Op::kCut, 156440, 245)}},
    {"a cut joining a speech to the action after it kept the action's wider lines from the first "
     "new line that started where an old one had",
     Setting::kWholeSpeeches,
     {Keys(Op::kCut, 5187, 17)}},
    {"two cuts far apart, the second joining a speech to the action after it, kept the action's lines",
     Setting::kWholeSpeeches,
     {Keys(Op::kCut, 37044, 90), Keys(Op::kCut, 126787, 249)}},
    {"a full stop typed over a locked page's start left the word before it alone on the page before",
     Setting::kWholeSpeeches,
     {Keys(Op::kLock), Typed(". ", 3843, 31)}},
    {"a page of one word locked before a locked page: a fresh layout lost the later page's break",
     Setting::kWholeSpeeches,
     {Keys(Op::kForwardDelete, 21631, 102, 4), Typed("word ", 73934), Keys(Op::kLock),
      Pasted(126251, 118, 111282), Typed("?", 67289, 71), Keys(Op::kReturn, 117563), Keys(Op::kLock)}},
    {"a fresh layout left a scene heading alone at a page foot above a cue whose parentheticals "
     "filled the rules' window, where the edited text moved the heading with the cue",
     Setting::kSplitAtSentences,
     {Pasted(53922, 54, 40784), ElementChange(Types::kCharacter, 11607, 185), Typed("word ", 55292),
      OptionShortcut(4, 91479), Shortcut(4, 167591), Keys(Op::kReturn, 44436), Typed("word ", 30126),
      Keys(Op::kCut, 19454, 74), Keys(Op::kCut, 20547, 77), Keys(Op::kUndo), Pasted(84292, 4346, 40837, 58),
      OptionShortcut(6, 48333), Keys(Op::kUndo), Typed("word ", 92562)}},
    {"a word retyped above a long transition, its lines split at a sentence before, left the "
     "transition's page break a line early, where an earlier pass had forced it",
     Setting::kSplitAtSentences,
     {OptionShortcut(6, 26093, 131), Pasted(106643, 209, 10409), ElementChange(Types::kTransition, 12577),
      Typed("Tom", 25821, 22)}},
    {"deletions below a retyped cue left a page break a line early, where an earlier pass had "
     "forced it",
     Setting::kSplitAtSentences,
     {Keys(Op::kCut, 45200, 7252), Shortcut(5, 45556), ElementChange(Types::kCharacter, 47378),
      Typed("Tom", 54071, 23), ElementChange(Types::kTransition, 57934), Shortcut(9, 33905),
      Typed("Tom", 11677, 159), Keys(Op::kDelete, 54250, 122, 4), Keys(Op::kForwardDelete, 56620, 0, 2)}},
    {"a cue moved to the next page with the scene heading above it left its own break standing: "
     "a later split forced it again, the heading alone on a page, and a fresh layout split a "
     "speech a page further on where the edited text did not",
     Setting::kSplitAtSentences,
     {Keys(Op::kForwardDelete, 4944, 159, 3), ElementChange(Types::kParenthetical, 14494),
      Keys(Op::kReturn, 12395, 188), Keys(Op::kCut, 2741, 104), Typed("x", 15574)}},
    {"a cue over parentheticals only, moved to the next page with the scene heading above it, "
     "left its own break standing, and an edit further on forced it again a page late",
     Setting::kWholeSpeeches,
     {Keys(Op::kCut, 23825, 130), Keys(Op::kDelete, 101065, 164, 4), Shortcut(1, 73530, 70),
      Typed("x", 169362, 146), Keys(Op::kCut, 28681, 7355), Keys(Op::kCut, 66708, 3372),
      ElementChange(Types::kParenthetical, 133339, 171), ElementChange(Types::kParenthetical, 134774, 17)}},
    {"locking pages kept a sentence split that started no page, where a fresh layout of the "
     "locked pages breaks the line only at the locked start",
     Setting::kSplitAtSentences,
     {Typed("?", 57326, 75), Keys(Op::kCut, 12451, 277), Keys(Op::kReturn, 85984, 120),
      Keys(Op::kDelete, 108508), Keys(Op::kCut, 26292, 8541), Keys(Op::kCut, 56316, 251),
      Typed(" ", 18737, 32), Keys(Op::kCut, 0, 7344), OptionShortcut(9, 4821, 173), Typed(" ", 9159, 59),
      Pasted(137371, 277, 12652), Keys(Op::kCut, 29386, 80), Typed(". ", 24697), Keys(Op::kLock),
      Keys(Op::kCut, 70564, 253), Keys(Op::kReturn, 70033), Keys(Op::kLock)}},
    {"a cut over locked pages left a locked start where a style run begins inside a line; the line "
     "ran on past it, and a deletion further down kept the lines before it but lost the break "
     "that had moved a cue to the next page",
     Setting::kWholeSpeeches,
     {ElementChange(Types::kTransition, 22700), Keys(Op::kLock), Keys(Op::kCut, 30376, 7040),
      Keys(Op::kDelete, 31139)}},
    {"a sentence typed over the text's first paragraphs kept a line broken at a sentence start "
     "pages later, where the sentence no longer began a page",
     Setting::kSplitAtSentences,
     {Typed("Then he goes. ", 0, 143)}},
};

TEST_P(KVSPTextFreshLayoutTest, EditListsThatOnceFailedLeaveThePagesOfAFreshLayout) {
    const Setting setting = GetParam() ? Setting::kSplitAtSentences : Setting::kWholeSpeeches;
    for (const ShrunkCase& shrunk : kShrunkCases) {
        if (shrunk.setting != setting && shrunk.setting != Setting::kBoth) continue;
        if (const std::optional<Failure> failure = PlayAll(shrunk.edits))
            ADD_FAILURE() << "before, " << shrunk.failedBefore << "; after edit " << failure->edit + 1 << ": "
                          << failure->difference << Describe(shrunk.edits);
    }
}

// Edit lists the random undo runs found failing, shrunk, with what undoing them did before the
// fault was mended.
struct ShrunkUndoCase {
    const char* failedBefore;
    std::vector<Edit> edits;
};
Edit PastedOutsideACommand(int source, int count, int at, int length = 0) {
    Edit edit = Pasted(source, count, at, length);
    edit.option = true;
    return edit;
}
const ShrunkUndoCase kShrunkUndoCases[] = {
    {"a paste outside a command recorded one step, and undoing it left the pasted text",
     {PastedOutsideACommand(74820, 99, 95360)}},
    {"a paste outside a command recorded six steps, and undoing them left part of the pasted text",
     {PastedOutsideACommand(71811, 37, 92276)}},
    {"a paste over a selection outside a command left the pasted text in place of the selection",
     {PastedOutsideACommand(1257, 174, 129276, 165)}},
};

TEST_P(KVSPTextFreshLayoutTest, EditListsThatOnceFailedUndoAndRedoExactly) {
    for (const ShrunkUndoCase& shrunk : kShrunkUndoCases) {
        if (const std::optional<Failure> failure = UndoFailure(shrunk.edits))
            ADD_FAILURE() << "before, " << shrunk.failedBefore << "; now " << failure->difference
                          << Describe(shrunk.edits);
    }
}

INSTANTIATE_TEST_SUITE_P(Sentences, KVSPTextFreshLayoutTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "SplitAtSentences" : "WholeSpeeches";
                         });

// ---- Speeches led by long parentheticals ----------------------------------------------------

// Page ends fall where a cue and its parentheticals would stand alone above a "(MORE)", and
// the rule that moves them to the next page runs under the random edits too.
class KVSPTextFreshLayoutLeadsTest : public KVSPTextFreshLayoutTest {
protected:
    static constexpr int kLeadScenes = 40;
    std::vector<SCParagraph> StartParagraphs() override {
        return ReferenceScriptWithLongParentheticals(kLeadScenes);
    }
};

TEST_P(KVSPTextFreshLayoutLeadsTest, EveryEditLeavesThePagesOfAFreshLayout) {
    CheckEveryEdit(RunSizeFor(4, 30));
}

TEST_P(KVSPTextFreshLayoutLeadsTest, WithIdleLayoutWhatIsLaidOutAndThenEveryPageIsAFreshLayout) {
    CheckIdleLayout(RunSizeFor(2, 30, "KORVEL_IDLE_LAYOUT"));
}

INSTANTIATE_TEST_SUITE_P(Sentences, KVSPTextFreshLayoutLeadsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "SplitAtSentences" : "WholeSpeeches";
                         });

}  // namespace
