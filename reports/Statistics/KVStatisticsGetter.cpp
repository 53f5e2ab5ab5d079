/*
 * Gathers word, scene, character and profanity statistics from a script in steps, so that a caller
 * can show progress. DoStep hands the laid out paragraphs in text order to ProcessParagraph, which
 * splits each into words and adds them to running tallies. When the paragraphs run out, Finish
 * turns the tallies into the result, since shares and lists of scenes at the same location need
 * the complete figures. The current scene, current character and speech length carry over from one
 * paragraph to the next, so paragraphs must go through once each and in order.
 */
#include "reports/Statistics/KVStatisticsGetter.h"

#include <cmath>

#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paragraphs/KVLaidOutParagraphs.h"
#include "FolioText/Text/KVFolioText.h"
#include "aids/smarttype/KVSceneHeading.h"
#include "reports/Framework/KVReportText.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

// The length in bytes of the UTF-8 sequence that starts with the byte.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    // A stray continuation byte or an invalid lead counts as one byte, so the scan in SplitWords
    // still moves on.
    return 1;
}

// Whether the code point (as its UTF-8 bytes) separates words: the word separators, and the
// carriage return, which ends the word it follows.
bool IsWordBreak(const std::string& text, std::size_t at, std::size_t length) {
    if (length == 1) {
        const char c = text[at];
        switch (c) {
            case ' ':
            case '\n':
            case '\t':
            case '/':
            case '`':
            case '~':
            case '@':
            case '#':
            case '^':
            case '&':
            case '*':
            case '(':
            case ')':
            case '=':
            case '+':
            case '"':
            case '{':
            case '}':
            case '[':
            case ']':
            case '|':
            case '\0':
            case '\r':
                return true;
            default:
                return false;
        }
    }
    // These three separators share their first two bytes, so the last byte decides. The single
    // curly quotes share them too but don't end a word: SplitWords turns them into apostrophes.
    if (length == 3 && static_cast<unsigned char>(text[at]) == 0xE2 &&
        static_cast<unsigned char>(text[at + 1]) == 0x80) {
        const unsigned char last = static_cast<unsigned char>(text[at + 2]);
        return last == 0xA6 || last == 0x9C || last == 0x9D;  // … “ ”
    }
    return false;
}

// Dropped only at the ends of a word, so "3.5" stays whole while "go..." becomes "go".
bool IsTrimmed(char c) {
    return c == '\r' || c == '!' || c == ',' || c == '.' || c == ';' || c == '?';
}

// The percentage is cut, not rounded: 2 of 3 gives 66, so shares of a whole may add up to less
// than 100. An empty whole gives 0 instead of a division by zero, and 100.0 keeps the product out
// of int arithmetic, where it could overflow.
int Share(int part, int whole) {
    if (whole < 1) return 0;
    return static_cast<int>(std::trunc(100.0 * part / whole));
}

}  // namespace

KVStatisticsGetter::KVStatisticsGetter(KVSPText& text) : mText(text) {}

KVStatisticsGetter::~KVStatisticsGetter() = default;

// Progress is measured in text offsets, the unit DoStep reports in its position, and not in calls
// to DoStep.
std::int32_t KVStatisticsGetter::GetStepCount() const {
    return mText.GetTextLength();
}

// The list is static because MatchProfanity returns pointers into it. Its spelling is also the key
// under which hits are tallied, whatever the case in the script.
const std::vector<std::string>& KVStatisticsGetter::ProfanityWords() {
    static const std::vector<std::string> words = {
        "Fuck",    "Shit",     "Damn",   "Ass",     "Cunt",         "Pussy",   "Cock",
        "Dick",    "Dildo",    "Tits",   "Crap",    "Motherfucker", "Bitch",   "Mofo",
        "Asshole", "Bullshit", "Fart",   "Cum",     "Fucked",       "Farted",  "Damnit",
        "Crapped", "Piss",     "Pissed", "Fucking", "Fucker",       "Crapper", "Cocksucker"};
    return words;
}

