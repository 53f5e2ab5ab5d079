#pragma once
// KVFindDialog: the application's find window, as the shell reaches it.

#include <string>

// The one find window of the run, made at launch: it holds the find text, which is the
// application's own (shared by all its windows, read from no other program), answers Find Next and
// Find Previous, and shows its find page (0), go-to page (1) or a go-to kind (2 page, 3 scene,
// 4 paragraph, 5 bookmark, 6 script notes, 7 revision, 8 header label). This least form shows
// nothing and searches nothing; the program's window derives from it. Main thread only.
class KVFindDialog {
public:
    KVFindDialog() = default;
    KVFindDialog(const KVFindDialog&) = delete;
    KVFindDialog& operator=(const KVFindDialog&) = delete;
    virtual ~KVFindDialog() = default;

    // The text the window searches for; empty until the user entered one.
    virtual std::string GetSearchText() const { return mSearchText; }
    virtual void SetSearchText(const std::string& text) { mSearchText = text; }
    // Searches the front text for the next (previous) occurrence.
    virtual void FindNext() {}
    virtual void FindPrevious() {}
    // The front text's selection becomes the search text, then Find Next runs.
    virtual void FindSelection() {}
    // Brings the window to the front on the page; a page out of range only brings it forward.
    virtual void Show(int /*page*/) {}
    virtual void Hide() {}

private:
    std::string mSearchText;
};
