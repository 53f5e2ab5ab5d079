/*
 * Writes one screenplay paragraph as an XML element. The constructor settles the paragraph's run
 * and script element once, and the writing methods work from these. The attributes go first: the
 * paragraph format where it differs from the element's, the run's texts and the element's name.
 * The content follows, with script notes before the text and alternates after it. Along the way
 * the flags on what was written are lowered as soon as something besides plain text turns up. The
 * static questions use the same helpers, so they can be answered without making a writer.
 */
#include "xml/Text/KVXMLSPParagraphNodeWriter.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Common/Document/KVUserDataCollection.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVStyleSheetParagraphs.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Embedded/KVXMLSPEmbeddedRefNodeWriter.h"
#include "xml/Nodes/KVXMLScenePropertiesNodeWriter.h"
#include "xml/Notes/KVXMLKeptNotes.h"
#include "xml/Notes/KVXMLScriptNoteWriter.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Text/KVXMLParagraphFormats.h"
#include "xml/Text/KVXMLRunFormats.h"
#include "xml/Text/KVXMLSPTextNodeWriter.h"
#include "xml/Values/KVXMLParagraphAttributes.h"

namespace {

// The element of the paragraph, as KVSPText::GetElement answers it at its start, without a copy;
// its style sheet there is taken from the formats read for the save when they hold the paragraph.
const KVSPParagraphRun* RunStartingAt(KVSPTextParts& text, int start) {
    // The lookup may hand back a run that begins earlier, and its number, notes and alternates
    // belong to another paragraph. A run starting at 40 that is found for a paragraph starting at
    // 52 therefore counts as none.
    const KVSPParagraphRun* run = text.GetParagraphDataMgr()->GetRunAt(KVPositionSpec(start));
    return run && run->GetRange().start == start ? run : nullptr;
}

// Whether the run holds nothing a paragraph's writer writes besides its text and its notes.
bool RunHasNoPartsButNotes(const KVSPParagraphRun* run) {
    // A paragraph without a run has no parts at all, so null answers true; user data counts as
    // absent both when null and when empty.
    if (!run) return true;
    const std::shared_ptr<KVUserDataCollection>& data = run->GetUserData();
    return run->GetSceneNumber().empty() && run->GetBookmark().empty() && run->GetLabel().empty() &&
           run->GetAltIDs().empty() && (!data || data->IsEmpty());
}

// Whether the run holds nothing a paragraph's writer writes besides its text.
bool RunHasNoParts(const KVSPParagraphRun* run) {
    // The null test is repeated because the first check answers true for a missing run, whose
    // notes could not be counted.
    return RunHasNoPartsButNotes(run) && (!run || run->GetScriptNoteCount() == 0);
}

// Always gives an element: the one found, else the script's default, else the shared null element
// when there is no script.
const KVElement& ElementOf(KVSPTextParts& text, KVGenericRange<int> paragraph,
                           const KVXMLParagraphFormats* formats) {
    KVScript* script = text.GetScript();
    const KVStyleSheetID* styleSheet = formats ? formats->FindStyleSheetAtStart(paragraph) : nullptr;
    // Once the formats know the style sheet, the text is no longer asked, even if no element has
    // that style sheet; the default element is then the answer.
    const KVElement* element =
        styleSheet ? (script ? script->GetElements().FindByStyleSheetID(*styleSheet) : nullptr)
                   : text.GetElementAt(KVRangeSpec(paragraph.start));
    if (element) return *element;
    return script ? script->GetElements().GetDefaultElement() : KVElement::GetNullElement();
}

}  // namespace

KVXMLSPParagraphNodeWriter::KVXMLSPParagraphNodeWriter(
    KVSPTextParts& text, KVGenericRange<int> paragraph, KVXML& document, KVXMLScenePagination* pagination,
    KVXMLArcBeatWrites* arcs, const KVXMLParagraphFormats* formats, KVXMLRunFormats* runFormats,
    TextEngine::TextUnitsCursor* units, KVXMLKeptNotes* notes)
    : KVXMLParagraphNodeWriter(document, paragraph),
      mText(text),
      mRun(RunStartingAt(text, paragraph.start)),
      mFormats(formats),
      mElement(ElementOf(text, paragraph, formats)),
      mElementFont(mElement.GetFontSpec()),
      mPagination(pagination),
      mArcs(arcs),
      mRunFormats(runFormats),
      mUnits(units),
      mKeptNotes(notes) {}

bool KVXMLSPParagraphNodeWriter::HasNoRunParts(const KVSPParagraphRun& run) {
    return RunHasNoParts(&run);
}

