/*
 * Holds the two tables of steps by which a native file's top-level children are written and read,
 * and runs them over one document. A caller passes a table and a context to Run, or to RunStep for
 * a single element; both ask Applies, which leaves out the screenplay steps for a rich text. The
 * steps work together through the context's document and, when a screenplay is saved, through the
 * KVXMLKeptSave that holds what its last save kept. Reading depends on the table's order, because
 * some steps use what earlier ones have put into the document.
 */
#include "xml/Document/KVXMLDocumentSteps.h"

#include <utility>

#include "Common/Document/KVDocument.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationSuppressor.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Rich/KVRTText.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "xml/Alternates/KVXMLAltCollectionReader.h"
#include "xml/Alternates/KVXMLAltCollectionWriter.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Document/KVTextXMLDocument.h"
#include "xml/Document/KVXMLCastListConversion.h"
#include "xml/Document/KVXMLFeatureSteps.h"
#include "xml/Document/KVXMLKeptSave.h"
#include "xml/Document/KVXMLUserDataNodeWriter.h"
#include "xml/Elements/KVXMLElementNodeReader.h"
#include "xml/Nodes/KVXMLHeaderAndFooterNode.h"
#include "xml/Nodes/KVXMLLockedPagesNode.h"
#include "xml/Nodes/KVXMLMoresAndContinuedsNode.h"
#include "xml/Nodes/KVXMLSPPageLayoutNode.h"
#include "xml/Nodes/KVXMLSceneNumberOptionsNode.h"
#include "xml/Nodes/KVXMLSpellCheckIgnoreListsNode.h"
#include "xml/Nodes/KVXMLTargetScriptLengthNode.h"
#include "xml/Nodes/KVXMLTextPageLayoutNode.h"
#include "xml/Nodes/KVXMLTextStateNode.h"
#include "xml/Nodes/KVXMLTitlePageNode.h"
#include "xml/Nodes/KVXMLWatermarkingNode.h"
#include "xml/Nodes/KVXMLWindowStateNode.h"
#include "xml/Text/KVSPXMLText.h"
#include "xml/Text/KVXMLKeptContent.h"
#include "xml/Text/KVXMLText.h"

