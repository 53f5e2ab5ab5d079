/*
 * Turns clicks in the floating speech window into calls on the player that the dialog supplies,
 * then redraws the controls from that player's state. The player is fetched again through mDialog
 * in each operation and may be null, so no pointer to it is kept. The player decides whether
 * speech is playing, paused or stopped; mShowsPause only mirrors what UpdateButtons last drew.
 * Playing and moving by paragraph also check for a substitute voice to announce, and closing the
 * window goes through the same stop path as the Stop button.
 */
#include "app/platform/Speech/KMSpeechControlDialogController.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "Common/Speech/KVTextToSpeechEngine.h"
#include "Common/Strings/KVXMLStringMgr.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "aids/speech/KVTextToSpeechPlayer.h"
#include "app/Shell/KVAppKeys.h"
#include "app/platform/Speech/KMSpeechControlDialog.h"
#include "script/Text/KVSPText.h"

namespace {

// The dynamic_cast gives null for a missing text interface as well as for text of another kind, so
// both count as not being a screenplay.
bool FrontIsScreenplay() {
    KVTextDisplay* display = KMSpeechControlDialog::GetFrontDisplay();
    return display && dynamic_cast<KVSPText*>(display->GetTextInterface());
}

// An engine that does not exist yet counts as having no sound.
bool HasSound() {
    const KVTextToSpeechEngine* engine = KVTextToSpeechEngine::PeekInstance();
    return engine && engine->HasSoundOutput();
}

// Every state other than speaking or paused gets the stopped text. The result is empty when there
// is no string manager, and UpdateButtons takes that as a reason to keep the status already shown.
std::string StatusText(int state) {
    const std::string& key = state == KVTextToSpeechPlayer::kSpeaking ? KVAppKeys::kSpeechPlaying
                             : state == KVTextToSpeechPlayer::kPaused ? KVAppKeys::kSpeechPaused
                                                                      : KVAppKeys::kSpeechStopped;
    const KVXMLStringMgr* strings = KVXMLStringMgr::GetInstance();
    return strings ? strings->GetString(key) : std::string();
}

}  // namespace

std::string KMSpeechControlDialogController::StandInNotice(const std::string& wanted,
                                                           const std::string& used) {
    return "The voice \u201C" + wanted + "\u201D is not installed here: \u201C" + used +
           "\u201D reads in its place.";
}

// The window has no Qt parent, so its lifetime is up to whoever creates it, while the labels and
// buttons are its children and go with it. The dialog is held by reference and must outlive this
// object. It must also be able to answer GetPlayer during this constructor, because UpdateButtons
// runs at the end.
KMSpeechControlDialogController::KMSpeechControlDialogController(KMSpeechControlDialog& dialog)
    : QWidget(nullptr, Qt::Tool), mDialog(dialog) {
    setWindowTitle(QString::fromUtf8(kTitle));
    setObjectName(QStringLiteral("SpeechControlDialog"));
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout();
    layout->addLayout(buttons);
    mBackButton = MakeButton(QStringLiteral("Previous Paragraph"));
    mBackButton->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    mPlayButton = MakeButton(QStringLiteral("Play"));
    mPlayButton->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    mStopButton = MakeButton(QStringLiteral("Stop"));
    mStopButton->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    mForwardButton = MakeButton(QStringLiteral("Next Paragraph"));
    mForwardButton->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    mReadAlongButton = MakeButton(QStringLiteral("Read Along"));
    mReadAlongButton->setText(QStringLiteral("Read Along"));
    mReadAlongButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Qt flips a checkable button before it emits clicked, so DoToggleReadAlong reads the new
    // state.
    mReadAlongButton->setCheckable(true);
    for (QToolButton* button : {mBackButton, mPlayButton, mStopButton, mForwardButton, mReadAlongButton})
        buttons->addWidget(button);
    mStatusLabel = new QLabel(this);
    mStatusLabel->setObjectName(QStringLiteral("statusLabel"));
    layout->addWidget(mStatusLabel);
    mNoticeLabel = new QLabel(this);
    mNoticeLabel->setWordWrap(true);
    mNoticeLabel->hide();
    layout->addWidget(mNoticeLabel);
    connect(mBackButton, &QToolButton::clicked, this, [this] { DoPreviousParagraph(); });
    connect(mPlayButton, &QToolButton::clicked, this, [this] { DoPlaySpeech(); });
    connect(mStopButton, &QToolButton::clicked, this, [this] { DoStopSpeech(); });
    connect(mForwardButton, &QToolButton::clicked, this, [this] { DoSkipParagraph(); });
    connect(mReadAlongButton, &QToolButton::clicked, this, [this] { DoToggleReadAlong(); });
    // Centred on the screen when it is made.
    adjustSize();
    // adjustSize has to come first, since rect() must already have its final size. Subtracting the
    // window's own centre turns the screen centre into a top left corner: a window 300 wide on an
    // area 1000 wide starting at 0 is placed at x = 350.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    UpdateButtons();
}

// The button is a child of this window and takes no keyboard focus, so clicking it leaves the
// focus where it was.
QToolButton* KMSpeechControlDialogController::MakeButton(const QString& toolTip) {
    auto* button = new QToolButton(this);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(false);
    button->setIconSize(QSize(24, 24));
    return button;
}

