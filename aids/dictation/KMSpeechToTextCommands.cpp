/*
 * Recognises dictated phrases and carries them out as edits at the caret. The static Create
 * functions parse a phrase against the script's lists and return a command holding the parsed
 * parts, or null; Execute then breaks the paragraph if needed, sets the element and types, in that
 * order. The steps pass nothing to each other but the selection, which each helper reads afresh,
 * so reordering them would put text or elements in the wrong paragraph. Composite commands reuse
 * the smaller ones.
 */
#include "aids/dictation/KMSpeechToTextCommands.h"

#include <utility>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpecs.h"
#include "aids/dictation/KMDictationPhrase.h"
#include "aids/dictation/KVDictationKeys.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementNames.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Script/KVElementOptions.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

using Range = KVGenericRange<int>;
namespace Phrase = KMDictationPhrase;

constexpr const char* kCategory = "SpeechtoText";

Range CaretParagraph(KVSPText& text, int mode) {
    return text.GetRange(KVParagraphRangeSpec(mode, KVSelectionRangeSpec()));
}

std::string TextOf(KVSPText& text, Range range) {
    return text
        .GetText(KVRangeSpec(range), KVFolioText::CaseMapping::kAsStored, KVFolioText::EmbeddedMarks::kKeep)
        .ToStdString();
}

void Type(KVSPText& text, const std::string& typed) {
    text.TypeText(KVString(typed));
}

// A null element is a lookup that found nothing: the paragraph keeps the element it has, so
// callers can pass a Find result on unchecked.
void SetElement(KVSPText& text, const KVElement* element) {
    if (!element) return;
    text.SetParagraphElement(*element, KVSelectionRangeSpec(), KVElementFixups::kApply,
                             KVElementRestyle::kYes, KVElementSceneNumbers::kClear);
}

const KVElement* ElementOfType(KVSPText& text, KVElementTypeID type) {
    return text.GetElements().FindByType(type);
}

KVElementTypeID CaretElementType(KVSPText& text) {
    return text.GetElement(KVRangeSpec(text.GetSelection().start)).GetTypeID();
}

// Runs the paragraph command in place, so the rule that an empty paragraph is reused rather than
// broken is kept in one spot. With force set, even an empty paragraph is broken.
void NewParagraph(KVScript* script, KVDictationKeys* keys, bool force) {
    KMSpeechToTextNewParagraphCommand command(script, keys);
    command.SetForce(force);
    command.Execute();
}

std::string Upper(const std::string& text) {
    KVString upper(text);
    upper.ToUpper();
    return upper.ToStdString();
}

// Bytes from 0x80 up count as word bytes, so a UTF-8 accented letter neither ends a name nor is
// stripped from a transition.
bool IsWordByte(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           u >= 0x80;
}

}  // namespace

KVSPText* KMSpeechToTextCommand::GetText() const {
    return mScript ? mScript->GetText() : nullptr;
}

// The phrase counts as consumed even without keys; answering false would have the word "return"
// typed into the script.
bool KMSpeechToTextEnterCommand::Execute() {
    if (GetKeys()) GetKeys()->InsertNewline();
    return true;
}

bool KMSpeechToTextTabCommand::Execute() {
    if (GetKeys()) GetKeys()->InsertTab();
    return true;
}

bool KMSpeechToTextNewParagraphCommand::Execute() {
    KVSPText* text = GetText();
    if (!text) return true;
    // Without force, a paragraph that has no text yet is left for the caller to fill, which avoids
    // a blank paragraph above the new one.
    if (!mForce && CaretParagraph(*text, KVParagraphRangeSpec::kParagraphText).IsEmpty()) return true;
    Type(*text, "\r");
    return true;
}

KMSpeechToTextNewCharacterCommand::KMSpeechToTextNewCharacterCommand(KVScript* script, KVDictationKeys* keys,
                                                                     std::string name)
    : KMSpeechToTextCommand(script, keys), mName(std::move(name)) {}

bool KMSpeechToTextNewCharacterCommand::Execute() {
    KVSPText* text = GetText();
    if (!text) return true;
    // In a cue already, the name is typed at the caret of that cue. Elsewhere a paragraph is
    // opened first, since setting the element at once would turn the existing text into a cue.
    if (CaretElementType(*text) != KVElementTypes::kCharacter) NewParagraph(GetScript(), GetKeys(), false);
    SetElement(*text, ElementOfType(*text, KVElementTypes::kCharacter));
    Type(*text, mName);
    return true;
}

