#pragma once
// KMNavScenePanel: the scene-properties pane below the Scenes tab's table.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Prefs/KVPreferenceNames.h"
#include "app/platform/Navigator/KMNavDetailPanel.h"
#include "navigator/Panes/KVNavScenePropertiesController.h"

class KMNavCastListController;
class KVScript;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QToolButton;
class QWidget;

// The current scene's heading, title, colour and summary, beside the scene's cast list (shown or
// hidden as "ScenesTabHideCastList" keeps it). A title is committed when its field's edit ends, a
// summary when its view loses the focus, a named colour at once; "Custom..." opens the colour
// panel, whose answer comes back as this pane's colour message. Main thread only.
class KMNavScenePropertiesController : public KMNavDetailPanel, public KVNavScenePropertiesController {
public:
    static inline const std::string& kHideCastListPreference = KVPreferenceNames::kScenesTabHideCastList;

    KMNavScenePropertiesController();
    ~KMNavScenePropertiesController() override;

    // ---- panel ----
    void MakeFirstResponderIn(QWidget*) override;
    KVNavBottomPaneController* GetBottomPane() override { return this; }

    // ---- model ----
    void RefreshData() override;
    void Subscribe() override;
    void Unsubscribe() override;
    std::string GetTitleText() const override;
    void SetTitleText(const std::string& text) override;
    int GetSelectedColorIndex() const override;
    void SelectColorIndex(int index) override;
    KVAttributedString GetSummary() const override;
    void SetSummaryText(const KVAttributedString& text) override;
    std::string GetHeadingText() const override;
    void SetHeadingText(const std::string& text) override;
    void SetTitleEnabled(bool enabled) override;
    void SetSummaryEnabled(bool enabled) override;
    void SetColorEnabled(bool enabled) override;
    void SetHeadingEnabled(bool enabled) override;

    // The colour pop-up's entry was chosen.
    void ColorChosen(int index);
    void SetHideCastList(bool hide);
    bool IsCastListHidden() const { return mHideCastList; }

    QLineEdit& GetTitleField() const { return *mTitle; }
    QComboBox& GetColorPopup() const { return *mColor; }
    QPlainTextEdit& GetSummaryView() const { return *mSummaryView; }
    QLabel& GetHeadingField() const { return *mHeading; }
    KMNavCastListController& GetCastList() const { return *mCastList; }
    // How many refreshes rewrote the fields (the others found them showing what they would show).
    int GetRebuildCount() const { return mRebuilds; }

private:
    // What the fields follow from: the scenes shown and what the controls hold now.
    struct Shown {
        const KVScript* script = nullptr;
        int scene = -1;
        std::vector<int> selected;
        std::vector<std::string> values;
        int colorIndex = -1;
        bool editingDisabled = false;
        bool operator==(const Shown&) const = default;
    };
    Shown CurrentlyShown() const;

    QLabel* mHeading = nullptr;
    QLineEdit* mTitle = nullptr;
    bool mTearingDown = false;
    QComboBox* mColor = nullptr;
    QPlainTextEdit* mSummaryView = nullptr;
    QToolButton* mCastButton = nullptr;
    std::unique_ptr<KMNavCastListController> mCastList;
    bool mHideCastList = true;
    bool mShowing = false;
    std::optional<Shown> mShown;
    int mRebuilds = 0;
};
