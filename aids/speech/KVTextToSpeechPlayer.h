#pragma once
// KVTextToSpeechPlayer: reads the front screenplay aloud a paragraph at a time.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "Common/Notify/KVObserver.h"
#include "Common/Speech/KVSpeechCallbackObject.h"
#include "script/Aids/KVActor.h"
#include "script/Characters/KVCharacter.h"
#include "script/Elements/KVElementTypeID.h"

class KVRangeSpec;
class KVSPText;
class KVTextDisplay;
class KVTextToSpeechEngine;

// Dialogue is spoken with the voice of the actor cast for its character, every other paragraph
// with the narrator's actor; the elements the narrator skips are passed over. With read-along on,
// each paragraph is selected and shown as it is read. The engine says when a paragraph has been
// spoken (on the main thread), and the player goes on with the next one; each spoken paragraph is
// announced with "Finished Speaking". The display is asked of the application at every Start, so
// the player reads whichever screenplay is in front. Always held by a shared pointer (Create).
class KVTextToSpeechPlayer : public KVSpeechCallbackObject,
                             public KVObserver,
                             public std::enable_shared_from_this<KVTextToSpeechPlayer> {
public:
    static constexpr const char* kFinishedSpeaking = "Finished Speaking";
    static constexpr const char* kEditingVoices = "Editing Voices";
    // The string resource of the question at the end of the text, and its text when the
    // resources lack it.
    static constexpr std::int32_t kEndOfTextResource = 182;
    static constexpr const char* kEndOfTextQuestion =
        "The end of the script has been reached. Do you want to go on reading from the beginning?";

    enum State { kStopped = 0, kSpeaking = 1, kPaused = 2 };

    // What a reader of the reading may be told; every operation has an empty default.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void ParagraphStarted(KVElementTypeID type, const KVCharacter& character,
                                      const KVActor& actor, const std::string& text) {
            (void)type, (void)character, (void)actor, (void)text;
        }
        virtual void EngineEvent(int kind, int value) { (void)kind, (void)value; }
        virtual void ReadingFinished() {}
    };

    // The front window's text display, asked again at every Start (null: none).
    using DisplaySource = std::function<KVTextDisplay*()>;
    // The question asked at the end of the text: true reads on from the top.
    using EndQuestion = std::function<bool()>;

    // Takes the engine (which must exist: KVAssert otherwise) and registers for "Editing Voices"
    // and "Text Pane Destroyed". Without a question the end of the text asks through an alert.
    static std::shared_ptr<KVTextToSpeechPlayer> Create(DisplaySource displaySource,
                                                        EndQuestion endQuestion = {});
    ~KVTextToSpeechPlayer() override;
    KVTextToSpeechPlayer(const KVTextToSpeechPlayer&) = delete;
    KVTextToSpeechPlayer& operator=(const KVTextToSpeechPlayer&) = delete;

    // The engine's callbacks.
    void SpeechDone() override;
    void SpeechEvent(int kind, int value) override;

    // Reads from the range's start: a caret reads to the end of the text, a selection the
    // paragraphs that start before its end. The listener may be null. False when nothing is read.
    bool Start(const KVRangeSpec& range, Listener* listener);
    void Stop();
    int GetState() const { return mState; }
    int GetParagraphStart() const { return mParagraphStart; }
    void Pause();
    void Resume();
    bool IsPaused() const;
    // Stops, then reads from the next paragraph / the previous one that is read.
    void SkipParagraph();
    void PreviousParagraph();
    void StartFromBeginning();
    void MoveToEnd();
    void Notify(const KVNotification& notification) override;

    bool GetReadAlong() const { return mReadAlong; }
    void SetReadAlong(bool on) { mReadAlong = on; }
    // Speaks the next paragraph that is read; false when the reading ended.
    bool ReadNextParagraph();
    // Dialogue is always read; another element unless the narrator skips it.
    bool ShouldReadElement(const std::string& elementName) const;

    // The screenplay text of the display; null when there is none or it shows another text.
    KVSPText* GetScriptText() const;
    KVTextDisplay* GetDisplay() const { return mDisplay; }

    // The paragraph's text as it is spoken: straight quotes, blanks around "...", a heading's
    // "EXT." and "INT." said as words.
    static std::string RewriteText(const std::string& text, KVElementTypeID type);

private:
    KVTextToSpeechPlayer(DisplaySource displaySource, EndQuestion endQuestion);

    // The actor whose voice reads the paragraph at the offset, and the character it speaks for.
    std::string FindActorName(KVSPText& text, int offset, KVElementTypeID type, KVCharacter& character) const;
    void ShowParagraph(KVSPText& text, int start, int end);
    void PlaceCaret(int offset);
    bool AskToReadFromTop() const;

    DisplaySource mDisplaySource;
    EndQuestion mEndQuestion;
    KVTextDisplay* mDisplay = nullptr;
    KVTextToSpeechEngine* mEngine = nullptr;
    int mPosition = 0;
    int mSelectionEnd = 0;
    int mParagraphStart = 0;
    int mParagraphEnd = 0;
    Listener* mListener = nullptr;
    int mState = kStopped;
    bool mReadAlong = true;
    bool mSelectionOnly = false;
    std::set<std::string> mSkippedElements;
};
