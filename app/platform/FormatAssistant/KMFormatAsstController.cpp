/*
 * Walks the front script's formatting problems with a KVProofreader and shows each one with its
 * correction. Reload binds a new proofreader and display context to the front script, and Next
 * drives the walk: it finds a problem, selects it in the pane, fills in the texts and sets the
 * buttons. Fix and Ignore act on the current problem and then go on through Next. Activation
 * events decide when Reload runs, with mReloaded keeping it to once per activation. Notifications
 * drop the proofreader as soon as its script closes or is no longer in front, because it holds on
 * to that script's text.
 */
#include "app/platform/FormatAssistant/KMFormatAsstController.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "Common/Core/KVException.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMDisplayMgr.h"
#include "platform/UI/KMDialogButtons.h"
#include "platform/UI/KMDialogTitle.h"
#include "platform/UI/KMDocumentWindow.h"
#include "script/Document/KVSPDocument.h"
#include "script/FormatAssistant/KVFormatAssistantOptionsDialog.h"
#include "script/Text/KVSPText.h"
#include "tagging/Model/KVTagMode.h"

namespace {

using Rule = KVProofreader::Rule;

// The rules as the window names them, in the order it lists them.
struct RuleBox {
    Rule rule;
    const char* title;
};
// This order is only the one on screen; mRuleBoxes is indexed by the rule's own value. A rule left
// out here would have no box, and GetRuleBox would dereference null for it.
constexpr RuleBox kRuleBoxes[] = {
    {Rule::kNoInitialSpace, "A paragraph must not begin with a space"},
    {Rule::kNoEmptyElement, "A paragraph must not be empty"},
    {Rule::kCharHaveDlg, "A character's name must be followed by dialogue"},
    {Rule::kNoConsecDlg, "A character must not speak twice in a row"},
    {Rule::kCharPrecedeDlg, "Dialogue must follow a character's name"},
};

// The front window's text display; null without one.
KVTextDisplay* FrontDisplay() {
    KMDisplayMgr* display = KMDisplayMgr::GetInstance();
    return display ? display->GetActiveTextDisplay() : nullptr;
}

// The front window's screenplay document; null without one or for another kind of document.
KVSPDocument* FrontScript() {
    KMDisplayMgr* display = KMDisplayMgr::GetInstance();
    return display ? dynamic_cast<KVSPDocument*>(display->GetCurrentDocument()) : nullptr;
}

// Room for two lines is kept even while the text is empty, so the window's layout stays steady as
// short messages come and go.
QLabel* MakeText(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setMinimumHeight(label->fontMetrics().lineSpacing() * 2);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

KMFormatAsstController::KMFormatAsstController() : QWidget(nullptr), mRules(KVProofreader::Rules::Load()) {
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("formatAssistant"));
    KMDialogTitle::Give(*this, QString::fromLatin1(kWindowTitle));

    auto* rules = new QGroupBox(QStringLiteral("Rules"), this);
    auto* rulesLayout = new QVBoxLayout(rules);
    for (const RuleBox& spec : kRuleBoxes) {
        auto* box = new QCheckBox(QString::fromLatin1(spec.title), rules);
        box->setObjectName(QString::fromLatin1(KVProofreader::GetRuleKey(spec.rule)));
        // Set before the signal is connected, so that showing the stored rules does not run
        // RuleChanged and save them again.
        box->setChecked(mRules.IsOn(spec.rule));
        const Rule rule = spec.rule;
        connect(box, &QCheckBox::toggled, this, [this, rule](bool on) { RuleChanged(rule, on); });
        rulesLayout->addWidget(box);
        mRuleBoxes[static_cast<int>(spec.rule)] = box;
    }

    auto* found = new QGridLayout;
    found->addWidget(new QLabel(QStringLiteral("Problem:"), this), 0, 0, Qt::AlignTop);
    mProblem = MakeText(this, "violation");
    found->addWidget(mProblem, 0, 1);
    found->addWidget(new QLabel(QStringLiteral("Correction:"), this), 1, 0, Qt::AlignTop);
    mCorrection = MakeText(this, "correction");
    found->addWidget(mCorrection, 1, 1);
    found->setColumnStretch(1, 1);

    const auto button = [this](const char* title, const char* name) {
        return KMDialogButtons::MakeActionButton(title, name, *this);
    };
    mOptions = button("Options...", "optionsButton");
    mIgnore = button("Ignore", "ignoreButton");
    mFix = button("Fix", "fixButton");
    mNext = button("Find Next", "nextButton");
    mNext->setDefault(true);
    connect(mNext, &QPushButton::clicked, this, &KMFormatAsstController::Next);
    connect(mFix, &QPushButton::clicked, this, &KMFormatAsstController::Fix);
    connect(mIgnore, &QPushButton::clicked, this, &KMFormatAsstController::Ignore);
    connect(mOptions, &QPushButton::clicked, this, &KMFormatAsstController::ShowOptions);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mOptions);
    buttons->addStretch(1);
    buttons->addWidget(mIgnore);
    buttons->addWidget(mFix);
    buttons->addWidget(mNext);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rules);
    layout->addLayout(found);
    layout->addLayout(buttons);
    setMinimumWidth(420);
    // No proofreader exists yet, so the three walking buttons stay off until Reload finds a
    // script.
    SetStates(false, false, false);

    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    center.AddObserver(this, KVDisplayMgr::kActiveDocumentChanged);
    center.AddObserver(this, KVFolioDocument::kDocumentClosed);
}

