/*
 * Connects the script-note table's buttons and the note's pane to their models. In the table panel
 * a click runs the model's action and then Refresh, which updates the table before the buttons. In
 * the pane the setters fill the widgets from the note, and the getters read back what the writer
 * left there for the Apply methods. Name, text, colour and type are each applied on their own, at
 * different moments, so the order matters where one action touches several of them.
 */
#include "app/platform/Navigator/KMNavScriptNotePanels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "app/platform/Navigator/KMNavPaneFocus.h"
#include "navigator/Notes/KVScriptNoteDynamicTableDelegate.h"
#include "navigator/Tables/KVDynamic.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "script/Notes/KVScriptNoteMgr.h"

// ---- the table and its buttons ----

KMNavScriptNoteNavigatorController::KMNavScriptNoteNavigatorController()
    : KMNavTablePanel("SN", std::make_shared<KVScriptNoteDynamicTableDelegate>()) {
    QWidget* view = GetView();
    auto* buttons = new QHBoxLayout;
    mAddGeneral = new QPushButton("Add General Note", view);
    mAddGeneral->setObjectName("addScriptNoteGeneral");
    mAddInScript = new QPushButton("Add Note in Script", view);
    mAddInScript->setObjectName("addScriptNoteInScript");
    mRemove = new QPushButton("Remove", view);
    mRemove->setObjectName("removeScriptNote");
    mAnchor = new QCheckBox("Anchored", view);
    mAnchor->setObjectName("anchorScriptNote");
    buttons->addWidget(mAddGeneral);
    buttons->addWidget(mAddInScript);
    buttons->addWidget(mRemove);
    buttons->addStretch(1);
    buttons->addWidget(mAnchor);
    GetLayout().addLayout(buttons);

    QObject::connect(mAddGeneral, &QPushButton::clicked, view, [this] {
        AddNote(Anchoring::kGeneral);
        Refresh();
    });
    QObject::connect(mAddInScript, &QPushButton::clicked, view, [this] {
        AddNote(Anchoring::kInScript);
        Refresh();
    });
    QObject::connect(mRemove, &QPushButton::clicked, view, [this] {
        RemoveNote();
        Refresh();
    });
    // clicked comes from the user's click and not from setChecked, so SetAnchorState can set the
    // tick without toggling the note's anchor again.
    QObject::connect(mAnchor, &QCheckBox::clicked, view, [this] {
        ToggleAnchor();
        Refresh();
    });
    UpdateButtons();
}

// The buttons are updated even when there is no table owner.
void KMNavScriptNoteNavigatorController::Refresh() {
    if (KVDynamic* dynamic = GetDynamic()) dynamic->Refresh();
    UpdateButtons();
}

void KMNavScriptNoteNavigatorController::EnableAddGeneral(bool enabled) {
    mAddGeneral->setEnabled(enabled);
}

void KMNavScriptNoteNavigatorController::EnableAddInScript(bool enabled) {
    mAddInScript->setEnabled(enabled);
}

void KMNavScriptNoteNavigatorController::EnableRemove(bool enabled) {
    mRemove->setEnabled(enabled);
}

void KMNavScriptNoteNavigatorController::EnableAnchor(bool enabled) {
    mAnchor->setEnabled(enabled);
}

void KMNavScriptNoteNavigatorController::SetAnchorState(bool anchored) {
    // Sets the tick to the given state and leaves the note as it is.
    mAnchor->setChecked(anchored);
}

// ---- the note's pane ----

KMNavScriptNoteController::KMNavScriptNoteController() : KMNavDetailPanel("scriptNote") {
    QWidget* const view = GetView();
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    mName = MakeLineField("name");
    form->addRow("Name:", mName);
    auto* popups = new QHBoxLayout;
    mColor = MakeColorPopup();
    mType = new QComboBox(view);
    mType->setObjectName("type");
    popups->addWidget(mColor);
    popups->addWidget(mType, 1);
    form->addRow("Color:", popups);
    layout->addLayout(form);
    mText = MakeTextView("text");
    layout->addWidget(mText, 1);

    // The name needs no callback here, as editingFinished applies it on Return and on losing the
    // focus.
    KMNavPaneFocus::Watch(*mName, {});
    // The active pane is looked up when the focus goes, not when the callback is made, so a pane
    // that became active since then is the one used.
    KMNavPaneFocus::Watch(*mText, [this] { ApplyText(KVNavigatorPanes::GetActiveScriptPane()); });
    QObject::connect(mName, &QLineEdit::editingFinished, view, [this] { ApplyName(); });
    QObject::connect(mColor, &QComboBox::activated, view, [this](int index) { ColorChosen(index); });
    QObject::connect(mType, &QComboBox::activated, view, [this] {
        // A name or text being edited is committed before the type changes.
        ApplyName();
        ApplyText(KVNavigatorPanes::GetActiveScriptPane());
        ApplyType();
        // Rebuilds what the pane shows from the note after the type was applied, so the menu
        // doesn't rest on the entry that was just clicked.
        RefreshData();
    });
    RefreshData();
}

