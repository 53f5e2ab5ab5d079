#pragma once
// KVBeatDisplayBoard: the corkboard of a script's beats and structure points.

#include <functional>
#include <memory>
#include <utility>

#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVTheme.h"
#include "Common/UI/KVColorCommandIDs.h"
#include "Common/UI/KVContextMenuItem.h"
#include "boards/Canvas/KVDisplayBoard.h"

class KVBeatStatusChangedMessage;

// The beat board: beats (list item type 0, card kind 0) and structure points (type 2, kind 2)
// on a fixed canvas of 100 by 100 default cards over a grid. Its list is the list manager's beat
// board list; it stays in step with the script's other boards through the beat status messages
// (adopting announced beats, dropping deleted ones) and makes new cards through the script. Made
// by the script's board maker and registered with the script, which hands it the script.
class KVBeatDisplayBoard : public KVDisplayBoard {
public:
    static constexpr KVGenericRect<int> kCanvas{0, 0, 100 * 240, 100 * 100};
    static constexpr KVGenericPoint<int> kCoincidentShift{32, 32};
    static constexpr const char* kHint = "Double-click to create a beat";
    static constexpr const char* kBackgroundThemeKey = KVThemeKeys::kBoardBkgColor;
    static constexpr const char* kGridThemeKey = KVThemeKeys::kBoardForeColor;

    KVBeatDisplayBoard();
    ~KVBeatDisplayBoard() override;

    // "Script is loaded" fills the board; "Beat Status Changed" adopts or drops cards.
    void Notify(const KVNotification& notification) override;
    // Takes the board id and list of the beat board type and fills the board once the script is
    // loaded. Nothing for a null script.
    void SetScript(KVScript* script) override;
    // Announces the cards to the delegates (once the script is loaded) and starts following the
    // script's beat status messages.
    void InitFromScript();
    // The snap flag follows the "Snap To Grid" preference (true when none is stored).
    void LoadSnapToGridPreference();
    // Adopts the announced cards the board lacks (the last one selected, its title focused);
    // answers their ids.
    IDs ActionAddBeats(const KVBeatStatusChangedMessage& message);
    // Drops the announced cards that lost their display item here; answers their ids.
    IDs ActionRemoveBeats(const KVBeatStatusChangedMessage& message);
    // Files the list item on the board and places it (at the rectangle when given, else by
    // LayoutItem), at the back; the nil id when the board list refused it or held it already.
    KVUUID PlaceListItem(const std::shared_ptr<KVListItem>& item, const KVGenericRect<int>* rect = nullptr);
    bool HasDisplayData(const std::shared_ptr<KVListItem>& item) const;
    void ResetDisplayArea() { KVDisplayBoard::SetDisplayArea(kCanvas); }

    // ---- Overrides ----
    std::shared_ptr<KVItem> CreateItem(std::shared_ptr<KVListItem> item) override;
    // A beat (kind 0) or structure point (any other kind) at the point, announced as added.
    KVUUID NewListItem(const KVGenericPoint<int>& point, int kind) override;
    bool AcceptsItem(const KVUUID& id) override { return GetItemData(id) != nullptr; }
    // A linked card lying on another card's origin moves by (32, 32) until it lies alone.
    void LayoutItem(std::shared_ptr<KVListItem> item) override;
    // A beat or structure point is deleted from the script; the message of its removal takes it
    // off the board. Other entries leave the stacking list directly.
    bool RemoveItem(const KVUUID& id) override;
    bool RemoveItemByID(const KVUUID& id) { return RemoveItem(id); }
    // The canvas never changes or grows.
    void SetDisplayArea(const KVGenericRect<int>&) override { ResetDisplayArea(); }
    void GrowDisplayArea(int, int) override {}
    KVGenericPoint<int> GrowDisplayAreaToFit(const KVGenericRect<int>&) override { return {}; }
    KVGenericPoint<int> GrowDisplayAreaForMove(int, int, const KVGenericRect<int>&) override { return {}; }
    KVGenericPoint<int> GrowDisplayAreaAround(const KVGenericRect<int>&) override { return {}; }
    // Auto-scrolling stops at the canvas's edges.
    double GetAutoScrollLeft(double distance, const KVGenericRect<int>& visible) override;
    double GetAutoScrollRight(double distance, const KVGenericRect<int>& visible) override;
    double GetAutoScrollUp(double distance, const KVGenericRect<int>& visible) override;
    double GetAutoScrollDown(double distance, const KVGenericRect<int>& visible) override;
    // A double click on empty canvas makes a beat there; on a card the views edit it.
    void MouseDoubleClick(const KVMouseEvent& event, std::shared_ptr<KVListItem> item) override;
    // The text of the card being edited, or else every card.
    void SelectAll(bool& itemsSelected) override;
    // A drag from a card records "MoveBeat" or, on an edge, starts a resize in one undo group
    // ("ResizeBeat"). While moving, the board only follows the drag point: the view moves the
    // cards by drag and drop. The lasso and resizing go as on any board.
    void TrackDrag(const KVGenericPoint<int>& point, const KVGenericRect<int>& visible) override;
    // Remembers the board point of the click as the context point; over a card the drag point
    // moves there and the card menu shows at the menu location, over empty canvas the board
    // menu; then the views hear the selection may have changed.
    void RightMouseUp(const KVMouseEvent& event, const KVGenericPoint<int>& menuLocation) override;
    const KVGenericPoint<int>& GetContextPoint() const { return mContextPoint; }
    // Delete and forward delete remove the selected cards in one undo step; "." doubles and ","
    // halves the zoom; Ctrl with "+" or "-" steps it. While a card's text is being edited the keys
    // belong to the text and are ignored here.
    void KeyDown(const KVKey& key) override;
    void KeyUp() override;

