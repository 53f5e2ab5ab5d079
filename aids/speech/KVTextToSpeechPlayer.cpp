/*
 * Reads a script aloud one paragraph at a time, giving each the voice of the actor cast for it.
 * Start resolves a range and calls ReadNextParagraph, which passes over skipped elements, hands
 * one paragraph to the shared speech engine and returns; SpeechDone then calls it again for the
 * next. mPosition is where the next paragraph is looked up, while mParagraphStart remembers the
 * current one for the skip and back commands. Those commands stop the engine, move the position
 * and go through Start again. The display can go away between calls, so the script text is looked
 * up from it each time and may be null.
 */
#include "aids/speech/KVTextToSpeechPlayer.h"

#include <utility>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Speech/KVTextToSpeechEngine.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringResource.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVDisplayPane.h"
#include "FolioText/Display/KVScrollable.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "FolioText/Display/StSetDisplayPane.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

using Range = KVGenericRange<int>;

KVString TextOf(KVSPText& text, Range range) {
    return text.GetText(KVRangeSpec(range), KVFolioText::CaseMapping::kAsStored,
                        KVFolioText::EmbeddedMarks::kStrip);
}

Range ParagraphText(KVSPText& text, int offset) {
    return text.GetRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(offset)));
}

// Unlike ParagraphText, this range takes in the paragraph mark, so its end is the start of the
// next paragraph.
Range WholeParagraph(KVSPText& text, int offset) {
    return text.GetRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kWholeParagraph, KVRangeSpec(offset)));
}

std::string Trimmed(std::string text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last + 1 - first);
}

// Only the text is raised to upper case, so the prefix has to be given in capitals.
bool StartsNoCase(const std::string& text, const char* prefix) {
    for (std::size_t i = 0; prefix[i]; ++i) {
        if (i >= text.size()) return false;
        const char a = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 32) : text[i];
        if (a != prefix[i]) return false;
    }
    return true;
}

}  // namespace

KVTextToSpeechPlayer::KVTextToSpeechPlayer(DisplaySource displaySource, EndQuestion endQuestion)
    : mDisplaySource(std::move(displaySource)),
      mEndQuestion(std::move(endQuestion)),
      mEngine(&KVTextToSpeechEngine::GetInstance()) {
    mDisplay = mDisplaySource ? mDisplaySource() : nullptr;
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    center.AddObserver(this, kEditingVoices);
    center.AddObserver(this, KVTextDisplay::kTextPaneDestroyed);
}

// The player has to be owned by a shared_ptr, because ReadNextParagraph calls shared_from_this().
std::shared_ptr<KVTextToSpeechPlayer> KVTextToSpeechPlayer::Create(DisplaySource displaySource,
                                                                   EndQuestion endQuestion) {
    return std::shared_ptr<KVTextToSpeechPlayer>(
        new KVTextToSpeechPlayer(std::move(displaySource), std::move(endQuestion)));
}

KVTextToSpeechPlayer::~KVTextToSpeechPlayer() {
    // The engine is shared and may be gone by now, so it is stopped only if it is still the same
    // instance and this player was using it.
    if (mState != kStopped && KVTextToSpeechEngine::PeekInstance() == mEngine) mEngine->Stop();
    mState = kStopped;
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) center->RemoveObserver(this);
}

KVSPText* KVTextToSpeechPlayer::GetScriptText() const {
    return mDisplay ? dynamic_cast<KVSPText*>(mDisplay->GetTextInterface()) : nullptr;
}

void KVTextToSpeechPlayer::SpeechDone() {
    // A stopped player doesn't go on to another paragraph, but the notification below is posted
    // either way, so it marks the end of one utterance and not of the whole reading.
    if (mState != kStopped) {
        mState = kSpeaking;
        ReadNextParagraph();
    }
    KVNotificationCenter::GetInstance().PostNotification(kFinishedSpeaking);
}

void KVTextToSpeechPlayer::SpeechEvent(int kind, int value) {
    if (mListener) mListener->EngineEvent(kind, value);
}

bool KVTextToSpeechPlayer::Start(const KVRangeSpec& range, Listener* listener) {
    mDisplay = mDisplaySource ? mDisplaySource() : nullptr;
    KVSPText* text = GetScriptText();
    if (!text) {
        mState = kStopped;
        return false;
    }
    const Range resolved = text->GetRange(range);
    mPosition = mParagraphStart = resolved.start;
    mSelectionEnd = mParagraphEnd = resolved.end;
    // A caret (120 to 120) reads on to the end of the text, while a selection (120 to 300) stops
    // at the first paragraph that starts at 300 or later. While the engine is paused the earlier
    // choice stays in force.
    if (!mEngine->IsPaused()) mSelectionOnly = resolved.start != resolved.end;
    mListener = listener;
    // Taken once per start, so a change to the skipped elements counts from the next Start.
    mSkippedElements = text->GetTextData().GetVoicePrefs().GetSkippedElements();
    mState = kSpeaking;
    return ReadNextParagraph();
}

