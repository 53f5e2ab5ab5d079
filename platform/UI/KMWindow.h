#pragma once
// KMWindow: the Linux window object over a top-level QWidget.

#include <QPointer>

#include "Common/UI/KVWindow.h"

class QWidget;

// Frame, visibility, title and minimised state of a widget that someone else owns. When the
// widget is gone the window answers as not loaded: an empty frame, not visible, an empty state.
// Main thread only.
class KMWindow : public KVWindow {
public:
    // The widget is not owned and may be null.
    explicit KMWindow(QWidget* widget);
    ~KMWindow() override;

    // The widget's geometry in points (one point per device-independent pixel).
    KVGenericRect<int> GetFrame() const override;
    // Moves and resizes the widget; a frame without a positive width and height is ignored.
    void SetFrame(const KVGenericRect<int>& frame) override;
    void Show() override;
    void Hide() override;
    bool IsVisible() const override;
    std::string GetTitle() const override;
    // Does nothing: window titles are kept by their document.
    void SetTitle(const std::string& title) override;
    // The display state with the frame the window has when it is not maximised, so that a
    // restored maximised window goes back to that frame when it is made normal.
    KVWindowState GetState() const override;
    // Minimised, maximised or normal (KVWindowState's modes).
    std::int32_t GetDisplayState() const override;
    // Minimises, maximises or makes the window normal; other values do nothing.
    void SetDisplayState(std::int32_t displayState) override;
    // Registers the window for the notifications it follows; this base follows none.
    virtual void RegisterNotifications() {}

    // The widget, or null when it is gone.
    virtual QWidget* GetWidget() const;

private:
    void Minimize();
    void Unminimize();
    void Maximize();
    void Unmaximize();

    QPointer<QWidget> mWidget;
};
