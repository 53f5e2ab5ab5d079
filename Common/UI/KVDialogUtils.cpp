/*
 * Routes alerts and text questions to installed callbacks, with a fallback for each one that is
 * empty. The alert calls gather their fields into a KVAlertRequest and meet in Alert(request),
 * which runs the presenter; AskYesNoCancel goes the same way and turns the button index into its
 * own answer codes. AlertAsync has a separate presenter and falls back to the waiting path. Only
 * the stopper is guarded by a mutex, because StopModal may be called from any thread.
 */
#include "Common/UI/KVDialogUtils.h"

#include <memory>
#include <mutex>
#include <utility>

#include "Common/Core/KVLogStream.h"
#include "Common/Core/KVSeams.h"
#include "Common/Strings/KVString.h"

namespace {

// A seam the program's start-up fills (KVSeams).
constexpr char kDialogUtilsPresenterSeam[] = "Common.KVDialogUtils.Presenter";
using PresenterSlot = KVSeamSlot<KVDialogUtils::Presenter, kDialogUtilsPresenterSeam>;

// A seam the program's start-up fills (KVSeams).
constexpr char kDialogUtilsAsyncPresenterSeam[] = "Common.KVDialogUtils.AsyncPresenter";
using AsyncPresenterSlot = KVSeamSlot<KVDialogUtils::AsyncPresenter, kDialogUtilsAsyncPresenterSeam>;

// Read or write the stopper only while holding StopperMutex.
KVDialogUtils::ModalStopper& InstalledStopper() {
    static KVDialogUtils::ModalStopper stopper;
    return stopper;
}

std::mutex& StopperMutex() {
    static std::mutex mutex;
    return mutex;
}

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kDialogUtilsModalStopperSeam("Common.KVDialogUtils.ModalStopper", [] {
    // This check can run while another thread uses the stopper, so it takes the lock too.
    std::lock_guard lock(StopperMutex());
    return static_cast<bool>(InstalledStopper());
});

// A seam the program's start-up fills (KVSeams).
constexpr char kDialogUtilsStringAskerSeam[] = "Common.KVDialogUtils.StringAsker";
using AskerSlot = KVSeamSlot<KVDialogUtils::StringAsker, kDialogUtilsStringAskerSeam>;

// The list is never empty, whatever the kind, so GetButtonTitles can write to front() unchecked.
std::vector<std::string> DefaultTitles(int boxKind) {
    switch (boxKind) {
        case KVDialogType::kKindOKCancel:
            return {"OK", "Cancel"};
        case KVDialogType::kKindYesNo:
            return {"Yes", "No"};
        case KVDialogType::kKindOKNoCancel:
            return {"OK", "No", "Cancel"};
        default:
            return {"OK"};
    }
}

// The request of the alert calls that take its fields one by one.
KVAlertRequest MakeRequest(const std::string& message, const std::string& informativeText, int kind,
                           const KVDialogType& dialogType, KVWindow* parent,
                           const std::string& firstButtonTitle, const std::string& secondButtonTitle) {
    // Fields not set below keep their defaults: no identifier, every button enabled, and -1 as
    // default button, which means the first enabled one.
    KVAlertRequest request;
    request.message = message;
    request.informativeText = informativeText;
    request.kind = kind;
    request.dialogType = dialogType;
    request.parent = parent;
    request.firstButtonTitle = firstButtonTitle;
    request.secondButtonTitle = secondButtonTitle;
    return request;
}

}  // namespace

int KVDialogUtils::Alert(const std::string& message, const std::string& informativeText, int kind,
                         const KVDialogType& dialogType, KVWindow* parent,
                         const std::string& firstButtonTitle, const std::string& secondButtonTitle) {
    return Alert(
        MakeRequest(message, informativeText, kind, dialogType, parent, firstButtonTitle, secondButtonTitle));
}

int KVDialogUtils::Alert(const KVAlertRequest& request) {
    // A copy, so that a presenter replacing itself while it runs stays alive until it returns.
    const Presenter presenter = PresenterSlot::Get();
    if (!presenter) {
        KVLogStream::Log("Alert: " + request.message);
        return kNotShown;
    }
    return presenter(request);
}

void KVDialogUtils::Alert(const KVAlertRequest& request, const Completion& completion) {
    const int answer = Alert(request);
    if (completion) completion(answer);
}

void KVDialogUtils::AlertAsync(const std::string& message, const std::string& informativeText, int kind,
                               const KVDialogType& dialogType, const std::string& firstButtonTitle,
                               const std::string& secondButtonTitle, Completion completion) {
    // This overload takes no parent window, so the request carries null; use the request overload
    // to give one.
    AlertAsync(
        MakeRequest(message, informativeText, kind, dialogType, nullptr, firstButtonTitle, secondButtonTitle),
        std::move(completion));
}

void KVDialogUtils::AlertAsync(const KVAlertRequest& request, Completion completion) {
    const AsyncPresenter presenter = AsyncPresenterSlot::Get();
    if (!presenter) {
        // The completion runs inside this call, so whatever it touches must be ready before
        // AlertAsync is called.
        Alert(request, completion);
        return;
    }
    presenter(request, std::move(completion));
}

KVDialogUtils::AsyncPresenter KVDialogUtils::SetAsyncPresenter(AsyncPresenter presenter) {
    // The exchange writes into the slot itself; keep the answer to put the previous presenter back
    // later.
    return std::exchange(AsyncPresenterSlot::Get(), std::move(presenter));
}

