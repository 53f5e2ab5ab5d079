#pragma once
// KVFindReplaceDialog: the find tab of the find window: its values and what its buttons do.

#include <string>
#include <vector>

#include "aids/find/KVDocFindReplace.h"

class KVFindContext;

// Holds the tab's values (find and replace texts, the options, the results line, the histories)
// and drives the window's engine over the front text. The element table is the front
// screenplay's elements with whether each is searched, kept in the screenplay text's element set.
// The window shows the values and hands edits back; it owns nothing else. Main thread only.
class KVFindReplaceDialog {
public:
    static constexpr const char* kNotFound = "Not found";
    static constexpr const char* kReplacedFormat = "%d replaced";

    struct Values {
        std::string findText;
        std::string replaceText;
        bool matchCase = false;
        bool wholeWords = false;
        bool findBackwards = false;
        std::string result;
    };
    struct ElementRow {
        std::string name;  // the element's own name
        bool find = true;
    };

    explicit KVFindReplaceDialog(const KVFindContext& context);
    KVFindReplaceDialog(const KVFindReplaceDialog&) = delete;
    KVFindReplaceDialog& operator=(const KVFindReplaceDialog&) = delete;
    virtual ~KVFindReplaceDialog();

    Values& GetValues() { return mValues; }
    const Values& GetValues() const { return mValues; }
    // Each text entered once, most recent first; they live as long as the window.
    const std::vector<std::string>& GetFindHistory() const { return mFindHistory; }
    const std::vector<std::string>& GetReplaceHistory() const { return mReplaceHistory; }

    // The front screenplay's elements in their list's order; empty without one.
    std::vector<ElementRow> GetElements();
    // Switches the element's paragraphs into or out of the search.
    void SetElementSearched(const std::string& name, bool find);
    // Whether there is a front text display to search.
    bool IsTextPaneActive() const;

    // Finds the next match from the selection (the previous one with the backwards option, or
    // with Direction::kBackward); asks once before wrapping. True when one was found.
    bool Find();
    bool Find(KVFindReplace::Direction direction);
    // Replaces the selection when it is a match, then finds the next one.
    bool Replace();
    // Replaces every match of the front text; the number replaced.
    int ReplaceAll();
    // The front text's selection, without trailing tabs, returns and spaces, becomes the find text,
    // then Find runs. Nothing without a selected text.
    bool FindSelection();

    KVDocFindReplace& GetFindReplace() { return mFindReplace; }

private:
    KVFindReplace::Case MatchCase() const;
    KVFindReplace::Words Words() const;
    void UpdateFindHistory();
    void UpdateReplaceHistory();
    static void AddToHistory(std::vector<std::string>& history, const std::string& text);

    const KVFindContext& mContext;
    KVDocFindReplace mFindReplace;
    Values mValues;
    std::vector<std::string> mFindHistory;
    std::vector<std::string> mReplaceHistory;
};