// Matches whole words only, so an inflected form counts just when it has its own entry. Returns
// null when nothing matches.
const std::string* KVStatisticsGetter::MatchProfanity(const std::string& word) {
    for (const std::string& entry : ProfanityWords()) {
        if (entry.size() != word.size()) continue;
        bool same = true;
        for (std::size_t index = 0; same && index < word.size(); ++index) {
            const unsigned char a = static_cast<unsigned char>(word[index]);
            const unsigned char b = static_cast<unsigned char>(entry[index]);
            // Only ASCII letters are folded; bytes of longer UTF-8 sequences are compared as they
            // are.
            same = (a < 0x80 ? std::tolower(a) : a) == std::tolower(b);
        }
        if (same) return &entry;
    }
    return nullptr;
}

// Collects bytes until a separator, then trims and stores the word. For example, “Don’t go...”
// gives "Don't" and "go": the curly double quotes and the space separate, the curly apostrophe
// becomes a plain one and the full stops are trimmed.
std::vector<std::string> KVStatisticsGetter::SplitWords(const std::string& paragraph) {
    std::vector<std::string> words;
    std::string word;
    int units = 0;
    const auto endWord = [&] {
        std::size_t first = 0;
        std::size_t last = word.size();
        while (first < last && IsTrimmed(word[first])) ++first;
        while (last > first && IsTrimmed(word[last - 1])) --last;
        // A word made only of trimmed punctuation, such as a lone "?", leaves nothing and isn't
        // counted.
        if (last > first) words.push_back(word.substr(first, last - first));
        word.clear();
        units = 0;
    };
    for (std::size_t at = 0; at < paragraph.size();) {
        // Clipping to what is left keeps a sequence cut off at the paragraph's end from being read
        // past it, here and in IsWordBreak.
        const std::size_t length =
            std::min(SequenceLength(static_cast<unsigned char>(paragraph[at])), paragraph.size() - at);
        if (IsWordBreak(paragraph, at, length)) {
            if (!word.empty()) endWord();
            at += length;
            continue;
        }
        // Units are UTF-16 units, of which a four-byte sequence takes two.
        const int width = length == 4 ? 2 : 1;
        // A word is handed over after 255 units; the rest starts the next one.
        if (units + width > 255) endWord();
        // Both single curly quotes are stored as the plain apostrophe, so a contraction is the
        // same word however it was typed.
        if (length == 3 && static_cast<unsigned char>(paragraph[at]) == 0xE2 &&
            static_cast<unsigned char>(paragraph[at + 1]) == 0x80 &&
            (static_cast<unsigned char>(paragraph[at + 2]) == 0x98 ||
             static_cast<unsigned char>(paragraph[at + 2]) == 0x99)) {
            word += '\'';
        } else {
            word.append(paragraph, at, length);
        }
        units += width;
        at += length;
    }
    if (!word.empty()) endWord();
    return words;
}

// Returns true while another call is needed. If the last paragraph also fills up a step, it takes
// one more call to find the end and finish. Calls after that return false and leave the position
// alone.
bool KVStatisticsGetter::DoStep(std::int32_t& position) {
    if (mFinished) return false;
    // The list is made on the first step and kept, because mNextParagraph indexes it across steps.
    if (!mParagraphs) mParagraphs = std::make_unique<KVLaidOutParagraphs>(mText);
    const std::vector<KVLaidOutParagraphs::Paragraph>& paragraphs = mParagraphs->GetParagraphs();
    const int length = mText.GetTextLength();
    for (int count = 0; count < kParagraphsPerStep; ++count) {
        // A paragraph starting at the text's end has no text and isn't counted, so an empty text
        // finishes on the first call.
        if (mNextParagraph >= paragraphs.size() || paragraphs[mNextParagraph].range.start >= length) {
            position = length;
            Finish();
            return false;
        }
        const KVLaidOutParagraphs::Paragraph& paragraph = paragraphs[mNextParagraph++];
        // A negative page means the list has none for this paragraph, so it is looked up by
        // offset.
        const int page =
            paragraph.page >= 0 ? paragraph.page : mParagraphs->GetPageIndexAt(paragraph.range.start);
        ProcessParagraph(paragraph.range.start, std::min(paragraph.range.end, length), page);
        position = std::min(paragraph.range.end, length);
    }
    return true;
}

void KVStatisticsGetter::GatherAll() {
    std::int32_t position = 0;
    while (DoStep(position)) {
    }
}