    // Fits the card to its body after text was put into it: never lower than its content, and as
    // wide as the script's text view for styled text.
    void SetItemText(std::shared_ptr<KVItem> item, const std::string& dataType) override;

    // ---- Context menus ----
    static constexpr int kRemovePageGoalCommand = 2850;
    static constexpr int kPasteCommand = 2851;
    static constexpr int kToStructurePointCommand = 2853;
    static constexpr int kToBeatCommand = 2854;
    static constexpr int kFirstColorCommand = KVColorCommandIDs::kFirstNamed;
    static constexpr int kLastNamedColorCommand = KVColorCommandIDs::kLastNamed;
    static constexpr int kBeatKind = 0;
    static constexpr int kStructurePointKind = 2;
    static constexpr int kCustomColorCommand = KVColorCommandIDs::kCustom;
    static constexpr const char* kCommandKind = KVContextMenuItem::kCommandKind;
    static constexpr const char* kSeparatorKind = KVContextMenuItem::kSeparatorKind;
    static constexpr const char* kColorKind = "color";
    // The platform colour panel started from a colour: false when cancelled. Without one the
    // menus' "Custom..." entry is disabled.
    using ColorPicker = std::function<bool(const KVColor& start, KVColor& chosen)>;
    void SetColorPicker(ColorPicker picker) { mColorPicker = std::move(picker); }
    // The card menu for a card, the board menu for null.
    KVContextMenuItem::ItemList GetItemContextMenuItems(const std::shared_ptr<KVListItem>& item);
    // The board menu at the menu location (window coordinates); the chosen command runs at the
    // context point.
    void HandleContextMenuChoice(const KVGenericPoint<int>& menuLocation);
    // The card menu, only for a selected card.
    void ShowItemContextMenu(const KVGenericPoint<int>& menuLocation,
                             const std::shared_ptr<KVListItem>& item);
    // What a board menu entry does at the point; ids the menus do not list do nothing.
    void HandleContextCommand(int commandID, const KVGenericPoint<int>& point);
    // What a card menu entry does; ids the menus do not list do nothing.
    void HandleCommand(const KVContextMenuItem& entry, const std::shared_ptr<KVListItem>& item);

    // ---- What the card menus do ----
    // Colours every selected card whose colour differs, in one undo step; records nothing when no
    // card changes.
    void ApplyColorToSelection(const KVColor& color);
    // Whether a selected card is linked to a page goal ("Remove Page Goal" is enabled).
    bool HasSelectedPageGoal() const;
    // Unlinks the page goal of every selected card that has one, in one undo step, and announces
    // them together in one subordination message.
    void RemoveSelectedPageGoals();
    // Turns the selected cards into beats (kind 0) or structure points (kind 2) in one undo step:
    // a card of the other kind is replaced by a new one with its rectangle, title, body, page goal
    // and colour; the cards end selected.
    void ConvertSelection(int kind);
    // The stacking list becomes the ids, then the views hear of it. Nothing for an empty list.
    void SetZOrder(const IDs& ids) override;
    // The empty board's hint.
    void DrawBackground(KVGraphics& graphics, const KVGenericRect<int>& area) override;
    // Background colour and grid over the clip.
    void Draw(KVGraphics& graphics) override;
    void DrawGrid(KVGraphics& graphics, const KVGenericRect<int>& area);

    // New Beat from Image: asks for a picture file through the open panel and makes its card at
    // the point, as the file dropped there would; a cancelled panel makes none.
    void NewImageCardAt(const KVGenericPoint<int>& point);

private:
    // The list item's card kind on this board: 0 for beats, 2 for everything else.
    static int CardKind(const KVListItem& item);
    KVGenericPoint<int> mContextPoint;
    ColorPicker mColorPicker;
    void TakeBoardList();
    KVContextMenuItem::ItemList AlignSubmenu() const;
    void AddColorEntries(KVContextMenuItem::ItemList& entries) const;
};