KMSpeechToTextDialogueCommand::KMSpeechToTextDialogueCommand(KVScript* script, KVDictationKeys* keys,
                                                             std::string speech)
    : KMSpeechToTextCommand(script, keys) {
    // Trimming comes before capitalising: Create hands over the speech with the space that
    // followed "says", and that space would otherwise be the character raised to upper case.
    KVString trimmed(Phrase::Trim(speech));
    if (!trimmed.IsEmpty()) trimmed.ToUpperUnicodeRange(0, 1);
    mSpeech = trimmed.ToStdString();
}

bool KMSpeechToTextDialogueCommand::Execute() {
    KVSPText* text = GetText();
    if (!text) return true;
    NewParagraph(GetScript(), GetKeys(), mForceNewParagraph != 0);
    SetElement(*text, ElementOfType(*text, KVElementTypes::kDialogue));
    if (!mSpeech.empty()) Type(*text, mSpeech);
    return true;
}

void KMSpeechToTextCharacterDialogueCommand::SetCharacter(const std::string& name) {
    // The name is kept here as well because the cue command offers no way to read it back. A
    // second call replaces the earlier cue, which Create relies on.
    mCharacterName = name;
    mCharacter = std::make_unique<KMSpeechToTextNewCharacterCommand>(GetScript(), GetKeys(), name);
}

void KMSpeechToTextCharacterDialogueCommand::SetDialogue(const std::string& speech) {
    mDialogue = std::make_unique<KMSpeechToTextDialogueCommand>(GetScript(), GetKeys(), speech);
}

bool KMSpeechToTextCharacterDialogueCommand::Execute() {
    // The cue goes first because the dialogue breaks the paragraph where the cue left the caret.
    // The forced break matters when the name is empty: unforced, the empty cue paragraph would
    // itself be turned into dialogue.
    if (mCharacter) mCharacter->Execute();
    if (mDialogue) {
        // After a name the speech always starts a paragraph of its own.
        mDialogue->SetForceNewParagraph(mCharacter ? 1 : 0);
        mDialogue->Execute();
    }
    KVUsageAnalytics::TrackEvent("CharacterSays", kCategory, std::string());
    return true;
}

// The script's character list stands in for a tagger of personal names: the first listed name
// that stands as whole words in the phrase.
static std::string TaggedName(const std::string& phrase, KVScript& script) {
    KVSPText* text = script.GetText();
    if (!text) return {};
    // The leftmost place in the phrase wins over the order of the list; the list order decides
    // just between names that fit at the same place. The result is cut from the phrase, so it
    // keeps the spoken capitals, not the list's.
    for (std::size_t at = 0; at < phrase.size(); ++at) {
        if (at > 0 && IsWordByte(phrase[at - 1])) continue;
        for (const KVCharacter& character : text->GetTextData().GetSmartTypeCharacters()) {
            const std::string& name = character.GetName();
            if (name.empty() || !Phrase::BeginsNoCase(std::string_view(phrase).substr(at), name)) continue;
            const std::size_t end = at + name.size();
            // The name must also end at a word edge: a listed "Ann" does not match in "Anna".
            if (end < phrase.size() && IsWordByte(phrase[end])) continue;
            return phrase.substr(at, name.size());
        }
    }
    return {};
}

std::unique_ptr<KMSpeechToTextCommand> KMSpeechToTextCharacterDialogueCommand::Create(
    const std::string& phrase, KVScript* script, KVDictationKeys* keys, const std::string& language) {
    if (!keys || !script || phrase.empty() || language.empty()) return nullptr;
    // "says" as a word only: "essays are due" is text.
    const std::size_t p = Phrase::FindWord(phrase, "says");
    if (p == std::string::npos) return nullptr;
    auto command = std::make_unique<KMSpeechToTextCharacterDialogueCommand>(script, keys);
    const std::string tagged = TaggedName(phrase, *script);
    if (!tagged.empty()) command->SetCharacter(tagged);
    if (p > 0) {
        // FindWord guarantees a blank before "says", so p - 1 drops exactly that one. The words
        // before "says" replace a listed name found above, which therefore stays only when the
        // phrase starts with "says". For "old Tom says hi", p is 8, the name is "old Tom" and the
        // speech " hi", later trimmed to "Hi".
        std::string name = phrase.substr(0, p - 1);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        command->SetCharacter(name);
    }
    command->SetDialogue(phrase.substr(p + 4));
    return command;
}

KMSpeechToTextSceneCommand::KMSpeechToTextSceneCommand(KVScript* script, KVDictationKeys* keys,
                                                       std::string prefix, std::string location,
                                                       std::string timeOfDay)
    : KMSpeechToTextCommand(script, keys),
      mPrefix(std::move(prefix)),
      mLocation(std::move(location)),
      mTimeOfDay(std::move(timeOfDay)) {}

