/*
 * Builds a modal window of three tabs over mLogic, which holds the character, narrator and actor
 * choices, and over a panel base that reaches the narrator's list of characters through
 * AddCharacterRow and IsReadByNarrator. Edits go to mLogic as they are made; the checks in that
 * one list have no handler here and wait for the base's Save on OK. FillActorLists refills the
 * three actor lists from mLogic, then ShowCharacter and ShowActor update the controls that depend
 * on a selection. While mFilling is set, the character and narrator handlers store nothing, so
 * selections made by code are not taken for the user's.
 */
#include "app/platform/Dialogs/KMAssignVoicesDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Common/Speech/KVTextToSpeechEngine.h"
#include "Common/UI/KVDialogType.h"
#include "Common/UI/KVDialogUtils.h"
#include "platform/UI/KMDialogButtons.h"
#include "platform/UI/KMDialogTitle.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

// The range and step give five stops: 20, 40, 60, 80 and 100. Dragging can still land between
// them, which SnapToPositions corrects.
QSlider* LevelSlider(const char* name, QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setRange(20, 100);
    slider->setSingleStep(20);
    slider->setPageStep(20);
    slider->setTickInterval(20);
    slider->setTickPosition(QSlider::TicksBelow);
    return slider;
}

// A slider stops on its five positions only.
void SnapToPositions(QSlider& slider) {
    // The slider is also the connection's context, so the captured reference cannot outlive it.
    QObject::connect(&slider, &QSlider::valueChanged, &slider, [&slider](int value) {
        // Rounds to the nearest multiple of 20, halves upward: 47 gives 57 / 20 = 2, so 40, and 50
        // gives 60 / 20 = 3, so 60. Setting the snapped value fires valueChanged again, but that
        // value already equals its own rounding, so the second call stops there.
        const int snapped = ((value + 10) / 20) * 20;
        if (snapped != value) slider.setValue(std::clamp(snapped, 20, 100));
    });
}

// The engine instance is asked for only when speech is available; otherwise the list is empty and
// the voice pop-up gets no entries.
std::vector<KVTextToSpeechEngine::Voice> Voices() {
    return KVTextToSpeechEngine::IsAvailable() ? KVTextToSpeechEngine::GetInstance().GetVoices()
                                               : std::vector<KVTextToSpeechEngine::Voice>();
}

}  // namespace

// The panel base is constructed before the member mLogic, so its arguments are taken from the text
// and not from mLogic.
KMAssignVoicesDialog::KMAssignVoicesDialog(KVSPText& text, QWidget* parent)
    : QDialog(parent),
      KVSpeechEditNarratorPanel(text.GetTextData().GetSmartTypeCharacters(),
                                text.GetTextData().GetVoicePrefs()),
      mLogic(text) {
    KMDialogTitle::Give(*this, QStringLiteral("Assign Voices"));
    setModal(true);
    mTabs = new QTabWidget(this);
    mTabs->setObjectName(QStringLiteral("multiPanelView"));
    mTabs->addTab(MakeCharactersTab(), QStringLiteral("Characters"));
    mTabs->addTab(MakeNarratorTab(), QStringLiteral("Narrator"));
    mTabs->addTab(MakeActorsTab(), QStringLiteral("Actors"));
    // Connected after the three addTab calls because adding the first tab already changes the
    // current index, and FillActorLists needs the lists of all three tabs. Refilling at a tab
    // change also carries a name edited on the Actors tab to the other two lists.
    connect(mTabs, &QTabWidget::currentChanged, this, [this] { FillActorLists(); });
    const KMDialogButtons row = KMDialogButtons::MakeOKCancel(*this);
    QDialogButtonBox* buttons = row.box;
    mOK = row.ok;
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // Save comes before MarkDocumentIfChanged so that what the panel base writes is in place
        // when the change test runs. The last call is QDialog's accept, which closes the window
        // without passing through reject.
        mLogic.Accept();
        Save();
        mLogic.MarkDocumentIfChanged();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &KMAssignVoicesDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mTabs);
    layout->addWidget(buttons);
    resize(640, 460);
    FillActorLists();
    // Load comes after the tabs are built, since AddCharacterRow puts its items into
    // mNarratorCharacters.
    Load();
}