bool KVXMLSPParagraphNodeWriter::HasOnlyNoteParts(const KVSPParagraphRun& run) {
    // Needs at least one note, so it never holds together with HasNoRunParts. A run with two notes
    // and nothing else is true here and false there; add a scene number and both are false.
    return run.GetScriptNoteCount() > 0 && RunHasNoPartsButNotes(&run);
}

bool KVXMLSPParagraphNodeWriter::WillWriteOwnTextOnly(KVSPTextParts& text, KVGenericRange<int> paragraph,
                                                      const KVXMLParagraphFormats* formats,
                                                      KVXMLRunFormats* runFormats) {
    if (ElementOf(text, paragraph, formats).GetTypeID() == KVElementTypes::kSceneHeading) return false;
    // Takes in the paragraph's break, held to the text's end: {10, 14} becomes {10, 15} in a text
    // of 20 units but stays {10, 14} in a text of 14.
    const KVGenericRange<int> walked{paragraph.start,
                                     std::min(paragraph.end + 1, text.GetPagedText().GetTextLength())};
    // Without runs to look at, the answer is the cautious false, except for an empty range, which
    // can hold no object: an empty last paragraph {20, 20} in a text of 20 units gives true. The
    // parts of the paragraph's run are not looked at here.
    if (!runFormats || !runFormats->Answers(walked)) return walked.start >= walked.end;
    for (const KVXMLRunFormats::Run& run : runFormats->RunsOf(walked))
        if (run.embedded) return false;
    return true;
}

bool KVXMLSPParagraphNodeWriter::WritesSceneHeading(KVSPTextParts& text, KVGenericRange<int> paragraph,
                                                    const KVXMLParagraphFormats* formats) {
    return ElementOf(text, paragraph, formats).GetTypeID() == KVElementTypes::kSceneHeading;
}

KVFolioText& KVXMLSPParagraphNodeWriter::GetText() const {
    return mText.GetPagedText();
}

const KVUserDataCollection* KVXMLSPParagraphNodeWriter::GetParagraphUserData() const {
    const KVSPParagraphRun* run = GetParagraphRun();
    return run ? run->GetUserData().get() : nullptr;
}

std::unique_ptr<KVXMLNodeWriter> KVXMLSPParagraphNodeWriter::CreateTextRunWriter(KVGenericRange<int> run,
                                                                                 const KVFontDesc& format) {
    return std::make_unique<KVXMLSPTextNodeWriter>(mText, run, format, mElementFont, GetDocument(), mUnits);
}

std::unique_ptr<KVXMLNodeWriter> KVXMLSPParagraphNodeWriter::CreateEmbeddedObjectWriter(
    KVGenericRange<int> run) {
    // Lowered before a writer is chosen, so an object for which the base gives no writer, and
    // nothing is written, still counts as embedded.
    mOwnTextOnly = false;
    mOwnTextAndNotesOnly = false;
    mWroteEmbedded = true;
    if (auto writer = KVXMLSPEmbeddedRefNodeWriter::Create(
            GetDocument(), mText.GetPagedText().GetEmbeddedRefAt(run.start), mText))
        return writer;
    return KVXMLParagraphNodeWriter::CreateEmbeddedObjectWriter(run);
}

KVParagraphDesc KVXMLSPParagraphNodeWriter::GetParagraphDesc() const {
    if (const KVParagraphDesc* desc = mFormats ? mFormats->FindDesc(GetParagraph()) : nullptr) return *desc;
    return KVXMLParagraphNodeWriter::GetParagraphDesc();
}

bool KVXMLSPParagraphNodeWriter::DiffersFromElement(const KVParagraphDesc& format) const {
    // The element keeps its space before in lines: the paragraph's is compared in lines too. No
    // space before is no lines at any line height: the text is asked only for some, with the
    // style sheet at the paragraph's start as the save read it.
    const KVGenericRange<int> paragraph = GetParagraph();
    const int spaceBefore = format.GetSpaceBefore();
    int lines = 0;
    if (spaceBefore != 0) {
        KVFolioText& text = mText.GetPagedText();
        const KVRangeSpec start(paragraph.start);
        const KVStyleSheetID* styleSheet = mFormats ? mFormats->FindStyleSheetAtStart(paragraph) : nullptr;
        lines = styleSheet
                    ? text.GetStyleSheetParagraphs().SpaceBeforeInLines(spaceBefore, start, *styleSheet)
                    : text.GetStyleSheetParagraphs().SpaceBeforeInLines(spaceBefore, start);
    }
    // Works on a copy, since the caller goes on to write the same format with its space before in
    // points. With no formats the comparison runs at once; otherwise it is handed to them along
    // with the element and the lines.
    const auto differs = [&] {
        KVParagraphDesc inLines = format;
        if (spaceBefore != 0) inLines.SetSpaceBefore(lines);
        return !inLines.Matches(KVParagraphDesc(mElement.GetParagraphSpec()));
    };
    return mFormats ? mFormats->DiffersFromElement(paragraph, &mElement, lines, differs) : differs();
}

