// The script's elements: applying them to paragraphs, their engine styles, and the searches of
// paragraphs by element.

#include "script/Script/KVScript.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringUtils.h"
#include "Common/Text/KVParagraphIterator.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextProcessorRegistry.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "Common/Undo/KVUndoMgr.h"
#include "Common/Undo/KVUndoObject.h"
#include "FolioText/Display/KVFolioUndo.h"
#include "FolioText/Paragraphs/KVAbstractParagraphDataMgr.h"
#include "FolioText/Wrapper/KVLayoutBatch.h"
#include "script/Elements/KVElementUtils.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScriptScenes.h"
#include "script/Text/KVSPText.h"

namespace {

constexpr char16_t kOpeningParenthesis = u'(';
constexpr char16_t kClosingParenthesis = u')';

// The kinds a list must hold: the program falls back on their elements.
constexpr KVElementTypeID kRequiredTypes[] = {KVElementTypes::kGeneral, KVElementTypes::kAction,
                                              KVElementTypes::kDialogue};

// The paragraph holding the offset, without its carriage return.
KVGenericRange<int> ParagraphTextAt(KVSPText& text, int offset) {
    return text.ResolveRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(offset)));
}

// The screenplay run of the paragraph at the offset; null when it has none (or the text keeps
// plain runs).
KVSPParagraphRun* ScreenplayRunAt(KVSPText& text, int offset) {
    KVAbstractParagraphDataMgr* manager = text.GetParagraphDataMgr();
    if (!manager) return nullptr;
    return dynamic_cast<KVSPParagraphRun*>(manager->GetRunAt(KVPositionSpec(offset)));
}

// What element application may clear in a paragraph run.
struct SceneData {
    KVAttributedString summary;
    std::string title;
    KVColor color;
    std::string number;

    static SceneData Of(const KVSPParagraphRun& run) {
        return {run.GetSummary(), run.GetTitle(), run.GetColor(), run.GetSceneNumber()};
    }
    void StoreIn(KVSPParagraphRun& run) const {
        run.SetSummary(summary);
        run.SetTitle(title);
        run.SetColor(color);
        run.SetSceneNumber(number);
    }
};

// The scene data of the run at a paragraph start as an undo step. The text's own undo records
// bring back characters and styles; this brings back what the paragraph's run held, so that an
// element change undone leaves the scene's summary, title, colour and number as they were.
// Undoing answers the step that puts back what it replaced.
class SceneDataUndo : public KVUndoObject {
public:
    SceneDataUndo(KVSPText& text, int offset, SceneData data)
        : mText(text), mOffset(offset), mData(std::move(data)) {}

    std::unique_ptr<KVUndoObject> Undo() override {
        KVSPParagraphRun* run = ScreenplayRunAt(mText, mOffset);
        if (!run) return std::make_unique<KVNullUndoObject>();
        auto reverse = std::make_unique<SceneDataUndo>(mText, mOffset, SceneData::Of(*run));
        mData.StoreIn(*run);
        return reverse;
    }
    bool IsEmpty() const override { return false; }

private:
    KVSPText& mText;
    int mOffset;
    SceneData mData;
};

// Before the paragraph at the offset is retyped: its run's data joins the open undo step of the
// text's edits, when there is one.
void RecordSceneData(KVSPText& text, int offset) {
    KVSPParagraphRun* run = ScreenplayRunAt(text, offset);
    KVUndoMgr* undo = text.GetUndoMgr();
    if (!run || !undo) return;
    if (auto* step = dynamic_cast<KVFolioUndo*>(undo->GetOpenUndo()))
        step->AddAtom(std::make_shared<SceneDataUndo>(text, offset, SceneData::Of(*run)));
}

// A paragraph that stops being a scene heading no longer stands for a scene.
void ClearSceneData(KVSPText& text, int offset) {
    KVSPParagraphRun* run = ScreenplayRunAt(text, offset);
    if (!run) return;
    run->SetSummary(KVAttributedString());
    run->SetTitle(std::string());
    run->SetColor(KVColor::None);
}

// The stored scene number of the paragraph becomes empty; a paragraph without run is left alone.
// The scene-number manager's own text setter will stand here once the text has one.
void ClearSceneNumber(KVSPText& text, int offset) {
    if (KVSPParagraphRun* run = ScreenplayRunAt(text, offset)) run->SetSceneNumber(std::string());
}

