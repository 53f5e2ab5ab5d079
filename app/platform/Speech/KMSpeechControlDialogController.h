#pragma once
// KMSpeechControlDialogController: the speech control window: five controls and a status line.

#include <QWidget>

#include <string>

class KMSpeechControlDialog;
class QLabel;
class QToolButton;

// Back, play or pause, stop, forward, read along; each button runs the reader's operation and the
// controls are shown again from the reader's state. A tool window floating over the document
// windows.
class KMSpeechControlDialogController : public QWidget {
public:
    static constexpr const char* kTitle = "Speech Control";
    static constexpr const char* kStatusPrefix = "Status: ";
    static constexpr const char* kNoSoundDevice = "No sound device: speech cannot be played here";
    // The notice of a stored voice this machine lacks and the voice that reads in its place.
    static std::string StandInNotice(const std::string& wanted, const std::string& used);

    explicit KMSpeechControlDialogController(KMSpeechControlDialog& dialog);

    void DoPlaySpeech();
    void DoStopSpeech();
    void DoSkipParagraph();
    void DoPreviousParagraph();
    void DoToggleReadAlong();
    // Shows every control as the reader and the front window stand.
    void UpdateButtons();
    // Closing the window stops the reading.
    void AttemptClose();

    QToolButton& GetPlayButton() const { return *mPlayButton; }
    QToolButton& GetStopButton() const { return *mStopButton; }
    QToolButton& GetSkipForwardButton() const { return *mForwardButton; }
    QToolButton& GetSkipBackButton() const { return *mBackButton; }
    QToolButton& GetReadAlongButton() const { return *mReadAlongButton; }
    QLabel& GetStatusLabel() const { return *mStatusLabel; }
    QLabel& GetNoticeLabel() const { return *mNoticeLabel; }
    // Whether the play button shows the pause picture.
    bool ShowsPause() const { return mShowsPause; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    QToolButton* MakeButton(const QString& toolTip);
    void SetStatus(const std::string& text);
    void ShowStandIn();

    KMSpeechControlDialog& mDialog;
    QToolButton* mBackButton = nullptr;
    QToolButton* mPlayButton = nullptr;
    QToolButton* mStopButton = nullptr;
    QToolButton* mForwardButton = nullptr;
    QToolButton* mReadAlongButton = nullptr;
    QLabel* mStatusLabel = nullptr;
    QLabel* mNoticeLabel = nullptr;
    bool mShowsPause = false;
};
