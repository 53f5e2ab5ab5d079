#pragma once
// KVGotoDialog: the go-to tab of the find window: the kinds of place, their lists, Go and the
// steps to the next and previous place.

#include <memory>
#include <string>
#include <vector>

#include "script/Commands/KVFinder.h"
#include "script/Commands/KVPageFinder.h"
#include "script/Commands/KVParagraphFinder.h"
#include "script/Commands/KVRevisionFinder.h"
#include "script/Commands/KVSceneFinder.h"
#include "script/Commands/KVScriptNoteFinder.h"
#include "script/Numbers/KVParDataFinder.h"

class KVFindContext;
class KVFolioFindReplace;
class KVTextDisplay;

// Holds the tab's values and the lists of the front document (refreshed for the chosen kind) and
// runs the finders of the editing commands on the front text display. A rich-text window offers
// only pages; a screenplay window also scenes, paragraphs, bookmarks, revisions and header labels.
// Main thread only.
class KVGotoDialog {
public:
    enum Kind : int {
        kPage = 0,
        kScene = 1,
        kParagraph = 2,
        kBookmark = 3,
        kRevision = 4,
        kHeaderLabel = 5,
        // Handled when chosen from outside, not offered: the script-note anchors.
        kScriptNote = 6,
    };

    struct Values {
        int goToType = kPage;
        std::string goToPage;
        std::string goToScene;
        std::string goToParStart;
        int goToParElement = 0;     // index into the elements
        int selectedBookmark = -1;  // index into the bookmarks
        int selectedLabel = -1;     // index into the header labels
        int selectedRevision = -1;  // index into the revision sets; -1 the active set
    };

    explicit KVGotoDialog(const KVFindContext& context);
    KVGotoDialog(const KVGotoDialog&) = delete;
    KVGotoDialog& operator=(const KVGotoDialog&) = delete;
    virtual ~KVGotoDialog();

    Values& GetValues() { return mValues; }
    const Values& GetValues() const { return mValues; }

    // The kind strings offered for the front window, in kind order.
    std::vector<std::string> GetGotoKinds() const;
    // Refreshes the list of the chosen kind from the front document; a kind not offered falls
    // back to Page.
    void RefreshTargets();
    // Whether there is a front text display, and the chosen kind can be used in its window.
    bool IsTextPaneActive() const;

    const std::vector<std::string>& GetPages() const { return mPages; }
    const std::vector<std::string>& GetElements() const { return mElements; }
    const std::vector<std::string>& GetRevisions() const { return mRevisions; }
    const std::vector<std::string>& GetNoteMarkers() const { return mNoteMarkers; }
    // The bookmarks or the header labels last collected (text and paragraph offset).
    const KVParDataFinder::Items& GetBookmarks() const { return mBookmarks; }
    const KVParDataFinder::Items& GetHeaderLabels() const { return mHeaderLabels; }

    // Whether Go can run for the chosen kind: a page label a page has, a scene number, a chosen
    // bookmark or header label. Never for the kinds without Go (paragraphs, revisions, notes).
    bool CanGo();
    // Goes to the place the values name for the chosen kind.
    void Go();
    // Steps to the next (previous) place of the chosen kind from the caret.
    void Next(KVFinder::Step step);

private:
    KVTextDisplay* Display() const;
    void CollectParData(int kind, KVParDataFinder::Items& into);
    void RefreshPages();
    void RefreshElements();
    void RefreshRevisions();
    void RefreshNoteMarkers();
    void FindParagraphText(KVFinder::Step step);

    const KVFindContext& mContext;
    Values mValues;
    std::vector<std::string> mPages;
    std::vector<std::string> mElements;
    std::vector<std::string> mRevisions;
    std::vector<std::string> mNoteMarkers;
    KVParDataFinder::Items mBookmarks;
    KVParDataFinder::Items mHeaderLabels;

    KVPageFinder mPageFinder;
    KVSceneFinder mSceneFinder;
    KVParagraphFinder mParagraphFinder;
    KVRevisionFinder mRevisionFinder;
    KVScriptNoteFinder mNoteFinder;
    KVParDataFinder mParDataFinder;
    std::unique_ptr<KVFolioFindReplace> mParagraphText;
};
