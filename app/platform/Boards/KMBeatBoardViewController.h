#pragma once
// KMBeatBoardViewController: the beat board panel of a script window.

#include <QWidget>

#include <cstdint>
#include <memory>

#include "app/platform/Views/KMStatusBarDelegate.h"
#include "boards/Commands/KVDisplayBoardZoomCommand.h"

class QScrollArea;
class KMBoardView;
class KVCommandUIObject;
class KVDisplayBoard;
class KVScript;

// Shows the script's beat board in a scroll area and fills the window's status bar while it is
// the active panel: no scene or page placard and no status text, the zoom pop-up with the nine
// board zoom steps (a level between steps shown as a tenth, extra item such as "137%") and the
// zoom slider from 5 to 300 percent. The board is held weakly; the script is borrowed. Main
// thread only.
class KMBeatBoardViewController : public QWidget, public KMStatusBarDelegate {
    Q_OBJECT
public:
    // The zoom steps' command ids, the first of nine.
    static constexpr std::int32_t kFirstZoomCommand = KVDisplayBoardZoomCommand::kFirstCommand;
    static constexpr int kZoomStepCount = 9;
    static constexpr int kMinimumZoom = 5;
    static constexpr int kMaximumZoom = 300;

    // The script's beat board, or an empty panel when the script has none.
    explicit KMBeatBoardViewController(KVScript* script, QWidget* parent = nullptr);
    ~KMBeatBoardViewController() override;

    KMBoardView* GetBeatBoardView() const { return mBoardView; }
    std::shared_ptr<KVDisplayBoard> GetBoard() const;
    KVScript* GetScript() const { return mScript; }
    QScrollArea* GetScrollArea() const { return mScrollArea; }

    // A zoom step by its command id (13121 … 13129) or a slider's level in percent.
    void ChangeZoomLevelToStep(std::int32_t commandID);
    void ChangeZoomLevel(int percent);
    // Asks the window to bring the placards up to date.
    void UpdatePlacards();

    // The board's menu commands while this panel is active: New Beat, New Structure Point, Snap to
    // Grid, Select All, Clear, the zoom steps and Zoom In and Out. The script text's commands that
    // do not apply to a board (DisablesCommand) are disabled and do nothing, with or without a
    // board. False for any other command, which the window then answers.
    bool UpdateCommand(KVCommandUIObject& item);
    bool PerformCommand(std::int32_t commandID);

    // Whether the command is one of the script text's that the beat board disables: printing and
    // exporting the text as PDF, page layout, the Format menu, the Script and Production menus,
    // script notes, reports, speech, spelling and collaboration, cards across and the text view's
    // ruler and alternates.
    static bool DisablesCommand(std::int32_t commandID);

    // ---- KMStatusBarDelegate ----
    // No scene or page placard and no status text (KMStatusBarDelegate's answers); the night
    // mode button shown.
    void UpdateZoomPlacard(QComboBox& popUp) override;
    void UpdateZoomSlider(QSlider& slider) override;
    // Shown and redrawn.
    void UpdateDictationButton(QAbstractButton& button) override;

private:
    KVScript* mScript;
    std::weak_ptr<KVDisplayBoard> mBoard;
    QScrollArea* mScrollArea;
    KMBoardView* mBoardView;
};
