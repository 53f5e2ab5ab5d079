#pragma once
// KVScriptPaneCommandHandler: the script pane's own commands: bookmarks, the MORE and CONTINUED
// settings and selecting the scene.

#include <string>

#include "Common/UI/KVCommandID.h"
#include "script/Commands/KVFinder.h"
#include "script/Document/KVSPCommandIDs.h"

class KVScript;
class KVSPText;
class KVTextDisplay;

// Made on the stack for one action over the text display of a script pane; it reaches the
// screenplay through the display's text (nothing happens when that is not a screenplay text).
// Bookmarks are the paragraph data of the bookmark kind: stepping goes from the caret to the next
// bookmarked paragraph (wrapping to the first) or to the previous one (the first when none lies
// before the caret), and selects that paragraph without its break. Main thread only.
class KVScriptPaneCommandHandler {
public:
    static constexpr KVCommandID kSelectScene = KVSPCommandIDs::kSelectScene;
    static constexpr KVCommandID kMoresAndContinueds = 1449;
    static constexpr KVCommandID kAddBookmark = KVCommandIDs::kAddBookmark;
    static constexpr KVCommandID kEditBookmarks = KVCommandIDs::kEditBookmarks;
    static constexpr KVCommandID kNextBookmark = 2302;
    static constexpr KVCommandID kPreviousBookmark = 2303;

    // The question's texts.
    static constexpr const char* kAddBookmarkTitle = "Add Bookmark";
    static constexpr const char* kAddBookmarkPrompt = "Bookmark name:";
    static constexpr const char* kAddBookmarkButton = "Add";

    // The display is not owned; null does nothing.
    explicit KVScriptPaneCommandHandler(KVTextDisplay* display);

    // Runs the command of the id; false when the id is none of the handler's.
    bool ExecuteCommand(KVCommandID commandID);
    static bool IsHandlerCommand(KVCommandID commandID);

    // Asks for a name (offering DefaultBookmarkName of the selected text) and gives it to the
    // paragraph at the selection start; a cancelled question or an empty name changes nothing. A
    // secured text beeps and asks nothing.
    void AddBookmark();
    // Usage event "Bookmarks", then the bookmarks dialog for the display.
    void EditBookmarks();
    // Usage event "Mores and Continueds", then the MORE and CONTINUED dialog for the script.
    void MoresAndContinueds();
    void NextBookmark();
    void PreviousBookmark();
    // Usage event "Select Scene"; selects the scene holding the caret and scrolls it into view;
    // the beep when the caret lies in no scene (before the first scene heading, or no scenes).
    void SelectScene();

    // The selected text up to its first sentence end or paragraph break, with "..." added when
    // it was cut there; blanks at both ends are dropped.
    static std::string DefaultBookmarkName(const std::string& selectedText);
    // Marks the document that holds the text changed (the front document, when it holds it).
    static void MarkDocumentChanged(KVSPText& text);

    KVSPText* GetScriptText() const { return mText; }

private:
    // Selects the bookmark the step leads to (wrapping as the finder does); beeps without any.
    void StepToBookmark(KVFinder::Step step);

    KVTextDisplay* mDisplay;
    KVSPText* mText;
};