void KVTextToSpeechPlayer::Stop() {
    if (mState == kSpeaking || mState == kPaused) mEngine->Stop();
    mState = kStopped;
}

void KVTextToSpeechPlayer::Pause() {
    if (mEngine->IsPaused()) return;
    mEngine->Pause();
    mState = kPaused;
}

void KVTextToSpeechPlayer::Resume() {
    if (!mEngine->IsPaused()) return;
    mEngine->Continue();
    mState = kSpeaking;
}

bool KVTextToSpeechPlayer::IsPaused() const {
    return mEngine->IsPaused();
}

bool KVTextToSpeechPlayer::AskToReadFromTop() const {
    if (mEndQuestion) return mEndQuestion();
    // The built-in question stands in when the resource yields no text, so the alert isn't blank.
    std::string question = KVStringResource(kEndOfTextResource).GetString();
    if (question.empty()) question = kEndOfTextQuestion;
    return KVDialogUtils::Alert(question, std::string(), KVDialogUtils::kAlertKindQuestion,
                                KVDialogType::GetConstant(0), nullptr, "Yes", "No") == 0;
}

// Anything but dialogue gets the narrator's actor and leaves the character untouched. For dialogue
// the cue that governs the offset names the character, which is filled in even when it isn't
// listed. An empty result matches no particular casting, so the caller falls back on a default
// actor.
std::string KVTextToSpeechPlayer::FindActorName(KVSPText& text, int offset, KVElementTypeID type,
                                                KVCharacter& character) const {
    KVSPTextData& data = text.GetTextData();
    if (type != KVElementTypes::kDialogue) return data.GetVoicePrefs().GetNarrator().GetActor();
    KVScript* script = text.GetScript();
    if (!script) return {};
    KVString cue;
    bool actionSeen = false;
    bool headingSeen = false;
    if (script->FindCharacterCue(cue, KVPositionSpec(offset), actionSeen, headingSeen,
                                 KVScript::CueName::kStripParentheses) < 0)
        return {};
    const std::string name = Trimmed(cue.ToStdString());
    character = KVCharacter(name);
    const KVVoicePrefs& prefs = data.GetVoicePrefs();
    // Tested before the character list, so a character handed to the narrator gets the narrator's
    // voice even when an actor is listed for it.
    if (prefs.IsReadByNarrator(name)) {
        character.SetActor(prefs.GetNarrator().GetActor());
        return prefs.GetNarrator().GetActor();
    }
    for (const KVCharacter& listed : data.GetSmartTypeCharacters()) {
        if (KVString(listed.GetName()).EqualsNoCase(KVString(name))) {
            character.SetActor(listed.GetActor());
            return listed.GetActor();
        }
    }
    return {};
}

bool KVTextToSpeechPlayer::ReadNextParagraph() {
    KVSPText* text = GetScriptText();
    if (!text) {
        mState = kStopped;
        return false;
    }
    const int length = text->GetTextLength();
    // Reached with the caret at the end, or after the last paragraph was spoken; a yes goes on
    // from the top.
    if (mPosition >= length) {
        if (!AskToReadFromTop()) {
            mState = kStopped;
            return false;
        }
        mPosition = 0;
    }
    // One paragraph after another, never by recursion, so a long run of skipped paragraphs costs
    // no stack.
    for (;;) {
        const Range range = ParagraphText(*text, mPosition);
        const KVElement element = text->GetElement(KVRangeSpec(mPosition));
        const KVElementTypeID type = element.GetTypeID();
        mParagraphStart = mPosition;
        mParagraphEnd = mSelectionEnd;
        const int next = WholeParagraph(*text, mPosition).end;
        // Jumping to the end when the paragraph's end doesn't advance makes sure the loop
        // finishes.
        mPosition = next > mPosition ? next : length;
        // Only the paragraph's start is tested, and its whole text is spoken: a selection from 120
        // to 150 inside a paragraph from 100 to 200 reads all of that paragraph.
        if (mSelectionOnly && mParagraphStart >= mSelectionEnd) {
            mState = kStopped;
            return false;
        }
        if (ShouldReadElement(element.GetName())) {
            // Each paragraph gets its own voice: an unlisted character speaks with the default.
            KVCharacter character;
            const std::string actorName = FindActorName(*text, mParagraphStart, type, character);
            KVActor actor;
            for (const KVActor& listed : text->GetTextData().GetActors()) {
                if (listed.GetName() == actorName) {
                    actor = listed;
                    break;
                }
            }
            // The rewritten text can differ in length from the script, so the display is given the
            // offsets of the original range.
            const std::string spoken = RewriteText(TextOf(*text, range).ToStdString(), type);
            if (mReadAlong) ShowParagraph(*text, range.start, range.end);
            if (mListener) mListener->ParagraphStarted(type, character, actor, spoken);
            mEngine->Speak(spoken, actor.GetVoiceSpec().ToSpeechVoice(), shared_from_this());
            return true;
        }
        if (mPosition >= length) break;
    }
    // Reached when every paragraph left before the end is skipped. If the last one is spoken
    // instead, the next call meets the end test at the top.
    if (mListener) mListener->ReadingFinished();
    mState = kStopped;
    return false;
}

