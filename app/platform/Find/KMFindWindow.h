#pragma once
// KMFindWindow: the Qt window of the find dialog: its two tabs and their controls.

#include <QDialog>
#include <QPointer>

#include "platform/UI/KMDialogControls.h"

class KVFindReplaceDialog;
class KVGotoDialog;

// Shows the values of the two tabs' logic and hands every edit back to them; the buttons run the
// logic's actions and the window then shows the values again. A tool window over the document
// windows, not modal.
class KMFindWindow : public QDialog {
public:
    static constexpr int kFindTab = 0;
    static constexpr int kGoToTab = 1;

    KMFindWindow(KVFindReplaceDialog& find, KVGotoDialog& go, QWidget* parent = nullptr);

    // Shows the tab, the go-to kind (-1 keeps it) and brings the window forward.
    void ShowPage(int tab, int goToKind);
    // Shows the logic's values again (after an action or a change of front window).
    void Refresh();
    // The tab shown: kFindTab or kGoToTab.
    int GetCurrentTab() const;

protected:
    // Gives the keyboard back to the window it was shown from: without a window manager nothing
    // else would, and no window would have the focus.
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* MakeFindTab();
    QWidget* MakeGoToTab();
    void ReadFindValues();
    void RefreshFind();
    void RefreshGoTo();
    void RefreshGoToList();
    void UpdateGoToButtons();
    void RunFind(void (KMFindWindow::*action)());
    void Find();
    void Replace();
    void ReplaceAll();
    void Go();
    void Step(bool next);

    KVFindReplaceDialog& mFind;
    KVGotoDialog& mGo;
    bool mRefreshing = false;
    // The window that was active when this one was brought forward.
    QPointer<QWidget> mShownFrom;

    QTabWidget* mTabs = nullptr;
    QComboBox* mFindField = nullptr;
    QComboBox* mReplaceField = nullptr;
    QCheckBox* mMatchCase = nullptr;
    QCheckBox* mWholeWords = nullptr;
    QCheckBox* mBackwards = nullptr;
    QListWidget* mElements = nullptr;
    QLabel* mResult = nullptr;
    QPushButton* mFindButton = nullptr;
    QPushButton* mReplaceButton = nullptr;
    QPushButton* mReplaceAllButton = nullptr;

    QComboBox* mKinds = nullptr;
    QStackedWidget* mTargets = nullptr;
    QLineEdit* mPageField = nullptr;
    QLineEdit* mSceneField = nullptr;
    QComboBox* mParElements = nullptr;
    QLineEdit* mParStart = nullptr;
    QListWidget* mTargetList = nullptr;
    QPushButton* mGoButton = nullptr;
    QPushButton* mNextButton = nullptr;
    QPushButton* mPreviousButton = nullptr;
};
