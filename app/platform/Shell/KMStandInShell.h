#pragma once
// KMStandInShell: the program's start until the launch sequence exists: the platform services,
// the text engine, the application object, one new screenplay and one main window showing it.

#include <memory>

class KMFolioScrollFrame;
class KMFolioTextViewController;
class KMFolioTextView;
class KMTestStateWriter;
class KVKorvelApp;
class KVSPDocument;
class QMainWindow;

// Made after the Qt application object and destroyed before it. The window is a plain main
// window whose central widget is a text view over the screenplay's text, where the user types,
// with its controller's ruler, scroll bars and zoom;
// closing it (the last window) ends the Qt event loop. Main thread only.
class KMStandInShell {
public:
    // Who provides the platform services, the text engine and the application object.
    enum class Services {
        kOwn,      // the shell installs and starts them, and makes its own application object
        kRunning,  // the launch sequence has: the shell uses the current application object
    };

    // With its own services: installs the platform services, starts the text engine and makes
    // the application object. Then, in both cases, a new screenplay made as every new script is,
    // which becomes the application's front document, and the window (not yet shown).
    explicit KMStandInShell(Services services = Services::kOwn);
    // Releases the window and the document (before the engine stops, with its own services).
    ~KMStandInShell();
    KMStandInShell(const KMStandInShell&) = delete;
    KMStandInShell& operator=(const KMStandInShell&) = delete;

    // Shows the window with the keyboard focus in the text view; starts writing the window's state
    // when the environment names a folder for it (KMTestStateWriter).
    void Show();
    // Shows the window and runs the Qt event loop until it ends (the window closed); answers the
    // loop's exit status. The program's entry is this.
    int Run();

    QMainWindow& GetWindow() const { return *mWindow; }
    KVSPDocument& GetDocument() const { return *mDocument; }
    // The text view's controller (the window's central widget), the view and its scroll frame.
    KMFolioTextViewController& GetController() const { return *mController; }
    KMFolioTextView& GetView() const { return *mView; }
    KMFolioScrollFrame& GetScrollFrame() const;

    static constexpr const char* kWindowTitle = "Korvel";
    // The window's first size in pixels: a page's width and more than half its height.
    static constexpr int kWindowWidth = 900;
    static constexpr int kWindowHeight = 700;

private:
    Services mServices;
    std::unique_ptr<KVKorvelApp> mApp;  // only with its own services
    std::shared_ptr<KVSPDocument> mDocument;
    std::unique_ptr<QMainWindow> mWindow;
    KMFolioTextView* mView = nullptr;  // owned by the window
    // Only when the tests that drive the program from outside ask for it.
    std::unique_ptr<KMTestStateWriter> mStateWriter;
    KMFolioTextViewController* mController = nullptr;  // owned by the window
};