// Notifications stop first, so that none reaches a pane without its widgets. The view is deleted
// here, while this class's members and overrides still exist, because a text view losing the focus
// on deletion calls ApplyText.
KMNavScriptNoteController::~KMNavScriptNoteController() {
    Unsubscribe();
    DeleteView();
}

// The menu colours take the indices from 0 to size - 1, and the custom entry follows at size: with
// 8 colours, 0 to 7 are applied at once and 8 opens the colour panel. SendCustomColor answers
// false before a colour is chosen, so the pane is refreshed straight away and the colour arrives
// later as a message.
void KMNavScriptNoteController::ColorChosen(int index) {
    if (index != static_cast<int>(KVColor::GetMenuColors().size())) {
        ApplyColor();
        return;
    }
    RequestColor();
    if (!SendCustomColor(GetSelectedColor(), GetSubjectSender())) RefreshData();
}

void KMNavScriptNoteController::SetNameText(const std::string& text) {
    KVNavScriptNoteController::SetNameText(text);
    ShowText(*mName, text);
}

std::string KMNavScriptNoteController::GetNameText() const {
    return mName->text().toStdString();
}

void KMNavScriptNoteController::SelectColorIndex(int index) {
    KVNavScriptNoteController::SelectColorIndex(index);
    // Doesn't emit activated, so ColorChosen isn't run by a refresh.
    mColor->setCurrentIndex(index);
}

int KMNavScriptNoteController::GetSelectedColorIndex() const {
    return mColor->currentIndex();
}

// Clearing and refilling moves the current index to -1 and then to 0, which the blocker keeps from
// listeners. Afterwards the first entry is current whatever the note's type is, so SelectType has
// to follow. Without a note manager the menu holds kNewType alone; otherwise that entry comes
// last.
void KMNavScriptNoteController::RebuildTypeMenu() {
    const QSignalBlocker blocker(mType);
    mType->clear();
    if (const KVScriptNoteMgr* notes = GetNoteMgr())
        for (const std::string& type : notes->GetNoteTypes()) mType->addItem(QString::fromStdString(type));
    mType->addItem(kNewType);
}

void KMNavScriptNoteController::SelectType(const std::string& name) {
    KVNavScriptNoteController::SelectType(name);
    const QSignalBlocker blocker(mType);
    const int index = mType->findText(QString::fromStdString(name));
    // An unknown name leaves the current entry in place. The match is exact and case-sensitive, so
    // "Plot" doesn't find "plot".
    if (index >= 0) mType->setCurrentIndex(index);
}

std::string KMNavScriptNoteController::GetSelectedType() const {
    // Returns the entry's text, which can be kNewType itself when that entry is current.
    return mType->currentText().toStdString();
}

void KMNavScriptNoteController::LoadNoteText(const std::string* text, bool plain) {
    KVNavScriptNoteController::LoadNoteText(text, plain);
    // A null text empties the view. ShowText skips an equal text, so the caret stays put when a
    // refresh arrives while the writer is typing.
    ShowText(*mText, text ? QString::fromStdString(*text) : QString());
}

std::string KMNavScriptNoteController::GetNoteText() const {
    return mText->toPlainText().toStdString();
}

void KMNavScriptNoteController::EnableName(bool enabled) {
    KVNavScriptNoteController::EnableName(enabled);
    mName->setEnabled(enabled);
}

void KMNavScriptNoteController::EnableColor(bool enabled) {
    KVNavScriptNoteController::EnableColor(enabled);
    mColor->setEnabled(enabled);
}

// Disabling the text view while it has the focus takes the focus away, so ApplyText can run inside
// this call.
void KMNavScriptNoteController::EnableText(bool enabled) {
    KVNavScriptNoteController::EnableText(enabled);
    mText->setEnabled(enabled);
}

void KMNavScriptNoteController::EnableType(bool enabled) {
    KVNavScriptNoteController::EnableType(enabled);
    mType->setEnabled(enabled);
}

void KMNavScriptNoteController::FocusText() {
    // A disabled or hidden text view doesn't take the focus.
    if (mText->isEnabled() && GetView()->isVisible()) mText->setFocus(Qt::OtherFocusReason);
}
