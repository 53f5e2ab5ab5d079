#include "app/platform/Boards/KMBeatBoardViewController.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPointer>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Events/KVKey.h"
#include "Common/UI/KVCommandUIObject.h"
#include "FolioText/Display/KVZoomSteps.h"
#include "app/Documents/KVDocumentCommandTable.h"
#include "app/platform/Boards/KMBoardView.h"
#include "app/platform/Boards/KMItemBox.h"
#include "app/platform/Colors/KMColorPicker.h"
#include "app/platform/Panes/KMScenePaneMenus.h"
#include "app/platform/Views/KMFolioTextViewController.h"
#include "app/platform/Views/KMPlacardHost.h"
#include "app/platform/Views/KMTextCommandIDs.h"
#include "boards/Beat/KVBeatDisplayBoard.h"
#include "boards/Canvas/KVBoardZoom.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "boards/Commands/KVBoardCommands.h"
#include "boards/Commands/KVDisplayBoardZoomCommand.h"
#include "platform/UI/KMCommandBOOLImp.h"
#include "script/Document/KVSPCommandIDs.h"
#include "script/Script/KVScript.h"

namespace {

QString ZoomTitle(double level) {
    return QString::number(static_cast<int>(level)) + QLatin1Char('%');
}

}  // namespace

KMBeatBoardViewController::KMBeatBoardViewController(KVScript* script, QWidget* parent)
    : QWidget(parent), mScript(script), mScrollArea(new QScrollArea(this)), mBoardView(new KMBoardView) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mScrollArea);
    mScrollArea->setWidget(mBoardView);
    mScrollArea->setWidgetResizable(false);
    mScrollArea->setFocusProxy(mBoardView);
    setFocusProxy(mBoardView);
    if (mScript) {
        try {
            mBoard = mScript->GetDisplayBoard(KVScript::kBeatBoardType, 0);
        } catch (const std::runtime_error&) {
            mBoard.reset();  // a script without a beat board shows an empty panel
        }
    }
    mBoardView->SetBoard(mBoard);
    if (const auto beats = std::dynamic_pointer_cast<KVBeatDisplayBoard>(mBoard.lock())) {
        // The card menu's "Custom..." colour: the process's colour panel, which is not modal; the
        // colour the writer confirms goes on the cards selected then, while the board lives.
        beats->SetColorPicker([owner = this, board = std::weak_ptr<KVBeatDisplayBoard>(beats)](
                                  const KVColor& start, KVColor& /*chosen*/) {
            KMColorPicker picker(owner, [board](const KVColor& color) {
                if (const std::shared_ptr<KVBeatDisplayBoard> shown = board.lock())
                    shown->ApplyColorToSelection(color);
            });
            picker.ShowPanel(KVColorPicker::PanelColorFor(start));
            return false;
        });
    }
    connect(mBoardView, &KMBoardView::ZoomLevelChanged, this, &KMBeatBoardViewController::UpdatePlacards);
}

KMBeatBoardViewController::~KMBeatBoardViewController() {
    KMColorPicker::DropTarget(this);
}

std::shared_ptr<KVDisplayBoard> KMBeatBoardViewController::GetBoard() const {
    return mBoard.lock();
}

void KMBeatBoardViewController::ChangeZoomLevelToStep(std::int32_t commandID) {
    const int index = commandID - kFirstZoomCommand;
    if (index < 0 || index >= kZoomStepCount) return;
    if (const std::shared_ptr<KVDisplayBoard> board = GetBoard())
        board->SetZoomLevel(KVBoardZoom::kSteps[static_cast<std::size_t>(index)]);
    UpdatePlacards();
}

void KMBeatBoardViewController::ChangeZoomLevel(int percent) {
    if (const std::shared_ptr<KVDisplayBoard> board = GetBoard()) board->SetZoomLevel(percent);
    UpdatePlacards();
}

namespace {

constexpr std::int32_t kZoomInCommand = KVZoomSteps::kZoomInCommand;
constexpr std::int32_t kZoomOutCommand = KVZoomSteps::kZoomOutCommand;

namespace text = KMTextCommandIDs;
namespace script = KVSPCommandIDs;
using Table = KVDocumentCommandTable;

// The script text's commands, by id; the ranges are whole families of items.
constexpr std::int32_t kDisabled[] = {
    // File and View.
    Table::kPrint, Table::kSaveAsPDF, Table::kPageLayout, 1206, 1301, 1302, 1304, 1306, 1313,
    KMFolioTextViewController::kShowHideRulerCommand, KMFolioTextViewController::kShowHideAltsCommand,
    KMScenePaneMenus::kCardsAcrossItem,
    // Format.
    text::kFontItem, text::kShowFonts, text::kSizeControl, text::kSizeItem, text::kOtherSize, text::kPlain,
    text::kBold, text::kItalic, text::kUnderline, text::kToggleCase, text::kInvisibles, text::kTextColorMenu,
    text::kHighlightColorMenu, text::kTextColorItem, text::kCustomTextColor, text::kHighlightColorItem,
    text::kCustomHighlightColor, text::kHighlighterColorItem, text::kAlignLeft, text::kAlignCenter,
    text::kAlignRight, text::kAlignFull, text::kSingleSpace, text::kOneAndOneHalfSpace, text::kDoubleSpace,
    text::kVeryTightLeading, text::kTightLeading, text::kRegularLeading, text::kLooseLeading,
    text::kSpaceBeforeItem, text::kSpaceBeforeOther, text::kPageBreak, text::kChangeElement,
    Table::kHighlightCharacters, Table::kFormatAssistant,
    // Script.
    script::kScriptNotes, script::kAddScriptNote, script::kEditSceneNumber, script::kOmitScene,
    script::kLabelParagraph, script::kAddAlternate, script::kRemoveAlternate, script::kContdExtension,
    script::kOSExtension, script::kLowerOSExtension, script::kVOExtension, script::kLowerVOExtension,
    script::kRevertParagraph, script::kTagMode, script::kTagAllCharacters, script::kSpeakSelection,
    script::kSpeakScript, 1410, 1412, 1414, 1415,
    // Production.
    script::kRevisionMode, script::kMarkRevised, script::kClearRevised, 2203, 2204, Table::kRevisionsDialog,
    script::kLockPages, script::kUnlockAPages, script::kUnlockAllPages, script::kRelockPages,
    script::kAdjustLockedPage, script::kAddLockedPage, script::kUnlockPage, script::kEditLockedPageNumber,
    // Collaboration.
    script::kCollaboration, 7501, 7502};

constexpr const char* kUsageCategory = KVDisplayBoard::kUsageCategory;

// A card made from a menu or toolbar item; the board's own gestures record theirs.
void TrackInsertion(std::int32_t id) {
    if (id == KVBoardCommandID::kInsertBeat || id == KVBoardCommandID::kInsertImageBeat)
        KVUsageAnalytics::TrackEvent("InsertBeat", kUsageCategory, "");
    else if (id == KVBoardCommandID::kInsertStructurePoint)
        KVUsageAnalytics::TrackEvent("InsertSP", kUsageCategory, "");
}

}  // namespace

