#pragma once
// KVSpellingMenu: the spelling section of a checked text pane's context menu.

#include <cstdint>
#include <string>
#include <vector>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVGenericRange.h"
#include "Common/UI/KVContextMenuItem.h"

class KVFolioTextSpellMgr;
class KVSpellCheckedTextPane;

// The finding under the selection of the pane's checked text, and the items that act on it: the
// dictionary's guesses and the ignore and learn commands for a misspelled word, ignore and delete
// for a doubled word, ignore and capitalise for a sentence that starts with a small letter, a
// disabled line when there is no finding. Building the section makes the finding the pane's error range,
// which the commands read when they run. Without a checker, or while the dictionary is not ready, there is no
// section. Main thread only.
class KVSpellingMenu {
public:
    enum class Code { kMisspelled = 0, kDoubled = 1, kCapitalization = 2, kNone = 3 };
    struct Finding {
        Code code = Code::kNone;
        KVGenericRange<int> range{0, 0};
    };

    // Command ids of the section (the guesses take kFirstGuessCommand and on).
    static constexpr std::int32_t kFirstGuessCommand = 1250;
    static constexpr std::int32_t kIgnoreWordCommand = 10000;
    static constexpr std::int32_t kLearnCommand = 10001;
    static constexpr std::int32_t kDeleteRepeatedWordCommand = 10002;
    static constexpr std::int32_t kIgnoreAllCommand = 10003;
    static constexpr std::int32_t kCapitalizeWordCommand = 10004;
    // The disabled no-finding line (a menu entry without an id would be taken for a separator).
    static constexpr std::int32_t kNoFindingCommand = 10005;
    static constexpr int kMostGuesses = 9;
    // Numeric string resources of the item titles.
    static constexpr std::int32_t kIgnoreString = 61558;
    static constexpr std::int32_t kLearnString = 61557;
    static constexpr std::int32_t kIgnoreAllString = 61559;
    static constexpr std::int32_t kDeleteRepeatedWordString = 61560;
    static constexpr std::int32_t kCapitalizeString = 3;
    static constexpr std::int32_t kNoFindingString = 6;
    // Item kinds.
    static constexpr const char* kCommandKind = KVContextMenuItem::kCommandKind;
    static constexpr const char* kSpellingKind = "spelling";
    static constexpr const char* kSeparatorKind = KVContextMenuItem::kSeparatorKind;

    // The pane's spelling manager; null without a checker or when it checks another kind of text.
    static KVFolioTextSpellMgr* GetSpellMgr(const KVSpellCheckedTextPane& pane);
    // The first finding of the selection's line that starts within the selection (a caret: the
    // word around it), as a fresh check of the line finds it; no finding otherwise.
    static Finding FindErrorAtSelection(KVSpellCheckedTextPane& pane);
    static KVContextMenuItem::ItemList Build(KVSpellCheckedTextPane& pane);
    // The guesses for the text of the pane's error range.
    static std::vector<std::string> GetGuesses(KVSpellCheckedTextPane& pane);
    // The guesses as the menu shows them, the first at kFirstGuessCommand: without those equal to
    // an item above them, at most kMostGuesses. The guess commands take theirs from here.
    static std::vector<std::string> GetShownGuesses(KVSpellCheckedTextPane& pane);
    // The text of the range in the pane's checked text; empty without a checker.
    static KVString GetTextOf(KVSpellCheckedTextPane& pane, const KVGenericRange<int>& range);
};
