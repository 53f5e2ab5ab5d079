// The screenplay text's scrap: copies carry the screenplay data of their paragraphs (runs,
// notes, alternates, user data), and pastes map the copy's elements onto this script's, put the
// paragraphs on fitting paragraph boundaries and give them their elements, formats and data.

#include "script/Scrap/KVSPScrapPaste.h"

#include <memory>
#include <optional>

#include "Common/Document/KVUserDataCollection.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVUserLiason.h"
#include "Common/Undo/KVUndoable.h"
#include "FolioText/Display/KVFolioUndo.h"
#include "FolioText/Text/KVAltManager.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "FolioText/Wrapper/KVLayoutBatch.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Scrap/KVSPScrapText.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPSmartRange.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

using Range = KVGenericRange<int>;

// The paragraph at the offset without its carriage return.
Range ParagraphTextAt(KVFolioText& text, int offset) {
    Range paragraph = text.GetParagraphRange(offset);
    if (paragraph.end > paragraph.start && text.GetCharacter(paragraph.end - 1) == u'\r') --paragraph.end;
    return paragraph;
}

// Calls visit with the start of each paragraph of the text.
template <class Visit>
void ForEachParagraphStart(KVFolioText& text, Visit&& visit) {
    const int size = text.GetTextSize();
    int at = 0;
    do {
        visit(at);
        const int next = text.GetParagraphRange(at).end;
        if (next <= at) break;
        at = next;
    } while (at < size);
}

int CountParagraphs(KVFolioText& text) {
    int count = 0;
    ForEachParagraphStart(text, [&count](int) { ++count; });
    return count;
}

const KVElement* FindScrapElement(const KVElementList& elements, const KVStyleSheetID& style) {
    for (const KVElement& element : elements.GetElements())
        if (element.GetParagraphSpec().GetStyleSheetID().HasSameParagraphStyle(style)) return &element;
    return nullptr;
}

const KVElement* FindByNameNoCase(const KVElementList& elements, const std::string& name) {
    const KVString wanted(name);
    for (const KVElement& element : elements.GetElements())
        if (KVString(element.GetName()).EqualsNoCase(wanted)) return &element;
    return nullptr;
}

KVNotificationCenter& Center() {
    return KVNotificationCenter::GetInstance();
}

}  // namespace

KVSPScrapPaste::KVSPScrapPaste(KVSPText& text) : mText(text) {}

KVSPScrapPaste::~KVSPScrapPaste() = default;

std::unique_ptr<KVFolioScrapText> KVSPScrapPaste::CreateScrap(const KVFolioScrapBase* probe) {
    if (probe && probe->GetTypeCode() != KVFolioScrapBase::kScreenplayScrap) return nullptr;
    return std::make_unique<KVSPScrapText>();
}

// ---- Copying -------------------------------------------------------------------------------

void KVSPScrapPaste::CopyToScrap(KVFolioScrapText& scrap, const KVRangeSpec& range) {
    auto* screenplay = dynamic_cast<KVSPScrapText*>(&scrap);
    if (!screenplay || !mText.GetScript()) return;
    screenplay->Capture(range, *mText.GetScript());
    const Range resolved = mText.ResolveRange(range);
    if (!resolved.IsUnresolved()) CaptureParagraphItems(*screenplay, resolved);
}

