/*
 * Lays out the scene fields beside the cast list and joins the widgets to the pane's model. Edits
 * go from the widgets to CommitEdits, which reads them back through the overridden getters; a
 * refresh goes the other way, through the setters. RefreshData compares a snapshot of the scenes
 * and controls with the last one and rewrites the fields only when they differ. Teardown has a
 * fixed order, because deleting the view can still send focus events into this object.
 */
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
#include "Common/Prefs/KVPreferences.h"
#include "app/platform/Navigator/KMNavCastListPanel.h"
#include "app/platform/Navigator/KMNavPaneFocus.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "script/Panes/KVScriptPaneInterface.h"
#include "script/Script/KVScript.h"

KMNavScenePropertiesController::KMNavScenePropertiesController()
    : KMNavDetailPanel("sceneProperties"), mCastList(std::make_unique<KMNavCastListController>()) {
    QWidget* const view = GetView();
    auto* layout = new QHBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* fields = new QVBoxLayout;
    mHeading = new QLabel(view);
    mHeading->setObjectName("heading");
    mHeading->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fields->addWidget(mHeading);
    auto* form = new QFormLayout;
    mTitle = MakeLineField("title");
    form->addRow("Title:", mTitle);
    mColor = MakeColorPopup();
    form->addRow("Color:", mColor);
    fields->addLayout(form);
    fields->addWidget(new QLabel("Summary:", view));
    mSummaryView = MakeTextView("summary");
    mSummaryView->setTabChangesFocus(false);
    fields->addWidget(mSummaryView, 1);
    mCastButton = new QToolButton(view);
    mCastButton->setObjectName("castListToggle");
    mCastButton->setCheckable(true);
    mCastButton->setText("Cast");
    mCastButton->setToolTip("Show or hide the scene's cast list");
    fields->addWidget(mCastButton, 0, Qt::AlignLeft);
    layout->addLayout(fields, 3);
    layout->addWidget(mCastList->GetView(), 2);

    // No callback for the title: its editingFinished signal, sent on Return and on losing the
    // focus, commits it.
    KMNavPaneFocus::Watch(*mTitle, {});
    // The summary loses focus also while the view is being deleted, after the title went.
    KMNavPaneFocus::Watch(*mSummaryView, [this] {
        if (!mTearingDown) CommitEdits();
    });
    QObject::connect(mTitle, &QLineEdit::editingFinished, view, [this] { CommitEdits(); });
    QObject::connect(mColor, &QComboBox::activated, view, [this](int index) { ColorChosen(index); });
    QObject::connect(mCastButton, &QToolButton::toggled, view,
                     [this](bool shown) { SetHideCastList(!shown); });

    // SetHideCastList and RefreshData use the button, the cast list and the fields, so they come
    // after all of these are built.
    bool hide = true;
    KVPreferences().GetBool(kHideCastListPreference, hide);
    SetHideCastList(hide);
    RefreshData();
}

// The flag goes up first, so that a summary losing the focus during DeleteView commits nothing.
// The cast list is released while the parent view still exists, and the view is deleted here
// rather than in the base destructor, where the members that the callbacks use would be gone.
KMNavScenePropertiesController::~KMNavScenePropertiesController() {
    mTearingDown = true;
    KMNavScenePropertiesController::Unsubscribe();
    mCastList.reset();
    DeleteView();
}

void KMNavScenePropertiesController::Subscribe() {
    KVNavScenePropertiesController::Subscribe();
    mCastList->Subscribe();
}

// The check lets this run after the cast list has been released.
void KMNavScenePropertiesController::Unsubscribe() {
    KVNavScenePropertiesController::Unsubscribe();
    if (mCastList) mCastList->Unsubscribe();
}

// Takes the snapshot that RefreshData compares. One current scene gives one offset and seven
// values: colour, title, summary and heading from the script, then the three texts the controls
// hold. Three selected scenes with none current give three offsets and six values: three colours
// and the same three control texts. Without a script or a valid scene the control texts remain.
KMNavScenePropertiesController::Shown KMNavScenePropertiesController::CurrentlyShown() const {
    Shown shown;
    KVScriptPaneInterface* pane = KVNavigatorPanes::GetActiveScriptPane();
    shown.script = KVNavigatorPanes::GetActiveScript();
    shown.scene = GetSceneIndex();
    const auto add = [&](const KVScene& scene) {
        shown.selected.push_back(scene.GetOffset());
        shown.values.push_back(scene.GetColor().GetColor().ToHexString());
    };
    // The selection counts only while no one scene is current (several scenes selected).
    if (shown.scene < 0)
        for (const KVScene& scene : GetSelectedScenes(pane)) add(scene);
    if (shown.script && shown.scene >= 0) {
        const KVScene scene = shown.script->GetScene(shown.scene);
        if (scene.IsValid()) {
            add(scene);
            shown.values.insert(shown.values.end(),
                                {scene.GetTitle(), scene.GetSummary().GetText(), scene.GetHeading()});
        }
    }
    // The controls: a value the writer changed is shown over again, as a refresh always did.
    shown.values.insert(shown.values.end(),
                        {mTitle->text().toStdString(), mSummaryView->toPlainText().toStdString(),
                         mHeading->text().toStdString()});
    shown.colorIndex = mColor->currentIndex();
    shown.editingDisabled = IsEditingDisabled();
    return shown;
}

