/*
 * Lets the user pick a character of the script and type a new name for it. The window supplies the
 * controls and hands both names to its base class KVReplaceCharacterDlg, whose outcome decides
 * whether it closes. The menu command reaches it through the opener that Install registers, which
 * passes on screenplay documents and ignores others.
 */
#include "app/platform/Dialogs/KMReplaceCharacterDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/UI/KVDialogType.h"
#include "Common/UI/KVDialogUtils.h"
#include "app/platform/Documents/KMDocumentDialogs.h"
#include "platform/UI/KMDialogButtons.h"
#include "platform/UI/KMDialogTitle.h"
#include "script/Document/KVSPDocument.h"

namespace {

constexpr const char* kTitle = "Rename Character";
constexpr const char* kWarningText =
    "The new name replaces the old one everywhere in the script. This cannot be undone.";

// Handed to the base class as a callback for its question about a name that exists. Result 0
// stands for the first button, OK; any other result counts as a refusal.
bool AskToMerge() {
    return KVDialogUtils::Alert(KVReplaceCharacterDlg::kExistsMessage, std::string(),
                                KVDialogUtils::kAlertKindWarning, KVDialogType::GetConstant(1), nullptr, "OK",
                                "Cancel") == 0;
}

}  // namespace

KMReplaceCharacterDlg::KMReplaceCharacterDlg(KVScript* script, QWidget* parent)
    : QDialog(parent), KVReplaceCharacterDlg(script) {
    KMDialogTitle::Give(*this, QString::fromLatin1(kTitle));
    setModal(true);
    mCastList = new QComboBox(this);
    mCastList->setObjectName(QStringLiteral("castListPopUpButton"));
    // Read once while the window is built, so the list doesn't follow later changes to the cast.
    const std::vector<std::string> names = GetCastNames();
    for (const std::string& name : names) mCastList->addItem(QString::fromStdString(name));
    if (!names.empty()) mCastList->setCurrentIndex(0);
    mNewName = new QLineEdit(this);
    mNewName->setObjectName(QStringLiteral("newNameTextField"));
    mWarning = new QLabel(QString::fromLatin1(kWarningText), this);
    mWarning->setObjectName(QStringLiteral("warningLabel"));
    mWarning->setWordWrap(true);
    const KMDialogButtons row = KMDialogButtons::MakeOKCancel(*this);
    QDialogButtonBox* buttons = row.box;
    mOK = row.ok;
    // With an empty cast there is nothing to rename, and Confirm relies on this disabled state to
    // do nothing.
    mOK->setEnabled(!names.empty());
    mCancel = row.cancel;
    connect(buttons, &QDialogButtonBox::accepted, this, &KMReplaceCharacterDlg::Confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout;
    auto* castLabel = new QLabel(QStringLiteral("Character:"), this);
    castLabel->setObjectName(QStringLiteral("castListLabel"));
    auto* newNameLabel = new QLabel(QStringLiteral("New name:"), this);
    newNameLabel->setObjectName(QStringLiteral("newNameTextFieldLabel"));
    form->addRow(castLabel, mCastList);
    form->addRow(newNameLabel, mNewName);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(mWarning);
    layout->addWidget(buttons);
    setMinimumWidth(360);
    mNewName->setFocus();
}

// An empty list has current index -1 and gives an empty name.
std::string KMReplaceCharacterDlg::GetNameToReplace() const {
    return mCastList->currentIndex() < 0 ? std::string() : mCastList->currentText().toStdString();
}

// Passed on exactly as typed, with any spaces around it.
std::string KMReplaceCharacterDlg::GetNewNameFromTextField() const {
    return mNewName->text().toStdString();
}

void KMReplaceCharacterDlg::Confirm() {
    // The default button answers Return even while disabled: nothing to rename, nothing done.
    if (!mOK->isEnabled()) return;
    // The class name is needed because this Confirm hides the base's. On kStayOpen the window
    // remains with both entries intact, so the user can correct the name; any other outcome closes
    // it.
    if (KVReplaceCharacterDlg::Confirm(GetNameToReplace(), GetNewNameFromTextField(), &AskToMerge) ==
        Outcome::kStayOpen)
        return;
    accept();
}

void KMReplaceCharacterDlg::Run(KVScript* script, QWidget* parent) {
    // A null script opens no window, so callers can pass GetScript() unchecked.
    if (!script) return;
    KMReplaceCharacterDlg dialog(script, parent);
    dialog.exec();
}

void KMReplaceCharacterDlg::Open(KVFolioDocument& document, QWidget* window) {
    auto* screenplay = dynamic_cast<KVSPDocument*>(&document);
    if (!screenplay) return;
    // Tracked after the type check, so a document that isn't a screenplay records no event.
    KVUsageAnalytics::TrackEvent("Rename Character", "", "");
    Run(screenplay->GetScript(), window);
}

void KMReplaceCharacterDlg::Install() {
    // Must run before the command is used, since this call is what ties kRenameCharacter to Open.
    KMDocumentDialogs::SetOpener(KMDocumentDialogs::kRenameCharacter, &KMReplaceCharacterDlg::Open);
}