void KMAssignVoicesDialog::AddCharacterRow(int character, bool notRead) {
    const std::vector<std::string> rows = mLogic.GetCharacterRows();
    // A negative character turns into a very large index here, so the one size test below covers
    // both ends, and a character outside the rows gets an empty label.
    const std::size_t index = static_cast<std::size_t>(character);
    auto* item = new QListWidgetItem(index < rows.size() ? QString::fromStdString(rows[index]) : QString(),
                                     mNarratorCharacters);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The flag is the reverse of the check: notRead true shows an empty box. IsReadByNarrator
    // gives the check back in the positive sense.
    item->setCheckState(notRead ? Qt::Unchecked : Qt::Checked);
}

// A row outside the list has no item and counts as not read.
bool KMAssignVoicesDialog::IsReadByNarrator(int row) const {
    const QListWidgetItem* item = mNarratorCharacters->item(row);
    return item && item->checkState() == Qt::Checked;
}

QWidget* KMAssignVoicesDialog::MakeCharactersTab() {
    auto* page = new QWidget(this);
    mCharacters = new QListWidget(page);
    mCharacters->setObjectName(QStringLiteral("characterTable"));
    for (const std::string& row : mLogic.GetCharacterRows())
        mCharacters->addItem(QString::fromStdString(row));
    mCharacterActors = new QListWidget(page);
    mCharacterActors->setObjectName(QStringLiteral("actorsCharacterTable"));
    mCharacterPreview = new QPushButton(QStringLiteral("Preview"), page);
    mCharacterPreview->setObjectName(QStringLiteral("characterPreviewButton"));
    connect(mCharacters, &QListWidget::currentRowChanged, this, [this] { ShowCharacter(); });
    // Refilling the list and ShowCharacter both move the current row. Without the mFilling test
    // those moves would be stored as a new actor for the character; the negative test covers a
    // list left with no current row.
    connect(mCharacterActors, &QListWidget::currentRowChanged, this, [this](int actor) {
        if (mFilling || actor < 0) return;
        mLogic.SetActorOfCharacter(mCharacters->currentRow(), actor);
        mCharacterPreview->setEnabled(true);
    });
    connect(mCharacterPreview, &QPushButton::clicked, this, [this] {
        const int actor = mCharacterActors->currentRow();
        if (actor >= 0)
            KVAssignVoicesDialog::Preview(mLogic.GetActor(actor).GetVoiceSpec(),
                                          mLogic.GetActor(actor).GetName());
    });
    auto* columns = new QHBoxLayout;
    columns->addWidget(mCharacters);
    columns->addWidget(mCharacterActors);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(columns);
    layout->addWidget(mCharacterPreview, 0, Qt::AlignRight);
    // The handler is already connected, so this runs ShowCharacter at once, which is why the actor
    // list and the preview button are made earlier. The actor list is still empty then; the
    // constructor's FillActorLists shows the character again once it has rows.
    if (mCharacters->count() > 0) mCharacters->setCurrentRow(0);
    return page;
}

QWidget* KMAssignVoicesDialog::MakeNarratorTab() {
    auto* page = new QWidget(this);
    mNarratorActors = new QListWidget(page);
    mNarratorActors->setObjectName(QStringLiteral("naratorVoiceTable"));
    mElements = new QListWidget(page);
    mElements->setObjectName(QStringLiteral("naratorReadTable"));
    mNarratorCharacters = new QListWidget(page);
    mNarratorCharacters->setObjectName(QStringLiteral("naratorCharacterTable"));
    for (const KVAssignVoicesDialog::ElementRow& row : mLogic.GetElementRows()) {
        auto* item = new QListWidgetItem(QString::fromStdString(row.displayName), mElements);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(row.read ? Qt::Checked : Qt::Unchecked);
    }
    // Connected after the rows are made and checked, so the initial check states are not written
    // back to mLogic as edits.
    connect(mElements, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        mLogic.SetElementRead(mElements->row(item), item->checkState() == Qt::Checked);
    });
    connect(mNarratorActors, &QListWidget::currentRowChanged, this, [this](int actor) {
        // Clearing the list in FillActorLists makes the current row -1. The guard keeps that from
        // replacing the narrator's actor, which FillActorLists reads from mLogic straight
        // afterwards.
        if (!mFilling) mLogic.SetNarratorActor(actor);
    });
    mNarratorPreview = new QPushButton(QStringLiteral("Preview"), page);
    mNarratorPreview->setObjectName(QStringLiteral("naratorPreviewButton"));
    connect(mNarratorPreview, &QPushButton::clicked, this, [this] {
        const int actor = mNarratorActors->currentRow();
        if (actor >= 0)
            KVAssignVoicesDialog::Preview(mLogic.GetActor(actor).GetVoiceSpec(),
                                          mLogic.GetActor(actor).GetName());
    });
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Narrator:"), page));
    left->addWidget(mNarratorActors);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Reads:"), page));
    right->addWidget(mElements);
    auto* characters = new QVBoxLayout;
    characters->addWidget(new QLabel(QStringLiteral("Reads the lines of:"), page));
    characters->addWidget(mNarratorCharacters);
    columns->addLayout(left);
    columns->addLayout(right);
    columns->addLayout(characters);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(columns);
    layout->addWidget(mNarratorPreview, 0, Qt::AlignRight);
    return page;
}

