/*
 * Turns Qt key events into the framework's key values with the help of fixed tables. A key is
 * tried first as a keypad digit, then as a special key, and last as a character key, whose text
 * comes from the event or, where that is of no use, from the key number. The translation keeps no
 * state; only TrackKeyHeld writes something shared, the keyboard state's held-key flag.
 */
#include "platform/Events/KMKeyTranslator.h"

#include <QKeyEvent>
#include <QString>

#include <iterator>

#include "Common/Core/KVClock.h"
#include "Common/Events/KVKeyboardState.h"

namespace {

// A special key: its Qt::Key, the control character and the hardware key code of the key map.
struct SpecialKey {
    int qtKey;
    char32_t character;
    std::int32_t virtualKeyCode;
};

// The character alone does not identify a key: F1 to F15 all share 0x10 and differ only in their
// key codes. Tab and Backtab agree in both values, so only the event's Shift flag tells them
// apart.
const SpecialKey kSpecialKeys[] = {
    {Qt::Key_Up, 0x1E, 126},       {Qt::Key_Down, 0x1F, 125},     {Qt::Key_Left, 0x1C, 123},
    {Qt::Key_Right, 0x1D, 124},    {Qt::Key_Return, 0x0D, 36},    {Qt::Key_Enter, 0x03, 76},  // keypad Enter
    {Qt::Key_Backspace, 0x08, 51}, {Qt::Key_Delete, 0x7F, 117},   {Qt::Key_Tab, 0x09, 48},
    {Qt::Key_Backtab, 0x09, 48},  // Shift+Tab
    {Qt::Key_Escape, 0x1B, 53},    {Qt::Key_Home, 0x01, 115},     {Qt::Key_End, 0x04, 119},
    {Qt::Key_PageUp, 0x0B, 116},   {Qt::Key_PageDown, 0x0C, 121}, {Qt::Key_F1, 0x10, 122},
    {Qt::Key_F2, 0x10, 120},       {Qt::Key_F3, 0x10, 99},        {Qt::Key_F4, 0x10, 118},
    {Qt::Key_F5, 0x10, 96},        {Qt::Key_F6, 0x10, 97},        {Qt::Key_F7, 0x10, 98},
    {Qt::Key_F8, 0x10, 100},       {Qt::Key_F9, 0x10, 101},       {Qt::Key_F10, 0x10, 109},
    {Qt::Key_F11, 0x10, 103},      {Qt::Key_F12, 0x10, 111},      {Qt::Key_F13, 0x10, 105},
    {Qt::Key_F14, 0x10, 107},      {Qt::Key_F15, 0x10, 113},
};

// Hardware key codes of the keypad digits 0 … 9.
const std::int32_t kKeypadDigitCodes[] = {82, 83, 84, 85, 86, 87, 88, 89, 91, 92};

// Hardware key codes of the character keys of a US keyboard, by Qt::Key.
struct CharacterKeyCode {
    int qtKey;
    std::int32_t virtualKeyCode;
};

// Searched by Qt::Key from the start, so the order, which follows the key codes, does not affect
// the result.
const CharacterKeyCode kCharacterKeyCodes[] = {
    {Qt::Key_A, 0},          {Qt::Key_S, 1},           {Qt::Key_D, 2},
    {Qt::Key_F, 3},          {Qt::Key_H, 4},           {Qt::Key_G, 5},
    {Qt::Key_Z, 6},          {Qt::Key_X, 7},           {Qt::Key_C, 8},
    {Qt::Key_V, 9},          {Qt::Key_B, 11},          {Qt::Key_Q, 12},
    {Qt::Key_W, 13},         {Qt::Key_E, 14},          {Qt::Key_R, 15},
    {Qt::Key_Y, 16},         {Qt::Key_T, 17},          {Qt::Key_1, 18},
    {Qt::Key_2, 19},         {Qt::Key_3, 20},          {Qt::Key_4, 21},
    {Qt::Key_6, 22},         {Qt::Key_5, 23},          {Qt::Key_Equal, 24},
    {Qt::Key_9, 25},         {Qt::Key_7, 26},          {Qt::Key_Minus, 27},
    {Qt::Key_8, 28},         {Qt::Key_0, 29},          {Qt::Key_BracketRight, 30},
    {Qt::Key_O, 31},         {Qt::Key_U, 32},          {Qt::Key_BracketLeft, 33},
    {Qt::Key_I, 34},         {Qt::Key_P, 35},          {Qt::Key_L, 37},
    {Qt::Key_J, 38},         {Qt::Key_Apostrophe, 39}, {Qt::Key_K, 40},
    {Qt::Key_Semicolon, 41}, {Qt::Key_Backslash, 42},  {Qt::Key_Comma, 43},
    {Qt::Key_Slash, 44},     {Qt::Key_N, 45},          {Qt::Key_M, 46},
    {Qt::Key_Period, 47},    {Qt::Key_Space, 49},      {Qt::Key_QuoteLeft, 50},
};

const SpecialKey* FindSpecialKey(int qtKey) {
    for (const SpecialKey& key : kSpecialKeys) {
        if (key.qtKey == qtKey) return &key;
    }
    return nullptr;
}

// Qt gives keypad digits the same key numbers as the top row; only the keypad modifier separates
// them.
bool IsKeypadDigit(int qtKey, int qtModifiers) {
    return (qtModifiers & Qt::KeypadModifier) && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9;
}

// The character a key stands for when the event's text does not say it (with Ctrl held the
// window system reports a control character, where the key equivalents need the letter).
std::string CharacterOfKey(int qtKey, int qtModifiers) {
    // Qt numbers its non-character keys from 0x01000000 up, beyond the last Unicode code point
    // 0x10FFFF, so they yield no text. Surrogates are left out because they are not characters by
    // themselves.
    if (qtKey < 0x20 || qtKey > 0x10FFFF || (qtKey >= 0xD800 && qtKey <= 0xDFFF)) return {};
    char32_t c = static_cast<char32_t>(qtKey);
    // Qt names letter keys by their capitals. Ctrl+S arrives as key 0x53 and becomes 0x53 - 0x41 +
    // 0x61 = 0x73, "s"; with Shift held it stays "S".
    if (c >= 'A' && c <= 'Z' && !(qtModifiers & Qt::ShiftModifier)) c = c - 'A' + 'a';
    return QString::fromUcs4(&c, 1).toStdString();
}

// True for no text or a single control byte. The cast keeps bytes from 0x80 up from comparing as
// negative where char is signed. Text of several bytes, such as "é", is used as it is.
bool NeedsCharacterOfKey(const std::string& text) {
    return text.empty() ||
           (text.size() == 1 && (static_cast<unsigned char>(text[0]) < 0x20 || text[0] == 0x7F));
}

}  // namespace

