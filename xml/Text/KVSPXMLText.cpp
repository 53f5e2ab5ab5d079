/*
 * Extends the rich-text codec with a screenplay's own elements, choosing readers from a table and
 * paragraph writers by context. The helpers a save needs are built on first request and then
 * reused. The pagination, the paragraph formats and the ranges-and-styles view start from one
 * shared list of paragraph ranges, so ranges known from an earlier save must be set before those
 * are asked for. Writing goes through the kept content when one is set, which calls back into this
 * codec for single paragraphs.
 */
#include "xml/Text/KVSPXMLText.h"

#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Paragraphs/KVLaidOutParagraphs.h"
#include "engine/select/TEParagraphExtents.h"
#include "engine/text/TETextUnitsCursor.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Alternates/KVXMLAltIdsReader.h"
#include "xml/Embedded/KVXMLDualDialogueReader.h"
#include "xml/Embedded/KVXMLOmittedSceneReader.h"
#include "xml/Nodes/KVXMLArcBeatReads.h"
#include "xml/Nodes/KVXMLArcBeatWrites.h"
#include "xml/Nodes/KVXMLScenePagination.h"
#include "xml/Nodes/KVXMLScenePropertiesNodeReader.h"
#include "xml/Notes/KVXMLPlainNoteForm.h"
#include "xml/Notes/KVXMLScriptNoteReader.h"
#include "xml/Text/KVXMLKeptContent.h"
#include "xml/Text/KVXMLNodeReader.h"
#include "xml/Text/KVXMLNodeWriter.h"
#include "xml/Text/KVXMLParagraphFormats.h"
#include "xml/Text/KVXMLRunFormats.h"
#include "xml/Text/KVXMLTextDispatch.h"

namespace {

// The readers of the screenplay's own elements, tested before the rich-text table.
const KVXMLTextDispatch::ReaderRow kScriptReaders[] = {
    {"Paragraph", &KVXMLTextDispatch::MakeScriptParagraphReader},
    {"Content", &KVXMLTextDispatch::MakeScriptContentReader},
    {"ScriptNote", &KVXMLScriptNoteReader::Make},
    {"OmittedScene", &KVXMLOmittedSceneReader::Create},
    {"DualDialogue", &KVXMLDualDialogueReader::Create},
    {"Alts", &KVXMLAltIdsReader::Make},
    {"SceneProperties", &KVXMLScenePropertiesNodeReader::Create},
    // Tab stops are ignored in a screenplay.
    {"Tabstops", &KVXMLTextDispatch::MakeNullReader},
};

}  // namespace

// The text may be null, and the base then gets null too. ParagraphRanges and GetRangesAndStyles
// still need a text, as they dereference it unchecked.
KVSPXMLText::KVSPXMLText(KVXML& document, KVSPTextParts* text)
    : KVXMLText(document, text ? &text->GetPagedText() : nullptr), mScriptText(text) {}

// Defined here, where the types the unique_ptr members delete are complete; the header only
// declares them.
KVSPXMLText::~KVSPXMLText() = default;

KVXMLArcBeatReads* KVSPXMLText::GetArcBeatReads() {
    if (!mArcBeatReads) mArcBeatReads = std::make_unique<KVXMLArcBeatReads>();
    return mArcBeatReads.get();
}

const KVXMLPlainNoteForm* KVSPXMLText::GetPlainNoteForm() {
    return &KVXMLPlainNoteForm::Learnt();
}

KVXMLArcBeatWrites* KVSPXMLText::GetArcBeatWrites() {
    if (!mArcBeatWrites) mArcBeatWrites = std::make_unique<KVXMLArcBeatWrites>();
    return mArcBeatWrites.get();
}

const std::vector<TextEngine::ParagraphExtent>& KVSPXMLText::ParagraphRanges() {
    if (!mParagraphRanges)
        mParagraphRanges = std::make_unique<std::vector<TextEngine::ParagraphExtent>>(
            TextEngine::GetParagraphRanges(mScriptText->GetPagedText().GetEngineRef()));
    return *mParagraphRanges;
}

void KVSPXMLText::SetParagraphExtents(std::vector<TextEngine::ParagraphExtent> extents) {
    // The view was built from the ranges being replaced. The pagination is handed a pointer to
    // that same vector, so the extents must be set before it is made.
    mRangesAndStyles.reset();
    mParagraphRanges = std::make_unique<std::vector<TextEngine::ParagraphExtent>>(std::move(extents));
}

