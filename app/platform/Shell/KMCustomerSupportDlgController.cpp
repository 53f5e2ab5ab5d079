/*
 * Builds and runs the modal support window. The constructor lays out the widgets, then fills them:
 * the paragraph and the web address become rich text built from the configured links, in the font
 * of the label that shows them. A click on a link goes to the application launcher, and the
 * information button tries the configured tool and falls back to an alert.
 */
#include "app/platform/Shell/KMCustomerSupportDlgController.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

#include "Common/App/KVApplicationLauncher.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Strings/KVXMLStringMgr.h"
#include "Common/UI/KVDialogUtils.h"
#include "app/Shell/KVCustomerSupportLinks.h"

namespace {

// Used when the string tables hold no text for the alert.
constexpr const char* kCouldNotLaunchFallback = "The system information could not be shown.";

// A link whose text and target are both the address, escaped.
QString Anchor(const QString& address, const QString& caption) {
    // Both values go in with one arg call, so a "%2" inside an address is not taken for a
    // placeholder. Escaping also covers the double quote, which would otherwise end the href
    // attribute early.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), caption.toHtmlEscaped());
}

// Without a launcher instance the click does nothing.
void OpenLink(const QString& link) {
    if (KVApplicationLauncher* launcher = KVApplicationLauncher::TryGetInstance())
        launcher->OpenURL(link.toStdString());
}

// Reads the setting only when a preferences factory exists; without one the answer is empty, which
// LaunchSystemProfiler treats as no tool.
std::string ConfiguredTool() {
    std::string tool;
    if (KVPreferencesFactory::TryGetInstance())
        KVPreferences().GetString(KMCustomerSupportDlgController::kSystemInformationToolKey, tool);
    return tool;
}

QLabel* LinkLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // Links go through the launcher, which opens only web addresses.
    label->setOpenExternalLinks(false);
    // The label is also the connection's context, so the connection goes when the label does.
    QObject::connect(label, &QLabel::linkActivated, label, &OpenLink);
    return label;
}

}  // namespace

int KMCustomerSupportDlgController::DoCustomerSupportDlg(QWidget* parent) {
    // The dialog lives on the stack: exec blocks until CloseDlg or the window's own closing ends
    // it, and the return destroys it with its child widgets. The result of exec is not used.
    KMCustomerSupportDlgController dialog(parent);
    dialog.exec();
    return 0;
}

KMCustomerSupportDlgController::KMCustomerSupportDlgController(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Customer Support"));
    setModal(true);
    mVersionField = new QLabel(this);
    mParagraphField = LinkLabel(this);
    mParagraphField->setWordWrap(true);
    mSupportHomeLabel = new QLabel(QStringLiteral("On the web:"), this);
    mSupportHomeField = LinkLabel(this);
    mSystemInfoButton = new QPushButton(QStringLiteral("System Information..."), this);
    mCloseButton = new QPushButton(QStringLiteral("Close"), this);
    // The default button is the one the Return key presses, so Return closes the window.
    mCloseButton->setDefault(true);
    connect(mSystemInfoButton, &QPushButton::clicked, this,
            &KMCustomerSupportDlgController::LaunchSystemProfiler);
    connect(mCloseButton, &QPushButton::clicked, this, &KMCustomerSupportDlgController::CloseDlg);

    auto* layout = new QVBoxLayout(this);
    auto* versionRow = new QHBoxLayout;
    versionRow->addWidget(new QLabel(QStringLiteral("Korvel version"), this));
    versionRow->addWidget(mVersionField, 1);
    layout->addLayout(versionRow);
    layout->addWidget(mParagraphField);
    auto* homeRow = new QHBoxLayout;
    homeRow->addWidget(mSupportHomeLabel);
    homeRow->addWidget(mSupportHomeField, 1);
    layout->addLayout(homeRow);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mSystemInfoButton);
    buttons->addStretch();
    buttons->addWidget(mCloseButton);
    layout->addLayout(buttons);

    // The texts come last because these steps write to the labels made above and read their fonts.
    mVersionField->setText(GetVersion());
    SetupCustomerSupportInfo();
    SetHyperlinkWithTextField(*mSupportHomeField);
}

