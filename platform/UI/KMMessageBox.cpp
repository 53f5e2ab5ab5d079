#include "platform/UI/KMMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <string>
#include <vector>

#include "platform/UI/KMDialogTitle.h"
#include "platform/UI/KMWindow.h"

namespace {

QMessageBox::Icon IconOfKind(int kind) {
    switch (kind) {
        case KVDialogUtils::kAlertKindWarning:
            return QMessageBox::Warning;
        case KVDialogUtils::kAlertKindQuestion:
            return QMessageBox::Question;
        case KVDialogUtils::kAlertKindCritical:
            return QMessageBox::Critical;
        default:
            return QMessageBox::Information;
    }
}

// The first button accepts, the last rejects, one between them answers no.
QMessageBox::ButtonRole RoleOf(std::size_t index, std::size_t count) {
    if (index == 0) return QMessageBox::AcceptRole;
    if (index + 1 == count) return QMessageBox::RejectRole;
    return QMessageBox::NoRole;
}

QWidget* ParentOf(const KVAlertRequest& request) {
    if (auto* window = dynamic_cast<KMWindow*>(request.parent)) return window->GetWidget();
    return QApplication::activeWindow();
}

// One line a box for the tests that drive the program from outside, which cannot read a box's
// text from the display: appended to "alerts.txt" in the folder the environment names, when it
// names one.
void RecordForTests(const QMessageBox& box, const std::vector<std::string>& titles) {
    const QString folder = qEnvironmentVariable(KMMessageBox::kTestStateVariable);
    if (folder.isEmpty()) return;
    QString line = box.text() + QLatin1Char('\t') + box.informativeText();
    for (const std::string& title : titles) line += QLatin1Char('\t') + QString::fromStdString(title);
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QFile file(QDir(folder).filePath(QStringLiteral("alerts.txt")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) file.write((line + QLatin1Char('\n')).toUtf8());
}

}  // namespace

std::unique_ptr<QMessageBox> KMMessageBox::Create(const KVAlertRequest& request) {
    auto box = std::make_unique<QMessageBox>(ParentOf(request));
    box->setIcon(IconOfKind(request.kind));
    KMDialogTitle::Give(*box);
    box->setText(QString::fromStdString(request.message));
    box->setInformativeText(QString::fromStdString(request.informativeText));
    const std::vector<std::string> titles = KVDialogUtils::GetButtonTitles(request);
    const int defaultButton = request.GetDefaultButton(titles.size());
    for (std::size_t i = 0; i < titles.size(); ++i) {
        QPushButton* button = box->addButton(QString::fromStdString(titles[i]), RoleOf(i, titles.size()));
        button->setObjectName(QStringLiteral("button%1").arg(i));
        button->setEnabled(request.IsButtonEnabled(i));
        if (static_cast<int>(i) == defaultButton) box->setDefaultButton(button);
        if (i + 1 == titles.size()) box->setEscapeButton(button);
    }
    RecordForTests(*box, titles);
    return box;
}

namespace {

// The boxes Run is running, innermost last, and whether each was stopped. Main thread.
struct RunningBox {
    QPointer<QMessageBox> box;
    bool stopped = false;
};
std::vector<RunningBox>& RunningBoxes() {
    static std::vector<RunningBox> boxes;
    return boxes;
}

}  // namespace

int KMMessageBox::Run(const KVAlertRequest& request) {
    std::unique_ptr<QMessageBox> box = Create(request);
    RunningBoxes().push_back({box.get(), false});
    box->exec();
    const bool stopped = RunningBoxes().back().stopped;
    RunningBoxes().pop_back();
    return stopped ? KVDialogUtils::kNotShown : AnswerOf(*box, request);
}

void KMMessageBox::StopRunning() {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    QMetaObject::invokeMethod(
        application,
        [] {
            if (RunningBoxes().empty() || !RunningBoxes().back().box) return;
            RunningBoxes().back().stopped = true;
            RunningBoxes().back().box->done(0);
        },
        Qt::QueuedConnection);
}

int KMMessageBox::AnswerOf(const QMessageBox& box, const KVAlertRequest& request) {
    // The buttons are found by name: the layout may order them differently from the titles.
    const int count = static_cast<int>(KVDialogUtils::GetButtonTitles(request).size());
    for (int i = 0; i < count; ++i) {
        auto* button = box.findChild<QAbstractButton*>(QStringLiteral("button%1").arg(i));
        if (button && button == box.clickedButton()) return i;
    }
    return count - 1;
}

void KMMessageBox::Open(const KVAlertRequest& request, KVDialogUtils::Completion completion) {
    QMessageBox* box = Create(request).release();
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The request is kept for the answer: its texts and titles name the buttons.
    QObject::connect(box, &QMessageBox::finished, box,
                     [box, request, completion = std::move(completion)](int) {
                         const int answer = AnswerOf(*box, request);
                         if (completion) completion(answer);
                     });
    box->open();
}
