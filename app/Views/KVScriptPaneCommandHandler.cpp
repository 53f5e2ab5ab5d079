/*
 * Runs a script pane's commands on the screenplay text behind one text display, with
 * ExecuteCommand choosing the method by id. The command methods do nothing while mText is null,
 * which is so for a null display or another kind of text; a non-null mText therefore also means
 * that mDisplay can be used. Adding a bookmark writes paragraph data through the scene number
 * manager, and stepping finds it again under the same kind. The two dialogs come from replaceable
 * factories and run modally.
 */
#include "app/Views/KVScriptPaneCommandHandler.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Document/KVDocument.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVUserLiason.h"
#include "FolioText/Display/KVScrollable.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "app/Windows/KVDisplayMgr.h"
#include "dialogs/Bookmarks/KVEditBookmarksDialog.h"
#include "dialogs/MoreContinued/KVMoreContinuedDialog.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Numbers/KVParDataFinder.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Scenes/KVSceneRangeSpec.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

constexpr const char* kBookmarksEvent = "Bookmarks";
constexpr const char* kMoresAndContinuedsEvent = "Mores and Continueds";
constexpr const char* kSelectSceneEvent = "Select Scene";
constexpr const char* kEllipsis = "...";

KVSPText* ScreenplayTextOf(KVTextDisplay* display) {
    return display ? dynamic_cast<KVSPText*>(display->GetTextInterface()) : nullptr;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string Trimmed(const std::string& text) {
    const auto first = std::find_if_not(text.begin(), text.end(), IsBlank);
    // Searching from the back gives the place after the last non-blank character. In a text of
    // blanks alone, first is the end and last the beginning, so the test below yields an empty
    // string instead of a reversed range.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), IsBlank).base();
    return first < last ? std::string(first, last) : std::string();
}

void Beep() {
    // Without a liaison installed the beep is silently left out.
    if (KVUserLiason* liaison = KVUserLiason::TryGetInstance()) liaison->Beep();
}

}  // namespace

KVScriptPaneCommandHandler::KVScriptPaneCommandHandler(KVTextDisplay* display)
    : mDisplay(display), mText(ScreenplayTextOf(display)) {}

// Has to name the same ids as the switch in ExecuteCommand, or a command would be claimed here and
// refused there.
bool KVScriptPaneCommandHandler::IsHandlerCommand(KVCommandID commandID) {
    return commandID == kSelectScene || commandID == kMoresAndContinueds || commandID == kAddBookmark ||
           commandID == kEditBookmarks || commandID == kNextBookmark || commandID == kPreviousBookmark;
}

// True says that the id was recognised, not that anything changed: a secured script or a cancelled
// question still answers true.
bool KVScriptPaneCommandHandler::ExecuteCommand(KVCommandID commandID) {
    switch (commandID) {
        case kSelectScene:
            SelectScene();
            return true;
        case kMoresAndContinueds:
            MoresAndContinueds();
            return true;
        case kAddBookmark:
            AddBookmark();
            return true;
        case kEditBookmarks:
            EditBookmarks();
            return true;
        case kNextBookmark:
            NextBookmark();
            return true;
        case kPreviousBookmark:
            PreviousBookmark();
            return true;
        default:
            return false;
    }
}

std::string KVScriptPaneCommandHandler::DefaultBookmarkName(const std::string& selectedText) {
    const std::string text = Trimmed(selectedText);
    // "Go home. Now" is cut at the full stop and offered as "Go home...". A text that begins with
    // a mark, such as "?!", leaves an empty head and gets no dots.
    const std::size_t end = text.find_first_of(".!?\r\n");
    if (end == std::string::npos) return text;
    const std::string head = Trimmed(text.substr(0, end));
    return head.empty() ? head : head + kEllipsis;
}

void KVScriptPaneCommandHandler::MarkDocumentChanged(KVSPText& text) {
    KVDisplayMgr* manager = KVDisplayMgr::TryGetInstance();
    if (!manager) return;
    auto* document = dynamic_cast<KVSPDocument*>(manager->GetCurrentDocumentPtr().get());
    // Another script may be in the front window, so the document is marked only when it holds this
    // very text object.
    if (document && document->GetText() == &text) document->SetModified(true);
}