// Dialogue is read even if it is among the skipped elements. Other names are looked up in
// capitals, so the set has to hold them that way.
bool KVTextToSpeechPlayer::ShouldReadElement(const std::string& elementName) const {
    if (KVSPText* text = GetScriptText(); text && text->GetScript()) {
        const KVElement* dialogue = text->GetElements().FindByType(KVElementTypes::kDialogue);
        if (dialogue && dialogue->GetName() == elementName) return true;
    }
    KVString upper(elementName);
    upper.ToUpper();
    return !mSkippedElements.contains(upper.ToStdString());
}

void KVTextToSpeechPlayer::ShowParagraph(KVSPText& text, int start, int end) {
    if (!mDisplay) return;
    // The selection has to be set first, because the scroll below aims at the selection and isn't
    // given the offsets.
    mDisplay->SetSelection(KVRangeSpec(Range{start, end}), true);
    StSetDisplayPane pane(text, mDisplay);
    mDisplay->ScrollToRange(KVScrollable::kRangeIntoMiddle, KVSelectionRangeSpec());
}

void KVTextToSpeechPlayer::PlaceCaret(int offset) {
    if (mDisplay) mDisplay->SetSelection(KVRangeSpec(offset), true);
}

void KVTextToSpeechPlayer::SkipParagraph() {
    Stop();
    KVSPText* text = GetScriptText();
    if (!text) return;
    const int p = WholeParagraph(*text, mParagraphStart).end;
    mParagraphStart = mParagraphEnd = p;
    PlaceCaret(p);
    // The empty range counts as a caret, so reading goes on past the end of an earlier selection.
    // The listener is passed again because Start overwrites it.
    Start(KVRangeSpec(Range{p, p}), mListener);
}

void KVTextToSpeechPlayer::PreviousParagraph() {
    Stop();
    KVSPText* text = GetScriptText();
    if (!text) return;
    // Back over the paragraphs that are not read, one at a time, in a loop.
    for (;;) {
        const int s = WholeParagraph(*text, mParagraphStart).start;
        // The offset just before a paragraph's start lies in the one before it: with paragraphs at
        // 0, 40 and 90, going back from 90 looks up 89 and lands on 40. If that one is skipped,
        // the next round lands on 0, where the loop ends even if that paragraph isn't read either.
        mParagraphStart = s < 1 ? 0 : WholeParagraph(*text, s - 1).start;
        const KVElement element = text->GetElement(KVRangeSpec(mParagraphStart));
        if (ShouldReadElement(element.GetName()) || mParagraphStart <= 0) break;
    }
    mParagraphEnd = mParagraphStart;
    PlaceCaret(mParagraphStart);
    Start(KVRangeSpec(Range{mParagraphStart, mParagraphStart}), mListener);
}

void KVTextToSpeechPlayer::StartFromBeginning() {
    KVSPText* text = GetScriptText();
    const int length = text ? text->GetTextLength() : 0;
    mPosition = 0;
    mSelectionEnd = length;
    Stop();
    Start(KVRangeSpec(Range{0, length}), mListener);
}

// Doesn't stop the engine: a paragraph being spoken finishes, and the next call of
// ReadNextParagraph finds the position at the end.
void KVTextToSpeechPlayer::MoveToEnd() {
    KVSPText* text = GetScriptText();
    mPosition = mSelectionEnd = text ? text->GetTextLength() : 0;
}

void KVTextToSpeechPlayer::Notify(const KVNotification& notification) {
    if (notification.GetName() == kEditingVoices) Stop();
    const void* displaySender =
        mDisplay ? static_cast<const KVDisplayPane*>(mDisplay)->GetSubjectSender() : nullptr;
    // Panes of other displays send the same notification, so the sender is compared. Dropping the
    // pointer keeps later calls off a destroyed pane; GetScriptText answers null until Start asks
    // for a display again.
    if (displaySender && notification.GetSender() == displaySender) {
        Stop();
        mDisplay = nullptr;
        mPosition = mSelectionEnd = mParagraphStart = mParagraphEnd = 0;
    }
}

std::string KVTextToSpeechPlayer::RewriteText(const std::string& original, KVElementTypeID type) {
    KVString straight(original);
    straight.StraightenQuotes();
    std::string text = straight.ToStdString();
    // The replacement is five characters long, and searching on from behind it keeps the loop from
    // finding its own dots forever. "Wait...what" becomes "Wait ... what".
    for (std::size_t at = text.find("..."); at != std::string::npos; at = text.find("...", at + 5))
        text.replace(at, 3, " ... ");
    if (type == KVElementTypes::kSceneHeading && text.size() >= 4) {
        // Only the start of the heading is spelled out, and its period goes: "INT./EXT. CAR"
        // becomes "Interior/EXT. CAR".
        if (StartsNoCase(text, "EXT."))
            text.replace(0, 4, "Exterior");
        else if (StartsNoCase(text, "INT."))
            text.replace(0, 4, "Interior");
    }
    return text;
}