// The closing parenthesis goes first, so the opening one is still where it was found.
void StripParentheses(KVSPText& text, int offset) {
    const KVGenericRange<int> paragraph = ParagraphTextAt(text, offset);
    if (paragraph.IsEmpty()) return;
    if (text.GetCharacterAt(paragraph.end - 1) == kClosingParenthesis)
        text.DeleteText(KVRangeSpec(paragraph.end - 1, paragraph.end));
    if (text.GetCharacterAt(paragraph.start) == kOpeningParenthesis)
        text.DeleteText(KVRangeSpec(paragraph.start, paragraph.start + 1));
}

// An empty paragraph gets "()" where it stands (never over the selection, which may lie
// elsewhere or cover other text); a caret that stood in it ends between the two.
void WrapEmptyParagraph(KVSPText& text, int start) {
    const bool caretHere = text.GetSelection() == KVGenericRange<int>(start, start);
    text.SetText(KVString("()"), KVRangeSpec(start, start));
    if (!caretHere) return;
    text.SetSelection(KVRangeSpec(start + 1), KVFolioText::CaretDisplay::kShown);
    KVNotificationCenter::GetInstance().PostNotification(KVFolioText::kSelectionChanged,
                                                         text.GetSubjectSender());
}

void WrapInParentheses(KVSPText& text, int offset) {
    const KVGenericRange<int> paragraph = ParagraphTextAt(text, offset);
    if (paragraph.IsEmpty()) {
        WrapEmptyParagraph(text, paragraph.start);
        return;
    }
    if (text.GetCharacterAt(paragraph.end - 1) != kClosingParenthesis)
        text.SetText(KVString(")"), KVRangeSpec(paragraph.end, paragraph.end));
    if (text.GetCharacterAt(paragraph.start) != kOpeningParenthesis)
        text.SetText(KVString("("), KVRangeSpec(paragraph.start, paragraph.start));
}

bool IsOfType(const KVElement* element, KVElementTypeID type) {
    return element && element->GetTypeID() == type;
}

// The default element of the kind, for a list that lacks one; its shortcut only when free.
KVElement StandardElement(const KVElementList& list, KVElementTypeID type) {
    std::vector<KVElement> defaults;
    KVElementUtils::AddDefaultElements(defaults, KVShortcutKeys::kDigits);
    for (KVElement& element : defaults) {
        if (element.GetTypeID() != type) continue;
        if (list.FindByShortcut(element.GetShortcut())) element.SetShortcut(std::string());
        return std::move(element);
    }
    return KVElement::GetNullElement();
}

}  // namespace

// ---- Applying elements -------------------------------------------------------------------

void KVScript::ApplyElementOfType(KVElementTypeID type, const KVRangeSpec& range, ElementFixups fixups,
                                  Restyle restyle) {
    const KVElement* element = mElements.FindByType(type);
    if (!element) return;
    // The list may change while the paragraphs are typed; the element must not.
    const KVElement applied = *element;
    ApplyElement(applied, range, fixups, restyle, SceneNumbers::kClear);
}

