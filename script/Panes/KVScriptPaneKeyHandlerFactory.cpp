/*
 * Chooses the handler for each key of the script pane. Without a text the general factory decides
 * alone; otherwise a blocked key gets a null handler, and the remaining keys are matched in a
 * fixed order: alternates, arrows and Tab, other navigation keys, Space, then the general handler.
 * Blocking is judged from the selection at the moment the handler is created, not when it runs.
 */
#include "script/Panes/KVScriptPaneKeyHandlerFactory.h"

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Keys/KVNavigationKeyHandlerFactory.h"
#include "FolioText/Keys/KVNullKeyHandler.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Panes/KVScriptPaneKeyHandler.h"
#include "script/Panes/KVScriptPaneTabKeyHandler.h"
#include "script/Text/KVSPElementChanges.h"
#include "script/Text/KVSPTextParts.h"
#include "script/Typing/KVTextKeyEvent.h"

namespace {

namespace Types = KVElementTypes;

bool IsRestricted(KVElementTypeID type) {
    return type == Types::kSceneHeading || type == Types::kCharacter || type == Types::kParenthetical ||
           type == Types::kTransition;
}

// Decides which Tabs may be blocked. In a Scene Heading or Action only Shift+Tab counts, so a
// plain Tab there goes on to the Tab handler; in other elements both forms count.
bool IsTab(const KVTextKeyEvent& event) {
    if (event.GetKey().GetKeyCode() != KVKey::kTab) return false;
    const KVElementTypeID type = event.GetElementType();
    const bool shiftOnly = type == Types::kSceneHeading || type == Types::kAction;
    return !shiftOnly || event.IsShiftDown();
}

// Control+Shift held at this moment, as the keyboard reports it.
bool AreControlAndShiftHeld() {
    return KVKey::IsModifierKeyPressed(KVKey::kShiftKeyCode) &&
           KVKey::IsModifierKeyPressed(KVKey::kControlKeyCode);
}

// Folds the character to 0 to 127 in the same way as KVScriptPaneNavAltsHandler, so the two must
// agree on which keys match. Without both modifiers held, "<" and ">" remain ordinary characters.
bool IsAltsKey(const KVKey& key) {
    const char16_t c = key.GetCharacter() % 0x80;
    return (c == u'<' || c == u'>') && AreControlAndShiftHeld();
}

}  // namespace

KVScriptPaneKeyHandlerFactory::KVScriptPaneKeyHandlerFactory(
    std::unique_ptr<KVNavigationKeyHandlerFactory> navigation, KVSPText* text)
    : KVKeyHandlerFactory(std::move(navigation)), mText(text) {}

std::unique_ptr<KVKeyHandler> KVScriptPaneKeyHandlerFactory::CreateKeyHandler(KVTextPane* pane,
                                                                              const KVKeyEvent& event) {
    if (!mText) return KVKeyHandlerFactory::CreateKeyHandler(pane, event);
    KVKeyEvent received(event);
    KVSPTextParts& parts = KVSPTextParts::Of(*mText);
    const KVTextKeyEvent textEvent(
        received, parts.GetElementAt(KVRangeSpec(parts.GetPagedText().GetSelection().start)), *mText);
    if (IsBlockedKey(textEvent)) return std::make_unique<KVNullKeyHandler>();
    return CreateScriptHandler(pane, event);
}

std::unique_ptr<KVKeyHandler> KVScriptPaneKeyHandlerFactory::CreateScriptHandler(KVTextPane* pane,
                                                                                 const KVKeyEvent& event) {
    // Builds a new general handler on each call, and only on the branches that call it; Tab gets
    // none.
    const auto general = [&] { return KVKeyHandlerFactory::CreateKeyHandler(pane, event); };
    const KVKey& key = event.GetKey();
    // Tested before the key codes, so an alternates key is claimed ahead of the cases below.
    if (IsAltsKey(key)) return std::make_unique<KVScriptPaneNavAltsHandler>(event, general(), pane, *mText);
    switch (key.GetKeyCode()) {
        case KVKey::kRightArrow:
            return std::make_unique<KVScriptPaneRightArrowKeyHandler>(event, general(), pane, *mText);
        case KVKey::kLeftArrow:
            // The plain arrow first drops a SmartType match; the word and line moves are the pane's.
            if (event.IsCommandDown() || event.IsOptionDown()) return general();
            return std::make_unique<KVScriptPaneLeftArrowKeyHandler>(event, general(), pane, *mText);
        case KVKey::kTab:
            return std::make_unique<KVScriptPaneTabKeyHandler>(event, pane, *mText);
        default:
            break;
    }
    // The left and right arrows have already returned, so this takes only the other navigation
    // keys.
    if (IsNavigationKey(key))
        return std::make_unique<KVScriptPaneNavKeyHandler>(event, general(), pane, *mText);
    if (key.IsCharacterKey() && key.GetName() == " ")
        return std::make_unique<KVScriptPaneSpaceKeyHandler>(*mText, event, general());
    return general();
}

// Combines two kinds of refusal, Return and Tab, with one shared condition on the caret. Return at
// the very start of a restricted paragraph passes, because the start must lie before the caret.
bool KVScriptPaneKeyHandlerFactory::IsBlockedKey(const KVTextKeyEvent& event) const {
    KVMultiPageText& text = KVSPTextParts::Of(event.GetText()).GetPagedText();
    const KVElementTypeID type = event.GetElementType();
    const int s = text.GetSelection().start;
    const int paragraphStart = text.GetParagraphRange(s).start;
    int f = text.GetRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(s))).end;
    // For "(beat)" starting at 10 the text ends at 16 and the bracket is at 15, so f becomes 15.
    // Return at 13 is blocked, while at 15 it passes, since s < f no longer holds. The f > 0 test
    // keeps f - 1 from going negative.
    if (f > 0 && type == Types::kParenthetical && text.GetCharacterAt(f - 1) == u')') --f;
    const bool enter = event.GetKey() == KVKey(KVKey::kEnter);
    const bool refused = (IsRestricted(type) && paragraphStart < s && enter) || IsTab(event);
    // An empty paragraph is never blocked, which leaves Tab free to change its element.
    return refused && !KVSPElementChanges::Of(event.GetText()).IsParagraphEffectivelyEmpty() && s < f;
}
