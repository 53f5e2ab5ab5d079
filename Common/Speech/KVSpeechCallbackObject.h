#pragma once
// KVSpeechCallbackObject: what the speech engine tells when a text has been spoken.

// The receiver a Speak call names; called on the main thread only.
class KVSpeechCallbackObject {
public:
    virtual ~KVSpeechCallbackObject() = default;
    // The text given to Speak has been spoken to its end (never for a text that was stopped or
    // replaced by another).
    virtual void SpeechDone() = 0;
    // A further engine event, passed on unchanged.
    virtual void SpeechEvent(int kind, int value) {
        (void)kind;
        (void)value;
    }
};