bool KMBeatBoardViewController::DisablesCommand(std::int32_t id) {
    if (id >= text::kFirstFurtherStyle && id <= text::kLastFurtherStyle) return true;
    if (id >= Table::kFirstReport && id <= Table::kLastReport) return true;
    return std::find(std::begin(kDisabled), std::end(kDisabled), id) != std::end(kDisabled);
}

bool KMBeatBoardViewController::UpdateCommand(KVCommandUIObject& item) {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    const std::int32_t id = item.GetTag();
    if (board && (id == kZoomInCommand || id == kZoomOutCommand)) {
        const double level = board->GetZoomLevel();
        item.SetEnabled(id == kZoomInCommand ? KVDisplayBoardZoomCommand::NextLevel(level) != level
                                             : KVDisplayBoardZoomCommand::PreviousLevel(level) != level);
        return true;
    }
    if (board && board->UpdateCommandUI(item)) return true;
    if (!DisablesCommand(id)) return false;
    item.SetEnabled(false);
    return true;
}

bool KMBeatBoardViewController::PerformCommand(std::int32_t id) {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board) return DisablesCommand(id);
    if (id == kZoomInCommand) {
        board->ZoomIn();
    } else if (id == kZoomOutCommand) {
        board->ZoomOut();
    } else {
        // Ids the board does not know go on to the next handler, unless they are the script
        // text's, which do nothing here; a known command that is disabled is not run.
        bool enabled = false;
        KVCommandUIObject probe(std::make_shared<KMCommandBOOLImp>(enabled, id));
        if (!board->UpdateCommandUI(probe)) return DisablesCommand(id);
        if (!enabled) return true;
        mBoardView->MakeSelfFirstResponder();
        if (board->ExecuteCommand(id)) TrackInsertion(id);
    }
    mBoardView->SyncData(false);
    if (KMItemBox* editor = mBoardView->GetEditor(); editor && editor->IsEditing()) editor->FocusOnControl();
    UpdatePlacards();
    return true;
}

void KMBeatBoardViewController::UpdatePlacards() {
    if (auto* host = dynamic_cast<KMPlacardHost*>(window())) host->UpdatePlacards(*this);
}

void KMBeatBoardViewController::UpdateDictationButton(QAbstractButton& button) {
    button.show();
    button.update();
}

void KMBeatBoardViewController::UpdateZoomPlacard(QComboBox& popUp) {
    const QSignalBlocker quiet(popUp);
    if (TakeOver(popUp, *this)) {
        popUp.clear();
        for (int index = 0; index < kZoomStepCount; ++index)
            popUp.addItem(ZoomTitle(KVBoardZoom::kSteps[static_cast<std::size_t>(index)]),
                          kFirstZoomCommand + index);
        disconnect(&popUp, &QComboBox::activated, nullptr, nullptr);
        connect(&popUp, &QComboBox::activated, this, [this, &popUp](int index) {
            const QVariant tag = popUp.itemData(index);
            if (tag.isValid()) ChangeZoomLevelToStep(tag.toInt());
        });
    }
    // An item for a level between the steps goes again.
    while (popUp.count() > kZoomStepCount) popUp.removeItem(kZoomStepCount);
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board) return;
    const QString title = ZoomTitle(board->GetZoomLevel());
    int index = popUp.findText(title);
    if (index < 0) {
        popUp.addItem(title);
        index = popUp.count() - 1;
    }
    popUp.setCurrentIndex(index);
}

void KMBeatBoardViewController::UpdateZoomSlider(QSlider& slider) {
    const QSignalBlocker quiet(slider);
    if (TakeOver(slider, *this)) {
        slider.setRange(kMinimumZoom, kMaximumZoom);
        disconnect(&slider, &QSlider::valueChanged, nullptr, nullptr);
        connect(&slider, &QSlider::valueChanged, this, [this](int value) { ChangeZoomLevel(value); });
    }
    if (const std::shared_ptr<KVDisplayBoard> board = GetBoard())
        slider.setValue(static_cast<int>(board->GetZoomLevel()));
}