const KVLaidOutParagraphs& KVSPXMLText::GetRangesAndStyles() {
    if (!mRangesAndStyles)
        mRangesAndStyles = std::make_unique<KVLaidOutParagraphs>(
            mScriptText->GetPagedText(), ParagraphRanges(), KVLaidOutParagraphs::RangesAndStyles{});
    return *mRangesAndStyles;
}

KVXMLScenePagination* KVSPXMLText::GetScenePagination() {
    // The test of mScriptText has to come before ParagraphRanges, which dereferences it.
    if (!mScenePagination && mScriptText)
        mScenePagination = std::make_unique<KVXMLScenePagination>(*mScriptText, &ParagraphRanges());
    return mScenePagination.get();
}

const KVXMLParagraphFormats* KVSPXMLText::GetParagraphFormats() {
    if (!mParagraphFormats && mScriptText)
        mParagraphFormats =
            std::make_unique<KVXMLParagraphFormats>(mScriptText->GetPagedText(), ParagraphRanges());
    return mParagraphFormats.get();
}

void KVSPXMLText::ReadParagraphFormatsOf(const std::vector<TextEngine::ParagraphExtent>& paragraphs,
                                         bool lastEndsWithBreak) {
    // Replaces formats already read. If only the middle one of three paragraphs is written afresh,
    // the kept content passes that one with lastEndsWithBreak true, because a break follows it in
    // the text.
    if (mScriptText)
        mParagraphFormats = std::make_unique<KVXMLParagraphFormats>(mScriptText->GetPagedText(), paragraphs,
                                                                    lastEndsWithBreak);
}

void KVSPXMLText::ForgetParagraphFormats() {
    // Called after a partial write, so that later lookups do not work from the formats of a few
    // paragraphs.
    mParagraphFormats.reset();
}

KVXMLRunFormats* KVSPXMLText::GetRunFormats() {
    if (!mRunFormats && mScriptText)
        mRunFormats = std::make_unique<KVXMLRunFormats>(mScriptText->GetPagedText());
    return mRunFormats.get();
}

TextEngine::TextUnitsCursor* KVSPXMLText::GetTextUnits() {
    if (!mTextUnits && mScriptText)
        mTextUnits =
            std::make_unique<TextEngine::TextUnitsCursor>(mScriptText->GetPagedText().GetEngineRef());
    return mTextUnits.get();
}

KVGenericRange<int> KVSPXMLText::GetParagraphAt(int position) {
    // A position inside a paragraph, or a codec without a text, finds nothing here and falls back
    // to the base's lookup.
    if (const KVXMLParagraphFormats* formats = GetParagraphFormats())
        if (const KVGenericRange<int>* paragraph = formats->FindParagraphStartingAt(position))
            return *paragraph;
    return KVXMLText::GetParagraphAt(position);
}

std::unique_ptr<KVXMLNodeReader> KVSPXMLText::CreateNodeReader() {
    // A null result passes the element on to the base's readers. Tabstops therefore needs its own
    // row: without one, the name would go on to the base.
    auto reader = KVXMLTextDispatch::FindReader(kScriptReaders, std::size(kScriptReaders), *this);
    return reader ? std::move(reader) : KVXMLText::CreateNodeReader();
}

void KVSPXMLText::WriteParagraphs() {
    // The kept content dereferences the script text, hence the null test. For a text without
    // paragraphs it calls KVXMLText::WriteParagraphs by its qualified name, since a virtual call
    // would come back here and recurse.
    if (mKeptContent && mScriptText && !IsInDynamicContent()) {
        mKeptContent->WriteParagraphs(*this);
        return;
    }
    KVXMLText::WriteParagraphs();
}

std::unique_ptr<KVXMLNodeWriter> KVSPXMLText::CreateParagraphWriter(KVGenericRange<int> paragraph) {
    // Tested first, so that header fields get their own writer and not the screenplay paragraph's.
    if (IsInDynamicContent()) return KVXMLTextDispatch::MakeDynamicContentWriter(*this, paragraph);
    return KVXMLTextDispatch::MakeScriptParagraphWriter(*this, paragraph);
}
