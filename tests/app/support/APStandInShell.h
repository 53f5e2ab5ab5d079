#pragma once
// The services, the text engine, the application object, one new screenplay and one plain main
// window showing it: the least program the view tests type into, without the document layer.

#include <memory>

class KMFolioScrollFrame;
class KMFolioTextViewController;
class KMFolioTextView;
class KVKorvelApp;
class KVSPDocument;
class QMainWindow;

namespace apptest {

// Made after the Qt application object and destroyed before it. The window's central widget is
// a text view over the screenplay's text, where the test types, with its controller's ruler,
// scroll bars and zoom. The window is no document's window, so the display manager knows no
// front document. Main thread only.
class StandInShell {
public:
    // Installs the program's parts (KMApplicationParts), starts the text engine, makes the application
    // object, a new screenplay made as every new script is, and the window (not yet shown).
    StandInShell();
    // Releases the window and the document before the engine stops.
    ~StandInShell();
    StandInShell(const StandInShell&) = delete;
    StandInShell& operator=(const StandInShell&) = delete;

    // Shows the window with the keyboard focus in the text view.
    void Show();
    // Delivers the waiting notifications, shows the window, waits for it to be exposed and
    // active, puts the shown caret at the text's start and lets every paint run: the window as
    // the picture tests start from. False when the window did not become active.
    bool ShowActive();
    // Shows the window and runs the Qt event loop until it ends (the window closed); answers the
    // loop's exit status.
    int Run();

    QMainWindow& GetWindow() const { return *mWindow; }
    KVSPDocument& GetDocument() const { return *mDocument; }
    // The text view's controller (the window's central widget), the view and its scroll frame.
    KMFolioTextViewController& GetController() const { return *mController; }
    KMFolioTextView& GetView() const { return *mView; }
    KMFolioScrollFrame& GetScrollFrame() const;

    static constexpr const char* kWindowTitle = "Korvel";
    // The window's first size in pixels: that of a script window.
    static constexpr int kWindowWidth = 900;
    static constexpr int kWindowHeight = 700;

private:
    std::unique_ptr<KVKorvelApp> mApp;
    std::shared_ptr<KVSPDocument> mDocument;
    std::unique_ptr<QMainWindow> mWindow;
    KMFolioTextView* mView = nullptr;                  // owned by the window
    KMFolioTextViewController* mController = nullptr;  // owned by the window
};

}  // namespace apptest
