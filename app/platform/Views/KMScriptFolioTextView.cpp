/*
 * Routes commands and dictated phrases for a screenplay's text view. UpdateCommand and
 * PerformCommand compare the id with those handled here and pass the rest to KMFolioTextView, so
 * an id taken here does not reach the base. Access to the screenplay goes through GetSPText, a
 * checked cast that gives null for another kind of text.
 */
#include "app/platform/Views/KMScriptFolioTextView.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVCommandUIObject.h"
#include "FolioText/Display/StSetDisplayPane.h"
#include "aids/dictation/KMSpeechToTextCommandFactory.h"
#include "aids/dictation/KVDictationKeys.h"
#include "app/Views/KVScriptPaneCommandHandler.h"
#include "app/platform/Commands/KMCommandSender.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextViewController.h"
#include "app/platform/Views/KMScriptDisplay.h"
#include "app/platform/Views/KMScriptViewController.h"
#include "script/Text/KVSPText.h"

namespace {

// The dictation commands' Return and Tab: this view's own keys.
class KMViewDictationKeys : public KVDictationKeys {
public:
    explicit KMViewDictationKeys(KMFolioTextView& view) : mView(view) {}
    void InsertNewline() override { mView.InsertNewline(); }
    void InsertTab() override { mView.InsertTab(); }

private:
    // Not owned; the helper lives on the stack of ProcessSpokenText, a member of this same view,
    // so the reference stays valid.
    KMFolioTextView& mView;
};

}  // namespace

// The base made a plain pane while it was being built; this view's pane replaces it.
KMScriptFolioTextView::KMScriptFolioTextView(QWidget* parent) : KMFolioTextView(parent) {
    // A virtual call made in the base constructor cannot reach this class's CreateDisplayPaneImp,
    // so the pane is made again here.
    CreateDisplayPane();
}

std::unique_ptr<KMFolioTextPP> KMScriptFolioTextView::CreateDisplayPaneImp() {
    return std::make_unique<KMScriptDisplay>(this);
}

KVSPText* KMScriptFolioTextView::GetSPText() const {
    return dynamic_cast<KVSPText*>(GetFolioText());
}

KVElementTypeID KMScriptFolioTextView::GetCurrentElementType() const {
    KVSPText* text = GetSPText();
    return text ? text->GetElementTypeAt(KVSelectionRangeSpec()) : KVElementTypes::kInvalid;
}

KMCommandValidator* KMScriptFolioTextView::ApplicationValidator() const {
    // Null when the application object is no validator, and also when there is no application
    // object yet.
    return dynamic_cast<KMCommandValidator*>(QCoreApplication::instance());
}

void KMScriptFolioTextView::UpdateCommand(KVCommandUIObject& command) {
    const std::int32_t id = command.GetTag();
    KVFolioText* text = GetFolioText();
    const bool secured = text && text->IsSecured();
    if (id == kWholeTextCommand) {
        // The text is tested again because a missing text counts as not secured above.
        command.SetEnabled(!secured && text && text->GetTextSize() > 0);
    } else if (id == kEditingCommand) {
        command.SetEnabled(!secured);
    } else if (id == kDocumentCommand) {
        // The window's chain reaches the document's command handler.
        KMCommandValidator* document = FrontDocumentValidator();
        // Reached unless a subclass names a front document; when neither validator exists the
        // command keeps the state it came with.
        if (!document) document = NextCommandValidator();
        if (document) document->UpdateCommand(command);
    } else if (id == kApplicationCommand) {
        if (KMCommandValidator* application = ApplicationValidator()) application->UpdateCommand(command);
    } else if (id == KMFolioTextViewController::kShowHideRulerCommand ||
               id == KMFolioTextViewController::kShowHideAltsCommand) {
        if (KMCommandValidator* controller = NextCommandValidator()) controller->UpdateCommand(command);
    } else if (std::ranges::find(kAlwaysEnabledCommands, id) != std::end(kAlwaysEnabledCommands)) {
        // Enabled whatever the text is, even a secured or missing one.
        command.SetEnabled(true);
    } else {
        KMFolioTextView::UpdateCommand(command);
    }
}

bool KMScriptFolioTextView::ProcessSpokenText(const std::string& textUTF8) {
    KVSPText* text = GetSPText();
    if (!text) return false;
    KMViewDictationKeys keys(*this);
    // A phrase that is no command returns before the pane is touched, so the caller can still type
    // it.
    if (!KMSpeechToTextCommandFactory::ProcessSpokenText(textUTF8, text->GetScript(), &keys)) return false;
    // The view follows the caret to the edit, as after typing.
    if (KMFolioTextPP* pane = GetDisplayPane()) {
        // Must be a named object: a temporary would be destroyed before the caret is tracked,
        // scrolled to and redrawn.
        const StSetDisplayPane current(*text, pane);
        text->TrackCaret();
        pane->SyncScrollPosition();
        pane->RedrawCaret();
    }
    return true;
}

KMScriptViewController* KMScriptFolioTextView::GetScriptViewController() const {
    // Starts at the parent, so the nearest enclosing controller is found.
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget())
        if (auto* controller = qobject_cast<KMScriptViewController*>(widget)) return controller;
    return nullptr;
}

bool KMScriptFolioTextView::PerformCommand(const KMCommandSender& sender) {
    // A segmented control carries its id in the segment's tag, other senders in commandID.
    const std::int32_t id =
        sender.kind == KMCommandSender::Kind::kSegmentedControl ? sender.segmentTag : sender.commandID;
    if (KVScriptPaneCommandHandler::IsHandlerCommand(id)) {
        // A menu choice gives the focus back to the pane before the command runs; other senders
        // leave the focus alone.
        if (sender.kind == KMCommandSender::Kind::kMenuItem && GetDisplayPane())
            GetDisplayPane()->TakeFocus();
        KVScriptPaneCommandHandler(GetTextDisplay()).ExecuteCommand(id);
        update();
        return true;
    }
    KMScriptViewController* controller = GetScriptViewController();
    const bool fromControl = sender.kind == KMCommandSender::Kind::kToolbarItem ||
                             sender.kind == KMCommandSender::Kind::kSegmentedControl;
    // Marking and clearing are taken only from a toolbar item or segment. With a menu item as
    // sender, kMarkRevisedTag falls through to the base while kNextRevisionTag still goes to the
    // controller. Without a controller all four fall through.
    if (controller && (id == KMScriptViewController::kNextRevisionTag ||
                       id == KMScriptViewController::kPreviousRevisionTag ||
                       (fromControl && (id == KMScriptViewController::kMarkRevisedTag ||
                                        id == KMScriptViewController::kClearRevisedTag)))) {
        controller->ToolbarRevisionButtons(id);
        update();
        return true;
    }
    return KMFolioTextView::PerformCommand(sender);
}
