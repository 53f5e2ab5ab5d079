#pragma once
// KVScreenplayPrintOptions: the screenplay print options a user sets in the print dialog.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class KVPrintPrefs;
class KVPrintSpec;

// The state behind the screenplay options of the print dialog, apart from any widget: a page
// range or a scene range, odd or even pages, the switches (backwards, title page, coloured text
// and revisions, the format check, the name at the top of each page), the revision choice with
// its pop-up of set names, and the character pop-up whose item 0 means no character. It is
// loaded from the print settings when the dialog opens and written back, with the page-range text
// of the document's print setup, only when the user confirms. Main thread only.
class KVScreenplayPrintOptions {
public:
    enum class Range { kPages = 0, kScenes = 1 };
    // The check boxes of the options, in the order the dialog shows them.
    enum class Switch { kBackwards, kTitlePage, kColoredText, kColoredRevisions, kNameAtTop, kFormatCheck };
    enum class SaveResult { kSaved, kNoSceneMatched };
    // The page-range text of the pages that hold the scenes of a scene-range text; empty when
    // no scene matches.
    using SceneRangeResolver = std::function<std::string(const std::string& sceneRanges)>;

    // The titles of the revision choices, by their code (KVPrintPrefs::RevisionSet).
    static constexpr std::array<const char*, 4> kRevisionChoiceTitles = {"Entire", "Revision", "All",
                                                                         "Unrevised"};
    // The title of character item 0.
    static constexpr const char* kNoCharacterTitle = "None";
    // The title of the options as the print dialog shows them.
    static constexpr const char* kTitle = "Korvel";

    // Over the character names and revision set names to offer, and the set to select first
    // (none selected when no set has that name).
    KVScreenplayPrintOptions(std::vector<std::string> characters, std::vector<std::string> revisions,
                             std::string initialSelectedRevision);

    // Fills the pop-ups (character item 0, the initial revision set), takes the stored choices
    // from the settings and the print setup's page-range text as the page range; then saves the
    // settings, as loading may have settled their values.
    void LoadFromPrefs(KVPrintPrefs& prefs, const KVPrintSpec& spec);
    // Writes the choices into the settings (and saves them) and the page range into the
    // print setup: the page-range text as typed, or the pages of the typed scenes. A scene range
    // that names no scene of the script changes nothing and answers kNoSceneMatched.
    SaveResult Save(KVPrintPrefs& prefs, KVPrintSpec& spec, const SceneRangeResolver& toPageList) const;
    // The two halves of Save. The page-range text to print: as typed, or the pages of the typed
    // scenes (a blank scene range means every page); none when a typed scene range names no scene.
    std::optional<std::string> ResolvePageRange(const SceneRangeResolver& toPageList) const;
    // Writes the choices into the settings (and saves them) and `pageRange` into the print setup.
    void Store(KVPrintPrefs& prefs, KVPrintSpec& spec, const std::string& pageRange) const;

    // ---- What to print ----
    Range GetRange() const { return mRange; }
    // The user chose pages or scenes.
    void SelectRange(Range range) { mRange = range; }
    const std::string& GetPageRange() const { return mPageRange; }
    const std::string& GetSceneRange() const { return mSceneRange; }
    // The user typed into the page-range field: pages are chosen and the scene range is emptied.
    void EditPageRange(const std::string& text);
    // The user typed into the scene-range field: scenes are chosen and the page range is emptied.
    void EditSceneRange(const std::string& text);

    // The odd-or-even pop-up's item: 0 all pages, 1 odd pages, 2 even pages.
    int GetWhichPagesItem() const { return mWhichPagesItem; }
    // Items outside 0-2 are ignored.
    void SetWhichPagesItem(int item);

    bool Get(Switch which) const { return mSwitches[Index(which)]; }
    void Set(Switch which, bool on) { mSwitches[Index(which)] = on; }

    // ---- Revisions ----
    // The chosen revision code (KVPrintPrefs::RevisionSet).
    int GetRevisionChoice() const { return mRevisionChoice; }
    // The user chose a revision code; the set pop-up is enabled exactly for one revision set.
    // Codes outside 0-3 are ignored.
    void ChooseRevisionSet(int code);
    // Selects the choice whose title is `title` ("Entire", "Revision", "All", "Unrevised"); any
    // other text changes nothing. Never enables the set pop-up; a choice other than "Revision"
    // disables it.
    void SelectRevisionChoiceByTitle(const std::string& title);
    // Whether the title of the chosen revision code equals `title` byte for byte.
    bool IsRevisionChoiceSelected(const std::string& title) const;
    bool IsRevisionPopupEnabled() const { return mRevisionPopupEnabled; }
    const std::vector<std::string>& GetRevisions() const { return mRevisions; }
    // The selected set's index in GetRevisions, -1 when none.
    int GetRevisionItem() const { return mRevisionItem; }
    // An index outside the list selects none.
    void SetRevisionItem(int index);
    // The selected set's name; empty when none.
    std::string GetSelectedRevisionName() const { return GetRevisionAt(mRevisionItem); }
    // The name at the index; empty when it names no set.
    std::string GetRevisionAt(int index) const;

    // ---- Character sides ----
    // The character pop-up's items: kNoCharacterTitle, then the character names.
    const std::vector<std::string>& GetCharacterItems() const { return mCharacterItems; }
    int GetCharacterItem() const { return mCharacterItem; }
    // The user chose a character item; an index outside the items is ignored.
    void ChooseCharacterItem(int item);
    // The title of the item at the index; empty when it names no item.
    std::string GetCharacterAt(int index) const;
    // The chosen character's name; empty for item 0.
    std::string GetCharacterSideCharacter() const;
    // The name-at-top box is usable only while a character is chosen; it keeps its state.
    bool IsNameAtTopEnabled() const { return mCharacterItem != 0; }

private:
    static std::size_t Index(Switch which) { return static_cast<std::size_t>(which); }
    static bool IsRevisionCode(int code) {
        return code >= 0 && code < static_cast<int>(kRevisionChoiceTitles.size());
    }

    std::vector<std::string> mRevisions;
    std::string mInitialSelectedRevision;
    std::vector<std::string> mCharacterItems;

    Range mRange = Range::kPages;
    std::string mPageRange;
    std::string mSceneRange;
    int mWhichPagesItem = 0;
    std::array<bool, 6> mSwitches{};
    int mRevisionChoice = 0;
    bool mRevisionPopupEnabled = false;
    int mRevisionItem = -1;
    int mCharacterItem = 0;
};