// Adds one paragraph to the tallies. The order of the steps matters: the scene index moves on
// before words are added, so a heading's words belong to the scene it opens, and the current
// character changes before the cue, dialogue and profanity are credited.
void KVStatisticsGetter::ProcessParagraph(int start, int end, int page) {
    const KVElement* element = mText.GetElementAt(KVRangeSpec(start));
    const KVElementTypeID type = element ? element->GetTypeID() : KVElementTypes::kAction;
    std::string text = mText
                           .GetText(KVRangeSpec(start, end), KVFolioText::CaseMapping::kAsStored,
                                    KVFolioText::EmbeddedMarks::kKeep)
                           .ToStdString();
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();

    // Read before a cue replaces the current character, so that the cue can be paired with the one
    // before it.
    const std::string previousCue = type == KVElementTypes::kSceneHeading ? std::string() : mCurrentCharacter;
    if (type == KVElementTypes::kCharacter)
        mCurrentCharacter = KVReportText::Upper(KVReportText::BaseName(text));
    const bool inSpeech = type == KVElementTypes::kCharacter || type == KVElementTypes::kParenthetical ||
                          type == KVElementTypes::kDialogue;
    const std::vector<std::string> words = SplitWords(text);
    const int n = static_cast<int>(words.size());
    // The running length of a speech. A parenthetical neither adds to it nor ends it, so 40 words,
    // a parenthetical and 30 words make a speech of 70; any other element, a new cue included,
    // starts again from 0.
    if (type == KVElementTypes::kDialogue)
        mSpeechLength += n;
    else if (type != KVElementTypes::kParenthetical)
        mSpeechLength = 0;

    if (type == KVElementTypes::kSceneHeading) {
        ++mSceneIndex;
        mScenes.push_back({text, 0, page});
        // Headings are matched to the script's scenes by their order, and the bound covers a text
        // with more headings than the script has scenes.
        if (KVScript* script = mText.GetScript(); script && mSceneIndex < script->GetSceneCount()) {
            const KVCastMemberList cast =
                KVCastListUtils(*script).GetSceneCastList(script->GetScene(mSceneIndex), mParagraphs.get());
            for (const KVCastMember& member : cast.GetMembers()) {
                Character& character = mCharacters[member.name];
                // Marks presence, speaking or not; the exchange test below compares these marks.
                character.lastScene = mSceneIndex;
                // Speaking members get their scene count from their cues. A silent one gets 1
                // here, which is enough for Finish to list it in the scene.
                if (!member.speaking) {
                    ++character.nonSpeakingScenes;
                    ++character.sceneCounts[mSceneIndex];
                }
            }
        }
    }
    ++mParagraphCount;
    mWords += n;
    // Before the first heading the index is negative, and words go only to the overall totals.
    if (mSceneIndex >= 0) mScenes[mSceneIndex].words += n;
    if (type == KVElementTypes::kCharacter) {
        auto [found, made] = mCharacters.try_emplace(mCurrentCharacter);
        Character& current = found->second;
        // A character first met at a cue rather than in a scene's cast belongs to this scene.
        if (made) current.lastScene = mSceneIndex;
        ++current.speeches;
        ++mSpeeches;
        if (mSceneIndex >= 0) ++current.sceneCounts[mSceneIndex];
        // Two cues in a row by different characters are an exchange, recorded on both sides: ANNA,
        // BEN, ANNA within a scene gives each of them 2 with the other. A character's repeated cue
        // is none.
        if (!previousCue.empty() && previousCue != mCurrentCharacter) {
            Character& previous = mCharacters[previousCue];
            // Differing marks mean the earlier speaker isn't in the later one's scene, so a
            // scene's last speaker isn't paired with a newcomer in the next.
            if (previous.lastScene == current.lastScene) {
                ++current.exchanges[previousCue];
                ++previous.exchanges[mCurrentCharacter];
            }
        }
    }
    if (type == KVElementTypes::kDialogue) {
        Character& current = mCharacters[mCurrentCharacter];
        current.dialogueWords += n;
        // Tested after each dialogue paragraph, so a speech that goes on past the limit adds a
        // page for each further paragraph. A speech of exactly the limit isn't long.
        if (mSpeechLength > kLongSpeechWords) current.longSpeechPages.push_back(page);
    }
    // A paragraph without an element is tallied under the empty name, although it was handled as
    // action above.
    const std::string elementName = element ? element->GetName() : std::string();
    ++mElementParagraphs[elementName];
    mElementWords[elementName] += n;
    for (const std::string& word : words) {
        const std::string* entry = MatchProfanity(word);
        if (!entry) continue;
        Profanity& record = mProfanity[*entry];
        ++record.count;
        // Profanity outside speech still counts and keeps its page, but is put to no speaker.
        if (inSpeech) record.speakers.insert(mCurrentCharacter);
        record.pages.insert(page);
    }
}