// The notes, alternates and user data of the paragraphs the range holds whole. Their offsets
// are taken from the range start, as the scrap's runs are, so that each lands on its own pasted
// paragraph also when the copy began inside a paragraph.
void KVSPScrapPaste::CaptureParagraphItems(KVSPScrapText& scrap, Range range) {
    KVScriptNoteMgr& notes = mText.GetScriptNoteMgr();
    KVAltManager& alternates = mText.GetTextData().GetAltManager();
    KVSPParagraphDataMgr& runs = *mText.GetParagraphDataMgr();
    for (int at = mText.GetParagraphRange(range.start).start; at < range.end;) {
        const Range paragraph = mText.GetParagraphRange(at);
        if (paragraph.end <= at) break;
        at = paragraph.end;
        if (paragraph.start < range.start || paragraph.end > range.end) continue;
        KVSPParagraphRun* run = runs.GetRunAt(KVPositionSpec(paragraph.start));
        if (!run) continue;
        const int offset = paragraph.start - range.start;
        for (const int id : run->GetScriptNoteIDs()) {
            const KVScriptNote* note = notes.GetNote(id);
            if (!note) continue;
            KVScriptNote copy = *note;
            copy.anchor = offset;
            scrap.AddScriptNoteItem(KVSPScrapNoteScrapItem(copy));
        }
        for (const int id : run->GetAltIDs())
            if (const KVFolioText* alternate = alternates.FindAlt(id))
                scrap.AddEmbeddedText(offset, *alternate);
        const auto& userData = run->GetUserData();
        if (userData && !userData->IsEmpty())
            scrap.AddUserDataItem(KVXMLUserDataCollectionScrapItem(*userData, offset, paragraph));
    }
}

// ---- Element mapping -----------------------------------------------------------------------

// Paragraphs without a style sheet need no mapping: they become General after the paste.
bool KVSPScrapPaste::CanMapScrapElements(KVSPScrapText& scrap) {
    KVFolioText& text = *scrap.GetText();
    bool mappable = true;
    ForEachParagraphStart(text, [&](int at) {
        const KVStyleSheetID style = text.GetStyleSheetID(KVRangeSpec(at));
        if (!style.IsEmpty() && !FindScrapElement(scrap.GetElements(), style)) mappable = false;
    });
    return mappable;
}

bool KVSPScrapPaste::CanPasteScrap(KVFolioScrapText& scrap) {
    auto* screenplay = dynamic_cast<KVSPScrapText*>(&scrap);
    return !screenplay || !screenplay->GetText() || !mText.GetScript() || CanMapScrapElements(*screenplay);
}

KVGenericRange<int> KVSPScrapPaste::RefusePaste(Range range) {
    KVUserLiason::GetInstance().Beep();
    return range;
}

bool KVSPScrapPaste::MapScrapElements(KVFolioScrapText& scrap) {
    mPasteStyles.clear();
    auto* screenplay = dynamic_cast<KVSPScrapText*>(&scrap);
    if (!screenplay || !screenplay->GetText() || !mText.GetScript()) return true;
    if (!CanMapScrapElements(*screenplay)) return false;
    KVFolioText& text = *scrap.GetText();
    ForEachParagraphStart(text, [&](int at) {
        const KVStyleSheetID style = text.GetStyleSheetID(KVRangeSpec(at));
        if (!style.IsEmpty() && !mPasteStyles.contains(style.GetParagraphStyleID()))
            MapScrapStyle(*screenplay, style);
    });
    return true;
}

// To this script's element of the same name, or to a copy of the scrap's element added here.
void KVSPScrapPaste::MapScrapStyle(KVSPScrapText& scrap, const KVStyleSheetID& style) {
    const KVElement* source = FindScrapElement(scrap.GetElements(), style);
    if (!source) return;
    KVElementList& elements = mText.GetScript()->GetElements();
    if (const KVElement* own = FindByNameNoCase(elements, source->GetName())) {
        mPasteStyles[style.GetParagraphStyleID()] = own->GetParagraphSpec().GetStyleSheetID();
        return;
    }
    KVElement copy(*source);
    copy.GetParagraphSpec().SetStyleSheetID(KVStyleSheetID());
    mText.GetScript()->DefineElementStyle(&copy, KVScript::Restyle::kYes);
    const KVStyleSheetID mapped = copy.GetParagraphSpec().GetStyleSheetID();
    std::vector<KVElement> list = elements.GetElements();
    list.push_back(std::move(copy));
    elements = KVElementList(std::move(list));
    mPasteStyles[style.GetParagraphStyleID()] = mapped;
}

