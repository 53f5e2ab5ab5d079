/*
 * Builds the news window and decides at launch whether it comes by itself. The launch check reads
 * a stored flag, passes through a wait that lasts while a launch question is open, and ends in the
 * same Show that a direct request uses. The guarded window pointer ties the calls together: Show
 * fills it, and it turns null again when Qt deletes the window on closing, so a controller has at
 * most one window at a time.
 */
#include "app/platform/Shell/KMKorvelWhatsNewDialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "app/Shell/KVHelpLinks.h"
#include "app/platform/Analytics/KMAnalytics.h"
#include "platform/UI/KMDialogTitle.h"

namespace {

// Raised only where GetShared makes its object; a controller constructed directly is not counted.
int gMade = 0;

}  // namespace

KMKorvelWhatsNewDialog::~KMKorvelWhatsNewDialog() {
    // Widgets must not be deleted once the application object is gone. When the window has closed
    // already the guarded pointer is null, and the delete does nothing.
    if (QCoreApplication::instance()) delete mWindow.data();
}

KMKorvelWhatsNewDialog& KMKorvelWhatsNewDialog::GetShared() {
    // The initialiser runs on the first call only. The object is held by a plain pointer that is
    // never deleted, so no destructor runs for it among the static objects at exit.
    static KMKorvelWhatsNewDialog* shared = [] {
        ++gMade;
        return new KMKorvelWhatsNewDialog();  // kept until exit
    }();
    return *shared;
}

int KMKorvelWhatsNewDialog::GetMadeCount() {
    return gMade;
}

const char* KMKorvelWhatsNewDialog::GetNews() {
    return "<p><b>Welcome to this version of Korvel.</b></p>"
           "<ul>"
           "<li>One Font dialog for the selection, the scene numbers, the MORE and CONTINUED marks and "
           "every element, undone as one step.</li>"
           "<li>The Format Assistant walks the script for formatting problems and fixes them one at a "
           "time, keeping clear of the problem it shows.</li>"
           "<li>The toolbar's element pop-up follows the caret.</li>"
           "<li>Print Preview, New from Template and Combine Scripts.</li>"
           "<li>Printing offers the revision sets from the last full revision on.</li>"
           "<li>One colour panel for cards, scenes, beats and text, open while you work.</li>"
           "<li>The ruler's inches stand true at every zoom.</li>"
           "</ul>";
}

void KMKorvelWhatsNewDialog::ShowWhatsNewIfNeeded() {
    ++mChecks;
    // Without a preferences store the showing could not be remembered, so nothing is shown; the
    // check is counted all the same.
    if (!KVPreferencesFactory::TryGetInstance()) return;
    KVPreferences preferences;
    bool seen = false;
    preferences.GetBool(KVPreferenceNames::kDoNotShowWhatsNewDialog, seen);
    if (!seen) ShowAfterTheLaunchQuestions();
    // Set as soon as the window is shown or put on hold, not when the user closes it.
    preferences.SetBool(KVPreferenceNames::kDoNotShowWhatsNewDialog, true);
}

// The usage question of the first launch (and the crash question it may lead to) comes first: the
// window waits until no such question is open, so that it never stands above one.
void KMKorvelWhatsNewDialog::ShowAfterTheLaunchQuestions() {
    if (QWidget* question = KMAnalytics::GetOpenQuestion()) {
        ++mWaits;
        // The signal comes from inside the question's destructor, so the next look waits for a
        // fresh turn of the event loop. A follow-up question open by then is waited for in the
        // same way and raises the count again. This controller must outlive the wait, as the
        // shared one does.
        QObject::connect(question, &QObject::destroyed, qApp,
                         [this] { QTimer::singleShot(0, qApp, [this] { ShowAfterTheLaunchQuestions(); }); });
        return;
    }
    Show();
}

void KMKorvelWhatsNewDialog::Show() {
    if (mWindow) {
        mWindow->raise();
        mWindow->activateWindow();
        return;
    }
    auto* window = new QDialog;
    window->setObjectName(QStringLiteral("whatsNew"));
    // Done and the window's close button both end in deletion, which clears mWindow, so the next
    // Show builds a new window instead of raising a hidden one.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    KMDialogTitle::Give(*window, QString::fromLatin1(kWindowTitle));
    auto* news = new QLabel(QString::fromUtf8(GetNews()), window);
    news->setObjectName(QStringLiteral("news"));
    news->setTextFormat(Qt::RichText);
    news->setWordWrap(true);
    news->setMinimumWidth(420);
    auto* buttons = new QDialogButtonBox(window);
    QPushButton* learn = buttons->addButton(QStringLiteral("Learn More"), QDialogButtonBox::ActionRole);
    learn->setObjectName(QStringLiteral("learnMore"));
    // Push buttons in a dialog are auto-default, so a focused Learn More would otherwise take the
    // Return key from Done.
    learn->setAutoDefault(false);
    QPushButton* done = buttons->addButton(QStringLiteral("Done"), QDialogButtonBox::AcceptRole);
    done->setObjectName(QStringLiteral("done"));
    done->setDefault(true);
    // A button with the action role does not emit accepted, so the window stays open after the
    // link is followed.
    QObject::connect(learn, &QPushButton::clicked, window,
                     [] { KVHelpLinks::OpenLink(KVHelpLinks::kLearn); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, window, &QDialog::accept);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(news);
    layout->addWidget(buttons);
    mWindow = window;
    window->show();
}

QDialog* KMKorvelWhatsNewDialog::GetWindow() const {
    return mWindow.data();
}
