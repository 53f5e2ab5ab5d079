// Qt key events become the framework's keys with the key map's codes; Command is Ctrl.
#include "platform/Events/KMKeyTranslator.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <memory>

#include "Common/Events/KVEditingKeys.h"
#include "Common/Events/KVEvent.h"
#include "Common/Events/KVKeyboardState.h"
#include "platform/Events/KMKeyboardState.h"

namespace {

// One key as Qt reports it and the framework key expected for it. The texts are UTF-8. A virtual
// key code of 0 is ambiguous: the A key has it, and so do the accented letter and the composed
// texts, so it cannot be used alone to recognise A.
struct Case {
    int qtKey;
    int modifiers;
    const char* text;
    std::int32_t code;
    const char* characters;
    std::int32_t virtualKeyCode;
};

TEST(KMKeyTranslatorTest, QtKeysToKeys) {
    // Some rows differ in one detail only. Return and the keypad's Enter share a key code but not
    // their characters or virtual codes. The digit 5 is a number key with the keypad modifier and
    // a character key without it. Backtab becomes Tab. With Ctrl held, Qt's text is a control
    // character or empty, so the letter has to come from the key: Ctrl-A gives "a" and Ctrl-S
    // gives "s".
    const Case cases[] = {
        {Qt::Key_Up, 0, "", KVKey::kUpArrow, "\x1E", 126},
        {Qt::Key_Down, 0, "", KVKey::kDownArrow, "\x1F", 125},
        {Qt::Key_Left, 0, "", KVKey::kLeftArrow, "\x1C", 123},
        {Qt::Key_Right, 0, "", KVKey::kRightArrow, "\x1D", 124},
        {Qt::Key_Return, 0, "\r", KVKey::kEnter, "\r", 36},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", KVKey::kEnter, "\x03", 76},
        {Qt::Key_Backspace, 0, "\b", KVKey::kDelete, "\b", 51},
        {Qt::Key_Delete, 0, "\x7F", KVKey::kFwdDelete, "\x7F", 117},
        {Qt::Key_Tab, 0, "\t", KVKey::kTab, "\t", 48},
        {Qt::Key_Backtab, Qt::ShiftModifier, "", KVKey::kTab, "\t", 48},
        {Qt::Key_Escape, 0, "\x1B", KVKey::kEsc, "\x1B", 53},
        {Qt::Key_Home, 0, "", KVKey::kHome, "\x01", 115},
        {Qt::Key_End, 0, "", KVKey::kEnd, "\x04", 119},
        {Qt::Key_PageUp, 0, "", KVKey::kPageUp, "\x0B", 116},
        {Qt::Key_PageDown, 0, "", KVKey::kPageDown, "\x0C", 121},
        {Qt::Key_F1, 0, "", KVKey::kF1, "\x10", 122},
        {Qt::Key_F2, 0, "", KVKey::kF1 + 1, "\x10", 120},
        {Qt::Key_F15, 0, "", KVKey::kF15, "\x10", 113},
        {Qt::Key_5, Qt::KeypadModifier, "5", KVKey::kNum0 + 5, "5", 87},
        {Qt::Key_9, Qt::KeypadModifier, "9", KVKey::kNum9, "9", 92},
        {Qt::Key_5, 0, "5", KVKey::kCharacterKey, "5", 23},  // main-row digit
        {Qt::Key_A, 0, "a", KVKey::kCharacterKey, "a", 0},
        {Qt::Key_A, Qt::ShiftModifier, "A", KVKey::kCharacterKey, "A", 0},
        {Qt::Key_A, Qt::ControlModifier, "\x01", KVKey::kCharacterKey, "a", 0},  // Command-A
        {Qt::Key_S, Qt::ControlModifier, "", KVKey::kCharacterKey, "s", 1},
        {Qt::Key_Space, 0, " ", KVKey::kCharacterKey, " ", 49},
        {Qt::Key_Eacute, 0, "\xC3\xA9", KVKey::kCharacterKey, "\xC3\xA9", 0},
        {Qt::Key_unknown, 0, "ab", KVKey::kCharacterKey, "ab", 0},    // composed text
        {Qt::Key_unknown, 0, "Tab", KVKey::kCharacterKey, "Tab", 0},  // text, not a key name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qtKey);
        const KVKey key = KMKeyTranslator::TranslateKey(c.qtKey, c.modifiers, c.text);
        EXPECT_EQ(key.GetKeyCode(), c.code);
        EXPECT_EQ(key.GetCharacters(), c.characters);
        EXPECT_EQ(key.GetVirtualKeyCode(), c.virtualKeyCode);
    }
}

TEST(KMKeyTranslatorTest, KeyEventCarriesModifiersAndCountsAsAKeyEvent) {
    // Two modifiers are set and a third is checked to be off, so a translation that reported every
    // modifier as held would fail. The text is empty, so the key has to be recognised by its Qt
    // code.
    const QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::ControlModifier | Qt::AltModifier,
                          QString());
    const KVKeyEvent event = KMKeyTranslator::TranslateKeyEvent(press);
    EXPECT_TRUE(event.IsCommandDown());
    EXPECT_TRUE(event.IsOptionDown());
    EXPECT_FALSE(event.IsShiftDown());
    EXPECT_EQ(event.GetKey().GetKeyCode(), KVKey::kPageDown);
    // The kind of the last event is kept for the whole program, and translating the key has to
    // update it.
    EXPECT_EQ(KVEvent::GetLastEventKind(), KVEvent::kKeyEvent);
}

