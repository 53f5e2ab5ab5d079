#pragma once
// KMSmartTypeWindow: the SmartType pop-up list as a window of its own beside the caret.

#include <QWidget>

#include <memory>

#include "aids/smarttype/KVSmartTypeWindow.h"

class KMSmartTypeListWidget;

// A frameless window shown without activation that never takes the keyboard focus: the script
// view keeps the keys (the manager hands the list the ones that move in it) and a click on a row
// chooses it. Its frame is in device-independent pixels; its rows show in the system font of 13
// points, the selected one highlighted, and the list scrolls to keep it in view; a list of a
// paragraph's versions numbers its rows with badges and wraps them. The writer may resize it by its
// bottom right corner; the size is kept when it hides. Main thread only.
class KMSmartTypeWindow : public KVSmartTypeWindow {
public:
    KMSmartTypeWindow();
    ~KMSmartTypeWindow() override;

    // The window itself (for tests and the drivers that look at it).
    QWidget& GetWidget();
    // The writer dragged the window's grip to this frame (screen pixels).
    void Resized(const KVGenericRect<int>& frame);
    int MinimumWidth() const;

protected:
    int MeasureRowText(const std::string& text) const override;
    int GetMinimumWidth() const override;
    KVGenericRect<int> GetScreenArea(const Placement& placement) const override;
    void ShowFrame(const KVGenericRect<int>& frame) override;
    void HideFrame() override;
    void RowsChanged() override;
    void SelectionChanged() override;

private:
    std::unique_ptr<KMSmartTypeListWidget> mWidget;
};