int KVAlertRequest::GetDefaultButton(std::size_t buttonCount) const {
    // The bounds test comes first because IsButtonEnabled answers true for an index past the end
    // of its list. With three buttons, flags {false, false, true} and default 0, this test fails
    // and the loop below answers 2.
    if (defaultButton >= 0 && static_cast<std::size_t>(defaultButton) < buttonCount &&
        IsButtonEnabled(static_cast<std::size_t>(defaultButton)))
        return defaultButton;
    for (std::size_t i = 0; i < buttonCount; ++i)
        if (IsButtonEnabled(i)) return static_cast<int>(i);
    return -1;
}

int KVDialogUtils::AskYesNoCancel(const std::string& identifier, const std::string& message,
                                  const std::string& informativeText, const std::string& titleA,
                                  const std::string& titleB, const std::string& titleC) {
    return AskYesNoCancel(identifier, message, informativeText, titleA, titleB, titleC, true, true, true);
}

int KVDialogUtils::AskYesNoCancel(const std::string& identifier, const std::string& message,
                                  const std::string& informativeText, const std::string& titleA,
                                  const std::string& titleB, const std::string& titleC, bool enabledA,
                                  bool enabledB, bool enabledC) {
    // Made once and shared by all calls; each request copies only the handle.
    static const KVDialogType kThreeButtons(std::make_shared<KVDialogTypeImp>(KVDialogType::kKindOKNoCancel));
    // B goes in as first title and C as second, which GetButtonTitles puts last; A becomes the
    // middle title below. An empty title leaves the default, so three empty ones show "Yes", "No",
    // "Cancel".
    KVAlertRequest request =
        MakeRequest(message, informativeText, kAlertKindQuestion, kThreeButtons, nullptr, titleB, titleC);
    request.middleButtonTitle = titleA;
    request.identifier = identifier;
    // The flags follow the shown order B, A, C, not the parameter order.
    request.buttonsEnabled = {enabledB, enabledA, enabledC};
    // Return chooses B's button, or A's while B's cannot be chosen.
    request.defaultButton = !enabledB && enabledA ? 1 : 0;
    const int chosen = Alert(request);
    // A presenter that answers a disabled button has not been answered by the user.
    if (chosen >= 0 && !request.IsButtonEnabled(static_cast<std::size_t>(chosen))) return 0;
    // The index is a place on screen: choosing A's button gives 1 and so answers 111, while B's
    // gives 0 and answers 222. kNotShown and any other index end in the default.
    switch (chosen) {
        case 0:
            return kFirstShownAnswer;
        case 1:
            return kSecondShownAnswer;
        case 2:
            return kThirdShownAnswer;
        default:
            return 0;
    }
}

std::vector<std::string> KVDialogUtils::GetButtonTitles(const KVAlertRequest& request) {
    std::vector<std::string> titles = DefaultTitles(request.dialogType.GetKind());
    // Must come before the caller's titles, which override it. A question of kind 1 without titles
    // reads "Yes", "Cancel".
    if (request.kind == kAlertKindQuestion) titles.front() = "Yes";
    if (!request.firstButtonTitle.empty()) titles.front() = request.firstButtonTitle;
    // The second title goes to the last button, index 1 of two or 2 of three; a one-button box
    // ignores it.
    if (titles.size() > 1 && !request.secondButtonTitle.empty()) titles.back() = request.secondButtonTitle;
    if (titles.size() > 2 && !request.middleButtonTitle.empty()) titles[1] = request.middleButtonTitle;
    return titles;
}

KVDialogUtils::Presenter KVDialogUtils::SetPresenter(Presenter presenter) {
    return std::exchange(PresenterSlot::Get(), std::move(presenter));
}

void KVDialogUtils::StopModal() {
    ModalStopper stopper;
    {
        // The lock covers only the copy. Calling the stopper while holding it would deadlock if
        // the stopper called SetModalStopper, since std::mutex is not recursive.
        std::lock_guard lock(StopperMutex());
        stopper = InstalledStopper();
    }
    if (stopper) stopper();
}

KVDialogUtils::ModalStopper KVDialogUtils::SetModalStopper(ModalStopper stopper) {
    std::lock_guard lock(StopperMutex());
    return std::exchange(InstalledStopper(), std::move(stopper));
}

std::optional<std::string> KVDialogUtils::AskForString(const KVStringQuestion& question) {
    // Copied for the same reason as the presenter in Alert: the asker may be replaced while it
    // runs.
    const StringAsker asker = AskerSlot::Get();
    if (!asker) return std::nullopt;
    return asker(question);
}

KVDialogUtils::StringAsker KVDialogUtils::SetStringAsker(StringAsker asker) {
    return std::exchange(AskerSlot::Get(), std::move(asker));
}

bool KVStringQuestion::IsWithinLengthLimits(const std::string& entry) const {
    // Measured through KVString because the size of the UTF-8 string counts bytes, not characters.
    const int length = KVString(entry).GetLength();
    // Both limits are inclusive: 3 and 5 accept lengths 3 to 5. A positive minimum above a
    // positive maximum refuses every entry.
    if (minimumLength > 0 && length < minimumLength) return false;
    return maximumLength <= 0 || length <= maximumLength;
}
