#pragma once
// KMStoryMapStrip: the story map above the script of a script window.

#include <QScrollArea>

class KMBoardView;
class KVScript;

// A strip as high as the story map's board that scrolls sideways only. Its board view never
// takes the keyboard focus (the script keeps it). Shown while the application preference says
// the story map is shown and while the story map has an area to show. The script is borrowed.
// Main thread only.
class KMStoryMapStrip : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kBoardHeight = 55;

    explicit KMStoryMapStrip(QWidget* parent = nullptr);
    ~KMStoryMapStrip() override;

    // Shows the script's story map; null (or a script without one) leaves the strip empty.
    void SetScript(KVScript* script);
    KVScript* GetScript() const { return mScript; }
    KMBoardView* GetBoardView() const { return mBoardView; }
    // Follows the application preference and the story map's area.
    void UpdateVisibility();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    KVScript* mScript = nullptr;
    KMBoardView* mBoardView;
};