void KVXMLSPParagraphNodeWriter::WriteAttributes() {
    const bool heading = mElement.GetTypeID() == KVElementTypes::kSceneHeading;
    // A heading counts as having parts even without a run, because its scene properties are
    // written too. For another paragraph whose run holds just a note, this flag drops and the next
    // one stays as it was.
    if (!RunHasNoParts(GetParagraphRun()) || heading) mOwnTextOnly = false;
    if (!RunHasNoPartsButNotes(GetParagraphRun()) || heading) mOwnTextAndNotesOnly = false;
    // Read once; "SpaceBefore" is written in points.
    const KVParagraphDesc format = GetParagraphDesc();
    // A format equal to the element's is left out whole: the reader applies the element first and
    // then any format attributes on top, so the paragraph gets the same format back.
    if (DiffersFromElement(format)) KVXMLParagraphAttributes(GetDocument()).Write(format);
    WriteRunTexts();
    // Every attribute before the first child: a streamed document prints the start tag then.
    GetDocument().SetAttribute("Type", mElement.GetName());
    WriteSceneProperties();
}

// For other elements this returns before touching mScenePage and mSceneLength, which are filled
// here from a heading alone.
void KVXMLSPParagraphNodeWriter::WriteSceneProperties() {
    if (mElement.GetTypeID() != KVElementTypes::kSceneHeading) return;
    KVXMLScenePropertiesNodeWriter::Written written =
        KVXMLScenePropertiesNodeWriter(GetDocument(), mText, mPagination, mArcs)
            .Write(KVScene(GetParagraph().start, &mText.GetPagedText()));
    mScenePage = std::move(written.page);
    mSceneLength = std::move(written.length);
}

void KVXMLSPParagraphNodeWriter::WriteRunTexts() {
    const KVSPParagraphRun* run = GetParagraphRun();
    if (!run) return;
    const std::pair<const char*, std::string> texts[] = {
        {"Number", run->GetSceneNumber()}, {"Bookmark", run->GetBookmark()}, {"Label", run->GetLabel()}};
    for (const auto& [name, value] : texts) {
        // An empty text gets no attribute; the reader sets nothing on the run for an empty value
        // either.
        if (!value.empty()) GetDocument().SetAttribute(name, value);
    }
}

void KVXMLSPParagraphNodeWriter::WriteContent() {
    WriteScriptNotes();
    KVXMLParagraphNodeWriter::WriteContent();
    WriteAlternates();
}

// The notes anchored here, in the run's order; an id whose note is gone or general writes nothing.
void KVXMLSPParagraphNodeWriter::WriteScriptNotes() {
    const KVSPParagraphRun* run = GetParagraphRun();
    if (!run) return;
    KVScriptNoteMgr& notes = mText.GetScriptNoteMgr();
    for (const int id : run->GetScriptNoteIDs()) {
        const KVScriptNote* note = notes.GetNote(id);
        if (!note || !note->IsAnchored()) continue;
        if (mKeptNotes) {
            mKeptNotes->Write(GetDocument(), *note);
        } else {
            KVXMLScriptNoteWriter(GetDocument(), *note).Write();
        }
    }
}

void KVXMLSPParagraphNodeWriter::WriteAlternates() {
    const KVSPParagraphRun* run = GetParagraphRun();
    if (!run) return;
    const std::vector<int> ids = run->GetAltIDs();
    // Leaves before the node is opened, so a paragraph without alternates gets no empty "Alts".
    if (ids.empty()) return;
    KVXMLNewNode alternates(GetDocument(), "Alts");
    alternates.SetIntAttribute("Current", run->GetCurrentAlt());
    // Ids {3, 7} give two "AltId" children holding 3 and 7, in the run's order; "Current" is set
    // before them because attributes must precede children.
    for (int id : ids) {
        KVXMLNewNode altId(GetDocument(), "AltId");
        altId.AddText(std::to_string(id));
    }
}