namespace {

constexpr const char* kContent = "Content";
constexpr const char* kUserDocumentData = "UserDocumentData";
constexpr const char* kElementSettings = "ElementSettings";

constexpr KVXMLStepScope kEvery = KVXMLStepScope::kEveryDocument;
constexpr KVXMLStepScope kScript = KVXMLStepScope::kScreenplayOnly;

// Only for steps of scope kScript: the screenplay pointer is null for a rich text and is not
// tested here.
KVScript& ScriptOf(const KVXMLStepContext& context) {
    return *context.screenplay->GetScript();
}

// Asking moves the cursor, so a child that was found is left again at once and the caller's next
// step starts from the same element as before.
bool HasChild(KVXML& xml, const char* name) {
    if (!xml.MoveToChild(name)) return false;
    xml.MoveToParent();
    return true;
}

// The paragraphs the screenplay's last save kept, for this one; made for the text on first use.
KVXMLKeptContent* KeptContentOf(KVSPDocument& screenplay) {
    const std::shared_ptr<KVSPText> text = screenplay.GetSharedText();
    // Null is also what WriteContent sets when it has finished, so the codec then simply works
    // without kept paragraphs.
    if (!text) return nullptr;
    return &KVXMLKeptSave::Of(screenplay).ContentOf(text);
}

// The content, the bulk of a file, goes straight into the file's text; a screenplay's paragraphs
// through what its last save kept of them.
void WriteContent(KVXMLStepContext& context) {
    auto* codec = dynamic_cast<KVSPXMLText*>(&context.codec);
    // Any one of these missing means there is nothing to reuse: a rich text's codec, no
    // screenplay, or a codec without a script text. The same element is then written without kept
    // parts.
    if (!codec || !context.screenplay || !codec->GetScriptText()) {
        context.codec.WriteStreamedElement(kContent);
        return;
    }
    // Takes the borrowed pointers back from the codec when the function is left, also when the
    // write throws. The codec belongs to the context and outlives this step, so it must not go on
    // using the kept parts. The guard is declared before the first pointer is set, which covers a
    // failure between the two settings as well.
    struct Unset {
        KVSPXMLText& codec;
        ~Unset() {
            codec.SetKeptContent(nullptr);
            codec.SetKeptNotes(nullptr);
        }
    } const unset{*codec};
    codec->SetKeptContent(KeptContentOf(*context.screenplay));
    KVXMLKeptNotes& notes = KVXMLKeptSave::Of(*context.screenplay).GetNotes();
    // The kept notes are matched to the text's present note manager, and their counts reset,
    // before the codec can use them for this write.
    notes.KeepOnlyNotesOf(codec->GetScriptText()->GetScriptNoteMgr());
    notes.ResetCounts();
    codec->SetKeptNotes(&notes);
    codec->WriteStreamedElement(kContent);
}

void ReadContent(KVXMLStepContext& context) {
    context.codec.ReadElement(kContent);
}

void WriteUserData(KVXMLStepContext& context) {
    // A document without user data gets no element at all.
    if (const KVUserDataCollection* collection = context.document.GetUserData()) {
        KVXMLUserDataNodeWriter().Write(context.xml, *collection);
    }
}

void ReadUserData(KVXMLStepContext& context) {
    // Goes through the file object, unlike the write, because the reading of user data belongs to
    // KVTextXMLDocument and needs the text codec.
    context.file.ReadUserData(context.codec);
}

// Through what the screenplay's last save kept of them.
void WriteElementSettings(KVXMLStepContext& context) {
    KVXMLKeptSave::Of(*context.screenplay)
        .GetSettings()
        .WriteElements(context.xml, ScriptOf(context).GetElements());
}

// The file's definitions are read over a copy of the script's, which then replaces them.
void ReadElementSettings(KVXMLStepContext& context) {
    // A file without the element leaves the script's definitions alone and causes no restyling.
    if (!HasChild(context.xml, kElementSettings)) return;
    KVElementList elements = ScriptOf(context).GetElements();
    KVXMLElementNodeReader(elements, context.xml).Read(kElementSettings);
    // The list is replaced in one call after the whole element has been read, so a read that
    // throws halfway does not get this far. This step stands first in kReadOrder, so the content
    // read later meets the file's definitions and not those of the new script.
    context.screenplay->GetText()->SetElements(elements, KVScript::Restyle::kYes);
}

void WriteAlternates(KVXMLStepContext& context) {
    KVXMLAltCollectionWriter(context.xml,
                             KVSPTextParts::Of(*context.screenplay->GetText()).GetTextData().GetAltManager())
        .Write();
}

void ReadAlternates(KVXMLStepContext& context) {
    KVXMLAltCollectionReader(context.xml,
                             KVSPTextParts::Of(*context.screenplay->GetText()).GetTextData().GetAltManager())
        .Read();
}

KVFolioText& TextOf(const KVXMLStepContext& context) {
    return *context.document.GetFolioText();
}

KVSPTextParts& ScriptTextOf(const KVXMLStepContext& context) {
    return KVSPTextParts::Of(*context.screenplay->GetText());
}

// The document's text is a paged text for both kinds.
KVMultiPageText& PagedTextOf(const KVXMLStepContext& context) {
    // The cast is to a reference, so a text that is not paged throws std::bad_cast here and ends
    // the run, where a pointer cast would give null.
    return dynamic_cast<KVMultiPageText&>(TextOf(context));
}

// NodeSteps calls its part as a function, so even a plain member of the context needs one.
KVFolioDocument& DocumentOf(const KVXMLStepContext& context) {
    return context.document;
}

KVWatermark& WatermarkOf(const KVXMLStepContext& context) {
    return PagedTextOf(context).GetWatermark();
}

KVSceneNumberMgr& SceneNumbersOf(const KVXMLStepContext& context) {
    return *ScriptTextOf(context).GetTextData().GetSceneNumberMgr();
}

// The steps of an element whose node is made over one part of the document, which `Part`
// answers: the node writes the element, or reads it.
template <class Node, auto Part>
struct NodeSteps {
    // A step's run is a plain function pointer, which a static member can fill.
    // WatermarkingSteps::Write, for example, amounts to KVXMLWatermarkingNode(context.xml,
    // WatermarkOf(context)).Write(). The node is a temporary made anew for each call, so it
    // carries nothing from one step to another.
    static void Write(KVXMLStepContext& context) { Node(context.xml, Part(context)).Write(); }
    static void Read(KVXMLStepContext& context) { Node(context.xml, Part(context)).Read(); }
};

using WatermarkingSteps = NodeSteps<KVXMLWatermarkingNode, WatermarkOf>;
using SpellCheckIgnoreListsSteps = NodeSteps<KVXMLSpellCheckIgnoreListsNode, TextOf>;
using WindowStateSteps = NodeSteps<KVXMLWindowStateNode, DocumentOf>;
using TextStateSteps = NodeSteps<KVXMLTextStateNode, TextOf>;
using MoresAndContinuedsSteps = NodeSteps<KVXMLMoresAndContinuedsNode, ScriptTextOf>;
using SceneNumberOptionsSteps = NodeSteps<KVXMLSceneNumberOptionsNode, SceneNumbersOf>;
using TargetScriptLengthSteps = NodeSteps<KVXMLTargetScriptLengthNode, ScriptOf>;

// A screenplay's header and footer through what its last save kept of them.
void WriteHeaderAndFooter(KVXMLStepContext& context) {
    // A rich text has no kept save here, and the node is given null instead.
    KVXMLKeptHeaderAndFooter* kept =
        context.screenplay ? &KVXMLKeptSave::Of(*context.screenplay).GetHeaderAndFooter() : nullptr;
    KVXMLHeaderAndFooterNode(context.xml, PagedTextOf(context).GetMultiPageData().headerMgr).Write(kept);
}

void ReadHeaderAndFooter(KVXMLStepContext& context) {
    KVXMLHeaderAndFooterNode(context.xml, PagedTextOf(context).GetMultiPageData().headerMgr).Read();
}

void WritePageLayout(KVXMLStepContext& context) {
    // ReadPageLayout makes the same choice. The two must stay in step, so that each kind of
    // document reads the element with the node class that wrote it.
    if (context.screenplay) {
        KVXMLSPPageLayoutNode(context.xml, ScriptTextOf(context)).Write();
    } else {
        KVXMLTextPageLayoutNode(context.xml, PagedTextOf(context)).Write();
    }
}

void ReadPageLayout(KVXMLStepContext& context) {
    if (context.screenplay) {
        KVXMLSPPageLayoutNode(context.xml, ScriptTextOf(context)).Read();
    } else {
        KVXMLTextPageLayoutNode(context.xml, PagedTextOf(context)).Read();
    }
}

void WriteTitlePage(KVXMLStepContext& context) {
    // Without a title page text no element is written. The title page has a kept header and footer
    // of its own, apart from the one WriteHeaderAndFooter uses for the script.
    if (KVMultiPageText* titlePage = context.screenplay->GetTitlePageText()) {
        KVXMLKeptSave& kept = KVXMLKeptSave::Of(*context.screenplay);
        KVXMLTitlePageNode(context.xml, *titlePage)
            .Write(&kept.GetTitlePage(), &kept.GetTitlePageHeaderAndFooter());
    }
}

// The file's title page replaces the new script's: a file without one leaves it empty. It then
// takes the script's paper and colours, which reach the engine with it.
// The title page's words wait to be read until someone asks for its text (the window opens on the
// script); its settings are made now.
void ReadTitlePage(KVXMLStepContext& context) {
    // Words still waiting (the new script's template, or an earlier read's) are replaced unread.
    context.screenplay->DropWaitingTitlePage();
    // Asked for only after the drop: waiting words are read when someone asks for the text, so the
    // other order could bring in the very words that are about to be replaced.
    KVMultiPageText* titlePage = context.screenplay->GetTitlePageText();
    if (!titlePage) return;
    // The suppressor lasts only to the end of this block, so it covers the removal and not the
    // read below. An empty text needs neither.
    if (titlePage->GetTextLength() > 0) {
        // Emptied as a read's starting point, not an edit: nothing to undo, nothing announced.
        const KVNotificationSuppressor quiet(KVNotificationCenter::GetInstance());
        titlePage->RemoveRange(KVRangeSpec(0, titlePage->GetTextLength()));
    }
    KVXMLTitlePageNode node(context.xml, *titlePage);
    // Without deferral the node reads settings and words together. Otherwise the settings are read
    // now and the answer is a function that reads the words; the screenplay holds it until they
    // are wanted. An empty answer means there is nothing to wait for.
    if (!KVXMLText::DefersPlainTexts()) {
        node.Read();
    } else if (KVXMLTitlePageNode::LaterRead read = node.ReadWordsLater()) {
        context.screenplay->SetWaitingTitlePage(std::move(read));
    }
    // Done after the node's read, so that the script's paper and colours win over any the title
    // page got from it. PageLayout stands earlier in kReadOrder, so whatever it read is already in
    // the script. The theme colours are applied last, once both colours are set.
    KVSPTextParts& script = ScriptTextOf(context);
    titlePage->SetPaperName(script.GetPagedText().GetPaperName());
    titlePage->SetBackgroundColor(script.GetPagedText().GetBackgroundColor());
    titlePage->SetForegroundColor(script.GetPagedText().GetForegroundColor());
    titlePage->ApplyThemeColors();
}

void WriteLockedPages(KVXMLStepContext& context) {
    KVXMLLockedPagesNode(context.xml, ScriptTextOf(context).GetTextData().GetLockedPageMgr()).Write();
}

// Positions past the text's end are dropped.
void ReadLockedPages(KVXMLStepContext& context) {
    KVSPTextParts& text = ScriptTextOf(context);
    // The limit is the length of the text as it is now, so this step must follow Content in
    // kReadOrder; earlier, the file's positions would be measured against the new script's text.
    // With 500 characters, a position of 600 is dropped.
    KVXMLLockedPagesNode(context.xml, text.GetTextData().GetLockedPageMgr())
        .Read(text.GetPagedText().GetTextLength());
}

void ConvertCastList(KVXMLStepContext& context) {
    // Versions 2 and up skip the conversion. It stands after Cast and CastList in kReadOrder, so
    // it meets a script into which those elements have already been read.
    if (context.file.GetVersion() != 1) return;
    KVXMLCastListConversion(context.xml, ScriptOf(context)).Run();
}

void AnnounceScript(KVXMLStepContext& context) {
    // Must stay the last row of kReadOrder: a step placed after it would change the script behind
    // the back of those who were just told about it.
    ScriptOf(context).ScriptChanged();
}

// "Images" is written last because the content and the other nodes name the pictures it stores.
// "ScriptNoteDefinitions" is written back so that the note markers of older files survive.
constexpr KVXMLDocumentStep kWriteOrder[] = {
    {kContent, kEvery, WriteContent},
    {"Watermarking", kEvery, WatermarkingSteps::Write},
    {"HeaderAndFooter", kEvery, WriteHeaderAndFooter},
    {"SpellCheckIgnoreLists", kEvery, SpellCheckIgnoreListsSteps::Write},
    {"PageLayout", kEvery, WritePageLayout},
    {"WindowState", kEvery, WindowStateSteps::Write},
    {"TextState", kEvery, TextStateSteps::Write},
    {kUserDocumentData, kEvery, WriteUserData},
    {kElementSettings, kScript, WriteElementSettings},
    {"TitlePage", kScript, WriteTitlePage},
    {"ScriptNoteDefinitions", kScript, KVXMLFeatureSteps::WriteScriptNoteDefinitions},
    {"UnanchoredScriptNotes", kScript, KVXMLFeatureSteps::WriteUnanchoredScriptNotes},
    {"SmartType", kScript, KVXMLFeatureSteps::WriteSmartType},
    {"MoresAndContinueds", kScript, MoresAndContinuedsSteps::Write},
    {"LockedPages", kScript, WriteLockedPages},
    {"Revisions", kScript, KVXMLFeatureSteps::WriteRevisions},
    {"DeletedText", kScript, KVXMLFeatureSteps::WriteDeletedText},
    {"SplitState", kScript, KVXMLFeatureSteps::WriteSplitState},
    {"Macros", kScript, KVXMLFeatureSteps::WriteMacros},
    {"Actors", kScript, KVXMLFeatureSteps::WriteActors},
    {"Cast", kScript, KVXMLFeatureSteps::WriteCast},
    {"SceneNumberOptions", kScript, SceneNumberOptionsSteps::Write},
    {"CastList", kScript, KVXMLFeatureSteps::WriteCastList},
    {"CharacterHighlighting", kScript, KVXMLFeatureSteps::WriteCharacterHighlighting},
    {"CharacterNavigatorPreferences", kScript, KVXMLFeatureSteps::WriteCharacterNavigatorPreferences},
    {"TagsNavigatorPreferences", kScript, KVXMLFeatureSteps::WriteTagsNavigatorPreferences},
    {"AltCollection", kScript, WriteAlternates},
    {"TargetScriptLength", kScript, TargetScriptLengthSteps::Write},
    {"ListItems", kScript, KVXMLFeatureSteps::WriteListItems},
    {"DisplayBoards", kScript, KVXMLFeatureSteps::WriteDisplayBoards},
    {"TagData", kScript, KVXMLFeatureSteps::WriteTagData},
    {"Characters", kScript, KVXMLFeatureSteps::WriteCharacters},
    {"Images", kEvery, KVXMLFeatureSteps::WriteImages},
};

// "ListItems" and "DisplayBoards" are read while notifications are suppressed (their nodes
// bracket themselves); "Script Changed" goes out once, at the end.
constexpr KVXMLDocumentStep kReadOrder[] = {
    {kElementSettings, kScript, ReadElementSettings},
    {"ScriptNoteDefinitions", kScript, KVXMLFeatureSteps::ReadScriptNoteDefinitions},
    {"PageLayout", kEvery, ReadPageLayout},
    {"HeaderAndFooter", kEvery, ReadHeaderAndFooter},
    {kContent, kEvery, ReadContent},
    {"Watermarking", kEvery, WatermarkingSteps::Read},
    {"SpellCheckIgnoreLists", kEvery, SpellCheckIgnoreListsSteps::Read},
    {"WindowState", kEvery, WindowStateSteps::Read},
    {"TextState", kEvery, TextStateSteps::Read},
    {kUserDocumentData, kEvery, ReadUserData},
    {"TitlePage", kScript, ReadTitlePage},
    {"UnanchoredScriptNotes", kScript, KVXMLFeatureSteps::ReadUnanchoredScriptNotes},
    {"SmartType", kScript, KVXMLFeatureSteps::ReadSmartType},
    {"MoresAndContinueds", kScript, MoresAndContinuedsSteps::Read},
    {"LockedPages", kScript, ReadLockedPages},
    {"Revisions", kScript, KVXMLFeatureSteps::ReadRevisions},
    {"DeletedText", kScript, KVXMLFeatureSteps::ReadDeletedText},
    {"Macros", kScript, KVXMLFeatureSteps::ReadMacros},
    {"Actors", kScript, KVXMLFeatureSteps::ReadActors},
    {"Cast", kScript, KVXMLFeatureSteps::ReadCast},
    {"SceneNumberOptions", kScript, SceneNumberOptionsSteps::Read},
    {"CastList", kScript, KVXMLFeatureSteps::ReadCastList},
    {"(cast list of version 1)", kScript, ConvertCastList},
    {"CharacterHighlighting", kScript, KVXMLFeatureSteps::ReadCharacterHighlighting},
    {"CharacterNavigatorPreferences", kScript, KVXMLFeatureSteps::ReadCharacterNavigatorPreferences},
    {"TagsNavigatorPreferences", kScript, KVXMLFeatureSteps::ReadTagsNavigatorPreferences},
    {"AltCollection", kScript, ReadAlternates},
    {"TargetScriptLength", kScript, TargetScriptLengthSteps::Read},
    {"ListItems", kScript, KVXMLFeatureSteps::ReadListItems},
    {"DisplayBoards", kScript, KVXMLFeatureSteps::ReadDisplayBoards},
    {"TagData", kScript, KVXMLFeatureSteps::ReadTagData},
    {"Characters", kScript, KVXMLFeatureSteps::ReadCharacters},
    {"Images", kEvery, KVXMLFeatureSteps::ReadImages},
    {"SplitState", kScript, KVXMLFeatureSteps::ReadSplitState},
    {"(script changed)", kScript, AnnounceScript},
};

// A row without a function is passed over. For a rich text, TitlePage has scope kScript and the
// screenplay pointer is null, so the answer is false; Content has scope kEvery and runs for both
// kinds.
bool Applies(const KVXMLDocumentStep& step, const KVXMLStepContext& context) {
    return step.run && (step.scope == kEvery || context.screenplay);
}

}  // namespace

