#include "aids/smarttype/KVSmartTypeMgrImp.h"

#include "Common/Core/KVException.h"
#include "Common/Events/KVKey.h"
#include "Common/Prefs/KVPreferences.h"
#include "aids/smarttype/KVSmartTypeLists.h"
#include "aids/smarttype/KVTextElement.h"
#include "script/Text/KVSPText.h"
#include "script/Typing/KVTextKeyEvent.h"

KVSmartTypeMgrImp::Switches KVSmartTypeMgrImp::Switches::Read() {
    Switches switches;
    try {
        const KVPreferences preferences;
        preferences.GetBool("SmartType Character", switches.characters);
        preferences.GetBool("SmartType Scene Heading", switches.sceneHeadings);
        preferences.GetBool("SmartType Transition", switches.transitions);
    } catch (const KVException&) {
        // No preferences store (a tool, a test without one): the defaults hold.
    }
    return switches;
}

KVSmartTypeMgrImp::KVSmartTypeMgrImp() : KVSmartTypeMgrImp(Switches::Read()) {}

KVSmartTypeMgrImp::KVSmartTypeMgrImp(Switches switches) : mSwitches(switches) {}

KVSmartTypeMgrImp::~KVSmartTypeMgrImp() = default;

KVSmartTypeLists& KVSmartTypeMgrImp::ListsOf(KVSPText& text) {
    // A text no shared pointer owns cannot tell when it goes: its lists are read afresh each time.
    const std::shared_ptr<KVFolioText> owner = text.weak_from_this().lock();
    if (!mLists || !owner || mListsOwner.lock() != owner) {
        mLists = std::make_unique<KVSmartTypeLists>(text);
        mListsOwner = owner;
    }
    return *mLists;
}

bool KVSmartTypeMgrImp::IsEnabledFor(KVElementTypeID type) const {
    if (type == KVElementTypes::kCharacter) return mSwitches.characters;
    if (type == KVElementTypes::kSceneHeading) return mSwitches.sceneHeadings;
    if (type == KVElementTypes::kTransition) return mSwitches.transitions;
    return false;
}

void KVSmartTypeMgrImp::AddParagraphAtSelectionToLists(KVSPText& text, KVElementTypeID type) {
    if (type != KVElementTypes::kCharacter && type != KVElementTypes::kSceneHeading &&
        type != KVElementTypes::kTransition)
        return;
    ListsOf(text).AddParagraph(KVTextElement::ParagraphAtSelectionAsTyped(text), type);
}

bool KVSmartTypeMgrImp::HandleKey(KVTextKeyEvent& event) {
    if (event.IsCommandDown() || event.GetKey().IsFunctionKey()) return false;
    const KVElementTypeID type = event.GetElementType();
    const KVKey& key = event.GetKey();
    if (key == KVKey(KVKey::kEnter)) {
        // Shift+Return breaks the line inside the paragraph: it is not left.
        if (!event.IsShiftDown() && IsEnabledFor(type)) AddParagraphAtSelectionToLists(event.GetText(), type);
    } else if (key.GetKeyCode() == KVKey::kTab) {
        AddParagraphAtSelectionToLists(event.GetText(), type);
    }
    return false;
}
