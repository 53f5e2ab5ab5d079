/*
 * Shows a modal choice of one entry and hands the chosen text back as a string. Install registers
 * Choose as the tags table's chooser; Choose rebuilds the display manager's lists, turns them into
 * entries and passes them to Run, which opens the dialog, waits in exec and reads the combo box.
 * An empty string stands for no choice, be it a missing script, an empty list or a cancel.
 */
#include "app/platform/Tagging/KMTagsPicker.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/platform/Tagging/KMTagNameStyle.h"
#include "platform/UI/KMDialogButtons.h"
#include "platform/UI/KMDialogTitle.h"
#include "tagging/Display/KVTagDisplayMgr.h"
#include "tagging/Navigator/KVTagsDynamicTableDelegate.h"

KMTagsPicker::KMTagsPicker(const std::string& title, const std::string& prompt,
                           const std::vector<KVTagsPicker::Entry>& entries, QWidget* parent)
    : QDialog(parent) {
    KMDialogTitle::Give(*this);
    setWindowTitle(QString::fromStdString(title));
    mPrompt = new QLabel(QString::fromStdString(prompt), this);
    mPrompt->setObjectName(QStringLiteral("promptText"));
    mList = new QComboBox(this);
    mList->setObjectName(QStringLiteral("listPopUpButton"));
    for (const KVTagsPicker::Entry& entry : entries) {
        // The count before addItem is the index the new entry gets: with two entries present, row
        // is 2 and the style data below goes to the third entry.
        const int row = mList->count();
        mList->addItem(QString::fromStdString(entry.text));
        const KMTagNameStyle style = KMTagNameStyle::Of(entry.category, mList->font());
        mList->setItemData(row, style.font, Qt::FontRole);
        // A brush of style NoBrush is not stored, so the role stays unset and the list's own
        // palette colour applies.
        if (style.foreground.style() != Qt::NoBrush)
            mList->setItemData(row, style.foreground, Qt::ForegroundRole);
        if (style.background.style() != Qt::NoBrush)
            mList->setItemData(row, style.background, Qt::BackgroundRole);
    }
    const KMDialogButtons row = KMDialogButtons::MakeOKCancel(*this);
    QDialogButtonBox* buttons = row.box;
    mOK = row.ok;
    mOK->setEnabled(!entries.empty());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mPrompt);
    layout->addWidget(mList);
    layout->addWidget(buttons);
}

std::string KMTagsPicker::Run(const std::string& title, const std::string& prompt,
                              const std::vector<KVTagsPicker::Entry>& entries) {
    KMTagsPicker picker(title, prompt, entries, QApplication::activeWindow());
    // The index is tested as well as the result because an empty combo box has index -1. The
    // picker lives on the stack, so its text is copied out before it goes.
    if (picker.exec() != QDialog::Accepted || picker.GetList().currentIndex() < 0) return {};
    return picker.GetList().currentText().toStdString();
}

std::string KMTagsPicker::Choose(bool category) {
    KVTagDisplayMgr* display = KVTagDisplayMgr::GetActive();
    if (!display || !display->GetScript()) return {};
    // The lists are caches: tags made, undone or redone since they were built must show, and
    // none that has gone.
    display->Rebuild();
    return category
               ? Run(KVTagsPicker::kCategoryTitle, KVTagsPicker::kCategoryPrompt,
                     KVTagsPicker::CategoryEntries(*display))
               : Run(KVTagsPicker::kTagTitle, KVTagsPicker::kTagPrompt, KVTagsPicker::TagEntries(*display));
}

void KMTagsPicker::Install() {
    KVTagsDynamicTableDelegate::SetChooser(&KMTagsPicker::Choose);
}
