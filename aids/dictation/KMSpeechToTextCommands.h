#pragma once
// The dictation commands: a key, a paragraph with an element, a heading, a cue with its
// dialogue, a transition.

#include <memory>
#include <string>

#include "aids/dictation/KMSpeechToTextCommand.h"

// A phrase that is no command: it is typed.
class KMSpeechToTextNullCommand : public KMSpeechToTextCommand {
public:
    using KMSpeechToTextCommand::KMSpeechToTextCommand;
};

// "return", "enter": the Return key.
class KMSpeechToTextEnterCommand : public KMSpeechToTextCommand {
public:
    using KMSpeechToTextCommand::KMSpeechToTextCommand;
    bool Execute() override;
};

// "tab": the Tab key.
class KMSpeechToTextTabCommand : public KMSpeechToTextCommand {
public:
    using KMSpeechToTextCommand::KMSpeechToTextCommand;
    bool Execute() override;
};

// Breaks the paragraph at the selection, unless it is empty and the break not forced.
class KMSpeechToTextNewParagraphCommand : public KMSpeechToTextCommand {
public:
    using KMSpeechToTextCommand::KMSpeechToTextCommand;
    void SetForce(bool force) { mForce = force; }
    bool Execute() override;

private:
    bool mForce = false;
};

// A Character paragraph holding the name (in the caret's paragraph when that is a cue already).
class KMSpeechToTextNewCharacterCommand : public KMSpeechToTextCommand {
public:
    KMSpeechToTextNewCharacterCommand(KVScript* script, KVDictationKeys* keys, std::string name);
    bool Execute() override;

private:
    std::string mName;
};

// A Dialogue paragraph holding the speech (trimmed, its first letter upper case).
class KMSpeechToTextDialogueCommand : public KMSpeechToTextCommand {
public:
    KMSpeechToTextDialogueCommand(KVScript* script, KVDictationKeys* keys, std::string speech);
    void SetForceNewParagraph(int force) { mForceNewParagraph = force; }
    const std::string& GetSpeech() const { return mSpeech; }
    bool Execute() override;

private:
    std::string mSpeech;
    int mForceNewParagraph = 0;
};

// "<name> says <speech>": a cue, then its dialogue in a paragraph of its own.
class KMSpeechToTextCharacterDialogueCommand : public KMSpeechToTextCommand {
public:
    using KMSpeechToTextCommand::KMSpeechToTextCommand;
    // The recogniser: null when the phrase does not hold "says" as a word.
    static std::unique_ptr<KMSpeechToTextCommand> Create(const std::string& phrase, KVScript* script,
                                                         KVDictationKeys* keys, const std::string& language);
    void SetCharacter(const std::string& name);
    void SetDialogue(const std::string& speech);
    // The parts, for inspection; null when absent.
    const std::string* GetCharacterName() const { return mCharacter ? &mCharacterName : nullptr; }
    const std::string* GetDialogue() const { return mDialogue ? &mDialogue->GetSpeech() : nullptr; }
    bool Execute() override;

private:
    std::unique_ptr<KMSpeechToTextNewCharacterCommand> mCharacter;
    std::string mCharacterName;
    std::unique_ptr<KMSpeechToTextDialogueCommand> mDialogue;
};

// "interior <location> <time>": a Scene Heading.
class KMSpeechToTextSceneCommand : public KMSpeechToTextCommand {
public:
    KMSpeechToTextSceneCommand(KVScript* script, KVDictationKeys* keys, std::string prefix,
                               std::string location, std::string timeOfDay);
    static std::unique_ptr<KMSpeechToTextCommand> Create(const std::string& phrase, KVScript* script,
                                                         KVDictationKeys* keys);
    const std::string& GetPrefix() const { return mPrefix; }
    const std::string& GetLocation() const { return mLocation; }
    const std::string& GetTimeOfDay() const { return mTimeOfDay; }
    bool Execute() override;

private:
    std::string mPrefix;
    std::string mLocation;
    std::string mTimeOfDay;
};

// An element's name: a paragraph of that element ("Invalid": consumed, nothing changes).
class KMSpeechToTextNewElementCommand : public KMSpeechToTextCommand {
public:
    KMSpeechToTextNewElementCommand(KVScript* script, KVDictationKeys* keys, std::string elementName);
    static std::unique_ptr<KMSpeechToTextCommand> Create(const std::string& phrase, KVScript* script,
                                                         KVDictationKeys* keys);
    const std::string& GetElementName() const { return mElementName; }
    bool Execute() override;

private:
    std::string mElementName;
};

// A transition of the transitions list, said without its punctuation.
class KMSpeechToTextTransitionCommand : public KMSpeechToTextCommand {
public:
    KMSpeechToTextTransitionCommand(KVScript* script, KVDictationKeys* keys, std::string transition);
    static std::unique_ptr<KMSpeechToTextCommand> Create(const std::string& phrase, KVScript* script,
                                                         KVDictationKeys* keys);
    const std::string& GetTransition() const { return mTransition; }
    // The entry without its leading and trailing characters that are not word characters.
    static std::string CoreOf(const std::string& entry);
    bool Execute() override;

private:
    std::string mTransition;
};
