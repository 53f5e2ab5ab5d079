#pragma once
// KMFolioCaretView: a caret drawn as a filled black rectangle on top of a text view, apart from
// the text engine's own caret (the drop position of a drag, for example).

#include <QTimer>
#include <QWidget>

// The caret's size and place are the widget's geometry, set by its owner. It blinks on its own
// repeating timer: visible at once, the first toggle after kFirstBlinkDelay, then one every
// kBlinkInterval. Showing and hiding a child widget makes Qt repaint only its rectangle, so a
// blink repaints the caret's rectangle and nothing else. Main thread only.
class KMFolioCaretView : public QWidget {
    Q_OBJECT

public:
    // Arguments of SetDisplayMode; any other value changes nothing.
    enum DisplayMode { kBlinking = 0, kSteady = 1, kHidden = 2 };
    static constexpr int kBlinkInterval = 500;    // milliseconds
    static constexpr int kFirstBlinkDelay = 700;  // milliseconds

    // A caret with an empty geometry and no timer; with a parent it starts hidden.
    explicit KMFolioCaretView(QWidget* parent = nullptr);

    // kBlinking: shown, blinking after the first delay; kSteady: shown, no timer; kHidden:
    // hidden, no timer.
    void SetDisplayMode(int mode);
    // Starts the repeating timer when none runs.
    void StartCaretTimer();
    void StopCaretTimer();
    // Toggles the caret's visibility (the timer's action).
    void Blink();
    // Shows the caret and moves a running timer's next toggle to kFirstBlinkDelay from now, so
    // typing or moving the caret keeps it visible for a moment before blinking resumes.
    void DelayBlink();

    bool IsBlinking() const { return mTimer.isActive(); }
    // Milliseconds from the last (re)start of the timer to its next toggle.
    int GetNextBlinkDelay() const { return mTimer.interval(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Moved into a parent widget: hidden, no timer; taken out of one: no timer.
    void changeEvent(QEvent* event) override;

private:
    void MovedToParent();

    QTimer mTimer;
};
