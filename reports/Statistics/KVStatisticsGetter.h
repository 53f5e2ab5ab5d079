#pragma once
// KVStatisticsGetter: counts a screenplay's words, elements, characters, scenes and profanity in
// one walk over its paragraphs.

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class KVFolioText;
class KVLaidOutParagraphs;
class KVSPText;

struct KVCharacterSceneEntry {
    std::string heading;
    int page = 0;
    // The character's cues in the scene, plus 1 when the scene lists the character as not speaking.
    int count = 0;
    bool operator==(const KVCharacterSceneEntry&) const = default;
};

struct KVCharacterStatistics {
    std::string name;
    int nonSpeakingScenes = 0;
    int dialogueWords = 0;
    int speeches = 0;
    int speechShare = 0;
    int dialogueShare = 0;
    std::vector<KVCharacterSceneEntry> scenes;
    std::vector<int> longSpeechPages;
    std::string mostFrequentPartner;
};

struct KVSceneStatistics {
    std::string heading;
    int words = 0;
    std::vector<std::string> characters;
    int page = 0;
    // For every other scene at the same location, in script order: its heading, a blank, the page
    // prefix and its page label.
    std::vector<std::string> sameLocationScenes;
};

struct KVProfanityStatistics {
    std::string word;
    int count = 0;
    std::set<std::string> speakers;
    std::set<int> pages;
};

struct KVStatistics {
    int words = 0;
    int paragraphs = 0;
    // Per element of the script's element list, in list order.
    std::vector<int> elementCounts;
    std::vector<int> elementWordShares;
    std::vector<KVCharacterStatistics> characters;
    std::vector<KVSceneStatistics> scenes;
    std::vector<KVProfanityStatistics> profanity;
};

// Counts 100 paragraphs a step; Finish fills the record once the walk reached the end. Pages are
// page indexes of the script as laid out (labels come from the script text). The script text must
// not change while the getter counts. Main thread only.
class KVStatisticsGetter {
public:
    static constexpr int kParagraphsPerStep = 100;
    // A speech of more words than this is long.
    static constexpr int kLongSpeechWords = 100;

    explicit KVStatisticsGetter(KVSPText& text);
    ~KVStatisticsGetter();
    KVStatisticsGetter(const KVStatisticsGetter&) = delete;
    KVStatisticsGetter& operator=(const KVStatisticsGetter&) = delete;

    // The text length in UTF-16 units.
    std::int32_t GetStepCount() const;
    // Counts up to 100 paragraphs from the position (a text offset), advancing it; at the end runs
    // Finish and answers false.
    bool DoStep(std::int32_t& position);
    // Runs every step.
    void GatherAll();
    const KVStatistics& GetStatistics() const { return mStatistics; }

    // The words of a paragraph's text (UTF-8, its carriage return included or not) as the
    // statistics count them: runs outside the word separators (a carriage return also ends one),
    // cut after 255 UTF-16 units, curly single quotes straightened, then trimmed of carriage
    // returns and ! , . ; ? at both ends; what trims to nothing is no word.
    static std::vector<std::string> SplitWords(const std::string& paragraph);
    // The 28 table words, in table order.
    static const std::vector<std::string>& ProfanityWords();
    // The table word the word is (ignoring ASCII case, same byte length); null when none.
    static const std::string* MatchProfanity(const std::string& word);

private:
    struct Character {
        int speeches = 0;
        int nonSpeakingScenes = 0;
        int dialogueWords = 0;
        std::map<int, int> sceneCounts;
        std::map<std::string, int> exchanges;
        std::vector<int> longSpeechPages;
        int lastScene = INT_MIN;
    };
    struct Scene {
        std::string heading;
        int words = 0;
        int page = 0;
    };
    struct Profanity {
        int count = 0;
        std::set<std::string> speakers;
        std::set<int> pages;
    };

    void ProcessParagraph(int start, int end, int page);
    void Finish();

    KVSPText& mText;
    std::unique_ptr<KVLaidOutParagraphs> mParagraphs;
    std::size_t mNextParagraph = 0;
    bool mFinished = false;
    KVStatistics mStatistics;

    int mWords = 0;
    int mParagraphCount = 0;
    int mSpeeches = 0;
    int mSceneIndex = -1;
    std::vector<Scene> mScenes;
    std::map<std::string, Character> mCharacters;
    std::map<std::string, int> mElementParagraphs;
    std::map<std::string, int> mElementWords;
    std::map<std::string, Profanity> mProfanity;
    std::string mCurrentCharacter;
    int mSpeechLength = 0;
};
