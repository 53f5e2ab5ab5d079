#pragma once
// KMNavCharactersPanel: the characters pane below the Characters tab's table.

#include <QImage>
#include <QPointer>

#include <functional>
#include <string>

#include "app/platform/Navigator/KMNavPanelController.h"
#include "navigator/Characters/KVNavCharactersController.h"

class KMPieChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QUrl;
class QWidget;

// The trait and attribute menus, the minimum count, the three charts (characters, dialogues,
// scenes) with their captions, and the capture of the pane as a picture. Main thread only.
class KMNavCharactersController : public KMNavPanelController, public KVNavCharactersController {
public:
    // What opens a written capture (QDesktopServices by default; tests record it).
    using Opener = std::function<void(const QUrl&)>;
    static constexpr const char* kNoSecondAttribute = "Attribute of Trait 2";
    static constexpr double kCaptureScale = 0.24;
    static constexpr const char* kCharactersTitle = "Characters";
    static constexpr const char* kDialoguesTitle = "Dialogues";

    KMNavCharactersController();
    ~KMNavCharactersController() override;

    QWidget* GetView() const override { return mView; }
    KVNavBottomPaneController* GetBottomPane() override { return this; }

    void RefreshData() override;
    void Subscribe() override;
    void Notify(const KVNotification& notification) override;
    void SetEnable(bool enabled) override;
    void RefreshControls();

    // ---- the writer's choices ----
    void TraitChosen(int index);
    void AttributeChosen(int index);
    void MinCountChanged();
    // Writes the pane's picture to a private new file in the temporary folder, named after the
    // document, and opens it; answers the file's path, empty when nothing was written.
    std::string Capture();

    // The pane's picture as the capture writes it: a one-pixel frame, 300 pixels per inch.
    QImage RenderCapture() const;
    // "<title> - Inclusivity" made safe as a file name: no folder separators, no leading dots,
    // no control characters, not empty, at most 100 characters.
    static std::string CaptureBaseName(const std::string& documentTitle);
    static Opener SetOpener(Opener opener);

    KMPieChartView& GetChart(int index) const;
    QComboBox& GetTraitMenu(int index) const;
    QComboBox& GetAttributeMenu(int index) const;
    QSpinBox& GetMinCountField() const { return *mMinCount; }
    // The caption over a chart (0 characters, 1 dialogues, 2 scenes).
    QLabel& GetCaption(int index) const;

private:
    void FillTraitMenu(int index);
    void RefreshCaptions();

    QPointer<QWidget> mView;
    QComboBox* mTraits[2] = {nullptr, nullptr};
    QComboBox* mAttributes[2] = {nullptr, nullptr};
    QSpinBox* mMinCount = nullptr;
    KMPieChartView* mCharts[3] = {nullptr, nullptr, nullptr};
    QLabel* mCaptions[3] = {nullptr, nullptr, nullptr};
    QPushButton* mCapture = nullptr;
    bool mFilling = false;
};