QWidget* KMAssignVoicesDialog::MakeActorsTab() {
    auto* page = new QWidget(this);
    mActors = new QListWidget(page);
    mActors->setObjectName(QStringLiteral("actorsTable"));
    mActorName = new QLineEdit(page);
    mActorName->setObjectName(QStringLiteral("actorsName"));
    mVoice = new QComboBox(page);
    mVoice->setObjectName(QStringLiteral("voiceList"));
    // The pop-up shows the voice's name and carries its id as item data. ShowActor finds the entry
    // by that id and StoreActorVoice stores it, so the shown text can differ from the id.
    for (const KVTextToSpeechEngine::Voice& voice : Voices())
        mVoice->addItem(QString::fromStdString(voice.name), QString::fromStdString(voice.id));
    mSpeed = LevelSlider("speedSlider", page);
    mPitch = LevelSlider("pitchSlider", page);
    SnapToPositions(*mSpeed);
    SnapToPositions(*mPitch);
    mActorPreview = new QPushButton(QStringLiteral("Preview"), page);
    mActorPreview->setObjectName(QStringLiteral("actorsPreview"));
    mNew = new QPushButton(QStringLiteral("&New"), page);
    mNew->setObjectName(QStringLiteral("newButton"));
    mDelete = new QPushButton(QStringLiteral("&Delete"), page);
    mDelete->setObjectName(QStringLiteral("deleteButton"));

    connect(mActors, &QListWidget::currentRowChanged, this, [this] { ShowActor(); });
    // textEdited fires for the user's typing but not for setText, so ShowActor can fill the field
    // without renaming the actor. The rename is tried at each edit; a refused name beeps and
    // leaves the list row as it was.
    connect(mActorName, &QLineEdit::textEdited, this, [this](const QString& typed) {
        const int row = mActors->currentRow();
        if (row < 0) return;
        if (!mLogic.RenameActor(row, typed.toStdString())) {
            QApplication::beep();
            return;
        }
        mActors->item(row)->setText(typed);
    });
    // activated and sliderReleased come from the user's actions and not from setCurrentIndex or
    // setValue. ShowActor can therefore set these controls without storing a voice or starting a
    // preview.
    connect(mVoice, &QComboBox::activated, this, [this] { StoreActorVoice(); });
    connect(mSpeed, &QSlider::sliderReleased, this, [this] { StoreActorVoice(); });
    connect(mPitch, &QSlider::sliderReleased, this, [this] { StoreActorVoice(); });
    connect(mActorPreview, &QPushButton::clicked, this, [this] {
        const int row = mActors->currentRow();
        if (row < 0) return;
        KVAssignVoicesDialog::Preview(mLogic.GetActor(row).GetVoiceSpec(),
                                      mVoice->currentText().toStdString());
    });
    connect(mNew, &QPushButton::clicked, this, [this] {
        const int row = mLogic.AddActor();
        // The lists must be refilled before the new row can be selected, because the row does not
        // exist in mActors until then.
        FillActorLists();
        mActors->setCurrentRow(row);
        mActorName->setFocus();
    });
    connect(mDelete, &QPushButton::clicked, this, [this] {
        const int row = mActors->currentRow();
        if (row < 0) return;
        // The answer 0 is the first button, OK; any other answer keeps the actor.
        if (KVDialogUtils::Alert(KVAssignVoicesDialog::kDeleteQuestion, std::string(),
                                 KVDialogUtils::kAlertKindWarning, KVDialogType::GetConstant(1), nullptr,
                                 "OK", "Cancel") != 0)
            return;
        mLogic.DeleteActor(row);
        FillActorLists();
    });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"), mActorName);
    form->addRow(QStringLiteral("Voice:"), mVoice);
    form->addRow(QStringLiteral("Speed:"), mSpeed);
    form->addRow(QStringLiteral("Pitch:"), mPitch);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mNew);
    buttons->addWidget(mDelete);
    buttons->addStretch();
    buttons->addWidget(mActorPreview);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(mActors);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // The controls stay off until ShowActor finds a selected actor.
    EnableActorControls(false);
    return page;
}