KMFormatAsstController::~KMFormatAsstController() {
    // The centre must not reach this object once its parts begin to go.
    KVNotificationCenter::GetInstance().RemoveObserver(this);
    mProofreader.reset();
}

void KMFormatAsstController::ShowAndFindNext() {
    show();
    raise();
    activateWindow();
    // Called directly because the activation event may arrive later, or not at all when the window
    // is already active. Reload sets mReloaded, so an activation event that comes after Next does
    // not start a new run and wipe the problem just found.
    Reload();
    Next();
}

void KMFormatAsstController::Reload() {
    mReloaded = true;
    // Made once and kept over later reloads, so it still goes back to the state from before the
    // first activation.
    if (!mToggle) mToggle = std::make_unique<KVTagModeStackToggle>();
    Show({}, {});
    // The old run goes before the front script is looked up, so without a script no proofreader is
    // left pointing at an earlier text.
    DropProofreader();
    KVSPDocument* document = FrontScript();
    KVSPText* text = document ? document->GetText() : nullptr;
    if (!text) {
        SetStates(false, false, false);
        return;
    }
    mDocument = document;
    mProofreader = std::make_unique<KVProofreader>(*text);
    mContext = std::make_unique<KVProofreaderContext>(&FrontDisplay);
    UpdateRules();
    // Nothing has been found yet: only Find Next makes sense.
    SetStates(false, false, true);
}

void KMFormatAsstController::ResignActive() {
    // The proofreader itself is kept; clearing the flag is what makes the next activation start a
    // new run.
    mReloaded = false;
    Show({}, {});
    SetStates(false, false, false);
}

void KMFormatAsstController::UpdateRules() {
    if (mProofreader) mProofreader->SetRules(mRules);
}

void KMFormatAsstController::RuleChanged(Rule rule, bool on) {
    // The choice is saved at once, even without a script, and a running proofreader gets the new
    // rules without losing its place in this window.
    mRules.Set(rule, on);
    mRules.Save();
    UpdateRules();
    // A rule switched on may find problems the walk ended without.
    if (on && mProofreader) mNext->setEnabled(true);
}

void KMFormatAsstController::Next() {
    if (!mProofreader) return;
    UpdateRules();
    // FindNext moves the proofreader on, so the correction, the selection and the button states
    // below are all read after it.
    const std::string problem = mProofreader->FindNext();
    const std::string correction = mProofreader->GetCorrection();
    RevealSelection();
    Show(problem, correction);
    // Once the view has scrolled to the problem.
    if (mProofreader->GetCurrentProblem())
        QMetaObject::invokeMethod(this, &KMFormatAsstController::KeepClearOfSelection, Qt::QueuedConnection);
    const bool found = mProofreader->GetCurrentProblem().has_value();
    // A problem that cannot be fixed leaves Fix off but Ignore and Find Next on. When nothing is
    // found all three go off, and Find Next comes back with a rule switched on or a new run.
    SetStates(found && mProofreader->CanFix(), found, found);
}

void KMFormatAsstController::Fix() {
    if (!mProofreader) return;
    mProofreader->Fix();
    // Next replaces the shown problem and sets the buttons again, so neither Fix nor Ignore has
    // to.
    Next();
}

void KMFormatAsstController::Ignore() {
    if (!mProofreader) return;
    mProofreader->Ignore();
    Next();
}

void KMFormatAsstController::ShowOptions() {
    try {
        KVFormatAssistantOptionsDialog dialog;
        dialog.Run();
    } catch (const KVException&) {
        // No options dialog to be had: nothing to show.
    }
}

// Selections made there stay when the window takes the keyboard back.
void KMFormatAsstController::RevealSelection() {
    KVSPText* text = mDocument ? mDocument->GetText() : nullptr;
    if (!text || !mContext) return;
    // The front window may have changed panes since the run began.
    mContext->UpdateDisplay();
    // The front pane may show another text, where this text's selection would mark the wrong
    // passage.
    if (!mContext->HasDisplay() || mContext->GetText() != static_cast<KVFolioText*>(text)) return;
    mContext->SelectRange(text->GetSelection());
    mContext->GetDisplay()->ScrollCaretIntoView();
}

