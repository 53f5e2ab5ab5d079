#include "app/platform/Analytics/KMAnalytics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QString>

#include "Common/Core/KVUsageAnalytics.h"
#include "analytics/KVReportKit.h"
#include "analytics/KVReportKitBridge.h"
#include "analytics/KVUsageService.h"
#include "app/platform/Analytics/KMCrashWriter.h"

namespace {

QPointer<QMessageBox>& OpenQuestion() {
    static QPointer<QMessageBox> question;
    return question;
}

// Whether Escape and the window's close button give the second answer, or do nothing (the
// question is answered by its buttons only).
enum class Escape { kSecondAnswer, kNothing };

// Shows a two-button question and calls `answered` with true for the first button, false for
// the second.
void Ask(const QString& title, const QString& message, const QString& informative, const QString& first,
         const QString& second, QMessageBox::Icon icon, Escape escape, std::function<void(bool)> answered) {
    auto* box = new QMessageBox(icon, title, message, QMessageBox::NoButton);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("usageQuestion"));
    box->setInformativeText(informative);
    QPushButton* yes = box->addButton(first, QMessageBox::AcceptRole);
    // A box with no rejecting button has no escape button: Escape and its close button do nothing.
    QPushButton* no = box->addButton(
        second, escape == Escape::kSecondAnswer ? QMessageBox::RejectRole : QMessageBox::DestructiveRole);
    box->setDefaultButton(yes);
    box->setWindowModality(Qt::ApplicationModal);
    QObject::connect(box, &QMessageBox::buttonClicked, box, [yes, no, answered](QAbstractButton* button) {
        if (button == yes) answered(true);
        if (button == no) answered(false);
    });
    OpenQuestion() = box;
    box->open();
}

bool AskCrashQuestion(bool crashedInLastSession) {
    Ask(QStringLiteral("Korvel"),
        QString::fromStdString(KVReportKitBridge::QuestionMessage(crashedInLastSession)),
        QString::fromLatin1(KVReportKitBridge::kQuestionInformative),
        QString::fromLatin1(KVReportKitBridge::kSendButton),
        // Only a button decides what becomes of the report: a dismissed question keeps it waiting.
        QString::fromLatin1(KVReportKitBridge::kDontSendButton), QMessageBox::Warning, Escape::kNothing,
        [](bool send) {
            KVReportKit::NotifyUserConfirmation(send ? KVReportKit::Answer::kSend
                                                     : KVReportKit::Answer::kDontSend);
        });
    return true;
}

}  // namespace

void KMAnalytics::LaunchStep() {
    const auto start = [] {
        if (KVUsageAnalytics::IsEnabled()) KVUsageService::StartDefault(KVUsageService::kEdition);
        InitializeService();
    };
    if (!KVUsageService::IsPromptDue()) {
        start();
        return;
    }
    Ask(QStringLiteral("Korvel"), QString::fromLatin1(kConsentMessage),
        QString::fromLatin1(kConsentInformative), QString::fromLatin1(kConsentYes),
        QString::fromLatin1(kConsentNo), QMessageBox::Question, Escape::kSecondAnswer, [start](bool allow) {
            KVUsageService::AnswerPrompt(allow);
            // The crash question comes after this one has gone.
            QMetaObject::invokeMethod(qApp, start, Qt::QueuedConnection);
        });
}

void KMAnalytics::InitializeService() {
    const std::string logs = KVUsageService::GetLogsFolder();
    if (logs.empty()) return;
    KVReportKitBridge::InitializeService(logs, &AskCrashQuestion);
    KMCrashWriter::Install(KVReportKit::GetPendingReportPath().string(),
                           KVReportKit::GetMarkerPath().string());
}

void KMAnalytics::DidQuit() {
    if (KVUsageAnalytics::IsEnabled()) KVUsageService::Shutdown();
    KVReportKit::DidQuit();
}

QWidget* KMAnalytics::GetOpenQuestion() {
    return OpenQuestion().data();
}
