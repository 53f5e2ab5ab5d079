#pragma once
// Turns Qt key events into the framework's key values: the special keys get the control
// character and hardware key code of the key map, keypad digits the keypad codes, and every
// other key its typed characters. Command is Ctrl, Option is Alt, Control is Meta. The text
// views also keep the no-key-held-down flag through TrackKeyHeld.

#include <cstdint>
#include <string>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"

class QKeyEvent;

namespace KMKeyTranslator {

// The key of a Qt key press.
KVKey TranslateKey(const QKeyEvent& event);
// The same from its parts: a Qt::Key, Qt keyboard modifiers and the text the event carries.
KVKey TranslateKey(int qtKey, int qtModifiers, const std::string& textUTF8);

// A key event stamped now (KVClock) with the event's modifiers; making it records a key event.
KVKeyEvent TranslateKeyEvent(const QKeyEvent& event);

// A key that a key-binding command builds: the named key with the virtual key code of the
// modifier to apply (KVKey::kShiftKeyCode and the others).
KVKey MakeCommandKey(const std::string& name, std::int32_t modifierKeyCode);

// Keeps the no-key-held-down flag: a key press clears it, a key release that is not an
// automatic repeat sets it.
void TrackKeyHeld(const QKeyEvent& event);

// The hardware key code that the key map uses for a Qt::Key (0 when it has none).
std::int32_t VirtualKeyCodeOf(int qtKey, int qtModifiers);

}  // namespace KMKeyTranslator