// One button serves three operations, chosen by the player's state: speaking pauses, paused
// resumes, and anything else starts a new reading. The conditions repeat those that enable the
// button, because this method is public and can be called without a click.
void KMSpeechControlDialogController::DoPlaySpeech() {
    KVTextToSpeechPlayer* player = mDialog.GetPlayer();
    // Without a sound device nothing is heard and no paragraph would ever end.
    if (!player || !HasSound() || !FrontIsScreenplay()) return;
    if (player->GetState() == KVTextToSpeechPlayer::kSpeaking) {
        player->Pause();
    } else if (player->IsPaused()) {
        player->Resume();
    } else {
        DoStopSpeech();
        player->Start(KVSelectionRangeSpec(), nullptr);
    }
    ShowStandIn();
    UpdateButtons();
}

// Needs neither sound nor a screenplay in front, so a reading can still be stopped after another
// window has come forward. UpdateButtons enables Stop on the same terms.
void KMSpeechControlDialogController::DoStopSpeech() {
    if (KVTextToSpeechPlayer* player = mDialog.GetPlayer()) player->Stop();
    UpdateButtons();
}

void KMSpeechControlDialogController::DoSkipParagraph() {
    if (KVTextToSpeechPlayer* player = mDialog.GetPlayer()) player->SkipParagraph();
    ShowStandIn();
    UpdateButtons();
}

void KMSpeechControlDialogController::DoPreviousParagraph() {
    if (KVTextToSpeechPlayer* player = mDialog.GetPlayer()) player->PreviousParagraph();
    ShowStandIn();
    UpdateButtons();
}

// Here the button's state goes to the player; UpdateButtons carries it the other way with
// setChecked. That emits toggled but not clicked, so the two do not call each other in a loop.
void KMSpeechControlDialogController::DoToggleReadAlong() {
    if (KVTextToSpeechPlayer* player = mDialog.GetPlayer())
        player->SetReadAlong(mReadAlongButton->isChecked());
}

void KMSpeechControlDialogController::ShowStandIn() {
    KVTextToSpeechEngine* engine = KVTextToSpeechEngine::PeekInstance();
    if (!engine) return;
    if (const auto standIn = engine->TakeNewStandIn()) {
        // An empty stored voice name would leave empty quotation marks in the sentence.
        const std::string wanted = standIn->wanted.empty() ? std::string("(none)") : standIn->wanted;
        mNoticeLabel->setText(
            QString::fromStdString(StandInNotice(wanted, engine->GetVoiceDisplayName(standIn->used))));
        mNoticeLabel->show();
    }
}

void KMSpeechControlDialogController::SetStatus(const std::string& text) {
    const QString status = QString::fromUtf8(kStatusPrefix) + QString::fromStdString(text);
    if (mStatusLabel->text() != status) mStatusLabel->setText(status);
}

// Can be called at any time, since it only reads the player, the engine and the front display and
// changes nothing but controls. Without a player all five buttons are disabled, and the icon and
// status keep what they last showed.
void KMSpeechControlDialogController::UpdateButtons() {
    KVTextToSpeechPlayer* player = mDialog.GetPlayer();
    const bool screenplay = FrontIsScreenplay();
    const bool sound = HasSound();
    if (!player) {
        for (QToolButton* button : {mForwardButton, mBackButton, mPlayButton, mReadAlongButton, mStopButton})
            button->setEnabled(false);
        return;
    }
    const int state = player->GetState();
    // A paused reading still counts as reading, so the paragraph buttons work during a pause.
    const bool reading = state == KVTextToSpeechPlayer::kSpeaking || state == KVTextToSpeechPlayer::kPaused;
    mShowsPause = state == KVTextToSpeechPlayer::kSpeaking;
    mPlayButton->setIcon(style()->standardIcon(mShowsPause ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    mPlayButton->setToolTip(mShowsPause ? QStringLiteral("Pause") : QStringLiteral("Play"));
    mReadAlongButton->setChecked(player->GetReadAlong());
    // Without a sound device nothing can be heard, and no reading could ever end.
    mPlayButton->setEnabled(screenplay && sound);
    mReadAlongButton->setEnabled(screenplay);
    mForwardButton->setEnabled(screenplay && sound && reading);
    mBackButton->setEnabled(screenplay && sound && reading);
    mStopButton->setEnabled(true);
    // The missing device takes precedence over the player's state in the status line.
    if (!sound) {
        SetStatus(kNoSoundDevice);
        return;
    }
    const std::string status = StatusText(state);
    if (!status.empty()) SetStatus(status);
}

void KMSpeechControlDialogController::AttemptClose() {
    DoStopSpeech();
}

// The reading is stopped before the window goes, because a closed window would leave no controls
// to stop it with.
void KMSpeechControlDialogController::closeEvent(QCloseEvent* event) {
    AttemptClose();
    event->accept();
}

// Another document may have come to the front while this window was inactive, so the controls are
// refreshed on activation. The event still goes on to QWidget for its normal handling.
bool KMSpeechControlDialogController::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) UpdateButtons();
    return QWidget::event(event);
}
