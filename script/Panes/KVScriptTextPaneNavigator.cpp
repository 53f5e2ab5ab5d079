#include "script/Panes/KVScriptTextPaneNavigator.h"

#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Display/KVScopedDrawPrep.h"
#include "FolioText/Display/KVScrollable.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextParts.h"

namespace {

// The pane as a text display showing a screenplay text; the text is null otherwise.
struct ScriptTextPane {
    KVTextDisplay* display = nullptr;
    KVSPTextParts* text = nullptr;
};

ScriptTextPane ScriptTextPaneOf(KVDisplayPane* pane) {
    auto* display = dynamic_cast<KVTextDisplay*>(pane);
    if (!display) return {};
    return {display, dynamic_cast<KVSPTextParts*>(display->GetTextInterface())};
}

}  // namespace

void KVScriptTextPaneNavigator::NavigateToScene(int sceneIndex) {
    const ScriptTextPane pane = ScriptTextPaneOf(GetPane());
    if (!pane.text) return;
    KVScript* script = pane.text->GetScript();
    // An index the scene list does not hold (a list that changed since it was shown) goes nowhere.
    if (sceneIndex >= 0 && (!script || sceneIndex >= script->GetSceneCount())) return;
    KVScopedDrawPrep drawing(pane.display);
    pane.text->GetScriptNoteMgr().RebuildAnchors();
    const int target = sceneIndex < 0 ? 0 : script->GetSceneRange(sceneIndex).start;
    pane.display->SetSelection(KVRangeSpec(target), false);
    pane.display->ScrollToRange(KVScrollable::kRangeAtTop, KVSelectionRangeSpec());
}

void KVScriptTextPaneNavigator::NavigateToScriptNote(int noteID, bool scroll) {
    const ScriptTextPane pane = ScriptTextPaneOf(GetPane());
    if (!pane.text) return;
    KVScriptNoteMgr& notes = pane.text->GetScriptNoteMgr();
    if (!notes.GetNote(noteID)) return;
    notes.RebuildAnchors();
    const int anchor = notes.GetNoteAnchor(noteID);
    // A general note has no place in the text.
    if (anchor < 0) return;
    KVScopedDrawPrep drawing(pane.display);
    // Walks back sentence by sentence from the anchor; the last sentence reached goes to the top.
    KVGenericRange<int> context(anchor, anchor);
    for (int steps = 0, caret = anchor; caret > 0 && steps < kContextSentences; ++steps) {
        const KVGenericRange<int> sentence =
            pane.text->GetPagedText().GetRange(KVSentenceRangeSpec(KVRangeSpec(caret - 1)));
        if (sentence.IsUnresolved() || sentence.start >= caret) break;
        context = sentence;
        caret = sentence.start;
    }
    pane.display->SetSelection(KVRangeSpec(context), false);
    if (scroll) pane.display->ScrollToRange(KVScrollable::kRangeAtTop, KVSelectionRangeSpec());
    pane.display->SetSelection(KVRangeSpec(anchor), false);
    pane.display->SetSelection(
        KVParagraphRangeSpec(KVParagraphRangeSpec::kWholeParagraph, KVRangeSpec(anchor)), false);
}
