/*
 * Checks which key handler is created for each navigation key, with the modifiers held and with a
 * preference that chooses between two sets of rules. The expected results stand in one table, and
 * a single test walks through it, sets the preference for the row, builds the key event and
 * compares the exact type of the handler that comes back. Smaller tests cover the unset
 * preference, keys that do not navigate and the fallback for an unexpected key. Handlers are
 * created without a pane, so the tests look at the choice and not at any movement.
 */
#include "FolioText/Keys/KMNavigationKeyHandlerFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "FolioText/Keys/KMDocScroller.h"
#include "FolioText/Keys/KVFolioKeyHandler.h"
#include "FolioText/Keys/KVKeyHandlerFactory.h"
#include "FolioText/Keys/KVLineNavigators.h"
#include "FolioText/Keys/KVPageUpDownNavigator.h"
#include "FolioText/Keys/KVParagraphNavigators.h"
#include "FolioText/Keys/KVTextCharacterKeyHandler.h"
#include "FolioText/Keys/KVWordNavigators.h"
#include "tests/FolioText/support/FTBoolPreferences.h"

namespace {

// Modifier sets by the letters of the held keys: C Command, O Option, S Shift.
struct Modifiers {
    // The order of these three matters: Held fills them by position.
    bool command = false;
    bool option = false;
    bool shift = false;
};

// Looks for each letter on its own, so their order is free and an empty string means no modifier:
// "SC" gives Command and Shift.
Modifiers Held(const std::string& keys) {
    return {keys.find('C') != std::string::npos, keys.find('O') != std::string::npos,
            keys.find('S') != std::string::npos};
}

// One row: a key with its modifiers and the preference, and the type of handler that must come
// back.
struct TableCase {
    std::int32_t key;
    const char* held;
    bool mimicWord;
    // A type_index can be copied and compared, so it can be stored in a table, which a plain
    // type_info cannot.
    std::type_index handler;
    // Rows that expect another handler leave this at 0, and it is not looked at for them.
    int scrollVerb = 0;  // for KMDocScroller
};

// Shortens the table rows: names a handler class and gives the value that the type of a created
// handler is compared with.
template <class T>
std::type_index Is() {
    return std::type_index(typeid(T));
}

// The same key can appear with both settings, since the flag changes the result: Command+Right
// goes to the next word start with it and to the line end without. Plain Home moves the caret to
// the line start with it, but without it only scrolls. Shift does not always extend: without the
// flag, PageUp with Shift and Command scrolls as well. The rows do not depend on each other, so
// their order is free.
const TableCase kCases[] = {
    // Right arrow.
    {KVKey::kRightArrow, "SC", true, Is<KVNextWordStartSelectionExtender>()},
    {KVKey::kRightArrow, "SO", true, Is<KVNextWordStartSelectionExtender>()},
    {KVKey::kRightArrow, "C", true, Is<KVNextWordStartNavigator>()},
    {KVKey::kRightArrow, "O", true, Is<KVNextWordStartNavigator>()},
    {KVKey::kRightArrow, "S", true, Is<KVFolioKeyHandler>()},
    {KVKey::kRightArrow, "", true, Is<KVFolioKeyHandler>()},
    {KVKey::kRightArrow, "SC", false, Is<KVEndOfLineSelectionExtender>()},
    {KVKey::kRightArrow, "SO", false, Is<KVNextWordEndSelectionExtender>()},
    {KVKey::kRightArrow, "C", false, Is<KVLineEndNavigator>()},
    {KVKey::kRightArrow, "O", false, Is<KVNextWordEndNavigator>()},
    {KVKey::kRightArrow, "", false, Is<KVFolioKeyHandler>()},
    // Left arrow.
    {KVKey::kLeftArrow, "SC", true, Is<KVPreviousWordSelectionExtender>()},
    {KVKey::kLeftArrow, "O", true, Is<KVPreviousWordNavigator>()},
    {KVKey::kLeftArrow, "S", true, Is<KVFolioKeyHandler>()},
    {KVKey::kLeftArrow, "SC", false, Is<KVStartOfLineSelectionExtender>()},
    {KVKey::kLeftArrow, "SO", false, Is<KVPreviousWordSelectionExtender>()},
    {KVKey::kLeftArrow, "C", false, Is<KVLineStartNavigator>()},
    {KVKey::kLeftArrow, "O", false, Is<KVPreviousWordNavigator>()},
    {KVKey::kLeftArrow, "", false, Is<KVFolioKeyHandler>()},
    // Up arrow: Shift alone goes to the engine, which extends by a line.
    {KVKey::kUpArrow, "SO", true, Is<KVPreviousParagraphSelectionExtender>()},
    {KVKey::kUpArrow, "S", true, Is<KVFolioKeyHandler>()},
    {KVKey::kUpArrow, "C", true, Is<KVPreviousParagraphNavigator>()},
    {KVKey::kUpArrow, "", true, Is<KVFolioKeyHandler>()},
    {KVKey::kUpArrow, "SC", false, Is<KVDocStartSelectionExtender>()},
    {KVKey::kUpArrow, "SO", false, Is<KVPreviousParagraphSelectionExtender>()},
    {KVKey::kUpArrow, "S", false, Is<KVFolioKeyHandler>()},
    {KVKey::kUpArrow, "C", false, Is<KVDocStartNavigator>()},
    {KVKey::kUpArrow, "O", false, Is<KVPreviousParagraphNavigator>()},
    // Down arrow.
    {KVKey::kDownArrow, "SC", true, Is<KVNextParagraphSelectionExtender>()},
    {KVKey::kDownArrow, "SO", true, Is<KVNextParagraphEndSelectionExtender>()},
    {KVKey::kDownArrow, "S", true, Is<KVFolioKeyHandler>()},
    {KVKey::kDownArrow, "C", true, Is<KVNextParagraphNavigator>()},
    {KVKey::kDownArrow, "O", true, Is<KVNextParagraphEndNavigator>()},
    {KVKey::kDownArrow, "", true, Is<KVFolioKeyHandler>()},
    {KVKey::kDownArrow, "SC", false, Is<KVDocEndSelectionExtender>()},
    {KVKey::kDownArrow, "SO", false, Is<KVNextParagraphEndSelectionExtender>()},
    {KVKey::kDownArrow, "C", false, Is<KVDocEndNavigator>()},
    {KVKey::kDownArrow, "O", false, Is<KVNextParagraphEndNavigator>()},
    // Home and End.
    {KVKey::kHome, "SC", true, Is<KVDocStartSelectionExtender>()},
    {KVKey::kHome, "S", true, Is<KVStartOfLineSelectionExtender>()},
    {KVKey::kHome, "C", true, Is<KVDocStartNavigator>()},
    {KVKey::kHome, "", true, Is<KVLineStartNavigator>()},
    {KVKey::kHome, "C", false, Is<KVNullNavigator>()},
    {KVKey::kHome, "S", false, Is<KVDocStartSelectionExtender>()},
    {KVKey::kHome, "", false, Is<KMDocScroller>(), 5},
    {KVKey::kEnd, "SC", true, Is<KVDocEndSelectionExtender>()},
    {KVKey::kEnd, "S", true, Is<KVEndOfLineSelectionExtender>()},
    {KVKey::kEnd, "C", true, Is<KVDocEndNavigator>()},
    {KVKey::kEnd, "", true, Is<KVLineEndNavigator>()},
    {KVKey::kEnd, "SC", false, Is<KVNullNavigator>()},
    {KVKey::kEnd, "S", false, Is<KVDocEndSelectionExtender>()},
    {KVKey::kEnd, "O", false, Is<KMDocScroller>(), 6},
    // PageUp and PageDown.
    {KVKey::kPageUp, "S", true, Is<KVPreviousPageSelectionExtender>()},
    {KVKey::kPageUp, "", true, Is<KVPreviousPageNavigator>()},
    {KVKey::kPageUp, "SC", false, Is<KMDocScroller>(), 4},
    {KVKey::kPageDown, "S", true, Is<KVNextPageSelectionExtender>()},
    {KVKey::kPageDown, "C", true, Is<KVNextPageNavigator>()},
    {KVKey::kPageDown, "", false, Is<KMDocScroller>(), 3},
};

KVKeyEvent EventOf(std::int32_t key, const std::string& held) {
    // Turns the letters of a row into the separate flags the event takes, in the order Command,
    // Option, Shift.
    const Modifiers m = Held(held);
    return KVKeyEvent(m.command, m.option, m.shift, 0, KVKey(key));
}

// Wraps the navigation factory in the general one, so the tests go the whole way: the general
// factory decides whether a key navigates at all, and the inner one picks the navigator.
KVKeyHandlerFactory MakeFactory() {
    return KVKeyHandlerFactory(std::make_unique<KMNavigationKeyHandlerFactory>());
}

TEST(KMNavigationKeyHandlerFactoryTest, EachKeyAndModifierGetsTheHandlerOfItsTable) {
    // Holds the preferences for the length of the test, so what a row sets does not reach the next
    // test.
    FolioTesting::FTBoolPreferencesScope preferences;
    KVKeyHandlerFactory factory = MakeFactory();
    for (const TableCase& c : kCases) {
        // Set again for each row while the factory stays the same, so the factory must read the
        // preference whenever it creates a handler and not just once when it is built.
        preferences.Set(KMNavigationKeyHandlerFactory::kNavigationKeysMimicWord, c.mimicWord);
        // Names the key, the modifiers and the setting in a failure message, as all rows fail at
        // the same line.
        SCOPED_TRACE(KVKey(c.key).GetName() + " held " + c.held + (c.mimicWord ? " mimic" : " plain"));
        const std::unique_ptr<KVKeyHandler> handler =
            factory.CreateKeyHandler(nullptr, EventOf(c.key, c.held));
        // Must stop the test on null, because taking the type of what a null pointer points to
        // throws.
        ASSERT_NE(nullptr, handler);
        // Compares the exact class of the object, so a handler derived from the expected one would
        // fail too.
        EXPECT_EQ(c.handler, std::type_index(typeid(*handler)));
        // The scrollers for Home, End, PageUp and PageDown share one class, so the type alone
        // cannot tell them apart; the verb does.
        if (const auto* scroller = dynamic_cast<const KMDocScroller*>(handler.get())) {
            EXPECT_EQ(c.scrollVerb, scroller->GetVerticalVerb());
        }
    }
}

// Without the preference the keys mimic the word processor: Command+Right goes to the next word.
TEST(KMNavigationKeyHandlerFactoryTest, AnUnsetPreferenceMimicsTheWordProcessor) {
    FolioTesting::FTBoolPreferencesScope preferences;
    // The factory is gone at the end of this statement, while the handler lives on and does not
    // need it.
    const auto handler = MakeFactory().CreateKeyHandler(nullptr, EventOf(KVKey::kRightArrow, "C"));
    EXPECT_EQ(Is<KVNextWordStartNavigator>(), std::type_index(typeid(*handler)));
}

TEST(KMNavigationKeyHandlerFactoryTest, OtherKeysGoToTheTextsOwnKeyHandling) {
    FolioTesting::FTBoolPreferencesScope preferences;
    KVKeyHandlerFactory factory = MakeFactory();
    for (const KVKey& key :
         {KVKey(KVKey::kEnter), KVKey(KVKey::kTab), KVKey(KVKey::kDelete), KVKey(U'a', 0)}) {
        SCOPED_TRACE(key.GetName());
        // Command and Shift are held, and still none of these keys may be taken for navigation.
        const auto handler = factory.CreateKeyHandler(nullptr, KVKeyEvent(true, false, true, 0, key));
        EXPECT_EQ(Is<KVTextCharacterKeyHandler>(), std::type_index(typeid(*handler)));
        // Without a pane nothing handles the key.
        EXPECT_FALSE(handler->HandleKey());
    }
}

TEST(KMNavigationKeyHandlerFactoryTest, AnyOtherKeyOfTheNavigationDispatcherGetsTheNullNavigator) {
    KMNavigationKeyHandlerFactory factory;
    // Asks the inner factory directly, since the general one would not be expected to send it a
    // key such as Esc.
    const auto handler = factory.CreateNavigator(nullptr, KVKeyEvent(KVKey(KVKey::kEsc)));
    EXPECT_EQ(Is<KVNullNavigator>(), std::type_index(typeid(*handler)));
    // Reporting the key as not handled leaves it free for others, where a null result would make
    // each caller check first.
    EXPECT_FALSE(handler->HandleKey());
}

}  // namespace
