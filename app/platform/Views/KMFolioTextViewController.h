#pragma once
// KMFolioTextViewController: the text view of a window with its ruler, scroll bars, zoom and
// status-bar placards.

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

#include "Common/Notify/KVObserver.h"
#include "app/platform/Commands/KMCommandValidator.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMStatusBarDelegate.h"

class QScrollBar;
class KMFolioScrollFrame;
class KMFolioTextPP;
class KMRulerView;
class KVFolioText;
class KVRangeSpec;

// Holds the ruler strip above the scroll frame (the text view and its two bars) and is the glue
// between them and the view's pane: the bars follow the pane's scroll position, the ruler shows
// or hides as the preference "Ruler Shown" says (a toggle in one controller reaches all), the
// zoom goes through the nine steps from the menu, the pop-up, the slider and the view's zoom keys,
// and the window's placards (page, zoom, slider) are filled through KMStatusBarDelegate when the
// window is a KMPlacardHost. It validates the commands of the view, ruler and zoom menus. The
// zoom level lives in the text. Main thread only.
class KMFolioTextViewController : public QWidget,
                                  public KMCommandValidator,
                                  public KMStatusBarDelegate,
                                  public KVObserver {
    Q_OBJECT

public:
    static constexpr std::int32_t kShowHideRulerCommand = 1300;
    static constexpr std::int32_t kShowHideAltsCommand = 2702;
    static constexpr std::int32_t kSpeedViewCommand = 50308;
    // Posted with the toggling controller as sender after the ruler preference changed.
    static constexpr const char* kRulerToggled = "Ruler toggeled";
    // The joiner between the page placard's two page labels, and the placard's text for a text
    // without pages.
    static constexpr int kPageJoinerString = 218;
    static constexpr std::int32_t kNoPagesString = 238;

    // Shows the text in the view (null: a new KMFolioTextView), which becomes the controller's; a
    // view that already shows the text keeps its pane.
    explicit KMFolioTextViewController(std::weak_ptr<KVFolioText> text,
                                       std::unique_ptr<KMFolioTextView> view = {}, QWidget* parent = nullptr);
    // Stops observing and ends the view's use of the text.
    ~KMFolioTextViewController() override;

    // The text; null once it has gone.
    KVFolioText* GetFolioText() const;
    KMFolioTextView& GetTextView() const { return *mTextView; }
    KMRulerView& GetRulerView() const { return *mRulerView; }
    KMFolioScrollFrame& GetScrollFrame() const { return *mScrollFrame; }
    QScrollBar& GetVerticalScroller() const;
    QScrollBar& GetHorizontalScroller() const;
    // The text is read-only; false without a text.
    bool IsTextSecure() const;
    // Whether the ruler may edit tab stops (a screenplay's ruler does not).
    virtual bool HasRulerTabStops() const { return true; }

    // ---- Ruler ----
    bool IsRulerShown() const;
    void ShowRuler() { ShowHideRuler(true); }
    void HideRuler() { ShowHideRuler(false); }
    // Shows or hides the strip (nothing when it already is so) and lays the bars out again.
    void ShowHideRuler(bool show);
    // The menu action: reports "Ruler", flips the ruler, stores "Ruler Shown" and tells every
    // other controller.
    void ToggleRuler();
    // Applies the preference "Ruler Shown" (off when absent), unless the sender is this
    // controller; nothing without a text.
    void UpdateRulerVisibility(const void* sender);

    // ---- Zoom (levels in thousandths) ----
    // Activates the pane, sets the level and rebuilds the view's pointer regions.
    void SetZoom(int level);
    // One step in or out; the usage event is reported even when nothing changes.
    void ZoomIn();
    void ZoomOut();
    // A pop-up item chosen: its title's percentage.
    void ChangeZoomLevel(const std::string& title);
    // The slider moved to a step index.
    void ZoomSliderChanged(int value);

    // ---- Placards ----
    // Asks the window (a KMPlacardHost) to refresh its placards through this controller; nothing
    // without a text or while the text's drawing is suspended.
    void UpdatePlacards();
    // No scene placard or status text (KMStatusBarDelegate's answers); the dictation and night
    // mode buttons shown.
    void UpdatePagePlacard(QAbstractButton& button) override;
    void UpdateZoomPlacard(QComboBox& popUp) override;
    void UpdateZoomSlider(QSlider& slider) override;
    // The page placard was clicked.
    void PerformGotoPageCommand();
    // The page placard's title: the page at the selection (of the pane, when the window is not
    // active), the joiner and the last page for a paginated text; the no-pages text otherwise.
    std::string GetPagePlacardTitle() const;

    // ---- Scrolling ----
    // The bars take the text's largest scroll position and the pane's position.
    void AdjustScrollers();
    // After the pane scrolled: bars, placards and the view's pointer regions.
    void ScriptDidScroll();
    // After the view changed size: the text takes the pane's position and selection back when the
    // pane has the focus, then the bars follow.
    void ViewDidResize();

    // ---- Commands ----
    // The view, ruler and zoom commands; any other goes to the next validator up the widgets.
    void UpdateCommand(KVCommandUIObject& command) override;
    // The menu action: flips the alternates preference and redraws the view.
    void ToggleShowAlts();

    void Notify(const KVNotification& notification) override;

signals:
    // The page placard asks for the go-to-page dialog, which the application's find dialog shows.
    void GoToPageRequested();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    // Sets the ruler up for the pane (again, once a derived controller answers HasRulerTabStops).
    void InitializeRuler();

private:
    void InitViews();
    void AddNotifications();
    // The placards updated after the window's next repaint, once however often it is asked.
    void UpdatePlacardsAfterPaint();
    bool mPlacardsPending = false;
    KMFolioTextPP* GetPane() const;
    int GetPaneZoomLevel() const;
    // Runs the zoom command for the level; false when there is no pane.
    bool ExecuteZoom(int level);
    // The validator of the widgets around the controller; null when there is none.
    KMCommandValidator* NextValidator() const;
    // Where the page placard's current page is taken.
    std::unique_ptr<KVRangeSpec> PlacardPosition() const;

    KMRulerView* mRulerView;  // children of the controller
    KMFolioScrollFrame* mScrollFrame;
    KMFolioTextView* mTextView;
    int mRulerHeight = 0;
    int mScrollerSize = 0;
};