void KVStatisticsGetter::Finish() {
    if (mFinished) return;
    mFinished = true;
    KVStatistics& result = mStatistics;
    result.words = mWords;
    result.paragraphs = mParagraphCount;
    // Both lists follow the order of the element list, and an unused element gets 0, so the same
    // index means the same element in each.
    for (const KVElement& element : mText.GetElements().GetElements()) {
        const auto paragraphs = mElementParagraphs.find(element.GetName());
        const auto words = mElementWords.find(element.GetName());
        result.elementCounts.push_back(paragraphs == mElementParagraphs.end() ? 0 : paragraphs->second);
        result.elementWordShares.push_back(Share(words == mElementWords.end() ? 0 : words->second, mWords));
    }

    // Each scene's location is parsed once; the scenes of a location are listed together.
    const KVSPTextData& data = mText.GetTextData();
    std::vector<std::string> locations;
    std::map<std::string, std::vector<int>> byLocation;
    locations.reserve(mScenes.size());
    for (std::size_t index = 0; index < mScenes.size(); ++index) {
        locations.push_back(KVSceneHeading::ParseLocation(
            mScenes[index].heading, data.GetSceneIntroSeparator(), data.GetTimeOfDaySeparator(), true));
        byLocation[locations.back()].push_back(static_cast<int>(index));
    }
    // All lines are built first because a scene also quotes the lines of later scenes.
    std::vector<std::string> lineOf(mScenes.size());
    const std::string prefix = KVString(KVStrings::Korvel::kStatisticsPagePrefix).ToStdString();
    for (std::size_t index = 0; index < mScenes.size(); ++index)
        lineOf[index] =
            mScenes[index].heading + " " + prefix + mText.GetPageLabel(mScenes[index].page).ToStdString();
    for (std::size_t index = 0; index < mScenes.size(); ++index) {
        KVSceneStatistics scene;
        scene.heading = mScenes[index].heading;
        scene.words = mScenes[index].words;
        scene.page = mScenes[index].page;
        for (const auto& [name, character] : mCharacters) {
            const auto count = character.sceneCounts.find(static_cast<int>(index));
            if (count != character.sceneCounts.end() && count->second > 0) scene.characters.push_back(name);
        }
        // With scenes 0 and 2 at one location, scene 0 lists the line of 2 and scene 2 that of 0.
        for (const int other : byLocation[locations[index]])
            if (other != static_cast<int>(index)) scene.sameLocationScenes.push_back(lineOf[other]);
        result.scenes.push_back(std::move(scene));
    }

    for (const auto& [word, record] : mProfanity)
        result.profanity.push_back({word, record.count, record.speakers, record.pages});

    const auto dialogue = mElementWords.find("Dialogue");
    const int dialogueWords = dialogue == mElementWords.end() ? 0 : dialogue->second;
    for (const auto& [name, character] : mCharacters) {
        KVCharacterStatistics entry;
        entry.name = name;
        entry.nonSpeakingScenes = character.nonSpeakingScenes;
        entry.dialogueWords = character.dialogueWords;
        entry.speeches = character.speeches;
        entry.speechShare = Share(character.speeches, mSpeeches);
        entry.dialogueShare = Share(character.dialogueWords, dialogueWords);
        // Cues before the first heading were never tallied by scene, so each key here is a valid
        // index into mScenes.
        for (const auto& [scene, count] : character.sceneCounts)
            if (count > 0) entry.scenes.push_back({mScenes[scene].heading, mScenes[scene].page, count});
        // Drops neighbouring repeats, which come from several long paragraphs on a page: 12, 12,
        // 13 becomes 12, 13.
        for (const int page : character.longSpeechPages)
            if (entry.longSpeechPages.empty() || entry.longSpeechPages.back() != page)
                entry.longSpeechPages.push_back(page);
        int most = 0;
        for (const auto& [partner, count] : character.exchanges) {
            // The strict comparison lets the first partner in the map's order win a tie. Without
            // exchanges no partner is set.
            if (count > most) {
                most = count;
                entry.mostFrequentPartner = partner;
            }
        }
        result.characters.push_back(std::move(entry));
    }
}
