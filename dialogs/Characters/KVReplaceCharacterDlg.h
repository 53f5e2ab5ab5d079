#pragma once
// KVReplaceCharacterDlg: renaming a character everywhere a screenplay keeps the name, and what the
// rename window does on OK.

#include <functional>
#include <list>
#include <string>
#include <utility>
#include <vector>

class KVFolioText;
class KVScene;
class KVScript;
class KVSPText;

// Writes a character's new name in place of the old one in the script body, its header and
// footer, the title page, the columns of dual dialogues, the text of omitted scenes, the
// alternates, the script notes, the SmartType lists, each scene's title, summary and cast (arc
// beats merged when both names have one) and the navigator's character columns; then the same
// for the possessive ("'s"). The search is whole words, case ignored; each replacement takes the
// case of what it replaces. A rename cannot be undone: afterwards the document's undo history is
// empty, also when nothing matched. Main thread only.
class KVReplaceCharacterDlg {
public:
    // An old and a new name as a scene's cast holds them.
    using CastPair = std::pair<std::string, std::string>;

    static constexpr const char* kExistsMessage =
        "A character with that name already exists in your script. Continuing with the replace may "
        "result in loss of data.";
    // What sits between an existing arc beat and the one merged into it.
    static constexpr const char* kSummarySeparator = "\n---\n";

    // The script (not owned) may be null: then nothing is offered or replaced.
    explicit KVReplaceCharacterDlg(KVScript* script);
    virtual ~KVReplaceCharacterDlg();
    KVReplaceCharacterDlg(const KVReplaceCharacterDlg&) = delete;
    KVReplaceCharacterDlg& operator=(const KVReplaceCharacterDlg&) = delete;

    KVScript* GetScript() const { return mScript; }
    // The names of the script's cast, sorted by name, as the window offers them.
    std::vector<std::string> GetCastNames() const;

    // What OK leads to.
    enum class Outcome { kClosed, kReplaced, kStayOpen };
    // The writer confirms the old name with the typed new one (blanks, tabs and returns at either
    // end dropped). Nothing happens for an empty new name or one equal to the old ignoring case.
    // A new name the cast already has asks `confirmMerge` (the window's question); false keeps the
    // window open and changes nothing. A name new to the cast first takes each highlight record
    // whose name holds the old name over to the new one.
    Outcome Confirm(const std::string& oldName, const std::string& typedName,
                    const std::function<bool()>& confirmMerge);

    // The whole rename in the script's text (names as the cast shows them; the new one as typed).
    void ReplaceCharacter(const std::string& oldName, const std::string& newName, bool newNameExists,
                          KVFolioText* text);
    // One pass over every text and store of the script.
    void ReplaceInTexts(const std::string& oldName, const std::string& newName, bool newNameExists,
                        KVFolioText* text);
    // The scenes' titles, summaries and casts, then the navigator's character columns.
    void ReplaceInScenes(const std::string& oldName, const std::string& newName, bool newNameExists);

    // The members of the scene's cast whose names change, with their new names.
    static std::list<CastPair> GetReplacedCastPairs(const std::string& oldName, const std::string& newName,
                                                    const KVScene& scene);
    static void ReplaceInScene(const std::string& oldName, const std::string& newName, const KVScene& scene,
                               bool newNameExists);
    // Both columns of every dual dialogue of the text (the script's, or an omitted scene's); answers
    // the number replaced.
    static int ReplaceInDualDialogues(const std::string& oldName, const std::string& newName,
                                      KVFolioText& text);
    static void ReplaceInOmittedScenes(const std::string& oldName, const std::string& newName,
                                       KVSPText& text);
    static void ReplaceInAlternates(const std::string& oldName, const std::string& newName, KVSPText& text);

private:
    void CarryHighlightsOver(const std::string& oldName, const std::string& newName);

    KVScript* mScript;
};
