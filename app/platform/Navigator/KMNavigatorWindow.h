#pragma once
// KMNavigatorWindow: the navigator's floating window on Qt.

#include <QKeyCombination>

#include <array>
#include <memory>
#include <string>

#include "navigator/Window/KVNavigatorWindow.h"

class KMNavPanelController;
class KMNavigatorPalette;
class KVNavBottomPaneObserver;
class QWidget;

// The palette window with four tab buttons, a table panel in the upper half of a vertical
// splitter and a detail panel in the lower half, swapped as a whole when the tab changes; the
// auxiliary button exports the table to CSV (Scenes, Characters) or switches tag mode (Tags), the
// context button shows the table's menu, the stay-on-top button keeps "NavigatorWindow.topmost".
// The splitter's position, the open tab and the visibility persist in the preferences. Main
// thread only.
class KMNavigatorWindow : public KVNavigatorWindow {
public:
    static constexpr const char* kTopmostPreference = "NavigatorWindow.topmost";
    static constexpr int kMinimumWidth = 350;
    static constexpr int kMinimumHeight = 358;
    static constexpr int kMinimumLowerHeight = 130;
    // The keys that show and hide the window and that open it on each tab (Scenes, Script Notes,
    // Characters, Tags), in the script windows' View menu and in the window itself.
    static constexpr QKeyCombination kToggleKey{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_N};
    static constexpr std::array<QKeyCombination, 4> kTabKeys = {
        QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_S),
        QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_N),
        QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_C),
        QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_G)};

    // Makes the window and shows the saved tab in it (the window itself stays hidden).
    KMNavigatorWindow();
    ~KMNavigatorWindow() override;

    // Installs this window as the one the process's navigator makes, and the front window's other
    // panel as where the lower panes show a scene double-clicked in a scene pane.
    static void Install();

    KVFloatingPaletteImp* GetImp() const override;
    void BringToFront() override;
    int GetSplitterPosition() const override;
    // -1 leaves the divider alone.
    void SetSplitterPosition(int position) override;
    KVDynamic* GetDynamic() const override;
    KVNavBottomPaneController* GetBottomPaneController() const override;
    void Update() override;
    void UpdateTabButtons() override;
    void RedrawActiveScriptText() override;

    // ---- the writer's commands ----
    // The tab of the button (0 Scenes, 1 ScriptNotes, 2 Characters, 3 Tags).
    void ChooseTab(int segment);
    void PerformAuxiliaryAction();
    void ShowContextMenu();
    void SetTopmost(bool topmost);
    bool IsTopmost() const;
    // Whether the window shows night mode's dark colours (it follows the theme).
    bool IsNightAppearance() const;
    // The search field's text: every table filters by it.
    void SetFilterText(const std::string& text);

    // ---- what the window shows ----
    QWidget& GetWidget() const;
    KMNavPanelController* GetTopPanel() const { return mTop.get(); }
    KMNavPanelController* GetBottomPanel() const { return mBottom.get(); }
    QWidget* GetUpperView() const;
    QWidget* GetLowerView() const;

protected:
    void BuildPanel(const std::string& tab) override;

private:
    void ConfigureAuxiliaryButton(const std::string& tab);
    void UpdateAuxiliaryButton();
    std::unique_ptr<KMNavPanelController> MakeTopPanel(const std::string& tab);
    std::unique_ptr<KMNavPanelController> MakeBottomPanel(const std::string& tab);

    std::unique_ptr<KMNavigatorPalette> mPalette;
    std::unique_ptr<KMNavPanelController> mTop;
    std::unique_ptr<KMNavPanelController> mBottom;
    std::unique_ptr<KVNavBottomPaneObserver> mNavigation;
    bool mBuilding = false;
    // While the window makes its first panel, before the stored splitter position is applied:
    // the panel then leaves the stored position as it is.
    bool mRestoring = false;
    // A tab without a lower pane gives its upper panel the whole height; the divider's place is
    // held for the tabs that have one.
    bool mLowerHidden = false;
    int mHeldSplitterPosition = -1;
};