std::unique_ptr<KMSpeechToTextCommand> KMSpeechToTextSceneCommand::Create(const std::string& phrase,
                                                                          KVScript* script,
                                                                          KVDictationKeys* keys) {
    if (!script || !keys || !script->GetText()) return nullptr;
    static constexpr std::string_view kInterior = "interior";
    static constexpr std::string_view kExterior = "exterior";
    // Both keywords are eight bytes long, so the length of kInterior serves for either one here
    // and below.
    const bool interior = Phrase::BeginsNoCase(phrase, kInterior);
    const bool exterior = !interior && Phrase::BeginsNoCase(phrase, kExterior);
    // A whole word: "interiors" is no heading.
    if ((!interior && !exterior) || !Phrase::EndsWordAt(phrase, kInterior.size())) return nullptr;
    std::string time;
    for (const KVNameObject& entry : script->GetText()->GetTextData().GetSmartTypeTimesOfDay()) {
        const std::string name = entry.GetName();
        // Shorter candidates than the one held are skipped, so the longest listed time that ends
        // the phrase is taken, whatever the order of the list; of two equally long ones the later
        // stays.
        if (name.empty() || name.size() < time.size() || !Phrase::EndsNoCase(phrase, name)) continue;
        // A whole word too: "midnight" does not end in the time NIGHT.
        const std::size_t at = phrase.size() - name.size();
        if (at > 0 && phrase[at - 1] != ' ') continue;
        time = name;
    }
    std::string rest = Phrase::Trim(std::string_view(phrase).substr(0, phrase.size() - time.size()));
    // What is left after the time loses its keyword. "interior kitchen night" with NIGHT listed
    // leaves "interior kitchen", then "kitchen", stored as KITCHEN. The size test covers a bare
    // keyword, which gives an empty location, and keeps substr from starting past the end.
    rest =
        rest.size() > kInterior.size() ? Phrase::Trim(std::string_view(rest).substr(kInterior.size())) : "";
    return std::make_unique<KMSpeechToTextSceneCommand>(script, keys, interior ? "INT" : "EXT", Upper(rest),
                                                        Upper(time));
}

bool KMSpeechToTextSceneCommand::Execute() {
    KVSPText* text = GetText();
    if (!text) return false;
    // NewParagraph checks for text again by itself, so a paragraph without any is turned into the
    // heading and not broken.
    if (!TextOf(*text, CaretParagraph(*text, KVParagraphRangeSpec::kWholeParagraph)).empty())
        NewParagraph(GetScript(), GetKeys(), false);
    SetElement(*text, ElementOfType(*text, KVElementTypes::kSceneHeading));
    const KVSPTextData& data = text->GetTextData();
    if (!mPrefix.empty()) {
        Type(*text, mPrefix);
        // Separators come from the document's own settings and are typed here, so the stored parts
        // hold none of them.
        Type(*text, data.GetSceneIntroSeparator());
    }
    if (!mLocation.empty()) Type(*text, mLocation);
    if (!mTimeOfDay.empty()) {
        Type(*text, data.GetTimeOfDaySeparator());
        Type(*text, mTimeOfDay);
    } else if (mPrefix.empty() && mLocation.empty()) {
        // Create always supplies INT or EXT, so this is reached just by a command constructed with
        // three empty parts.
        return false;
    }
    KVUsageAnalytics::TrackEvent("SceneHeading", kCategory, std::string());
    return true;
}

KMSpeechToTextNewElementCommand::KMSpeechToTextNewElementCommand(KVScript* script, KVDictationKeys* keys,
                                                                 std::string elementName)
    : KMSpeechToTextCommand(script, keys), mElementName(std::move(elementName)) {}