void KMAssignVoicesDialog::FillActorLists() {
    mFilling = true;
    // Read before the clear below, which loses the current row.
    const int actorRow = mActors->currentRow();
    for (QListWidget* list : {mCharacterActors, mNarratorActors, mActors}) {
        list->clear();
        for (const std::string& name : mLogic.GetActorNames()) list->addItem(QString::fromStdString(name));
    }
    mNarratorActors->setCurrentRow(mLogic.GetNarratorActor());
    mNarratorPreview->setEnabled(mLogic.GetActorCount() > 0);
    // The old row is selected again only if it still exists. With row 2 of three selected and two
    // actors left after a deletion, 2 < 2 fails, no row is selected and ShowActor turns the
    // controls off.
    if (actorRow >= 0 && actorRow < mActors->count()) mActors->setCurrentRow(actorRow);
    // Cleared before ShowCharacter, which sets and clears the flag itself. The flag does not nest:
    // calling ShowCharacter earlier, in the middle of the fill, would end the protection too soon.
    mFilling = false;
    ShowCharacter();
    ShowActor();
}

void KMAssignVoicesDialog::ShowCharacter() {
    mFilling = true;
    const int actor = mLogic.GetActorOfCharacter(mCharacters->currentRow());
    if (actor >= 0)
        mCharacterActors->setCurrentRow(actor);
    else
        mCharacterActors->clearSelection(), mCharacterActors->setCurrentRow(-1);
    mCharacterPreview->setEnabled(actor >= 0);
    mFilling = false;
}

void KMAssignVoicesDialog::ShowActor() {
    const int row = mActors->currentRow();
    EnableActorControls(row >= 0);
    if (row < 0) return;
    const KVActor& actor = mLogic.GetActor(row);
    mActorName->setText(QString::fromStdString(actor.GetName()));
    const int voice = mVoice->findData(QString::fromStdString(actor.GetVoiceSpec().macVoice));
    if (voice >= 0) mVoice->setCurrentIndex(voice);
    // A value between two stops is snapped as it is set, so 50 shows as 60. The actor's stored
    // level stays as it is until the user changes a control.
    mSpeed->setValue(static_cast<int>(KVAssignVoicesDialog::SliderOfLevel(actor.GetVoiceSpec().speed)));
    mPitch->setValue(static_cast<int>(KVAssignVoicesDialog::SliderOfLevel(actor.GetVoiceSpec().pitch)));
}

void KMAssignVoicesDialog::EnableActorControls(bool enabled) {
    // The New button is left out, so an actor can be added when none is selected or none exists.
    for (QWidget* control :
         std::initializer_list<QWidget*>{mDelete, mActorName, mVoice, mSpeed, mPitch, mActorPreview})
        control->setEnabled(enabled);
}

void KMAssignVoicesDialog::StoreActorVoice() {
    const int row = mActors->currentRow();
    if (row < 0) return;
    // Stores voice, speed and pitch together from the controls, whichever of them changed, then
    // plays the result from mLogic so that the user hears what was stored.
    mLogic.SetActorVoice(row, mVoice->currentData().toString().toStdString(),
                         KVAssignVoicesDialog::LevelOfSlider(mSpeed->value()),
                         KVAssignVoicesDialog::LevelOfSlider(mPitch->value()));
    KVAssignVoicesDialog::Preview(mLogic.GetActor(row).GetVoiceSpec(), mVoice->currentText().toStdString());
}

// The Cancel button, Escape and closing the window all arrive here. mLogic is told first, while
// the dialog is still open, and the base call then ends exec with a rejected result.
void KMAssignVoicesDialog::reject() {
    mLogic.Cancel();
    QDialog::reject();
}

// The dialog lives on the stack and exec returns when it closes, so the text has to last only for
// this call.
void KMAssignVoicesDialog::Run(KVSPText& text, QWidget* parent) {
    KMAssignVoicesDialog dialog(text, parent);
    dialog.exec();
}
