#include "app/platform/Navigator/KMNavScenePanel.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Prefs/KVPreferences.h"
#include "app/platform/Colors/KMColorMenuMgr.h"
#include "app/platform/Navigator/KMNavCastListPanel.h"
#include "app/platform/Navigator/KMNavPaneFocus.h"
#include "navigator/Panes/KVColorMessage.h"

KMNavScenePropertiesController::KMNavScenePropertiesController()
    : mView(new QWidget), mCastList(std::make_unique<KMNavCastListController>()) {
    mView->setObjectName("sceneProperties");
    auto* layout = new QHBoxLayout(mView);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* fields = new QVBoxLayout;
    mHeading = new QLabel(mView);
    mHeading->setObjectName("heading");
    mHeading->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fields->addWidget(mHeading);
    auto* form = new QFormLayout;
    mTitle = new QLineEdit(mView);
    mTitle->setObjectName("title");
    form->addRow("Title:", mTitle);
    mColor = new QComboBox(mView);
    mColor->setObjectName("color");
    KMColorMenuMgr::FillPopUpButton(*mColor, &KVColor::GetMenuColors());
    form->addRow("Color:", mColor);
    fields->addLayout(form);
    fields->addWidget(new QLabel("Summary:", mView));
    mSummaryView = new QPlainTextEdit(mView);
    mSummaryView->setObjectName("summary");
    mSummaryView->setTabChangesFocus(false);
    fields->addWidget(mSummaryView, 1);
    mCastButton = new QToolButton(mView);
    mCastButton->setObjectName("castListToggle");
    mCastButton->setCheckable(true);
    mCastButton->setText("Cast");
    mCastButton->setToolTip("Show or hide the scene's cast list");
    fields->addWidget(mCastButton, 0, Qt::AlignLeft);
    layout->addLayout(fields, 3);
    layout->addWidget(mCastList->GetView(), 2);

    KMNavPaneFocus::Watch(*mTitle, {});
    // The summary loses focus also while the view is being deleted, after the title went.
    KMNavPaneFocus::Watch(*mSummaryView, [this] {
        if (!mTearingDown) CommitEdits();
    });
    QObject::connect(mTitle, &QLineEdit::editingFinished, mView, [this] { CommitEdits(); });
    QObject::connect(mColor, &QComboBox::activated, mView, [this](int index) { ColorChosen(index); });
    QObject::connect(mCastButton, &QToolButton::toggled, mView,
                     [this](bool shown) { SetHideCastList(!shown); });

    bool hide = true;
    KVPreferences().GetBool(kHideCastListPreference, hide);
    SetHideCastList(hide);
    RefreshData();
}

KMNavScenePropertiesController::~KMNavScenePropertiesController() {
    mTearingDown = true;
    KMNavScenePropertiesController::Unsubscribe();
    mCastList.reset();
    delete mView.data();
}

void KMNavScenePropertiesController::Subscribe() {
    KVNavScenePropertiesController::Subscribe();
    mCastList->Subscribe();
}

void KMNavScenePropertiesController::Unsubscribe() {
    KVNavScenePropertiesController::Unsubscribe();
    if (mCastList) mCastList->Unsubscribe();
}

void KMNavScenePropertiesController::RefreshData() {
    mShowing = true;
    KVNavScenePropertiesController::RefreshData();
    mCastList->SetCharacter(GetSceneIndex(), mCastList->GetCurrentName());
    mCastList->RefreshData();
    mShowing = false;
}

void KMNavScenePropertiesController::MakeFirstResponderIn(QWidget*) {
    if (mSummaryView->isEnabled() && mView->isVisible()) mSummaryView->setFocus(Qt::OtherFocusReason);
}

void KMNavScenePropertiesController::SetHideCastList(bool hide) {
    mHideCastList = hide;
    {
        const QSignalBlocker blocker(mCastButton);
        mCastButton->setChecked(!hide);
    }
    mCastList->GetView()->setVisible(!hide);
    KVPreferences().SetBool(kHideCastListPreference, hide);
    KVUsageAnalytics::TrackEvent(hide ? "ShowCharacterInfo" : "HideCharacterInfo", "Navigator", "");
}

void KMNavScenePropertiesController::ColorChosen(int index) {
    if (index != GetCustomColorIndex()) {
        CommitEdits();
        return;
    }
    const KVColor current = GetColor();
    const KVColor start = current == KVColor::Unset || current == KVColor::None ? KVColor::None : current;
    KVColor chosen = start;
    RequestColor();
    if (!KMColorMenuMgr::RunCustomColorPanel(start, chosen)) {
        RefreshData();
        return;
    }
    // The panel answers this pane alone.
    const KVColorMessage message(chosen);
    KVNotificationCenter::GetInstance().Dispatch(KVNotification(&message, GetSubjectSender()));
}

std::string KMNavScenePropertiesController::GetTitleText() const {
    return mTitle->text().toStdString();
}

void KMNavScenePropertiesController::SetTitleText(const std::string& text) {
    KVNavScenePropertiesController::SetTitleText(text);
    if (mTitle->text().toStdString() != text) mTitle->setText(QString::fromStdString(text));
}

int KMNavScenePropertiesController::GetSelectedColorIndex() const {
    return mColor->currentIndex();
}

void KMNavScenePropertiesController::SelectColorIndex(int index) {
    KVNavScenePropertiesController::SelectColorIndex(index);
    mColor->setCurrentIndex(index);
}

KVAttributedString KMNavScenePropertiesController::GetSummary() const {
    KVAttributedString summary = KVNavScenePropertiesController::GetSummary();
    const std::string text = mSummaryView->toPlainText().toStdString();
    // The shown summary keeps its formatting until the writer changes its text.
    if (summary.GetText() != text) summary = KVAttributedString(text, {});
    return summary;
}

void KMNavScenePropertiesController::SetSummaryText(const KVAttributedString& text) {
    KVNavScenePropertiesController::SetSummaryText(text);
    const QString shown = QString::fromStdString(text.GetText());
    if (mSummaryView->toPlainText() != shown) mSummaryView->setPlainText(shown);
}

std::string KMNavScenePropertiesController::GetHeadingText() const {
    return mHeading->text().toStdString();
}

void KMNavScenePropertiesController::SetHeadingText(const std::string& text) {
    KVNavScenePropertiesController::SetHeadingText(text);
    mHeading->setText(QString::fromStdString(text));
    mHeading->setToolTip(QString::fromStdString(text));
}

void KMNavScenePropertiesController::SetTitleEnabled(bool enabled) {
    KVNavScenePropertiesController::SetTitleEnabled(enabled);
    mTitle->setEnabled(enabled);
}

void KMNavScenePropertiesController::SetSummaryEnabled(bool enabled) {
    KVNavScenePropertiesController::SetSummaryEnabled(enabled);
    mSummaryView->setEnabled(enabled);
}

void KMNavScenePropertiesController::SetColorEnabled(bool enabled) {
    KVNavScenePropertiesController::SetColorEnabled(enabled);
    mColor->setEnabled(enabled);
}

void KMNavScenePropertiesController::SetHeadingEnabled(bool enabled) {
    KVNavScenePropertiesController::SetHeadingEnabled(enabled);
    mHeading->setEnabled(enabled);
}