// Takes the first visible view in the active window that shows the script's text. The result is in
// screen coordinates, to be compared with the window's frame.
QRect KMFormatAsstController::GetSelectionFrame() const {
    KVSPText* text = mDocument ? mDocument->GetText() : nullptr;
    KMDisplayMgr* display = KMDisplayMgr::GetInstance();
    KMDocumentWindow* window = display ? display->GetActiveDocumentWindow() : nullptr;
    QWidget* widget = window ? window->GetWidget() : nullptr;
    if (!text || !widget) return {};
    for (KMFolioTextView* view : widget->findChildren<KMFolioTextView*>()) {
        if (!view->isVisible() || view->GetFolioText() != static_cast<KVFolioText*>(text)) continue;
        const KVGenericRange<int> selection = text->GetSelection();
        // The view draws at its own pane's scroll position, which the text's may have left.
        const KVGenericPoint<int> kept = text->GetScrollPosition();
        const KVGenericPoint<int> place = view->GetDisplayPane()->GetScrollPosition();
        // The caret rectangles are worked out from the text's own scroll position, so the pane's
        // is lent to the text for the two calls and put back straight after. Leaving it changed
        // would move the text's kept position from a method that only asks.
        if (place != kept) text->SetScrollPositionRaw(place);
        const KVGenericRect<int> first = text->GetCaretRect(KVRangeSpec(selection.start));
        const KVGenericRect<int> last = text->GetCaretRect(KVRangeSpec(selection.end));
        if (place != kept) text->SetScrollPositionRaw(kept);
        const int top = std::min(first.y, last.y);
        const int bottom = std::max(first.y + first.height, last.y + last.height);
        // The lines run across the view; only what the view shows counts.
        const QRect lines = QRect(0, top, view->width(), std::max(1, bottom - top)).intersected(view->rect());
        if (lines.isEmpty()) return {};
        return QRect(view->mapToGlobal(lines.topLeft()), lines.size());
    }
    return {};
}

// Moves the window only up or down, and only when it overlaps the selection; an empty selection
// frame leaves it alone.
void KMFormatAsstController::KeepClearOfSelection() {
    const QRect problem = GetSelectionFrame();
    const QRect frame = frameGeometry();

    if (problem.isEmpty() || !frame.intersects(problem)) return;
    constexpr int kGap = 8;
    const QScreen* shown = screen();
    const QRect room = shown ? shown->availableGeometry() : QRect();
    // QRect::bottom() is the last row inside, hence the + 1. A problem at y 300 and 40 high has
    // bottom 339, so the window goes to 348.
    int top = problem.bottom() + 1 + kGap;
    if (!room.isEmpty() && top + frame.height() > room.bottom() + 1) {
        // On a screen with rows 0 to 599, a window 280 high would end at 628 below that problem,
        // so it goes above, to 300 - 8 - 280 = 12. One 300 high would need -8 and does not move.
        top = problem.top() - kGap - frame.height();
        // No room above either: the window stays where it is.
        if (top < room.top()) return;
    }
    move(frame.left(), top);
}

void KMFormatAsstController::Show(const std::string& problem, const std::string& correction) {
    mProblem->setText(QString::fromStdString(problem));
    mCorrection->setText(QString::fromStdString(correction));
}

void KMFormatAsstController::SetStates(bool canFix, bool hasError, bool canNext) {
    mFix->setEnabled(canFix);
    mIgnore->setEnabled(hasError);
    mNext->setEnabled(canNext);
}

void KMFormatAsstController::DropProofreader() {
    // The context is made for the same run as the proofreader, and mDocument is set only along
    // with them, so the three are cleared together.
    mContext.reset();
    mProofreader.reset();
    mDocument = nullptr;
}

void KMFormatAsstController::Notify(const KVNotification& notification) {
    if (!mProofreader) return;
    // The proofreader walks the front script's text only while that script stays in front.
    const bool closed =
        notification.GetName() == KVFolioDocument::kDocumentClosed &&
        notification.GetSender() == static_cast<const void*>(static_cast<KVFolioDocument*>(mDocument));
    // Closing is tested on its own, since the closing script may still be the front one when the
    // notification comes.
    if (closed || FrontScript() != mDocument) {
        DropProofreader();
        Show({}, {});
        SetStates(false, false, false);
    }
}

bool KMFormatAsstController::event(QEvent* event) {
    // The flag spares the run that ShowAndFindNext has already started. Both events still go on to
    // QWidget below.
    if (event->type() == QEvent::WindowActivate && !mReloaded) Reload();
    if (event->type() == QEvent::WindowDeactivate) ResignActive();
    return QWidget::event(event);
}

void KMFormatAsstController::closeEvent(QCloseEvent* event) {
    // Tag mode returns to what it was before the window first became active.
    mToggle.reset();
    // The next activation starts a new run; until then the old proofreader may stay, and Notify
    // still drops it if its script goes.
    mReloaded = false;
    QWidget::closeEvent(event);
}