// ---- Pasting -------------------------------------------------------------------------------

int KVSPScrapPaste::PreparePaste(KVFolioScrapText& scrap, int offset) {
    mMovedNotes.clear();
    if (!scrap.GetText()) return offset;
    MapScrapElements(scrap);
    MarkScrapAsRevised(scrap);
    int at = offset;
    if (!mPasteStyles.empty()) {
        mPasteSuppression.emplace(Center());
        at = PreparePastedParagraphs(scrap, offset);
    }
    if (auto* screenplay = dynamic_cast<KVSPScrapText*>(&scrap)) MoveNotesIntoPaste(*screenplay, at);
    mPasteTargetStyle = mText.GetStyleSheetID(KVRangeSpec(at));
    return at;
}

int KVSPScrapPaste::NotePasteOffset(int offset) {
    mScrapPasteOffset = offset;
    return offset;
}

int KVSPScrapPaste::TakePasteOffset(int offset) {
    const int at = mScrapPasteOffset >= 0 ? mScrapPasteOffset : offset;
    mScrapPasteOffset = -1;
    return at;
}

// In revision mode the pasted text carries the active revision set's mark.
void KVSPScrapPaste::MarkScrapAsRevised(KVFolioScrapText& scrap) {
    KVRevisionMgr& revisions = mText.GetTextData().GetRevisionMgr();
    const KVRevisionObject* active = revisions.GetActiveRevision();
    KVFolioText& text = *scrap.GetText();
    if (!revisions.GetRevisionMode() || !active || text.GetTextSize() == 0) return;
    KVFontDesc mark;
    mark.SetCustomStyle(active->GetID());
    text.ApplyFontDesc(mark, KVRangeSpec(0, text.GetTextSize()), KVFolioText::UndoRecording::kNone);
}

// Into a paragraph with text, a copy of whole paragraphs, of whole sentences or of dialogue gets
// the paragraph breaks that fit the elements there; a copy ending with a return breaks the
// paragraph at the offset itself.
int KVSPScrapPaste::PreparePastedParagraphs(KVFolioScrapText& scrap, int offset) {
    if (ParagraphTextAt(mText, offset).IsEmpty()) return offset;
    KVFolioText& text = *scrap.GetText();
    if ((scrap.StartsAtParagraphStart() && scrap.EndsAtParagraphEnd()) || scrap.CoversWholeSentences())
        return scrap.PreparePasteLocation(mText, offset);
    if (scrap.EndsWithParagraphBreak() && text.GetTextSize() > 1) {
        mText.SetText(KVString("\r"), KVRangeSpec(offset));
        scrap.DropEndingReturn();
        return offset;
    }
    const KVStyleSheetID first = text.GetStyleSheetID(KVRangeSpec(0));
    const KVStyleSheetID dialogue =
        mText.GetElements().GetDialogueElement().GetParagraphSpec().GetStyleSheetID();
    const auto mapped = mPasteStyles.find(first.GetParagraphStyleID());
    if (mapped != mPasteStyles.end() && mapped->second.HasSameParagraphStyle(dialogue))
        return scrap.PreparePasteLocation(mText, offset);
    return offset;
}

// A copy of several paragraphs pasted into a paragraph with notes takes those notes over: they are
// anchored again at the first pasted paragraph, where the paragraph they belonged to now starts.
void KVSPScrapPaste::MoveNotesIntoPaste(KVSPScrapText& scrap, int offset) {
    if (CountParagraphs(*scrap.GetText()) < 2) return;
    KVSPParagraphRun* run = mText.GetParagraphDataMgr()->GetRunAt(KVPositionSpec(offset));
    if (!run || run->GetScriptNoteIDs().empty()) return;
    // The paste's undo step keeps the notes and runs as they are before any of them goes.
    const KVGenericRange<int> paragraph = run->GetRange();
    mText.GetUndoable()->PrepareUndo(KVFolioUndo::kSideDataChange, &paragraph);
    KVScriptNoteMgr& notes = mText.GetScriptNoteMgr();
    for (const int id : run->GetScriptNoteIDs()) {
        KVScriptNote* note = notes.GetNote(id);
        if (!note) continue;
        KVScriptNote moved = *note;
        moved.anchor = 0;
        mMovedNotes.push_back(std::move(moved));
        notes.DeleteNote(*note);
    }
}