namespace KVXMLDocumentSteps {

// The span points into a constant table that lives as long as the program, so a caller may keep
// it.
std::span<const KVXMLDocumentStep> WriteOrder() {
    return kWriteOrder;
}

// Has a row for every element of the write order, and two more that are no elements: the version 1
// cast list and the closing announcement. An element added to one table needs its row in the other
// too, or it is written and not read back, or looked for and not written. The places may differ:
// SplitState is written before Macros but read after Images.
std::span<const KVXMLDocumentStep> ReadOrder() {
    return kReadOrder;
}

// A step that throws ends the run, and the steps after it do not happen. In a read that includes
// the closing announcement, so the document is left partly read and unannounced.
void Run(std::span<const KVXMLDocumentStep> steps, KVXMLStepContext& context) {
    for (const KVXMLDocumentStep& step : steps) {
        if (Applies(step, context)) step.run(context);
    }
}

// Names are compared by their characters, so the parenthesised ones can be run this way too. A
// name that is not in the table, or belongs to a screenplay step when the document is a rich text,
// does nothing and reports nothing. The steps that normally come first are not run: LockedPages
// alone is measured against whatever text the script holds at that moment.
void RunStep(std::span<const KVXMLDocumentStep> steps, const std::string& element,
             KVXMLStepContext& context) {
    for (const KVXMLDocumentStep& step : steps) {
        if (step.element == element && Applies(step, context)) step.run(context);
    }
}

}  // namespace KVXMLDocumentSteps
