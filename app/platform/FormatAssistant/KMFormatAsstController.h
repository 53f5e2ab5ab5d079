#pragma once
// KMFormatAsstController: the floating format assistant window, which walks the front script's
// formatting problems one at a time.

#include <QRect>
#include <QWidget>

#include <array>
#include <memory>
#include <string>

#include "Common/Notify/KVObserver.h"
#include "script/FormatAssistant/KVProofreader.h"
#include "script/FormatAssistant/KVProofreaderContext.h"

class KVSPDocument;
class KVTagModeStackToggle;
class QCheckBox;
class QLabel;
class QPushButton;

// A modeless tool window: the five rule switches (kept in the preferences; none stored: all
// on), the problem shown and its proposed correction, and Next, Fix, Ignore and Options....
// Becoming the active window remakes the proofreader for the front script (ignored problems are
// forgotten then) and switches tag mode off until the window closes; losing it clears the shown
// problem. A problem shown under the window is kept clear of it: the window moves below the
// problem, or above it when the screen has no room below. Without a front script the buttons stay
// off and do nothing. Main thread only.
class KMFormatAsstController : public QWidget, public KVObserver {
    Q_OBJECT
public:
    static constexpr const char* kWindowTitle = "Format Assistant";

    KMFormatAsstController();
    ~KMFormatAsstController() override;

    // Brings the window to the front over the front script and shows the next problem.
    void ShowAndFindNext();

    // The window became the active one: a new proofreader for the front script.
    void Reload();
    // The window stopped being the active one: the shown problem is cleared.
    void ResignActive();
    void Next();
    void Fix();
    void Ignore();
    void ShowOptions();

    KVProofreader* GetProofreader() const { return mProofreader.get(); }
    // Where the selection of the front script lies on the screen, from its first line to its
    // last, across the view showing it; empty when no view shows it.
    QRect GetSelectionFrame() const;
    QCheckBox& GetRuleBox(KVProofreader::Rule rule) const { return *mRuleBoxes[static_cast<int>(rule)]; }
    QLabel& GetProblemText() const { return *mProblem; }
    QLabel& GetCorrectionText() const { return *mCorrection; }
    QPushButton& GetNextButton() const { return *mNext; }
    QPushButton& GetFixButton() const { return *mFix; }
    QPushButton& GetIgnoreButton() const { return *mIgnore; }
    QPushButton& GetOptionsButton() const { return *mOptions; }

    void Notify(const KVNotification& notification) override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void RuleChanged(KVProofreader::Rule rule, bool on);
    void UpdateRules();
    // The problem selected in the text is selected in the front window's pane too, and scrolled to.
    void RevealSelection();
    // Moves the window off the selection when it covers it.
    void KeepClearOfSelection();
    void Show(const std::string& problem, const std::string& correction);
    void SetStates(bool canFix, bool hasError, bool canNext);
    void DropProofreader();

    std::array<QCheckBox*, KVProofreader::kRuleCount> mRuleBoxes{};
    QLabel* mProblem = nullptr;
    QLabel* mCorrection = nullptr;
    QPushButton* mNext = nullptr;
    QPushButton* mFix = nullptr;
    QPushButton* mIgnore = nullptr;
    QPushButton* mOptions = nullptr;

    KVProofreader::Rules mRules;
    std::unique_ptr<KVProofreader> mProofreader;
    // The run's hold on the front window's text display; made with the proofreader.
    std::unique_ptr<KVProofreaderContext> mContext;
    // The document whose text the proofreader walks (not owned); null with no proofreader.
    KVSPDocument* mDocument = nullptr;
    std::unique_ptr<KVTagModeStackToggle> mToggle;
    // Set once the proofreader was remade for the present activation.
    bool mReloaded = false;
};
