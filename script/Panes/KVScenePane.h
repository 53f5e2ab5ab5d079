#pragma once
// KVScenePane: the model of a pane that shows a script's scenes as index cards or as an outline.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGeometry.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Text/KVGenericRange.h"
#include "Common/UI/KVColorCommandIDs.h"
#include "Common/UI/KVCommandID.h"
#include "Common/UI/KVContextMenuItem.h"
#include "Common/UI/KVDisplayPane.h"
#include "script/Panes/KVScriptPaneInterface.h"
#include "script/Scenes/KVScene.h"

class KVCommandUIObject;
class KVGraphics;
class KVRangeSpec;
class KVSceneCopyScrap;
class KVSceneItemImp;
class KVScenePaneCommandFactory;
class KVSPText;

// A display pane of one script (borrowed; may be null) whose scenes are addressed by their index
// in the script's scene list. The pane keeps no items: an item is made from the script by index
// for one drawing and dropped. The selection, the focus, the scroll position, the item views and
// the in-place editing live on the platform side, which the pure operations reach; the pane
// changes the selection only through SelectScene, AddSceneToSelection, SelectSceneRange and
// DeselectAllScenes. Commands go through the command factory the subclass installs. While the
// script's text is secured (a read-only document) nothing the pane offers changes the document.
// Main thread only; notifications are handled and posted synchronously.
class KVScenePane : public KVDisplayPane, public KVScriptPaneInterface, public KVObserver {
public:
    // Pane types: index cards with summaries, index cards with each scene's script text, outline.
    static constexpr int kSummaryCards = 3;
    static constexpr int kScriptTextCards = 4;
    static constexpr int kOutline = 5;

    // A heading edited in place: a text edit of the script's text.
    static constexpr int kHeadingEditAction = 16;

    // Command ids the pane treats itself.
    static constexpr int kInsertNewSceneCommand = 1701;
    static constexpr int kSendSummaryCommand = 1702;
    static constexpr int kToggleSummaryCommand = 1707;
    static constexpr int kToggleActionCommand = 1708;
    static constexpr int kToggleTitleCommand = 1709;
    static constexpr int kNonSpeakingCharacterCommand = KVCommandIDs::kInsertNonSpeakingCharacter;
    // The colour menu: None to Gray, then Custom... The ids between belong to other commands
    // (the navigator, the story map), which the pane must leave to the window.
    static constexpr int kFirstColorCommand = KVColorCommandIDs::kFirstNamed;
    static constexpr int kLastNamedColorCommand = KVColorCommandIDs::kLastNamed;
    static constexpr int kCustomColorCommand = KVColorCommandIDs::kCustom;
    static bool IsColorCommand(int id) {
        return KVColorCommandIDs::IsNamed(id) || id == KVColorCommandIDs::kCustom;
    }

    // Notifications the pane posts.
    static constexpr const char* kDragAndDropScene = KVNotificationNames::kDragAndDropScene;
    static constexpr const char* kSceneDoubleClick = KVNotificationNames::kSceneDoubleClick;
    static constexpr const char* kScenePropertiesChanged = KVNotificationNames::kScenePropertiesChanged;
    static constexpr const char* kSceneColorChanged = "Scene Color Changed";
    static constexpr const char* kBuildSceneList = "Build Scene List";

    // Where dropped scenes come from: the pane's own script (a move) or another (a copy).
    enum class DropSource { kThisScript, kOtherScript };

    KVScenePane(int paneType, KVScript* script);
    KVScenePane(const KVScenePane&) = delete;
    KVScenePane& operator=(const KVScenePane&) = delete;
    // Every notification registration of the pane goes first.
    ~KVScenePane() override;

    // ---- Type and fields ----
    // Ends an open edit, stores the type and reloads the items.
    virtual void SetPaneType(int type);
    int GetPaneType() const { return mPaneType; }
    // 3 for index cards, 5 for the outline, whatever the current pane type.
    virtual int GetSceneViewKind() const { return 0; }
    virtual bool IsTitleShown() const { return false; }
    virtual bool IsSummaryShown() const { return false; }
    virtual bool IsActionShown() const { return false; }

