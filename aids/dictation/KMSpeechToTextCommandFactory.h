#pragma once
// KMSpeechToTextCommandFactory: turns one dictated phrase into its command.

#include <memory>
#include <string>

#include "Common/Core/KVAbstractSingleton.h"
#include "aids/dictation/KMSpeechToTextCommand.h"

// Tries the keys, a scene heading, "<name> says <speech>", an element's name and a transition, in
// that order; a phrase that is none of them (or a null script) makes the null command, which
// leaves it to be typed. Stateless; created on first use.
class KMSpeechToTextCommandFactory : public KVAbstractSingleton<KMSpeechToTextCommandFactory> {
public:
    static std::unique_ptr<KMSpeechToTextCommandFactory> Create() {
        return std::make_unique<KMSpeechToTextCommandFactory>();
    }

    // Never null; the caller owns the command.
    std::unique_ptr<KMSpeechToTextCommand> CreateCommand(const std::string& phrase, KVScript* script,
                                                         KVDictationKeys* keys) const;

    // The text an input method committed, offered as a phrase: false for a text of one character
    // or without a script; otherwise the command runs as one undoable edit and its answer is the
    // answer (true: consumed).
    static bool ProcessSpokenText(const std::string& phrase, KVScript* script, KVDictationKeys* keys);
};
