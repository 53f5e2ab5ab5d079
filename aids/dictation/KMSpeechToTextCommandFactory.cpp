/*
 * Offers a committed phrase to a chain of recognisers and runs the first command that comes back.
 * ProcessSpokenText turns away what cannot be a phrase, gets the command from CreateCommand and
 * executes it inside one undo scope. A recogniser answers null for a phrase that is not its own,
 * and the null command at the end of the chain answers false, which leaves the phrase to be typed.
 */
#include "aids/dictation/KMSpeechToTextCommandFactory.h"

#include "Common/Strings/KVString.h"
#include "Common/Undo/KVUndoScope.h"
#include "aids/dictation/KMDictationPhrase.h"
#include "aids/dictation/KMSpeechToTextCommands.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

// The undo action of a dictated edit: an insertion.
constexpr int kDictationActionID = 1;

// A high surrogate as the first of two units marks one character beyond U+FFFF, so a single emoji
// counts as one character just as "a" does.
bool IsOneCharacter(const std::string& text) {
    const std::u16string units = KVString(text).ToUTF16();
    return units.size() == 1 || (units.size() == 2 && units[0] >= 0xD800 && units[0] <= 0xDBFF);
}

}  // namespace

std::unique_ptr<KMSpeechToTextCommand> KMSpeechToTextCommandFactory::CreateCommand(
    const std::string& phrase, KVScript* script, KVDictationKeys* keys) const {
    using KMDictationPhrase::EqualsNoCase;
    if (!script) return std::make_unique<KMSpeechToTextNullCommand>(script, keys);
    for (const char* enter : {"return", "enter", "return key", "enter key"})
        if (EqualsNoCase(phrase, enter)) return std::make_unique<KMSpeechToTextEnterCommand>(script, keys);
    for (const char* tab : {"tab", "tab key"})
        if (EqualsNoCase(phrase, tab)) return std::make_unique<KMSpeechToTextTabCommand>(script, keys);
    // Order decides where two recognisers would accept the same phrase: "interior car Anna says
    // hello" becomes a heading, because the scene test runs before the one for "says".
    if (auto command = KMSpeechToTextSceneCommand::Create(phrase, script, keys)) return command;
    if (auto command = KMSpeechToTextCharacterDialogueCommand::Create(phrase, script, keys, "en"))
        return command;
    if (auto command = KMSpeechToTextNewElementCommand::Create(phrase, script, keys)) return command;
    if (auto command = KMSpeechToTextTransitionCommand::Create(phrase, script, keys)) return command;
    return std::make_unique<KMSpeechToTextNullCommand>(script, keys);
}

bool KMSpeechToTextCommandFactory::ProcessSpokenText(const std::string& phrase, KVScript* script,
                                                     KVDictationKeys* keys) {
    if (phrase.empty() || IsOneCharacter(phrase) || !script || !script->GetText()) return false;
    std::unique_ptr<KMSpeechToTextCommand> command = GetInstance().CreateCommand(phrase, script, keys);
    // Every piece of the edit undoes together.
    const KVUndoScope undo(script->GetText(), kDictationActionID);
    return command->Execute();
}