    // ---- Scenes ----
    KVScript* GetScript() const override { return mScript; }
    // The script's text; null without a script.
    KVSPText* GetText() const;
    // True while the script's text is secured: nothing may change the document.
    bool IsSecured() const;
    int GetSceneCount() const;
    // An empty scene without a script.
    KVScene GetSceneAt(int index) const;
    // -1; a pane that scrolls rows answers its first visible scene.
    virtual int GetFirstVisibleScene() { return -1; }

    // ---- Selection (the platform's) ----
    virtual void SelectScene(int index) = 0;
    virtual void AddSceneToSelection(int index) = 0;
    virtual void SelectSceneRange(int first, int last) = 0;
    // Ends an open edit, then clears the selection.
    virtual void DeselectAllScenes() = 0;
    // The scene with the keyboard focus; -1 when none.
    virtual int GetCurrentScene() = 0;
    // The selected scene indices in the platform's order.
    virtual std::vector<int> GetSelectedSceneIndexes() = 0;
    // One scene per selected index, in the same order.
    std::vector<KVScene> GetSelectedScenes();
    // The last of the selected scenes; an empty scene when nothing is selected.
    KVScene GetSelectedScene();
    // The last selected index; -1 for an empty selection.
    int GetLastSelectedScene();
    bool IsSceneSelected(int index);
    // Scrolls to the scene first when asked.
    void AddSceneToSelection(int index, bool scroll);
    void SelectAllScenes();
    // The scenes whose headings lie in the range (UTF-16 offsets of the script's text).
    void SelectScenesInRange(const KVRangeSpec& range);
    // The scenes under the script text's selection.
    void SelectScenesInSelection();
    void SyncSelectionFrom(KVScenePane& other);
    // A caret at each selected scene's heading, in selection order; and the selection back from
    // such ranges (the script window keeps one selection across a switch of panel).
    std::vector<KVGenericRange<int>> GetSelectionRanges();
    void SetSelectionRanges(const std::vector<KVGenericRange<int>>& ranges);
    // The same, as the display pane's selection: what the window hands from one panel to the
    // next and what the navigator reads the selected scenes from.
    RangeList GetSelectedRanges() override;
    void SelectRanges(const RangeList& ranges) override;

    // ---- View (the platform's) ----
    // Redraws the item views; rebuilds them unless a field is being edited.
    virtual void RefreshItems() = 0;
    // Reloads every item view.
    virtual void RefreshData() = 0;
    virtual KVGenericRect<int> GetItemRect(int index) = 0;
    virtual void ScrollToScene(int index) = 0;
    virtual void ScrollSceneToTop(int index) = 0;
    // Nothing; a pane that scrolls rows brings the scene into view.
    virtual void RevealScene(int) {}
    virtual bool IsEditing() = 0;
    virtual void EndEditing() = 0;
    // The scene index before which the current drag would drop.
    virtual int GetDropIndex() = 0;
    // A measuring graphics of the pane.
    virtual KVGraphics CreateGraphics() = 0;
    // An item for drawing, its bounds at the origin with the size.
    virtual std::unique_ptr<KVSceneItemImp> CreateItemForDrawing(KVGraphics& graphics, int index,
                                                                 const KVGenericPoint<int>& size,
                                                                 bool highlighted) = 0;
    virtual KVContextMenuItem::ItemList BuildContextMenu() = 0;
    // The platform's reaction to "Script Changed" and "scene properties changed".
    virtual void HandleScriptNotification(const std::string& name) = 0;
    // Asks the writer for a colour, starting from `start`; false when none was chosen. The base
    // has no colour panel.
    virtual bool PickColor(const KVColor& start, KVColor& chosen);
    // Shows a colour panel that is not modal, starting from `start`, whose confirmed colour goes
    // on the scenes selected then (KVSceneColorCommand::ApplyToSelection); false when the pane has
    // no such panel (then PickColor asks). The base has none.
    virtual bool ShowColorPanel(const KVColor& /*start*/) { return false; }
    // Makes an item for the scene in the pane's graphics and draws it.
    void RedrawScene(const KVScene& scene);