// A scrap of paste mode 2 went in after the break typed at the offset: its paragraphs and their
// data start one further on.
void KVSPScrapPaste::AfterPaste(KVFolioScrapText& scrap, int at) {
    auto* screenplay = scrap.GetText() ? dynamic_cast<KVSPScrapText*>(&scrap) : nullptr;
    const int start = scrap.GetPasteMode() == KVFolioScrapText::kParagraphsPasteMode ? at + 1 : at;
    // The pasted paragraphs are laid out once, with their elements and formats.
    KVLayoutBatch layout(mText);
    if (screenplay && !mPasteStyles.empty()) ApplyPastedElements(scrap, at);
    if (screenplay) {
        ApplyScrapFormats(*scrap.GetText(), start, true);
        layout.End();
        mPasteSuppression.reset();
        PostPasteNotifications();
        AnchorPastedNotes(*screenplay, start);
    }
    layout.End();
    mPasteStyles.clear();
    if (screenplay) {
        screenplay->ApplyParagraphRuns(start, *mText.GetParagraphDataMgr());
        screenplay->ApplyUserData(start, *mText.GetParagraphDataMgr());
        PasteAlternates(*screenplay, start);
    }
    EndPaste();
}

void KVSPScrapPaste::EndPaste() {
    mPasteSuppression.reset();
    mPasteStyles.clear();
    mMovedNotes.clear();
    mScrapPasteOffset = -1;
}

// Each pasted paragraph gets the element mapped from its copied style; a paragraph the paste
// went into keeps its own element.
void KVSPScrapPaste::ApplyPastedElements(KVFolioScrapText& scrap, int offset) {
    if (scrap.GetPasteMode() == KVFolioScrapText::kParagraphsPasteMode) return;
    KVFolioText& text = *scrap.GetText();
    const int length = text.GetTextSize();
    int target = offset;
    int source = 0;
    do {
        const Range paragraph = mText.GetParagraphRange(target);
        const bool ownParagraph = paragraph.start < offset || paragraph.end > offset + length + 1;
        ApplyPastedElementAt(
            ownParagraph ? mPasteTargetStyle : MappedStyle(text.GetStyleSheetID(KVRangeSpec(source))),
            target);
        const int next = text.GetParagraphRange(source).end;
        if (next <= source) break;
        target += next - source;
        source = next;
    } while (source < length);
}

// A style of the scrap as this script's style: mapped when the map has it, else itself.
KVStyleSheetID KVSPScrapPaste::MappedStyle(const KVStyleSheetID& scrapStyle) const {
    if (scrapStyle.IsEmpty()) return scrapStyle;
    const auto mapped = mPasteStyles.find(scrapStyle.GetParagraphStyleID());
    return mapped != mPasteStyles.end() ? mapped->second : scrapStyle;
}

void KVSPScrapPaste::ApplyPastedElementAt(const KVStyleSheetID& style, int offset) {
    const KVElementList& elements = mText.GetElements();
    if (style.IsEmpty()) {
        mText.SetParagraphElement(elements.GetGeneralElement(), KVRangeSpec(offset),
                                  KVScript::ElementFixups::kNone, KVScript::Restyle::kYes,
                                  KVScript::SceneNumbers::kClear);
        return;
    }
    const KVElement* element = elements.FindByStyleSheetID(style);
    mText.ApplyElement(element ? *element : elements.GetActionElement(), KVRangeSpec(offset),
                       KVScript::ElementFixups::kNone, KVScript::Restyle::kYes,
                       KVScript::SceneNumbers::kClear);
}

