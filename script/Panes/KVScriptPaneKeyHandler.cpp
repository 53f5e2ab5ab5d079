/*
 * Runs script pane keys by giving SmartType or the alternates commands their turn before the
 * general handler. A navigation key branches on whether a SmartType list is showing; the two arrow
 * handlers replace only the list branch and share the text branch. Handlers own their fallback and
 * answer whether the key was taken.
 */
#include "script/Panes/KVScriptPaneKeyHandler.h"

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Tokens/KVSPTextCommandDelegate.h"
#include "script/Paragraphs/KVAltCommands.h"
#include "script/Text/KVSPElementChanges.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextParts.h"
#include "script/Typing/KVSmartTypeHooks.h"
#include "script/Typing/KVTextKeyEvent.h"

namespace {

KVSmartTypeHooks& SmartType() {
    return KVSmartTypeHooks::GetInstance();
}

// Uses the start of the selection, so when several paragraphs are selected the first one supplies
// the element.
const KVElement* ElementAtSelection(KVSPText& text) {
    KVSPTextParts& parts = KVSPTextParts::Of(text);
    return parts.GetElementAt(KVRangeSpec(parts.GetPagedText().GetSelection().start));
}

}  // namespace

KVScriptPaneKeyHandler::KVScriptPaneKeyHandler(const KVKeyEvent& event,
                                               std::unique_ptr<KVKeyHandler> fallback, KVTextPane* pane,
                                               KVSPText& text)
    : mEvent(event), mFallback(std::move(fallback)), mPane(pane), mText(text) {}

KVScriptPaneKeyHandler::~KVScriptPaneKeyHandler() = default;

bool KVScriptPaneKeyHandler::RunFallback() {
    return mFallback && mFallback->HandleKey();
}

bool KVScriptPaneNavKeyHandler::HandleKey() {
    return SmartType().IsListShowing() ? HandleListKey() : HandleTextKey();
}

bool KVScriptPaneNavKeyHandler::HandleListKey() {
    KVTextKeyEvent event(mEvent, ElementAtSelection(mText), mText);
    SmartType().HandleListKey(event);
    // Taken whatever SmartType made of the key, so the fallback does not also move the caret
    // behind the open list.
    return true;
}

bool KVScriptPaneNavKeyHandler::HandleTextKey() {
    KVTextKeyEvent event(mEvent, ElementAtSelection(mText), mText);
    // The session follows the element type under the caret and has to be selected before SmartType
    // is offered the key.
    SmartType().SelectSession(mText, event.GetElementType());
    if (SmartType().HandleNavigationKey(event)) return true;
    return RunFallback();
}

bool KVScriptPaneRightArrowKeyHandler::HandleListKey() {
    SmartType().AcceptMatch(true);
    return true;
}

bool KVScriptPaneLeftArrowKeyHandler::HandleListKey() {
    SmartType().AcceptMatch(false);
    // Unlike the right arrow, the key goes on to the fallback, so a single press both ends the
    // match and moves the caret.
    return RunFallback();
}

bool KVScriptPaneNavAltsHandler::HandleKey() {
    KVMultiPageText& paged = KVSPTextParts::Of(mText).GetPagedText();
    // The alternates commands look a paragraph's run up by its start, so the caret offset is
    // converted first.
    const int paragraphStart = paged.GetParagraphRange(paged.GetSelection().start).start;
    if (!KVSPElementChanges::Of(mText).ParagraphHoldsAlternates(paragraphStart)) return false;
    // The remainder folds the character into 0 to 127: "<" is 60 and ">" is 62, and 188 (60 + 128)
    // counts as "<" too.
    switch (mEvent.GetKey().GetCharacter() % 0x80) {
        case u'<':
            KVAltCommands::ShowPreviousAlt(mText, paragraphStart);
            return true;
        case u'>':
            KVAltCommands::ShowNextAlt(mText, paragraphStart);
            return true;
        default:
            return false;
    }
}

KVScriptPaneSpaceKeyHandler::KVScriptPaneSpaceKeyHandler(KVSPText& text, const KVKeyEvent& event,
                                                         std::unique_ptr<KVKeyHandler> fallback)
    : mText(text), mEvent(event), mFallback(std::move(fallback)) {}

KVScriptPaneSpaceKeyHandler::~KVScriptPaneSpaceKeyHandler() = default;

// A space in an empty paragraph goes to SmartType alone. A copy whose own keys have still to come
// back (a shared script's guest) cannot tell whether its writer's paragraph is empty: the key goes
// on, for the copy that performs it to decide.
bool KVScriptPaneSpaceKeyHandler::HandleKey() {
    const KVSPTextCommandDelegate* commands = mText.GetCommandDelegate();
    // Without a command delegate there are no commands to wait for, so the paragraph is tested at
    // once.
    if ((!commands || !commands->AwaitsOwnCommands()) &&
        KVSPElementChanges::Of(mText).IsParagraphEffectivelyEmpty()) {
        KVTextKeyEvent event(mEvent, ElementAtSelection(mText), mText);
        // SmartType's answer is final here: the fallback is not run even when it is false.
        return SmartType().HandleKey(event);
    }
    return mFallback && mFallback->HandleKey();
}
