#pragma once
// KVDialogUtils: asks the user a question or tells them something in a message box.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Common/UI/KVDialogType.h"

class KVWindow;

// Everything one alert shows. `kind` is the alert kind: 0 information, 1 warning, 2 question,
// 3 critical; it chooses the icon, and a question's first button reads "Yes" unless the caller
// titles it. The dialog type chooses the buttons.
struct KVAlertRequest {
    std::string message;
    std::string informativeText = {};
    int kind = 0;
    KVDialogType dialogType = KVDialogType::GetConstant(0);
    KVWindow* parent = nullptr;  // the window the box belongs to; may be null
    std::string firstButtonTitle = {};
    std::string secondButtonTitle = {};
    // The middle button of a three-button box; empty keeps its default.
    std::string middleButtonTitle = {};
    // Names the question for the presenter (empty for an alert without a name).
    std::string identifier = {};
    // Per button as shown left to right, whether it can be chosen; missing entries are enabled.
    std::vector<bool> buttonsEnabled = {};
    // The button that Return chooses, as shown left to right; -1 for the first enabled one.
    int defaultButton = -1;

    bool IsButtonEnabled(std::size_t index) const {
        return index >= buttonsEnabled.size() || buttonsEnabled[index];
    }
    // The button Return chooses: the given default when it is enabled, else the first enabled
    // button; -1 when none is.
    int GetDefaultButton(std::size_t buttonCount) const;
};

// One line of text asked of the user. While the filter (empty: any text) refuses the entry, the
// dialog stays open.
struct KVStringQuestion {
    std::string prompt;
    std::string title;
    std::string initialValue;
    std::string buttonTitle = "OK";
    std::function<bool(const std::string& entry)> filter;
    // The least and the most characters (UTF-16 units) an entry may have; 0 or -1 is no limit.
    // The field takes no more than the most; a shorter entry than the least is not confirmed.
    int minimumLength = 0;
    int maximumLength = 0;

    // Whether the entry (UTF-8) is within both limits.
    bool IsWithinLengthLimits(const std::string& entry) const;
};

// Shows alerts through a replaceable presenter: the platform installs its message box at start-up,
// tests install recorders. Main thread only.
class KVDialogUtils {
public:
    static constexpr int kAlertKindInformation = 0;
    static constexpr int kAlertKindWarning = 1;
    static constexpr int kAlertKindQuestion = 2;
    static constexpr int kAlertKindCritical = 3;

    // Answers the index of the button chosen (0 for the first), or kNotShown.
    using Presenter = std::function<int(const KVAlertRequest& request)>;
    static constexpr int kNotShown = -1;

    // Shows the alert and answers the index of the button chosen, left to right in the order of
    // GetButtonTitles (0 for the first). With no presenter installed the message goes to the log
    // and the answer is kNotShown, so no question counts as confirmed.
    static int Alert(const std::string& message, const std::string& informativeText = std::string(),
                     int kind = kAlertKindInformation,
                     const KVDialogType& dialogType = KVDialogType::GetConstant(0),
                     KVWindow* parent = nullptr, const std::string& firstButtonTitle = std::string(),
                     const std::string& secondButtonTitle = std::string());
    static int Alert(const KVAlertRequest& request);

    // The answers of AskYesNoCancel, by the button chosen as shown left to right; 0 when the box
    // was not shown.
    static constexpr int kFirstShownAnswer = 222;
    static constexpr int kSecondShownAnswer = 111;
    static constexpr int kThirdShownAnswer = 333;
    // A three-button question named by the identifier. The buttons are shown in the order B, A,
    // C; the answer names the button chosen by its place (222, 111, 333).
    static int AskYesNoCancel(const std::string& identifier, const std::string& message,
                              const std::string& informativeText, const std::string& titleA,
                              const std::string& titleB, const std::string& titleC);
    // The same with a flag per title saying whether its button can be chosen. When A's button is
    // enabled and B's is not, Return chooses A's.
    static int AskYesNoCancel(const std::string& identifier, const std::string& message,
                              const std::string& informativeText, const std::string& titleA,
                              const std::string& titleB, const std::string& titleC, bool enabledA,
                              bool enabledB, bool enabledC);

    // The button titles of a box: the defaults of the dialog type's kind ("OK"; "OK", "Cancel";
    // "Yes", "No"; "OK", "No", "Cancel"), the first default being "Yes" for a question; a given
    // first title replaces the first, a given second title the last (when there are two or more)
    // and a given middle title the middle one of three.
    // A kind outside 0 to 3 counts as 0.
    static std::vector<std::string> GetButtonTitles(const KVAlertRequest& request);

    // Installs the presenter (empty: none) and answers the previous one.
    static Presenter SetPresenter(Presenter presenter);

    // Ends the alert the presenter is running, if any, so that it answers kNotShown. Any thread:
    // the stopper the platform installs reaches the alert on the main thread.
    using ModalStopper = std::function<void()>;
    static void StopModal();
    // Installs the stopper (empty: none) and answers the previous one.
    static ModalStopper SetModalStopper(ModalStopper stopper);

    // What an alert shown with a completion calls once it is answered: the index of the button
    // chosen (0 for the first), or kNotShown.
    using Completion = std::function<void(int answer)>;
    // Shows the alert as Alert does, waiting for it, then calls the completion (when set) with
    // the answer.
    static void Alert(const KVAlertRequest& request, const Completion& completion);
    // Shows the alert without waiting for it, through the installed asynchronous presenter; the
    // completion (when set) is called with the answer once the alert is dismissed, from the main
    // loop, whatever the answer. With no such presenter the alert is shown as Alert shows it and
    // the completion is called before this returns.
    static void AlertAsync(const std::string& message, const std::string& informativeText, int kind,
                           const KVDialogType& dialogType, const std::string& firstButtonTitle,
                           const std::string& secondButtonTitle, Completion completion);
    static void AlertAsync(const KVAlertRequest& request, Completion completion);
    // Shows the alert and returns at once; calls the completion exactly once with the answer.
    using AsyncPresenter = std::function<void(const KVAlertRequest& request, Completion completion)>;
    // Installs the asynchronous presenter (empty: none) and answers the previous one.
    static AsyncPresenter SetAsyncPresenter(AsyncPresenter presenter);

    // Asks for a line of text through the installed asker: the entry when the user confirms,
    // nothing when cancelled. With no asker installed nothing is asked and the answer is nothing.
    using StringAsker = std::function<std::optional<std::string>(const KVStringQuestion& question)>;
    static std::optional<std::string> AskForString(const KVStringQuestion& question);
    // Installs the asker (empty: none) and answers the previous one.
    static StringAsker SetStringAsker(StringAsker asker);

    KVDialogUtils() = delete;
};