// Collected first: the walk holds the text's records locked.
std::vector<KVGenericRange<int>> KVSPScrapPaste::StyleRunsOf(KVFolioText& text) {
    std::vector<Range> runs;
    const int length = text.GetTextSize();
    if (length == 0) return runs;
    KVStyleRunIterator walk(text, KVRangeSpec(0, length));
    while (const KVStyleRun* run = walk.Next())
        runs.push_back({static_cast<int>(run->GetStart()), static_cast<int>(run->GetEnd())});
    return runs;
}

// The source's character formats over the range they were pasted to (each run shifted by the
// given amount); without font names the elements' fonts stay.
void KVSPScrapPaste::ApplyScrapFormats(KVFolioText& source, int shift, bool withFontNames) {
    for (const Range run : StyleRunsOf(source)) {
        KVFontDesc format = source.GetFontDesc(KVRangeSpec(run));
        format.SetFontValid(withFontNames);
        mText.ApplyFontDesc(format, KVRangeSpec(run.start + shift, run.end + shift),
                            KVFolioText::UndoRecording::kNone);
    }
}

void KVSPScrapPaste::PostPasteNotifications() {
    KVNotificationCenter& center = Center();
    center.PostNotification(KVSPText::kTextChanged, mText.GetSubjectSender());
    center.PostNotification(KVSPText::kMaxScrollMayHaveChanged, mText.GetSubjectSender());
    center.PostNotification(KVScript::kElementChanged, mText.GetScript());
    center.PostNotification(KVSPText::kFontChanged);
    center.PostNotification(KVScript::kScriptChanged, mText.GetScript());
    center.PostNotification(KVSPText::kSelectionChanged, mText.GetSubjectSender());
}

// Copied notes get new notes of this text at their paragraphs; notes taken over from the
// paragraph pasted into go to the first pasted paragraph.
void KVSPScrapPaste::AnchorPastedNotes(KVSPScrapText& scrap, int offset) {
    KVScriptNoteMgr& notes = mText.GetScriptNoteMgr();
    const auto anchor = [&](const KVScriptNote& source) {
        const int at = offset + std::max(0, source.anchor);
        if (at > mText.GetTextLength()) return;
        const std::int32_t id =
            notes.CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, KVScriptNoteMgr::kNewID, at);
        KVScriptNote* made = notes.GetNote(id);
        if (!made) return;
        // Everything but the id and the place is the copied note's; the formats of its text are
        // never changed in place, so the pasted note may share them.
        made->text = source.text;
        made->formatted = source.formatted;
        made->color = source.color;
        made->type = source.type;
        made->name = source.name;
        made->author = source.author;
        made->created = source.created;
        made->modified = source.modified;
        made->definitionID = source.definitionID;
        made->flags = source.flags;
        notes.AddNoteType(source.type);
    };
    for (const KVScriptNote& moved : mMovedNotes) anchor(moved);
    for (const KVSPScrapNoteScrapItem& item : scrap.GetScriptNoteItems()) anchor(item.GetNote());
}

// Alternates whose paragraph has no run are dropped.
void KVSPScrapPaste::PasteAlternates(KVSPScrapText& scrap, int offset) {
    KVAltManager& alternates = mText.GetTextData().GetAltManager();
    for (const KVSPScrapText::EmbeddedText& entry : scrap.GetEmbeddedTexts()) {
        if (!entry.text) continue;
        KVSPParagraphRun* run = mText.GetParagraphDataMgr()->GetRunAt(KVPositionSpec(offset + entry.offset));
        if (!run) continue;
        run->AddAltID(alternates.AddAlt(std::make_shared<KVFolioText>(*entry.text)));
    }
}
