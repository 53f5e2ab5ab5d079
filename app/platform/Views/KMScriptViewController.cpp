/*
 * Connects a screenplay's text view with the controls around it: the scene placard and its menu,
 * the change of element and the revision commands. A click on the placard runs
 * PerformGotoSceneCommand, which rebuilds the menu, and a chosen item runs GoToScene, which
 * selects the heading. Finding revisions works on this view's own display, while marking and
 * clearing go to the command handler of the application's active document, when that is a
 * screenplay.
 */
#include "app/platform/Views/KMScriptViewController.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>

#include <optional>

#include "Common/App/KVApp.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringID.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVUserLiason.h"
#include "FolioText/Display/KVScrollable.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "FolioText/Keys/KMNavigationKeyHandlerFactory.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMScriptFolioTextView.h"
#include "script/Commands/KVRevisionFinder.h"
#include "script/Document/KVSPCommandHndlr.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementList.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Panes/KVScriptPaneKeyHandlerFactory.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptScenes.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

// A script text view over the text, typing by the element rules.
std::unique_ptr<KMFolioTextView> MakeScriptTextView(const std::weak_ptr<KVSPText>& text) {
    auto view = std::make_unique<KMScriptFolioTextView>();
    // When the text has already gone this is null, and the view is made without a text or the
    // script's key handling.
    const std::shared_ptr<KVSPText> script = text.lock();
    view->SetTheFolioText(script);
    // The key handler factory is given a plain pointer to the text, so it is installed only when
    // the text exists.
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
    : KMFolioTextViewController(text, MakeScriptTextView(text), parent), mSceneMenu(new QMenu(this)) {
    // The base set the ruler up before this controller could say that it has no tab stops.
    InitializeRuler();
}

KMScriptFolioTextView& KMScriptViewController::GetScriptTextView() const {
    // The unchecked cast relies on the constructor, which hands the base a view made by
    // MakeScriptTextView.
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
    // Without a text there is no number manager; the number then stays empty and the placard shows
    // the no-scene string.
    KVSceneNumberMgr* numbers = text ? text->GetTextData().GetSceneNumberMgr() : nullptr;
    std::string number;
    if (numbers) {
        // A view that is not shown has no visible text: the selection start is its position.
        const int position = GetTextView().isVisible() ? text->GetSelectionOrVisibleMiddle()
                                                       : text->ResolveRange(KVSelectionRangeSpec()).start;
        // The scene list, while it is as current as the text or the edits since lie in one scene,
        // names the heading at once; the number manager walks back to it paragraph by paragraph.
        KVScript* script = text->GetScript();
        const std::optional<int> heading =
            script ? script->GetSceneList().FindHeadingAt(position) : std::optional<int>();
        // Three outcomes. No value means the list cannot tell, so the manager searches from the
        // position itself. A value of 0 or more is the heading's offset: for position 900 with its
        // heading at 850 the manager is asked at 850. A negative value leaves the number empty.
        if (!heading)
            number = numbers->GetSceneNumberAt(KVPositionSpec(position));
        else if (*heading >= 0)
            number = numbers->GetSceneNumberAt(KVPositionSpec(*heading));
    }
    return number.empty() ? StringOf(kNoSceneString) : StringOf(kScenePrefixString) + number;
}

void KMScriptViewController::UpdateScenePlacard(QAbstractButton& button) {
    // The button is wired only when TakeOver returns true; the title below is refreshed at every
    // call.
    if (TakeOver(button, *this)) {
        mPlacard = &button;
        // Drops every receiver of the click, so that one click does not also run the action of an
        // earlier owner or run this one twice.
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
    // Rebuilt at each click, since the items hold text offsets that later edits would make stale.
    BuildSceneMenu();
    if (mSceneMenu->isEmpty()) {
        if (KVUserLiason* liaison = KVUserLiason::TryGetInstance()) liaison->Beep();
        return;
    }
    // The placard is also the menu's anchor, so without a visible one the menu is filled but not
    // opened.
    if (!mPlacard || !mPlacard->isVisible()) return;
    const QPoint corner = mPlacard->mapToGlobal(QPoint(0, 0));
    // popup takes the menu's top left corner. Moving up by the menu's height puts its lower edge
    // at the button's top: a button at y 700 and a menu 200 high open it at y 500.
    mSceneMenu->popup(corner - QPoint(0, mSceneMenu->sizeHint().height()));
}

void KMScriptViewController::BuildSceneMenu() {
    // Clearing also deletes the actions the menu owns, and their connections with them.
    mSceneMenu->clear();
    KVScript* script = GetScript();
    if (!script) return;
    for (const KVScene& scene : script->CollectAllScenes()) {
        QAction* item = mSceneMenu->addAction(QString::fromStdString(scene.GetNumberedHeading()));
        // The handler keeps the number and not the scene, because the loop's reference ends long
        // before an item is chosen.
        const int offset = scene.GetOffset();
        connect(item, &QAction::triggered, this, [this, offset] { GoToScene(offset); });
    }
}

void KMScriptViewController::GoToScene(int offset) {
    KVSPText* text = GetScriptText();
    KVTextDisplay* display = GetTextView().GetTextDisplay();
    if (!text || !display) return;
    // The empty range at the offset names a paragraph, and resolving it gives the extent of that
    // paragraph's text. If it cannot be resolved, the selection stays as it is.
    const KVGenericRange<int> heading = text->ResolveRange(
        KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(offset, offset)));
    if (heading.IsUnresolved()) return;
    GetTextView().setFocus(Qt::OtherFocusReason);
    // The selection must be set before the scroll, which takes the selection as its target.
    display->SetSelection(KVRangeSpec(heading.start, heading.end), true);
    display->ScrollToRange(KVScrollable::kRangeIntoMiddle, KVSelectionRangeSpec());
}

namespace {

KVSPDocument* FrontScreenplay() {
    KVApp* app = KVApp::GetApp();
    // Null without an application, without an active document, or when that document is not a
    // screenplay.
    return app ? dynamic_cast<KVSPDocument*>(app->GetActiveDocumentPtr()) : nullptr;
}

}  // namespace

void KMScriptViewController::NextRevision() {
    // The finder is a temporary, so it carries no search state from one press to the next.
    KVRevisionFinder().FindNext(KVFinder::Step::kNext, GetTextView().GetTextDisplay());
}

void KMScriptViewController::PreviousRevision() {
    KVRevisionFinder().FindNext(KVFinder::Step::kPrevious, GetTextView().GetTextDisplay());
}

void KMScriptViewController::PerformChangeElement(int elementIndex) {
    KVScript* script = GetScript();
    KVSPText* text = GetScriptText();
    if (!script || !text || text->IsSecured()) return;
    const std::vector<KVElement>& elements = script->GetElements().GetElements();
    // Negative indexes are refused before the cast to an unsigned type; with five elements only 0
    // to 4 pass.
    if (elementIndex < 0 || static_cast<std::size_t>(elementIndex) >= elements.size()) return;
    GetTextView().setFocus(Qt::OtherFocusReason);
    // A copy: the change may rebuild the list.
    const KVElement element = elements[static_cast<std::size_t>(elementIndex)];
    text->SetParagraphElement(element, KVSelectionRangeSpec(), KVScript::ElementFixups::kApply,
                              KVScript::Restyle::kYes, KVScript::SceneNumbers::kClear);
    GetTextView().update();
}

void KMScriptViewController::ToolbarRevisionButtons(std::int32_t tag) {
    // Both finding tags return before the active document is looked up, so they also work when it
    // is not a screenplay.
    if (tag == kNextRevisionTag) {
        NextRevision();
        return;
    }
    if (tag == kPreviousRevisionTag) {
        PreviousRevision();
        return;
    }
    if (tag != kMarkRevisedTag && tag != kClearRevisedTag) return;
    KVSPDocument* document = FrontScreenplay();
    if (!document) return;
    KVSPCommandHndlr handler = document->GetCommandHandler();
    if (tag == kMarkRevisedTag)
        handler.MarkRevised();
    else
        handler.ClearRevised();
}

void KMScriptViewController::UpdateCommand(KVCommandUIObject& command) {
    const std::int32_t tag = command.GetTag();
    if (tag == kChangeElementCommand) {
        command.SetEnabled(!IsTextSecure() && GetScriptText());
    } else if (tag == kMarkRevisedTag || tag == kClearRevisedTag) {
        // The front screenplay's handler answers for its own text; a view of another document's
        // text leaves the item to the validators after it (its window's document).
        KVSPDocument* document = FrontScreenplay();
        KVSPText* text = GetScriptText();
        if (document && text && document->GetText() == text) {
            // A false result means the handler did not answer for the command, and the item is
            // then disabled here.
            if (!document->GetCommandHandler().UpdateCommand(command)) command.SetEnabled(false);
        } else {
            KMFolioTextViewController::UpdateCommand(command);
        }
    } else if (tag == kNextRevisionTag || tag == kPreviousRevisionTag) {
        // Needs only a screenplay text: the item is enabled in a secured text too, and whether or
        // not there is a revision to find.
        command.SetEnabled(GetScriptText() != nullptr);
    } else {
        KMFolioTextViewController::UpdateCommand(command);
    }
}