namespace KMKeyTranslator {

std::int32_t VirtualKeyCodeOf(int qtKey, int qtModifiers) {
    // Must come before the character table, which knows only the top row: Key_7 gives 89 with the
    // keypad modifier and 26 without it.
    if (IsKeypadDigit(qtKey, qtModifiers)) return kKeypadDigitCodes[qtKey - Qt::Key_0];
    if (const SpecialKey* special = FindSpecialKey(qtKey)) return special->virtualKeyCode;
    for (const CharacterKeyCode& key : kCharacterKeyCodes) {
        if (key.qtKey == qtKey) return key.virtualKeyCode;
    }
    return 0;
}

KVKey TranslateKey(int qtKey, int qtModifiers, const std::string& textUTF8) {
    if (IsKeypadDigit(qtKey, qtModifiers)) {
        return KVKey(static_cast<char32_t>('0' + (qtKey - Qt::Key_0)), VirtualKeyCodeOf(qtKey, qtModifiers));
    }
    // Special keys are settled before the text is looked at, so Return gives 0x0D and keypad Enter
    // 0x03 whatever text the event carries.
    if (const SpecialKey* special = FindSpecialKey(qtKey)) {
        return KVKey(special->character, special->virtualKeyCode);
    }
    const std::string text = NeedsCharacterOfKey(textUTF8) ? CharacterOfKey(qtKey, qtModifiers) : textUTF8;
    const std::int32_t virtualKeyCode = VirtualKeyCodeOf(qtKey, qtModifiers);
    // Counting code points rather than UTF-16 units lets a character outside the basic plane,
    // which takes two units in a QString, still count as one.
    const QList<uint> codePoints = QString::fromStdString(text).toUcs4();
    if (codePoints.size() == 1) return KVKey(static_cast<char32_t>(codePoints[0]), virtualKeyCode);
    // No text, or a composed sequence of several characters: a character key with all of it.
    return KVKey::MakeCharacterKey(text, virtualKeyCode);
}

KVKey TranslateKey(const QKeyEvent& event) {
    return TranslateKey(event.key(), event.modifiers().toInt(), event.text().toStdString());
}

KVKeyEvent TranslateKeyEvent(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // The time is that of the translation, not the timestamp stored in the Qt event, so translate
    // events as they arrive.
    return KVKeyEvent(modifiers.testFlag(Qt::ControlModifier), modifiers.testFlag(Qt::AltModifier),
                      modifiers.testFlag(Qt::ShiftModifier), KVClock::Now(), TranslateKey(event));
}

KVKey MakeCommandKey(const std::string& name, std::int32_t modifierKeyCode) {
    // The key is made from its name first; the modifier's hardware code is then set explicitly.
    KVKey key(name);
    key.SetVirtualKeyCode(modifierKeyCode);
    return key;
}

void TrackKeyHeld(const QKeyEvent& event) {
    if (event.type() == QEvent::KeyPress) {
        KVKeyboardState::SetNoKeyHeldDown(false);
    } else if (event.type() == QEvent::KeyRelease && !event.isAutoRepeat()) {
        // While a key is held, auto-repeat can deliver releases between its presses; skipping them
        // keeps the flag from flickering. Other event types leave it unchanged.
        KVKeyboardState::SetNoKeyHeldDown(true);
    }
}

}  // namespace KMKeyTranslator
