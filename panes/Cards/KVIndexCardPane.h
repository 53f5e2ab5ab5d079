#pragma once
// KVIndexCardPane: the scene pane that shows a script's scenes as index cards.

#include <memory>

#include "Common/UI/KVCommandID.h"
#include "Common/UI/KVCommandImp.h"
#include "script/Panes/KVScenePane.h"
#include "script/Panes/KVScenePaneCommandFactory.h"

// Cards in rows of the cards-across setting, each showing the scene's summary (pane type 3) or
// its script text (4). The font and the cards-across count are kept in the index-card preferences
// of the script's text, so that they travel with the document. The platform pane lays the cards
// out and edits headings and summaries in place.
class KVIndexCardPane : public KVScenePane {
public:
    // The script window's panel commands that switch between summaries and script text.
    static constexpr int kShowSummariesCommand = KVCommandIDs::kIndexCardsSummary;
    static constexpr int kShowScriptTextCommand = KVCommandIDs::kIndexCardsScript;

    explicit KVIndexCardPane(KVScript* script);

    int GetSceneViewKind() const override { return kSummaryCards; }
    bool IsSummaryShown() const override { return GetPaneType() == kSummaryCards; }
    KVContextMenuItem::ItemList BuildContextMenu() override;
    // A card at the origin with the size, in the pane's font.
    std::unique_ptr<KVSceneItemImp> CreateItemForDrawing(KVGraphics& graphics, int index,
                                                         const KVGenericPoint<int>& size,
                                                         bool highlighted) override;
    // Lays the cards out n to a row.
    virtual void SetCardsAcross(int n) = 0;

    // Stores the count in the preferences, relays the cards and marks the document modified;
    // nothing while the script is secured.
    void ChangeCardsAcross(int n);
};

// The index-card pane's factory: send summary (1702), then the scene pane's.
class KVIndexCardPaneCommandFactory : public KVScenePaneCommandFactory {
public:
    KVCommand CreateCommand(int id, KVScenePane* pane) override;
};

// Appends each line of the selected scenes' summaries to its scene as an Action paragraph, as
// one undo step.
class KVSendSummaryToSceneCommand : public KVCommandImp {
public:
    static constexpr int kActionID = 16;

    // Null when the pane is not an index-card pane: nothing is then enabled or done.
    explicit KVSendSummaryToSceneCommand(KVIndexCardPane* pane) : mPane(pane) {}
    bool Execute() override;
    // Enabled when the pane shows summaries and a selected scene has one.
    bool UpdateUI(KVCommandUIObject& item) override;

private:
    KVIndexCardPane* mPane;
};