    // ---- Font ----
    const KVFontSpec& GetFont() const { return mFont; }
    // Stores the font and reloads the items.
    void SetFont(const KVFontSpec& font);
    // SetFont, then the same font in the index-card preferences of the script's text.
    void SetFontAndSave(const KVFontSpec& font);

    // ---- Commands ----
    bool UpdateCommandUI(KVCommandUIObject& item);
    // Records the command's usage event, then runs it; false for an id no command answers.
    bool ExecuteCommand(int id);
    // Shows the menu of BuildContextMenu at the point; an empty item when the chosen command ran,
    // else the chosen item for the caller to act on.
    KVContextMenuItem ShowContextMenu(const KVGenericPoint<int>& point);
    // Appends the colour menu: None to Gray, then Custom...; enabled with a selection, the
    // scene's colour marked when exactly one scene is selected.
    void AddColorMenuItems(KVContextMenuItem::ItemList& items);

    // ---- Edits ----
    // Places the scrap's scenes before the drop index as one undo step, moving them when they
    // came from this script, and selects them at their new place. A refused drop changes nothing.
    // Answers whether the scenes were placed.
    bool PasteScenes(KVSceneCopyScrap& scrap, DropSource source);
    // An empty scene after the last selected one (at the end when none or the last is selected).
    void InsertNewScene();
    // Gives the selected scenes the colour, skipping those that have it.
    void SetSceneColor(const KVColor& color);
    // The commits of a field edited in place, each one undo step; a value equal to the stored one,
    // an index out of range or a secured script records nothing. Answer whether the scene changed.
    // A heading (the outline's also counts a usage event) and a title tell the script it changed;
    // a summary posts "scene properties changed" with the heading's offset as data.
    bool CommitSceneHeading(int index, const std::string& heading, bool fromOutline);
    bool CommitSceneTitle(int index, const std::string& title);
    bool CommitSceneSummary(int index, const std::string& summary);
    // The styled summary in place of the scene's, in the same way, when its text or the bold, italic
    // or underline of any of its characters differs from the scene's; the runs are kept as given.
    bool CommitSceneSummary(int index, const KVAttributedString& summary);
    // For each UTF-16 unit of the summary's text, the bold, italic and underline bits its runs give it
    // (later runs over earlier ones, only the bits a run names).
    static std::vector<int> SummaryStyles(const KVAttributedString& summary);
    // Posts "Doc Modified" with the script's text as sender.
    void SetModified();
    void PostSceneDoubleClick();
    void HandleDoubleClick();

    // ---- Notifications ----
    // Follows the script's notifications (only those the script sends).
    void AttachToScript(KVScript* script);
    void Notify(const KVNotification& notification) override;

    KVScenePaneCommandFactory* GetCommandFactory() const { return mCommandFactory.get(); }

protected:
    // The subclass installs its factory in its constructor.
    void SetCommandFactory(std::shared_ptr<KVScenePaneCommandFactory> factory);
    // The usage event's name for the pane type: summary cards, script cards, other.
    std::string EventForType(const char* summaries, const char* script, const char* other) const;

private:
    // The scene at the index when its fields may be edited in place: the pane has a text, the
    // script is not secured and the index is in range.
    std::optional<KVScene> EditableSceneAt(int index) const;
    // Runs the change of the scene inside one undo step of the script's action, which records the
    // scene before the change.
    template <class Change>
    void ChangeScene(const KVScene& scene, int action, Change&& change);
    // Posts "scene properties changed" from the script with the scene heading's offset as data.
    void PostSummaryChanged(const KVScene& scene);
    void TrackCommand(int id);
    void Unregister();

    KVFontSpec mFont;
    std::shared_ptr<KVScenePaneCommandFactory> mCommandFactory;
    int mPaneType;
    KVScript* mScript;
    const void* mObservedSender = nullptr;
};