// Ctrl is the word modifier and Ctrl+Shift the line modifier of the deletion keys, in the one
// table the text carries out.
TEST(KMKeyTranslatorTest, DeletionKeysBecomeTheEditingActionsOfTheSharedTable) {
    using Action = KVEditingKeys::Action;
    // The last row shows that Meta does not stand in for Ctrl: with Shift and Backspace it deletes
    // nothing, although Ctrl in its place deletes to the start of the line.
    const struct {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        Action action;
    } cases[] = {
        {Qt::Key_Backspace, Qt::NoModifier, Action::kDeleteBackward},
        {Qt::Key_Delete, Qt::NoModifier, Action::kDeleteForward},
        {Qt::Key_Backspace, Qt::ControlModifier, Action::kDeleteWordBackward},
        {Qt::Key_Delete, Qt::ControlModifier, Action::kDeleteWordForward},
        {Qt::Key_Backspace, Qt::ControlModifier | Qt::ShiftModifier, Action::kDeleteToLineStart},
        {Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier, Action::kDeleteToLineEnd},
        {Qt::Key_Backspace, Qt::MetaModifier | Qt::ShiftModifier, Action::kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qtKey);
        const QKeyEvent press(QEvent::KeyPress, c.qtKey, c.modifiers, QString());
        const KVKeyEvent event = KMKeyTranslator::TranslateKeyEvent(press);
        EXPECT_EQ(c.action, KVEditingKeys::ActionOf(event));
        // No key belongs to kNone, so there is nothing to build and compare.
        if (c.action == Action::kNone) continue;
        // The key a key-binding command builds for the action is the same key.
        const KVKeyEvent made = KVEditingKeys::MakeEvent(c.action, 0);
        EXPECT_EQ(event.GetKey(), made.GetKey());
        EXPECT_EQ(event.IsCommandDown(), made.IsCommandDown());
        EXPECT_EQ(event.IsShiftDown(), made.IsShiftDown());
    }
}

TEST(KMKeyTranslatorTest, CommandKeysCarryTheModifierCode) {
    // The name decides the key code and the second argument the virtual key code: the result
    // carries 56 for Shift, not the 121 that a typed PageDown has in the table above.
    const KVKey key = KMKeyTranslator::MakeCommandKey("PageDown", KVKey::kShiftKeyCode);
    EXPECT_EQ(key.GetKeyCode(), KVKey::kPageDown);
    EXPECT_EQ(key.GetVirtualKeyCode(), 56);
}

