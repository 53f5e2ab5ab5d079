#pragma once
// KVEditBookmarksDialog: the bookmarks of a script, to go to, rename and delete.

#include <memory>
#include <string>

#include "Common/Core/KVAbstractSingleton.h"
#include "script/Numbers/KVParDataFinder.h"

class KVTextDisplay;

// Holds the bookmarks of the display's screenplay text as they were when the dialog was made, in
// text order. Renaming and deleting change only this list; Apply writes it back into the text
// (every bookmark of the text is cleared, then each entry's paragraph gets its name, so a
// deleted entry or one renamed to the empty text leaves its paragraph without a bookmark). Going
// to an entry selects its paragraph at once. An index outside the list is ignored everywhere.
// The form made here shows nothing; the platform's shows the window. Main thread only.
class KVEditBookmarksDialog {
public:
    // The display is not owned and must outlive the dialog; null or a text that is not a
    // screenplay gives an empty list.
    explicit KVEditBookmarksDialog(KVTextDisplay* display);
    KVEditBookmarksDialog(const KVEditBookmarksDialog&) = delete;
    KVEditBookmarksDialog& operator=(const KVEditBookmarksDialog&) = delete;
    virtual ~KVEditBookmarksDialog() = default;

    // Shows the dialog and returns when it has closed.
    virtual void DoModal() {}

    int GetCount() const;
    // The empty text outside the list.
    std::string GetBookmarkName(int index) const;
    void RenameBookmark(int index, const std::string& name);
    void DeleteBookmark(int index);
    // Selects the entry's paragraph (without its break) and scrolls it into view.
    void GotoBookmark(int index);
    // Writes the list back into the text, marks the document changed and announces the change.
    void Apply();

    KVTextDisplay* GetDisplay() const { return mDisplay; }

private:
    KVParDataFinder mFinder;
    KVTextDisplay* mDisplay;
};

// Makes the bookmarks dialog for a display. The form made by Create makes the dialog that shows
// nothing; the platform installs its own at start-up and tests install fakes.
class KVEditBookmarksDialogFactory : public KVAbstractSingleton<KVEditBookmarksDialogFactory> {
public:
    ~KVEditBookmarksDialogFactory() override = default;
    static std::unique_ptr<KVEditBookmarksDialogFactory> Create();

    // A new dialog owned by the caller.
    virtual std::unique_ptr<KVEditBookmarksDialog> CreateDialog(KVTextDisplay* display);
};