std::unique_ptr<KMSpeechToTextCommand> KMSpeechToTextNewElementCommand::Create(const std::string& phrase,
                                                                               KVScript* script,
                                                                               KVDictationKeys* keys) {
    if (!keys || !script || phrase.empty() || !script->GetText()) return nullptr;
    KVSPText& text = *script->GetText();
    std::string name;
    // A name the script knows as spoken is taken first. The table then maps spoken variants to
    // element names without regard to case, so "seen heading" gives Scene Heading.
    if (text.GetElements().FindByName(phrase)) {
        name = phrase;
    } else {
        static const std::pair<const char*, const char*> kSpoken[] = {
            {"Scene Heading", "Scene Heading"},
            {"seen heading", "Scene Heading"},
            {"Dialog", "Dialogue"},
            {"Cast List", "Cast List"},
            {"New Act", "New Act"},
            {"End of Act", "End of Act"},
            {"in the fact", "End of Act"},
            {"Segment Title", "Segment Title"},
        };
        for (const auto& [spoken, element] : kSpoken) {
            if (Phrase::EqualsNoCase(phrase, spoken)) {
                name = element;
                break;
            }
        }
        if (name.empty()) return nullptr;
    }
    // With the caret inside a paragraph and text after it, the phrase changes nothing.
    const Range s = text.GetSelection();
    const Range paragraph = CaretParagraph(text, KVParagraphRangeSpec::kWholeParagraph);
    const std::string content = TextOf(text, paragraph);
    int blanks = 0;
    // Blanks are single bytes, so their count can be subtracted from a text offset even when the
    // paragraph holds multi-byte characters.
    for (auto it = content.rbegin(); it != content.rend() && (*it == '\t' || *it == '\r' || *it == ' '); ++it)
        ++blanks;
    // For a paragraph from 100 to 111 ending in one return, the limit is 110. A caret at 105 gives
    // 106 < 110, and the phrase is consumed without effect; at 109 it gives 110 < 110, which is
    // false, and the command stands. A caret at the paragraph's start passes too.
    if (paragraph.start < s.start && s.end + 1 < paragraph.end - blanks)
        name = std::string(KVElementNames::kInvalid);
    return std::make_unique<KMSpeechToTextNewElementCommand>(script, keys, name);
}

bool KMSpeechToTextNewElementCommand::Execute() {
    KVSPText* text = GetText();
    if (!text || mElementName == KVElementNames::kInvalid) return true;
    if (!text->IsParagraphEffectivelyEmpty()) NewParagraph(GetScript(), GetKeys(), false);
    // The element of that name, or of that shown name; an element the script lacks changes no
    // element, and the new paragraph keeps its own.
    const KVElementList& elements = text->GetElements();
    const KVElement* element = elements.FindByName(mElementName);
    SetElement(*text, element ? element : elements.FindByDisplayName(mElementName));
    return true;
}

KMSpeechToTextTransitionCommand::KMSpeechToTextTransitionCommand(KVScript* script, KVDictationKeys* keys,
                                                                 std::string transition)
    : KMSpeechToTextCommand(script, keys), mTransition(std::move(transition)) {}

// "CUT TO:" gives "CUT TO"; punctuation inside the entry stays. An entry without any word
// character gives an empty string, which Create skips.
std::string KMSpeechToTextTransitionCommand::CoreOf(const std::string& entry) {
    std::size_t start = 0;
    std::size_t end = entry.size();
    while (start < end && !IsWordByte(entry[start])) ++start;
    while (end > start && !IsWordByte(entry[end - 1])) --end;
    return entry.substr(start, end - start);
}

std::unique_ptr<KMSpeechToTextCommand> KMSpeechToTextTransitionCommand::Create(const std::string& phrase,
                                                                               KVScript* script,
                                                                               KVDictationKeys* keys) {
    if (phrase.empty() || !script || !keys || !script->GetText()) return nullptr;
    // The entries are the document's text: compared as they stand, never read as patterns.
    for (const KVNameObject& entry : script->GetText()->GetTextData().GetSmartTypeTransitions()) {
        const std::string core = CoreOf(entry.GetName());
        // The core is used for the comparison alone; the command gets the full entry, so its
        // punctuation is typed as listed.
        if (!core.empty() && Phrase::EqualsNoCase(phrase, core))
            return std::make_unique<KMSpeechToTextTransitionCommand>(script, keys, entry.GetName());
    }
    return nullptr;
}

bool KMSpeechToTextTransitionCommand::Execute() {
    KVSPText* text = GetText();
    if (!text) return true;
    // The element is copied and the ranges are read before the first edit, since the edits below
    // move the caret and change the paragraph they describe.
    const KVElement kept = text->GetElement(KVRangeSpec(text->GetSelection().start));
    const Range paragraph = CaretParagraph(*text, KVParagraphRangeSpec::kParagraphText);
    const Range selection = text->GetSelection();
    const KVElement* transition = ElementOfType(*text, KVElementTypes::kTransition);
    NewParagraph(GetScript(), GetKeys(), false);
    SetElement(*text, transition);
    Type(*text, mTransition);
    // Tells a caret with text after it from one at the end. In a paragraph from 40 to 60, a caret
    // at 50 leaves a tail, which the first break carried along behind the typed transition and
    // which now needs its own break. At 60 there is no tail, and a following paragraph is inserted
    // instead.
    if (paragraph.start < paragraph.end && selection.end < paragraph.end) {
        // The text after the caret goes on in a paragraph of its own, with its former element.
        NewParagraph(GetScript(), GetKeys(), false);
        SetElement(*text, &kept);
    } else {
        text->InsertNextElementParagraph(transition);
    }
    KVUsageAnalytics::TrackEvent("Transition", kCategory, std::string());
    return true;
}