TEST(KMKeyTranslatorTest, KeyPressAndReleaseKeepTheKeyHeldFlag) {
    // The flag is negative, true meaning that no key is held. Setting it to true first makes sure
    // that the false below comes from the key press.
    KVKeyboardState::SetNoKeyHeldDown(true);
    KMKeyTranslator::TrackKeyHeld(QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    EXPECT_FALSE(KVKeyboardState::IsNoKeyHeldDown());
    // Qt reports a held key as repeated pairs of release and press, marked as automatic. Counting
    // such a release would make the key look let go while it is still down.
    KMKeyTranslator::TrackKeyHeld(
        QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a", /*autorep=*/true));
    EXPECT_FALSE(KVKeyboardState::IsNoKeyHeldDown());  // an automatic repeat: still held
    KMKeyTranslator::TrackKeyHeld(QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a"));
    EXPECT_TRUE(KVKeyboardState::IsNoKeyHeldDown());
}

TEST(KMKeyboardStateTest, QtModifiersAsFlags) {
    struct FlagCase {
        int qt;
        std::uint32_t flags;
    };
    // Ctrl maps to Command and Meta to Control, which is easy to swap. The keypad modifier has no
    // flag of its own and has to vanish instead of leaving a stray bit.
    const FlagCase cases[] = {
        {Qt::NoModifier, 0},
        {Qt::ShiftModifier, KVKeyboardState::kShift},
        {Qt::ControlModifier, KVKeyboardState::kCommand},
        {Qt::AltModifier, KVKeyboardState::kOption},
        {Qt::MetaModifier, KVKeyboardState::kControl},
        {Qt::ControlModifier | Qt::ShiftModifier, KVKeyboardState::kCommand | KVKeyboardState::kShift},
        {Qt::KeypadModifier, 0},
    };
    for (const FlagCase& c : cases) EXPECT_EQ(KMKeyboardState::FlagsOfQtModifiers(c.qt), c.flags);
}

TEST(KMKeyboardStateTest, DesktopAnswers) {
    const KMKeyboardState state;
    // Qt gives milliseconds and the framework expects seconds, so 400 would become 0.4. Dividing
    // by 1000.0 and not by 1000 keeps the fraction.
    EXPECT_EQ(state.GetDoubleClickInterval(),
              QGuiApplication::styleHints()->mouseDoubleClickInterval() / 1000.0);
    // Which modifiers are held depends on the desktop during the run, so the test only demands
    // that no bit above the lowest four is set.
    EXPECT_EQ(state.GetModifierFlags() & ~0xFu, 0u);
}

// The window system is asked for the keys held only when one of its events came since the last
// ask: a status text that follows the keys does not wake the display server while nothing happens.
TEST(KMKeyboardStateTest, AsksTheWindowSystemOnlyAfterItsEvents) {
    const KMKeyboardState state;
    QWidget widget;
    (void)state.GetModifierFlags();
    // The ask just before uses up any event left from earlier tests. The counter belongs to the
    // class and keeps growing, so the checks compare with this starting value and not with zero.
    const std::uint64_t before = KMKeyboardState::GetWindowSystemQueries();
    for (int i = 0; i < 5; ++i) (void)state.GetModifierFlags();
    // An event that the program sends itself does not come from the window system, so it must not
    // cause a query. sendEvent does not take ownership, hence the unique_ptr, which lives until
    // the statement ends.
    QCoreApplication::sendEvent(&widget, std::make_unique<QEvent>(QEvent::User).get());
    (void)state.GetModifierFlags();
    EXPECT_EQ(KMKeyboardState::GetWindowSystemQueries(), before)
        << "asked with no event of the window system";
    // QTest delivers its keys as if they came from the window system. Press and release are two
    // events, but they cost a single query, made at the next ask. The ask after that finds nothing
    // new and leaves the count alone.
    QTest::keyClick(&widget, Qt::Key_Shift);
    EXPECT_EQ(state.GetModifierFlags() & ~0xFu, 0u);
    EXPECT_EQ(KMKeyboardState::GetWindowSystemQueries(), before + 1);
    (void)state.GetModifierFlags();
    EXPECT_EQ(KMKeyboardState::GetWindowSystemQueries(), before + 1);
}

// A typed key that is not a modifier carries the modifiers held: typing answers the status text's
// ask without the display server, and a modifier key or any other event asks again.
TEST(KMKeyboardStateTest, ATypedKeyAnswersWithTheModifiersItCarried) {
    const KMKeyboardState state;
    QWidget widget;
    (void)state.GetModifierFlags();
    const std::uint64_t before = KMKeyboardState::GetWindowSystemQueries();
    struct KeyCase {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::uint32_t flags;
    };
    // The last case also carries the keypad modifier, which must not appear in the flags.
    const KeyCase cases[] = {
        {Qt::Key_A, Qt::NoModifier, 0},
        {Qt::Key_B, Qt::ControlModifier, KVKeyboardState::kCommand},
        {Qt::Key_Return, Qt::AltModifier | Qt::ShiftModifier,
         KVKeyboardState::kOption | KVKeyboardState::kShift},
        {Qt::Key_1, Qt::MetaModifier | Qt::KeypadModifier, KVKeyboardState::kControl},
    };
    // The key alone, as the window system sends it while its modifiers are held from before.
    for (const KeyCase& c : cases) {
        // keyClick with modifiers would first press the modifier keys themselves, and those have
        // to cause a query. simulateEvent sends the one key alone, here its press and then its
        // release.
        QTest::simulateEvent(&widget, true, c.key, c.modifiers, QString(), false);
        QTest::simulateEvent(&widget, false, c.key, c.modifiers, QString(), false);
        EXPECT_EQ(state.GetModifierFlags(), c.flags) << c.key;
    }
    // Four keys and four asks without a query: the flags came from the key events.
    EXPECT_EQ(KMKeyboardState::GetWindowSystemQueries(), before) << "asked while the keys were known";
    // The event of a modifier key is no reliable answer to what is held after it, so the state
    // becomes unknown again and the next ask goes to the window system.
    QTest::keyPress(&widget, Qt::Key_Control);
    (void)state.GetModifierFlags();
    EXPECT_EQ(KMKeyboardState::GetWindowSystemQueries(), before + 1) << "a modifier key must ask";
    QTest::keyRelease(&widget, Qt::Key_Control);
    QTest::keyClick(&widget, Qt::Key_C);
    // The click comes after the C key, whose modifiers would have answered the ask, and makes that
    // knowledge stale. The three inputs since the last ask add one query together, so the count
    // ends at before + 2.
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    (void)state.GetModifierFlags();
    EXPECT_EQ(KMKeyboardState::GetWindowSystemQueries(), before + 2) << "an event after the key must ask";
}

}  // namespace
