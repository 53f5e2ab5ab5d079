#include "app/platform/Notes/KMScriptNoteWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <functional>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedTextRef.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMFolioTextViewController.h"
#include "platform/UI/KMDialogPlacement.h"
#include "script/Notes/KVScriptNoteMgr.h"

// The top-level widget; its close event (title-bar button, Escape through the platform) closes
// the manager's text window, which commits the edits first.
// It also keeps the text's page as wide as the text view, which it watches, so the text wraps at
// the window's width.
class KMScriptNoteWindow::Frame : public QWidget {
public:
    explicit Frame(KVScriptNoteMgr& manager) : QWidget(nullptr, Qt::Window), mManager(manager) {
        setObjectName("OmittedSceneWindow");
    }
    std::function<void()> viewResized;

protected:
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        mManager.CloseTextWindow();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && viewResized) viewResized();
        return QWidget::eventFilter(watched, event);
    }

private:
    KVScriptNoteMgr& mManager;
};

KMScriptNoteWindow::KMScriptNoteWindow(KVScriptNoteMgr& manager)
    : mManager(manager), mWidget(new Frame(manager)) {
    auto* layout = new QVBoxLayout(mWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    mController = new KMFolioTextViewController(GetText(), nullptr, mWidget);
    mController->HideRuler();
    layout->addWidget(mController);
    KMFolioTextView& view = mController->GetTextView();
    auto* frame = static_cast<Frame*>(mWidget.data());
    frame->viewResized = [this, &view] {
        KVGenericRect<int> page = GetText()->GetViewRect();
        page.width = view.width();
        GetText()->SetViewRect(page);
        view.update();
    };
    view.installEventFilter(frame);
}

// The view lets go of the text while the text is still there (the base class holds it); the
// widget may be in its own close event, so it is deleted when control returns to the event loop.
KMScriptNoteWindow::~KMScriptNoteWindow() {
    if (mWidget) static_cast<Frame*>(mWidget.data())->viewResized = nullptr;
    delete mController;
    if (mWidget) {
        mWidget->hide();
        mWidget->deleteLater();
    }
}

bool KMScriptNoteWindow::Close() {
    if (mWidget) mWidget->close();
    return false;
}

KVGenericRect<int> KMScriptNoteWindow::GetFrame() const {
    if (!mWidget) return {0, 0, 0, 0};
    const QRect frame = mWidget->geometry();
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

void KMScriptNoteWindow::SetFrame(const KVGenericRect<int>& frame) {
    if (!mWidget) return;
    mWidget->resize(frame.width, frame.height);
    const QScreen* screen = mWidget->screen() ? mWidget->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect placed(0, 0, frame.width, frame.height);
    placed.moveCenter(screen->availableGeometry().center());
    mWidget->setGeometry(placed);
    KMDialogPlacement::KeepOnScreen(*mWidget);
}

bool KMScriptNoteWindow::OverlapsPalettes(const KVGenericRect<int>& rect) const {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window == mWidget || !window->isVisible() || window->windowType() != Qt::Tool) continue;
        const QRect frame = window->frameGeometry();
        if (KVGenericRect<int>{frame.x(), frame.y(), frame.width(), frame.height()}.Intersects(rect))
            return true;
    }
    return KVScriptNoteWindow::OverlapsPalettes(rect);
}

void KMScriptNoteWindow::Present() {
    if (!mWidget) return;
    if (GetObject() && GetObject()->GetType() == kOmittedSceneType)
        mWidget->setWindowTitle(QString::fromLatin1(kWindowTitle));
    mWidget->show();
    mWidget->raise();
    mWidget->activateWindow();
    KMFolioTextView& view = mController->GetTextView();
    view.setFocus();
    // The caret starts at the beginning of the text, in the view's pane as in the text.
    if (KMFolioTextPP* pane = view.GetDisplayPane()) pane->SetSelection(KVRangeSpec(0), true);
    GetText()->SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kShown);
}

std::unique_ptr<KVScriptNoteWindow> KMScriptNoteWindowFactory::CreateWindow(KVScriptNoteMgr& manager) {
    return std::make_unique<KMScriptNoteWindow>(manager);
}

void KMScriptNoteWindowFactory::Install() {
    KVScriptNoteWindowFactory::SetCreator([] { return std::make_unique<KMScriptNoteWindowFactory>(); });
}
