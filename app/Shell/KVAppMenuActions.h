#pragma once
// KVAppMenuActions: the menu actions that need no document or window.

#include <cstdint>
#include <functional>
#include <memory>

#include "Common/Notify/KVNotificationNames.h"

class KVDocument;
class KVWindow;

// New, New From Template, Find Next, the navigator and its tabs, help and collaboration. Each
// action that the user chooses records its usage event first. Work for windows and documents
// that a collaboration callback asks for from another thread runs only as a queued call on the
// main thread. Main thread only, except the host callback.
class KVAppMenuActions {
public:
    // What the actions need of the windows, which the platform half supplies; each may be empty.
    struct WindowServices {
        // The window that shows the document; null when none.
        std::function<KVWindow*(const KVDocument& document)> findWindow;
        // Removes the split of the front script window, its remaining panel showing the script.
        std::function<void()> unsplitFrontScriptWindow;
        // Every window revalidates its items.
        std::function<void()> windowsNeedUpdate;
    };

    explicit KVAppMenuActions(WindowServices services = {});

    // "Get Help", then the customer support page (link 1662).
    void CustomerSupport();
    // Help links and samples: the home page (1650), the learning resources (1656), the check for
    // updates (1652), the feedback form (1661), the user manual, and the sample of a tutorial id
    // (1784 to 1786).
    void VisitUrlHome();
    void VisitUrlLearn();
    void CheckForUpdates();
    void SubmitFeedback();
    void ShowHelp();
    void OpenTutorial(std::int32_t id);
    void SpellcheckDialog();
    void ToggleNavigator();
    // 0 to 3 choose the navigator's tab (shown if hidden); any other index toggles it. A visible
    // navigator then comes to the front.
    void ShowNavTabAtIndex(std::int32_t index);
    // The tag of the chosen tab item: 0 to 3 as ShowNavTabAtIndex, any other tag nothing.
    void ShowNavigatorTab(std::int32_t tag);
    // The navigator command of the id (KVAppCommandUpdater::kShowScenesNavigator to
    // kShowTagsNavigator): the navigator shown on that tab and brought to the front. Answers
    // false for any other id.
    bool RunNavigatorTabCommand(std::int32_t commandID);
    // A new untitled script from the default template, through the application object.
    void NewDocument();
    // The new document dialog, run by `runDialog`; without one, the default template's script.
    void NewFromTemplate(const std::function<bool()>& runDialog = {});
    // "Register script", then the registration page (link 1657, an address of the settings as the
    // other links').
    void RegisterScript();
    void FindNext();
    void FindPrevious();
    void OpenCollaboration() {}
    // Dictation on or off: the usage event, then "KMAppDictationModeChangedNotification". The
    // platform has no dictation yet, so only the mode is announced.
    void StartDictation();
    void StopDictation();
    // Hosts the front script or joins a session, unless a session runs already.
    void DisplayCollabDialog();

    static constexpr const char* kNotAScriptMessage = "Not a script.";
    static constexpr const char* kNotAScriptInformative = "You can only collaborate with scripts.";
    static constexpr const char* kSessionInProgressMessage = "Session in progress.";
    static constexpr const char* kDictationModeChanged = KVNotificationNames::kDictationModeChanged;

private:
    // The front script when it is new and empty; null otherwise.
    static std::shared_ptr<KVDocument> EmptyFrontScript();
    using SharedServices = std::shared_ptr<const WindowServices>;

    void JoinSession();
    void HostSession();
    // Queued to the main thread: what a host's window needs once its session is active.
    static void SetUpHostWindow(const WindowServices& services, const std::shared_ptr<KVDocument>& document);
    // Queues the windows' revalidation to the main thread.
    static void QueueWindowsNeedUpdate(const SharedServices& services);

    // Shared with the queued calls, which may run after this object is gone.
    SharedServices mServices;
};
