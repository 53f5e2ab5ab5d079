#pragma once
// KMScriptContextMenu: the context menu of a text pane, opened by a right click.

#include <functional>
#include <string>
#include <vector>

#include "Common/Graphics/KVGeometry.h"
#include "Common/UI/KVCommandID.h"
#include "Common/UI/KVContextMenuItem.h"
#include "script/Document/KVSPCommandIDs.h"

class KMFolioTextPP;
class KVTextInterface;
class QMenuBar;

// Made on the caller's stack for one click. Show first makes the click's word the selection (when
// it lies outside it), then builds the items from the state of the Edit and Insert menus of the
// pane's window (or of the application's menu bar), the element of the paragraph and the
// selection, and runs the menu: the chosen command goes to the pane's display, then to the menus
// (as if its item were chosen), then to the few commands only this menu offers. The same menu
// serves script and plain text panes; its character extensions appear in screenplay texts only.
// Main thread only.
class KMScriptContextMenu {
public:
    using ItemList = KVContextMenuItem::ItemList;
    // The spelling guesses and commands the pane offers for its text (which may be null).
    using SpellingItemSource = std::function<ItemList(KMFolioTextPP& pane, KVTextInterface* text)>;

    // Command ids.
    static constexpr KVCommandID kInsertScriptNote = KVSPCommandIDs::kAddScriptNote;
    static constexpr KVCommandID kInsertGeneralNote = KVSPCommandIDs::kAddGeneralNote;
    static constexpr KVCommandID kInsertItem = KVCommandIDs::kInsertNonSpeakingCharacter;
    static constexpr KVCommandID kInsertImage = KVCommandIDs::kInsertImage;
    static constexpr KVCommandID kContd = KVSPCommandIDs::kContdExtension;
    static constexpr KVCommandID kOS = KVSPCommandIDs::kOSExtension;
    static constexpr KVCommandID kLowerOS = KVSPCommandIDs::kLowerOSExtension;
    static constexpr KVCommandID kVO = KVSPCommandIDs::kVOExtension;
    static constexpr KVCommandID kLowerVO = KVSPCommandIDs::kLowerVOExtension;
    // Item kinds.
    static constexpr const char* kCommandKind = KVContextMenuItem::kCommandKind;
    static constexpr const char* kSeparatorKind = KVContextMenuItem::kSeparatorKind;

    // The menu opens at `menuLocation` (the front window's content area); `clickLocation` is the
    // click in the text's coordinates. The pane is not owned and may be null.
    KMScriptContextMenu(KVGenericPoint<int> menuLocation, KVGenericPoint<int> clickLocation,
                        KMFolioTextPP* pane);

    // PrepareSelection, BuildItems, Run.
    void Show();
    // A click on text outside the selection selects the word there, or puts the caret at the
    // paragraph's end when the click lies past its last character; a click inside the selection,
    // outside the text, or in a secured text leaves the selection.
    void PrepareSelection();
    // The items in the order shown; separator entries may stand anywhere (the menu drops those
    // that would come first, last or twice).
    ItemList BuildItems();
    // Shows the items and carries out the chosen command.
    void Run(const ItemList& items);
    void AddCharacterExtensionItems(ItemList& items);
    void AddSpellingItems(ItemList& items);
    // Adds or removes the extension of the caret's character cue in the pane's screenplay.
    void SendExtensionAction(KVCommandID commandID);

    // The menu bar read and run through: the pane's window's, else the application's; null when
    // there is none.
    QMenuBar* GetMenuBar() const { return mMenuBar; }

    // The titles of the enabled items of the last menu shown, in order (the program's test state).
    static std::vector<std::string>& LastShownItems();
    // Installs where the spelling items come from (empty: none are offered).
    static void SetSpellingItemSource(SpellingItemSource source);

    // An item of the kind (enabled, unchecked, empty value, no sub-items).
    static std::shared_ptr<KVContextMenuItem> MakeItem(const std::string& title, KVCommandID commandID,
                                                       const char* kind);

private:
    KVGenericPoint<int> mMenuLocation;
    KVGenericPoint<int> mClickLocation;
    KMFolioTextPP* mPane;
    QMenuBar* mMenuBar;
};