// The html goes in as it stands, so the caller must have escaped any plain text in it. Only the
// style is escaped here.
QString KMCustomerSupportDlgController::AttributedStringFromString(const QString& html, const QFont& font) {
    // The family goes into a quoted CSS value inside an attribute: no quote or separator of its own.
    QString family = font.family();
    // The family stands between single quotes in the style: a quote in its name would end the
    // value, and a semicolon could begin another property.
    family.remove(QLatin1Char('\'')).remove(QLatin1Char(';'));
    // pixelSize() is -1 for a font whose size was set in points; the rounded point size is the
    // number used then.
    const int size = font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF());
    const QString style = QStringLiteral("font-family:'%1'; font-size:%2px;").arg(family).arg(size);
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(style.toHtmlEscaped(), html);
}

// Works in two passes: the first finds where each caption stands in the plain text, the second
// writes the markup from left to right. Searching the plain text keeps captions from matching
// inside escapes or inside the markup of an earlier link.
QString KMCustomerSupportDlgController::MakeParagraphHTML(const QString& text, const QFont& font) {
    struct Linked {
        qsizetype start;
        qsizetype length;
        QString address;
    };
    std::vector<Linked> linked;
    for (const auto& [caption, address] : KVCustomerSupportLinks::GetLinks()) {
        const QString captionText = QString::fromStdString(caption);
        // Only the first occurrence is tried. When it overlaps an earlier link, the caption is not
        // looked for further on.
        const qsizetype start = text.indexOf(captionText);
        if (start < 0) continue;
        const qsizetype end = start + captionText.size();
        bool overlaps = false;
        // The ranges are half open, so neighbours do not overlap: with 10 to 15 linked, a caption
        // starting at 15 passes, since 15 < 15 is false, while one starting at 14 is refused.
        for (const Linked& other : linked)
            overlaps |= start < other.start + other.length && other.start < end;
        if (!overlaps) linked.push_back({start, captionText.size(), QString::fromStdString(address)});
    }
    // The links were collected in caption order, but the loop below needs them by position; out of
    // order, the length link.start - at could turn negative.
    std::sort(linked.begin(), linked.end(),
              [](const Linked& a, const Linked& b) { return a.start < b.start; });
    QString html;
    // The first character not yet written. With "chat" linked in "Ask by chat now", the loop
    // writes "Ask by ", then the link from 7 to 11, and the tail from 11 is " now".
    qsizetype at = 0;
    for (const Linked& link : linked) {
        html += text.mid(at, link.start - at).toHtmlEscaped();
        html += Anchor(link.address, text.mid(link.start, link.length));
        at = link.start + link.length;
    }
    html += text.mid(at).toHtmlEscaped();
    return AttributedStringFromString(html, font);
}

void KMCustomerSupportDlgController::SetupCustomerSupportInfo() {
    mParagraphField->setText(MakeParagraphHTML(QString::fromUtf8(kParagraph), mParagraphField->font()));
}

void KMCustomerSupportDlgController::SetHyperlinkWithTextField(QLabel& field) {
    const QString address = QString::fromStdString(KVCustomerSupportLinks::GetWebAddress());
    field.setText(AttributedStringFromString(Anchor(address, address), field.font()));
}

void KMCustomerSupportDlgController::LaunchSystemProfiler() {
    // Trimming makes a setting of spaces alone count as no tool.
    const QString tool = QString::fromStdString(ConfiguredTool()).trimmed();
    const QString program = tool.isEmpty() ? QString() : QStandardPaths::findExecutable(tool);
    // findExecutable answers an empty string when it finds nothing, so a missing tool and a failed
    // start both reach the alert.
    if (!program.isEmpty() && QProcess::startDetached(program, {})) return;
    std::string message;
    if (const KVXMLStringMgr* strings = KVXMLStringMgr::GetInstance())
        message = strings->GetString(kCouldNotLaunchSystemProfiler);
    if (message.empty()) message = kCouldNotLaunchFallback;
    KVDialogUtils::Alert(message);
}

void KMCustomerSupportDlgController::CloseDlg() {
    hide();
    // Ends the modal loop started by exec, with result 0.
    done(0);
}