// From the last paragraph to the first, so that the parentheses put in or taken out never move
// a paragraph still to be visited. The paragraphs are laid out once, after the last one.
void KVScript::ApplyElement(const KVElement& element, const KVRangeSpec& range, ElementFixups fixups,
                            Restyle restyle, SceneNumbers sceneNumbers) {
    if (!mText) return;
    KVSPText& text = *mText;
    const KVGenericRange<int> resolved = text.ResolveRange(range);
    if (resolved.IsUnresolved()) return;
    const int first = ParagraphTextAt(text, resolved.start).start;
    const int last = resolved.IsEmpty() ? resolved.end : ParagraphTextAt(text, resolved.end - 1).end;
    if (last < first) return;

    const KVStyleSheetID newStyle = element.GetParagraphSpec().GetStyleSheetID();
    // The scene list may follow an element given inside one scene rather than gather them all.
    const KVScriptScenes::RestyleScope restyling(mScenes.get(), {first, last}, newStyle);
    KVTextUpdateScope batch(text, !mLoading);
    const bool withFixups = fixups == ElementFixups::kApply;
    const auto lineBreaks =
        restyle == Restyle::kYes ? KVFolioText::LineBreaks::kKeep : KVFolioText::LineBreaks::kNormalize;
    KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
    KVLayoutBatch layout(text);
    for (int f = last;;) {
        const int g = text.GetParagraphRange(f).start;
        const KVElement* old = GetElementAt(KVPositionSpec(g));
        const bool styleChanges = text.GetStyleSheetID(KVRangeSpec(g)).DiffersInParagraphStyle(newStyle);
        const bool wasParenthetical = IsOfType(old, KVElementTypes::kParenthetical);
        RecordSceneData(text, g);
        if (element.GetTypeID() != KVElementTypes::kSceneHeading) ClearSceneData(text, g);
        text.ApplyStyleSheetToParagraph(newStyle, KVRangeSpec(f), lineBreaks);
        if (withFixups && styleChanges && wasParenthetical) StripParentheses(text, g);
        if (withFixups && styleChanges && element.GetTypeID() == KVElementTypes::kParenthetical)
            WrapInParentheses(text, g);
        if (sceneNumbers == SceneNumbers::kClear) ClearSceneNumber(text, g);
        centre.PostNotification(KVFolioText::kTextChanged, text.GetSubjectSender());
        centre.PostNotification(KVFolioText::kMaxScrollMayHaveChanged, text.GetSubjectSender());
        if (withFixups) centre.PostNotification(kElementChanged, GetSubjectSender());
        if (g <= first) break;
        f = g - 1;
    }
    layout.End();
    // No character changed: the processors that read the elements (continued marks, cast lists)
    // hear of the paragraphs here.
    KVTextProcessorRegistry::GetInstance().TextRestyled(text, {first, last});
}

// ---- Engine styles of the elements -------------------------------------------------------

void KVScript::DefineElementStyle(KVElement* element, Restyle restyle) {
    if (!element || !mText) return;
    const auto redefinition =
        restyle == Restyle::kYes ? KVFolioText::Redefinition::kReplace : KVFolioText::Redefinition::kKeep;
    mText->DefineStyleSheet(element->GetFontSpec(), element->GetParagraphSpec(), redefinition);
}

void KVScript::DefineElementStyles(Restyle restyle) {
    for (KVElement& element : mElements.GetElements()) DefineElementStyle(&element, restyle);
}

void KVScript::ResetElementsToDefault() {
    mElements = KVElementList();
    KVElementUtils::AddDefaultElements(mElements.GetElements(), KVShortcutKeys::kDigits);
    DefineElementStyles(Restyle::kYes);
}

void KVScript::AddMissingStandardElements(KVElementList& list) {
    for (const KVElementTypeID type : kRequiredTypes) {
        if (list.FindByType(type)) continue;
        KVElement added = StandardElement(list, type);
        list.GetElements().push_back(std::move(added));
    }
}

// ---- Paragraphs by element ---------------------------------------------------------------

// The walk goes on past scene headings and action; the caller judges from the flags whether
// the cue still speaks at the position.
int KVScript::FindCharacterCue(KVString& name, const KVPositionSpec& position, bool& actionSeen,
                               bool& headingSeen, CueName cueName) {
    actionSeen = false;
    headingSeen = false;
    if (!mText) return -1;
    for (int b = mText->ResolveOffset(position);;) {
        const int r = mText->GetParagraphRange(b).start;
        const KVElementTypeID type = GetElementTypeAt(KVPositionSpec(b));
        if (type == KVElementTypes::kCharacter) {
            name = mText->GetText(KVRangeSpec(ParagraphTextAt(*mText, r)),
                                  KVFolioText::CaseMapping::kAsStored, KVFolioText::EmbeddedMarks::kKeep);
            if (cueName == CueName::kStripParentheses)
                name = KVString(KVStringUtils::StripParentheses(name.ToStdString()));
            return r;
        }
        if (type == KVElementTypes::kSceneHeading) headingSeen = true;
        if (type == KVElementTypes::kAction) actionSeen = true;
        if (r <= 1) return -1;
        b = r - 1;
    }
}

int KVScript::FindNextParagraphOfElement(const KVElement& element, const KVPositionSpec& position) {
    if (!mText) return -1;
    const KVString name(element.GetName());
    const KVParagraphIterator end = KVParagraphIterator::End(*mText);
    for (KVParagraphIterator it = KVParagraphIterator::Begin(*mText, &position); it != end; ++it) {
        const int start = (*it).start;
        const KVElement* found = GetElementAt(KVPositionSpec(start));
        if (found && name.CompareNoCase(found->GetName()) == 0) return start;
    }
    return -1;
}
