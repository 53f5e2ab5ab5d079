#pragma once
// KMSpeechToTextCommand: the screenplay edit one dictated phrase stands for.

#include <memory>
#include <string>

class KVDictationKeys;
class KVScript;
class KVSPText;

// Made by the command factory for one phrase, executed at once and destroyed. Every edit goes
// through the screenplay text's ordinary editing (typing at the selection, the element change of
// the selection's paragraphs), so it is undoable and passes the text's command delegate as typing
// does. Execute answers whether the phrase was consumed; false lets it be typed as text.
class KMSpeechToTextCommand {
public:
    KMSpeechToTextCommand(KVScript* script, KVDictationKeys* keys) : mScript(script), mKeys(keys) {}
    virtual ~KMSpeechToTextCommand() {
        mScript = nullptr;
        mKeys = nullptr;
    }
    KMSpeechToTextCommand(const KMSpeechToTextCommand&) = delete;
    KMSpeechToTextCommand& operator=(const KMSpeechToTextCommand&) = delete;

    virtual bool Execute() { return false; }

protected:
    KVScript* GetScript() const { return mScript; }
    KVDictationKeys* GetKeys() const { return mKeys; }
    // The script's screenplay text; null without a script.
    KVSPText* GetText() const;

private:
    KVScript* mScript;
    KVDictationKeys* mKeys;
};