void KVScriptPaneCommandHandler::AddBookmark() {
    if (!mText) return;
    // A secured script takes no new bookmark, as its bookmarks menu offers none.
    if (mText->IsSecured()) {
        Beep();
        return;
    }
    KVSceneNumberMgr* numbers = mText->GetTextData().GetSceneNumberMgr();
    if (!numbers) return;
    // Read once, before the question: the same selection supplies the offered name and later the
    // paragraph that gets the bookmark.
    const KVGenericRange<int> selection = mText->GetSelection();
    const std::string selected =
        mText
            ->GetText(KVRangeSpec(selection.start, selection.end), KVFolioText::CaseMapping::kAsShown,
                      KVFolioText::EmbeddedMarks::kStrip)
            .ToStdString();
    KVStringQuestion question;
    question.title = kAddBookmarkTitle;
    question.prompt = kAddBookmarkPrompt;
    question.buttonTitle = kAddBookmarkButton;
    question.initialValue = DefaultBookmarkName(selected);
    const std::optional<std::string> answer = KVDialogUtils::AskForString(question);
    if (!answer) return;
    // Blanks typed around the name are dropped, and a name of blanks alone counts as empty.
    const std::string name = Trimmed(*answer);
    if (name.empty()) return;
    numbers->SetParagraphDataText(KVSceneNumberMgr::kBookmarkKind, name, KVPositionSpec(selection.start));
    // Marked before the notification goes out, so observers find the front document already
    // modified.
    MarkDocumentChanged(*mText);
    if (KVScript* script = mText->GetScript())
        KVNotificationCenter::GetInstance().PostNotification(KVScript::kScriptChanged, script);
}

void KVScriptPaneCommandHandler::EditBookmarks() {
    if (!mText) return;
    KVUsageAnalytics::TrackEvent(kBookmarksEvent, std::string(), std::string());
    std::unique_ptr<KVEditBookmarksDialog> dialog =
        KVEditBookmarksDialogFactory::GetInstance().CreateDialog(mDisplay);
    if (dialog) dialog->DoModal();
}

void KVScriptPaneCommandHandler::MoresAndContinueds() {
    KVScript* script = mText ? mText->GetScript() : nullptr;
    if (!script) return;
    KVUsageAnalytics::TrackEvent(kMoresAndContinuedsEvent, std::string(), std::string());
    std::unique_ptr<KVMoreContinuedDialog> dialog =
        KVMoreContinuedDialogFactory::GetInstance().CreateDialog(*script);
    if (dialog) dialog->DoModal();
}

void KVScriptPaneCommandHandler::NextBookmark() {
    StepToBookmark(KVFinder::Step::kNext);
}

void KVScriptPaneCommandHandler::PreviousBookmark() {
    StepToBookmark(KVFinder::Step::kPrevious);
}

void KVScriptPaneCommandHandler::StepToBookmark(KVFinder::Step step) {
    if (!mText) return;
    // A fresh finder collects the bookmarks on every step, so the step follows the text as it is
    // now. FindAll has to come first, because its items decide between the beep and the step.
    KVParDataFinder finder;
    finder.FindAll(KVSceneNumberMgr::kBookmarkKind, mDisplay);
    // A script without bookmarks has nowhere to go: the writer hears so.
    if (finder.GetItems().empty()) {
        Beep();
        return;
    }
    finder.FindNext(step, mDisplay);
}

void KVScriptPaneCommandHandler::SelectScene() {
    if (!mText) return;
    KVUsageAnalytics::TrackEvent(kSelectSceneEvent, std::string(), std::string());
    const int caret = mText->GetSelection().start;
    const KVGenericRange<int> scene =
        mText->ResolveRange(KVSceneRangeSpec(KVPositionSpec(caret), KVSceneRangeSpec::Trim::kNo));
    // The range starts at the text's start when no heading lies at or before the caret.
    const bool inScene =
        !scene.IsUnresolved() &&
        mText->GetElementTypeAt(KVRangeSpec(scene.start, scene.start)) == KVElementTypes::kSceneHeading;
    // A range that does not start with a scene heading means the caret stands before the first
    // scene; the selection then stays as it was.
    if (!inScene) {
        Beep();
        return;
    }
    mDisplay->SetSelection(KVRangeSpec(scene.start, scene.end), true);
    // KVSelectionRangeSpec is given no positions here, so the selection has to be set before the
    // scroll.
    mDisplay->ScrollToRange(KVScrollable::kRangeAtTop, KVSelectionRangeSpec());
}
