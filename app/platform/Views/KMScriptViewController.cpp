#include "app/platform/Views/KMScriptViewController.h"

#include <QAbstractButton>
#include <QLabel>

#include "Common/App/KVApp.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringID.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVCommandUIObject.h"
#include "FolioText/Keys/KMNavigationKeyHandlerFactory.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMScriptFolioTextView.h"
#include "script/Document/KVSPCommandHndlr.h"
#include "script/Document/KVSPDocument.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Panes/KVScriptPaneKeyHandlerFactory.h"
#include "script/Text/KVSPText.h"

namespace {

// A script text view over the text, typing by the element rules.
std::unique_ptr<KMFolioTextView> MakeScriptTextView(const std::weak_ptr<KVSPText>& text) {
    auto view = std::make_unique<KMScriptFolioTextView>();
    const std::shared_ptr<KVSPText> script = text.lock();
    view->SetTheFolioText(script);
    if (script && view->GetDisplayPane())
        view->GetDisplayPane()->SetKeyHandlerFactory(std::make_unique<KVScriptPaneKeyHandlerFactory>(
            std::make_unique<KMNavigationKeyHandlerFactory>(), script.get()));
    return view;
}

std::string StringOf(std::int32_t id) {
    return KVString(KVStringID(id, "Korvel")).ToStdString();
}

}  // namespace

KMScriptViewController::KMScriptViewController(const std::weak_ptr<KVSPText>& text, QWidget* parent)
    : KMFolioTextViewController(text, MakeScriptTextView(text), parent) {
    // The base set the ruler up before this controller could say that it has no tab stops.
    InitializeRuler();
}

KMScriptFolioTextView& KMScriptViewController::GetScriptTextView() const {
    return static_cast<KMScriptFolioTextView&>(GetTextView());
}

KVSPText* KMScriptViewController::GetScriptText() const {
    return dynamic_cast<KVSPText*>(GetFolioText());
}

KVScript* KMScriptViewController::GetScript() const {
    KVSPText* text = GetScriptText();
    return text ? text->GetScript() : nullptr;
}

std::string KMScriptViewController::GetScenePlacardTitle() const {
    KVSPText* text = GetScriptText();
    KVSceneNumberMgr* numbers = text ? text->GetTextData().GetSceneNumberMgr() : nullptr;
    std::string number;
    if (numbers)
        number = numbers->GetSceneNumberAt(KVPositionSpec(text->ResolveRange(KVSelectionRangeSpec()).start));
    return number.empty() ? StringOf(kNoSceneString) : StringOf(kScenePrefixString) + number;
}

void KMScriptViewController::UpdateScenePlacard(QAbstractButton& button) {
    if (TakeOver(button)) {
        disconnect(&button, &QAbstractButton::clicked, nullptr, nullptr);
        connect(&button, &QAbstractButton::clicked, this, &KMScriptViewController::PerformGotoSceneCommand);
        button.show();
        button.setEnabled(true);
    }
    button.setText(QString::fromStdString(GetScenePlacardTitle()));
}

void KMScriptViewController::UpdateStatusText(QLabel& text) {
    text.show();
}

void KMScriptViewController::PerformGotoSceneCommand() {
    GetTextView().setFocus(Qt::OtherFocusReason);
    emit GoToSceneRequested();
}

void KMScriptViewController::ToolbarRevisionButtons(std::int32_t tag) {
    if (tag != kMarkRevisedTag && tag != kClearRevisedTag) return;
    KVApp* app = KVApp::GetApp();
    auto* document = app ? dynamic_cast<KVSPDocument*>(app->GetActiveDocumentPtr()) : nullptr;
    if (!document) return;
    KVSPCommandHndlr handler = document->GetCommandHandler();
    if (tag == kMarkRevisedTag)
        handler.MarkRevised();
    else
        handler.ClearRevised();
}

void KMScriptViewController::UpdateCommand(KVCommandUIObject& command) {
    if (command.GetTag() == kChangeElementCommand)
        command.SetEnabled(!IsTextSecure() && GetScriptText());
    else
        KMFolioTextViewController::UpdateCommand(command);
}
