#pragma once
// KMScriptViewController: the text view controller of a screenplay.

#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>

#include "app/platform/Views/KMFolioTextViewController.h"
#include "script/Document/KVSPCommandIDs.h"

class KMScriptFolioTextView;
class QAbstractButton;
class QMenu;
class KVScript;
class KVSPText;

// A text view controller over a KMScriptFolioTextView that types by the element rules: its ruler
// shows no tab stops, its window shows the scene placard (a click opens go to scene) and the
// status text, and the change-element command is validated here. Main thread only.
class KMScriptViewController : public KMFolioTextViewController {
    Q_OBJECT

public:
    static constexpr std::int32_t kChangeElementCommand = 52000;
    // The scene placard's prefix before the scene number, and its text outside any scene.
    static constexpr std::int32_t kScenePrefixString = 144;
    static constexpr std::int32_t kNoSceneString = 137;
    // The tags of the revision toolbar control's segments.
    static constexpr std::int32_t kMarkRevisedTag = KVSPCommandIDs::kMarkRevised;
    static constexpr std::int32_t kClearRevisedTag = KVSPCommandIDs::kClearRevised;
    static constexpr std::int32_t kNextRevisionTag = 2205;
    static constexpr std::int32_t kPreviousRevisionTag = 2206;

    explicit KMScriptViewController(const std::weak_ptr<KVSPText>& text, QWidget* parent = nullptr);

    KMScriptFolioTextView& GetScriptTextView() const;
    // The text as a screenplay, and its script; null when the text has gone.
    KVSPText* GetScriptText() const;
    KVScript* GetScript() const;

    bool HasRulerTabStops() const override { return false; }
    // The scene placard's title: the prefix and the number of the scene at the text's current
    // position (the selection start while the selection is in view, else the offset at the view's
    // vertical middle), or the no-scene text.
    std::string GetScenePlacardTitle() const;
    void UpdateScenePlacard(QAbstractButton& button) override;
    void UpdateStatusText(QLabel& text) override;
    // The scene placard was clicked: the text view takes the focus, then go to scene opens: the
    // scene menu above the placard, one item per scene of the script (its numbered heading); the
    // beep when the script has no scene.
    void PerformGotoSceneCommand();
    // The scene menu as the last go to scene built it; choosing an item goes to its scene.
    QMenu& GetSceneMenu() const { return *mSceneMenu; }
    // Selects the heading of the scene at the offset and scrolls it into view.
    void GoToScene(int offset);
    // A segment of the revision toolbar control, by its tag: mark or clear the revision marks of
    // the front screenplay's selection (nothing when the front document is not a screenplay),
    // or step to the next or previous revised text.
    void ToolbarRevisionButtons(std::int32_t tag);
    // Selects the next (previous) stretch of revised text from the selection of the view's text
    // and scrolls it into view (KVRevisionFinder); the beep when there is none.
    void NextRevision();
    void PreviousRevision();
    // An item of the change-element menu: the text view takes the focus, then the paragraphs of
    // the selection get the element at the index of the script's list, as one undoable step.
    void PerformChangeElement(int elementIndex);
    // 52000 is enabled unless the text is secured; mark and clear revised as the front
    // screenplay's command handler says when it shows this text (else disabled); next and previous
    // revision while there is a screenplay text; any other id is the base controller's.
    void UpdateCommand(KVCommandUIObject& command) override;

signals:
    // The scene placard asks for the go-to-scene page of the application's find dialog.
    void GoToSceneRequested();

private:
    void BuildSceneMenu();

    QMenu* mSceneMenu;                   // child of the controller
    QPointer<QAbstractButton> mPlacard;  // the placard the controller took over
};
