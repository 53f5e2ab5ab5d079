#pragma once
// KMKorvelApplication: the Qt application object of Korvel.

#include <QApplication>

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

#include <QPointer>

#include "app/Shell/KVAppMenuActions.h"
#include "app/platform/Commands/KMApplicationCommands.h"
#include "app/platform/Commands/KMCommandValidator.h"

class KMAppDelegate;
class KMCommandValidation;
class QObject;

// Installs the program's parts (every seam the libraries leave open), runs the two halves of the launch
// around the start of the event loop (will-finish-launching before it, did-finish-launching on its first
// turn), answers for the commands no window handles and carries the application's menu actions.
// A failure inside the launch or a queued launch step ends the event loop and reaches the
// program's entry from Run; one thrown by the handling of any other event is reported and the
// program goes on. Main thread only.
class KMKorvelApplication : public QApplication, public KMCommandValidator {
public:
    // Names of the actions that are always available, as set on their QAction's objectName.
    static constexpr const char* kCloseActionName = KMApplicationCommands::kCloseActionName;
    static constexpr const char* kTerminateActionName = KMApplicationCommands::kTerminateActionName;

    KMKorvelApplication(int& argc, char** argv);
    ~KMKorvelApplication() override;

    // The running Qt application as this class; null when it is another one.
    static KMKorvelApplication* GetInstance();

    // The handler of will-finish-launching, run once by Run (the program's entry installs it).
    void SetWillFinishLaunchingHandler(std::function<void()> handler);
    // A handler run once right after did-finish-launching, in the same step of the event loop
    // (the files of the command line are open then); for drivers that run the program's own
    // launch and then act on its documents. A failure in it ends the loop as a launch step's does.
    void SetDidFinishLaunchingHandler(std::function<void()> handler);
    // Will-finish-launching, the event loop with did-finish-launching queued as its first work,
    // then will-terminate. Answers the loop's status, or the application object's exit code when
    // the loop ended normally. Rethrows a failure of a launch step.
    int Run();
    // Makes the application's delegate, a child of this object, unless there is one (the program
    // does it at will-finish-launching); answers it.
    KMAppDelegate& InstallDelegate();
    // The delegate; null before InstallDelegate.
    KMAppDelegate* GetDelegate() const;
    // Did-finish-launching: the delegate's (or without one the application object's half of the
    // handshake, which opens nothing when a document is open).
    void DidFinishLaunching();
    // Will-terminate: the delegate stores the session state and deletes the application object.
    void WillTerminate();
    // Quits now unless the application object refuses (a collaboration session may) or the close
    // question of a document window is cancelled: each document window closes through it, the
    // front one first, and the first refusal stops the quit with the rest still open. The usage
    // reporting ends only once every window has closed.
    bool RequestQuit();
    // The Quit command: the delegate decides on the next turn of the event loop, then the
    // windows close as for RequestQuit.
    void Terminate();
    // Runs an application command chosen from a menu (New, Open, Quit, About, Preferences, the
    // help links and the tutorials); others do nothing.
    void PerformCommand(std::int32_t commandID);

    // The application's part of validating an item (a QAction with its command id).
    bool ValidateUserInterfaceItem(QObject* item);
    void UpdateCommand(KVCommandUIObject& command) override;

    KVAppMenuActions& GetMenuActions() { return mMenuActions; }
    // The validation of menus and toolbars, with this application as the responder of last
    // resort.
    KMCommandValidation& GetCommandValidation() { return *mValidation; }
    // The About window (always the same one).
    void About();
    // Chooses the navigator's tab the sender names (ChosenNavigatorTabTag); others do nothing.
    void ShowNavigatorTab(const QObject* sender);
    // The tag of the item a sender chose: a combo box's selected item's data, or a menu action's
    // data; none for any other sender or a combo box without a selection.
    static std::optional<std::int32_t> ChosenNavigatorTabTag(const QObject* sender);

    // Closes the shown document windows through their close questions, the front one first;
    // false at the first refusal, which leaves it and the windows after it open.
    static bool CloseDocumentWindows();
    // Closes every other shown window but the floating palettes: a palette stays up until the
    // process ends, so that the session stores it as the writer left it and shows it next time.
    static void CloseWindowsButPalettes();

    // Delivers the event; a failure thrown by its handling is reported and the program goes on
    // (KMEventFailures).
    bool notify(QObject* receiver, QEvent* event) override;

private:
    // Runs a launch step; a failure ends the event loop and is rethrown by Run.
    void RunStep(const std::function<void()>& step);
    // Closes the document windows through their close questions, then quits; false at the
    // first refusal.
    bool QuitAfterDocumentsClose();

    // Installs the program's parts (KMApplicationParts, the platform services first) as the first
    // member, so that every member after it (the command validation observes the notification
    // centre, whose queue runs on the timers) is made over them: a singleton made before them
    // keeps the portable stand-in, and timers that never fire left the caret unblinking and
    // automatic saving never run.
    struct ApplicationParts {
        ApplicationParts();
    };

    ApplicationParts mApplicationParts;
    std::function<void()> mWillFinishLaunching;
    std::function<void()> mDidFinishLaunching;
    std::exception_ptr mFailure;
    bool mCommandUpdated = false;
    KMCommandValidation* mValidation = nullptr;  // a child of this object
    QPointer<KMAppDelegate> mDelegate;           // a child of this object
    KVAppMenuActions mMenuActions;
};