void KMNavScenePropertiesController::RefreshData() {
    mShowing = true;
    // A key's notifications each ask for a refresh: the fields are rewritten only when the
    // scenes they show or the controls have changed since the last one.
    if (!mShown || !(*mShown == CurrentlyShown())) {
        KVNavScenePropertiesController::RefreshData();
        // Taken again after the rewrite, since the snapshot includes the controls' contents: one
        // taken before would hold the old texts and cause a needless rewrite next time.
        mShown = CurrentlyShown();
        ++mRebuilds;
    }
    // The cast list is refreshed every time, also when the fields were left alone, as the snapshot
    // doesn't cover it.
    mCastList->SetCharacter(GetSceneIndex(), mCastList->GetCurrentName());
    mCastList->RefreshData();
    mShowing = false;
}

void KMNavScenePropertiesController::MakeFirstResponderIn(QWidget*) {
    // A disabled or hidden summary doesn't take the focus.
    if (mSummaryView->isEnabled() && GetView()->isVisible()) mSummaryView->setFocus(Qt::OtherFocusReason);
}

void KMNavScenePropertiesController::SetHideCastList(bool hide) {
    mHideCastList = hide;
    {
        // setChecked emits toggled, which is connected to this method; unblocked, it would run the
        // whole method a second time.
        const QSignalBlocker blocker(mCastButton);
        mCastButton->setChecked(!hide);
    }
    mCastList->GetView()->setVisible(!hide);
    KVPreferences().SetBool(kHideCastListPreference, hide);
    KVUsageAnalytics::TrackEvent(hide ? "ShowCharacterInfo" : "HideCharacterInfo", "Navigator", "");
}

// A named colour is committed together with the other edits. For the custom entry SendCustomColor
// answers false at once, as the panel is not modal, so the refresh follows immediately. If the
// pop-up stood on another entry before, its index now differs from the snapshot and the fields are
// rewritten from the scene while the writer is still choosing.
void KMNavScenePropertiesController::ColorChosen(int index) {
    if (index != GetCustomColorIndex()) {
        CommitEdits();
        return;
    }
    RequestColor();
    if (!SendCustomColor(GetColor(), GetSubjectSender())) RefreshData();
}

std::string KMNavScenePropertiesController::GetTitleText() const {
    return mTitle->text().toStdString();
}

void KMNavScenePropertiesController::SetTitleText(const std::string& text) {
    KVNavScenePropertiesController::SetTitleText(text);
    ShowText(*mTitle, text);
}

int KMNavScenePropertiesController::GetSelectedColorIndex() const {
    return mColor->currentIndex();
}

void KMNavScenePropertiesController::SelectColorIndex(int index) {
    KVNavScenePropertiesController::SelectColorIndex(index);
    // setCurrentIndex doesn't emit activated, so showing a colour here doesn't commit one.
    mColor->setCurrentIndex(index);
}

// If the model holds "Rain" in bold and the view still reads "Rain", the formatted text is
// returned. Once the writer makes it "Rain!", the result is "Rain!" without formatting.
KVAttributedString KMNavScenePropertiesController::GetSummary() const {
    KVAttributedString summary = KVNavScenePropertiesController::GetSummary();
    const std::string text = mSummaryView->toPlainText().toStdString();
    // The shown summary keeps its formatting until the writer changes its text.
    if (summary.GetText() != text) summary = KVAttributedString(text, {});
    return summary;
}

// The model gets the formatted text, the view just its characters.
void KMNavScenePropertiesController::SetSummaryText(const KVAttributedString& text) {
    KVNavScenePropertiesController::SetSummaryText(text);
    ShowText(*mSummaryView, QString::fromStdString(text.GetText()));
}

std::string KMNavScenePropertiesController::GetHeadingText() const {
    return mHeading->text().toStdString();
}

void KMNavScenePropertiesController::SetHeadingText(const std::string& text) {
    KVNavScenePropertiesController::SetHeadingText(text);
    mHeading->setText(QString::fromStdString(text));
    // Set together with the label, so that hovering doesn't show the heading of an earlier scene.
    mHeading->setToolTip(QString::fromStdString(text));
}

void KMNavScenePropertiesController::SetTitleEnabled(bool enabled) {
    KVNavScenePropertiesController::SetTitleEnabled(enabled);
    mTitle->setEnabled(enabled);
}

// Disabling the summary while it has the focus takes the focus away, so CommitEdits can run inside
// this call.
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
