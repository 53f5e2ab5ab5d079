#pragma once
// KMStoryMapStrip: the story map above the script of a script window.

#include <QScrollArea>

class KMBoardView;
class KVScript;

// A strip at least as high as the story map's board that scrolls sideways only; the writer sets
// its height with the divider under it, and the application keeps the last height for every
// script window. The pages are centred in a strip wider than they are; a strip narrower than
// them scrolls to keep the script-location marker (the caret's place) in view whenever the marker
// moves out of sight, and when the strip shows or is resized. Its board view never
// takes the keyboard focus (the script keeps it). Shown while the application preference says
// the story map is shown and while the story map has an area to show. The script is borrowed.
// Main thread only.
class KMStoryMapStrip : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kBoardHeight = 55;
    // The strip's height the writer set last, in pixels.
    static constexpr const char* kHeightPreference = "Story Map Height";
    static constexpr int kMaximumHeight = 4 * kBoardHeight;

    explicit KMStoryMapStrip(QWidget* parent = nullptr);
    ~KMStoryMapStrip() override;

    // Shows the script's story map; null (or a script without one) leaves the strip empty.
    void SetScript(KVScript* script);
    KVScript* GetScript() const { return mScript; }
    KMBoardView* GetBoardView() const { return mBoardView; }
    // Follows the application preference and the story map's area.
    void UpdateVisibility();
    // The board and its scroll bar.
    int MinimumStripHeight() const;
    // The height kept in the preferences, within the strip's limits (the minimum when none is
    // kept); StoreHeight keeps one.
    int StoredHeight() const;
    void StoreHeight(int height) const;
    // The story map lays its pages out again, centred in the strip.
    void CentrePages();
    // Scrolls the strip to centre the script-location marker when it lies outside the visible part.
    void KeepLocationInView();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int mCentredWidth = -1;
    KVScript* mScript = nullptr;
    KMBoardView* mBoardView;
};
