#pragma once
// KVFindDialog: the application's find dialog, as the shell reaches it.

#include <string>

// Holds the current search text and answers Find Next. The find-and-replace dialog of the
// writing aids derives from this form, which searches nothing: Find Next does nothing and the
// search text stays what was set. Main thread only.
class KVFindDialog {
public:
    KVFindDialog() = default;
    KVFindDialog(const KVFindDialog&) = delete;
    KVFindDialog& operator=(const KVFindDialog&) = delete;
    virtual ~KVFindDialog() = default;

    // The text the dialog searches for; empty until the user entered one.
    virtual std::string GetSearchText() const { return mSearchText; }
    virtual void SetSearchText(const std::string& text) { mSearchText = text; }
    // Searches the front text for the next occurrence.
    virtual void FindNext() {}

private:
    std::string mSearchText;
};
