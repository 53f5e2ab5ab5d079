/*
 * Runs a modal window that walks through a script's paragraphs and gives them another element
 * type. The window builds its buttons from the script's element list and passes each click to
 * KVReformatDialog, which does the walking and changing on the text display. The entry point first
 * checks that the document is a script and that its display shows the script's text, and otherwise
 * opens nothing.
 */
#include "app/platform/Dialogs/KMReformatDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QVBoxLayout>

#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "app/Windows/KVDisplayMgr.h"
#include "dialogs/Reformat/KVReformatDialog.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementList.h"
#include "script/Text/KVSPText.h"

KMReformatDialog::KMReformatDialog(KVTextDisplay& display, QWidget* parent)
    : QDialog(parent), mDialog(std::make_unique<KVReformatDialog>(display)) {
    setWindowTitle(QStringLiteral("Reformat"));
    setModal(true);
    auto* grid = new QGridLayout;
    // May be null; then the element buttons are all disabled and the walk is given no starting
    // paragraph.
    KVSPText* text = mDialog->GetScriptText();
    const KVElementList* elements = text ? &text->GetElements() : nullptr;
    for (int i = 0; i < KVReformatDialog::kButtonCount; ++i) {
        auto* button = new QPushButton(this);
        button->setAutoDefault(false);
        mElementButtons[static_cast<std::size_t>(i)] = button;
        // Three buttons to a row: index 7 lands in row 2, column 1, both counted from 0.
        grid->addWidget(button, i / 3, i % 3);
        if (!elements || i >= static_cast<int>(elements->GetElements().size())) {
            button->setEnabled(false);
            continue;
        }
        const KVElement& element = elements->GetElements()[static_cast<std::size_t>(i)];
        button->setText(QString::fromStdString(KVReformatDialog::GetElementTitle(element)));
        // Must follow setText, because setting a button's text replaces its shortcut.
        if (!element.GetShortcut().empty())
            button->setShortcut(QKeySequence(QString::fromStdString(element.GetShortcut())));
        // The index is captured by value, since the loop variable is gone by the time of the
        // click. It is the element's position in the script's list.
        connect(button, &QPushButton::clicked, this, [this, i] { mDialog->ApplyElement(i); });
    }
    mBack = new QPushButton(QStringLiteral("Back"), this);
    mNext = new QPushButton(QStringLiteral("Next"), this);
    mDelete = new QPushButton(QStringLiteral("Delete"), this);
    mClose = new QPushButton(QStringLiteral("Close"), this);
    // With auto-default off here and on the element buttons, Return doesn't change a paragraph by
    // accident just because one of them has the focus; Close is the default.
    for (QPushButton* button : {mBack, mNext, mDelete}) button->setAutoDefault(false);
    mClose->setDefault(true);
    connect(mBack, &QPushButton::clicked, this, [this] { mDialog->Previous(); });
    connect(mNext, &QPushButton::clicked, this, [this] { mDialog->Next(); });
    connect(mDelete, &QPushButton::clicked, this, [this] { mDialog->DeleteParagraph(); });
    connect(mClose, &QPushButton::clicked, this, [this] { reject(); });
    auto* row = new QHBoxLayout;
    row->addWidget(mBack);
    row->addWidget(mNext);
    row->addWidget(mDelete);
    row->addStretch();
    row->addWidget(mClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(row);
    if (text) mDialog->SetCurrentParagraph(text->GetRange(KVSelectionRangeSpec()).start);
}

KMReformatDialog::~KMReformatDialog() = default;

void KMReformatDialog::DoReformatDialog(KVFolioDocument& folio, QWidget* parent) {
    auto* script = dynamic_cast<KVSPDocument*>(&folio);
    if (!script) return;
    KVSPDocument& document = *script;
    // Each step can come back empty: no display manager, no display for this document, or a
    // display whose text is not the script's own. In each case the command does nothing.
    KVDisplayMgr* displays = KVDisplayMgr::TryGetInstance();
    KVTextDisplay* display = displays ? displays->GetTextDisplayOfDocument(&document) : nullptr;
    if (!display || display->GetTextInterface() != document.GetText()) return;
    KMReformatDialog dialog(*display, parent);
    dialog.exec();
}
