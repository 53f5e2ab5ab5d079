#pragma once
// KVSetTextCommand: the "SetText" command, whose text is the same here and on the wire.

#include <string>
#include <type_traits>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVGenericRange.h"
#include "script/Tokens/KVSPTextCommands.h"

// Replacing a range by a string. When the text has a command delegate and smart quotes are on,
// the string the command carries has its curly quotes straightened; the replacement performed
// here must use GetText, the very string the token carries, so that this copy of the text and
// the copies the command is relayed to hold the same characters.
class KVSetTextCommand {
public:
    enum class SmartQuotes { kOff, kOn };
    using Token = std::remove_cvref_t<decltype(KVSPTextCommands::kSetText)>::TokenType;

    // The text (not owned; null runs every command) must outlive the command.
    KVSetTextCommand(KVCommandTarget* text, const KVString& replacement, KVGenericRange<int> range,
                     bool keepStyle, SmartQuotes smartQuotes);
    KVSetTextCommand(const KVSetTextCommand&) = delete;
    KVSetTextCommand& operator=(const KVSetTextCommand&) = delete;

    bool ShouldPerform() { return mToken.ShouldPerform(); }
    // The string to put in the range: what the token sends.
    KVString GetText() const { return KVString(mText); }
    Token& GetToken() { return mToken; }

private:
    static std::string TextToSend(const KVCommandTarget* text, const KVString& replacement,
                                  SmartQuotes smartQuotes);

    // Declared before the token, which refers to them and goes first.
    std::string mText;
    bool mKeepStyle;
    Token mToken;
};
