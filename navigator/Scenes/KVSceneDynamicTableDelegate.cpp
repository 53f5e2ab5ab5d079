#include "navigator/Scenes/KVSceneDynamicTableDelegate.h"

#include <algorithm>
#include <cctype>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "navigator/Tables/KVDynamicTable.h"
#include "navigator/Tables/KVDynamicTableRows.h"
#include "script/Messages/KVNavigateSceneMessage.h"
#include "script/Messages/KVSelectSceneMessage.h"
#include "script/Panes/KVScriptPaneInterface.h"
#include "script/Scenes/KVScene.h"
#include "script/Scenes/KVSceneDynamicSceneHeading.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptScenes.h"
#include "script/Text/KVSPText.h"

using KVTableTypes::Cell;
using KVTableTypes::Row;

KVSceneDynamicTableDelegate::KVSceneDynamicTableDelegate()
    : KVDynamicTableDelegate(std::make_unique<KVDynamicTableDelegatePrefsScene>()) {}

KVSceneDynamicTableDelegate::KVSceneDynamicTableDelegate(std::unique_ptr<KVDynamicTableDelegatePrefs> prefs)
    : KVDynamicTableDelegate(std::move(prefs)) {}

const std::vector<std::string>& KVSceneDynamicTableDelegate::GetSceneColumnNames() {
    static const std::vector<std::string> names = {kOrderColumn,       kColorColumn,    kIntroColumn,
                                                   kLengthColumn,      kLocationColumn, kPageColumn,
                                                   kSceneNumberColumn, kTimeColumn,     kTitleColumn};
    return names;
}

int KVSceneDynamicTableDelegate::GetColumnAlignment(const std::string& name) const {
    if (name == kLengthColumn) return KVTableColumn::kRight;
    return KVDynamicTableDelegate::GetColumnAlignment(name);
}

std::vector<KVTableColumn> KVSceneDynamicTableDelegate::LoadColumns(KVScript*) {
    return LoadColumnPrefs();
}

void KVSceneDynamicTableDelegate::SaveColumns(KVScript*, const std::vector<KVTableColumn>& columns) {
    SaveColumnPrefs(columns);
}

std::vector<KVTableColumn> KVSceneDynamicTableDelegate::GetAllColumns() const {
    std::vector<KVTableColumn> columns;
    for (const std::string& name : GetSceneColumnNames()) columns.push_back(MakeColumn(name));
    return columns;
}

std::vector<KVTableColumn> KVSceneDynamicTableDelegate::GetDefaultColumns(KVScript*) {
    return {MakeColumn(kOrderColumn), MakeColumn(kTitleColumn), MakeColumn(kLocationColumn),
            MakeColumn(kColorColumn), MakeColumn(kPageColumn)};
}

float KVSceneDynamicTableDelegate::ParseLengthText(const std::string& text) {
    float pages = 0.0f;
    std::size_t at = 0;
    const std::size_t space = text.find(' ');
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos || (space != std::string::npos && space < slash)) {
        int whole = 0;
        bool digits = false;
        for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at, digits = true)
            whole = whole * 10 + (text[at] - '0');
        if (digits) pages = static_cast<float>(whole);
    }
    if (slash != std::string::npos && slash > 0 && std::isdigit(static_cast<unsigned char>(text[slash - 1])))
        pages += static_cast<float>(text[slash - 1] - '0') / 8.0f;
    return pages;
}

bool KVSceneDynamicTableDelegate::OrderGreater(const Row& rowA, const Row& rowB) {
    return KVTableTypes::GetCellNumber(rowA, kOrderColumn) > KVTableTypes::GetCellNumber(rowB, kOrderColumn);
}

bool KVSceneDynamicTableDelegate::IsRowGreater(const Row& rowA, const Row& rowB,
                                               const std::string& sortColumn) const {
    const std::string column = sortColumn.empty() ? std::string(kOrderColumn) : sortColumn;
    if (column == kOrderColumn || column == kPageColumn || column == kSceneNumberColumn)
        return OrderGreater(rowA, rowB);
    const Cell* a = KVTableTypes::FindCell(rowA, column);
    const Cell* b = KVTableTypes::FindCell(rowB, column);
    static const std::string kNone;
    const std::string& textA = a ? a->text : kNone;
    const std::string& textB = b ? b->text : kNone;
    if (textA == textB) return OrderGreater(rowA, rowB);
    if (column == kLengthColumn) {
        const float pagesA = a ? a->number : 0.0f;
        const float pagesB = b ? b->number : 0.0f;
        // Equal lengths of different texts keep script order too.
        if (pagesA != pagesB) return pagesA > pagesB;
        return OrderGreater(rowA, rowB);
    }
    const int order = KVString(textA).CompareNoCase(textB);
    if (order != 0) return order > 0;
    return OrderGreater(rowA, rowB);
}

void KVSceneDynamicTableDelegate::PrepareRows(KVScript* script) {
    mSummary = Summary();
    if (!script || !script->GetText()) return;
    KVScriptScenes::Summary summary = script->GetSceneList().GetSummary();
    Summary read{script, script->GetSceneCount(), script->GetText()->GetTextLength(),
                 std::move(summary.lengths), std::move(summary.pageLabels)};
    // A scene list that gives no summary of this script's scenes leaves every row to its scene.
    const std::size_t count = static_cast<std::size_t>(read.sceneCount);
    if (read.lengths.size() == count + 1 && read.pageLabels.size() == count) mSummary = std::move(read);
}

const KVSceneDynamicTableDelegate::Summary* KVSceneDynamicTableDelegate::SummaryFor(
    const KVScript& script) const {
    if (mSummary.script != &script || mSummary.sceneCount != script.GetSceneCount()) return nullptr;
    if (!script.GetText() || mSummary.textLength != script.GetText()->GetTextLength()) return nullptr;
    return &mSummary;
}

int KVSceneDynamicTableDelegate::UpdateRows(const std::string& name, KVDynamicTableRows& rows,
                                            const std::string& data, KVScript* script,
                                            KVDynamicTable& table) {
    mSummary = Summary();
    return KVDynamicTableDelegate::UpdateRows(name, rows, data, script, table);
}

int KVSceneDynamicTableDelegate::GetRowCount(KVScript* script, bool) {
    return script ? script->GetSceneCount() : 0;
}

Row KVSceneDynamicTableDelegate::MakeSceneRow(int index, KVScript& script, const KVScene& scene) const {
    const KVSceneDynamicSceneHeading heading(scene, &script);
    const Summary* summary = SummaryFor(script);
    const std::size_t at = static_cast<std::size_t>(index);
    const std::string length = summary ? summary->lengths[at + 1] : scene.GetLengthText();
    const std::string page = summary ? summary->pageLabels[at] : scene.GetPageLabel();
    return {
        Cell(kOrderColumn, std::to_string(index + 1), static_cast<float>(index + 1)),
        Cell(kTitleColumn, scene.GetTitle()),
        Cell(kIntroColumn, heading.GetIntro()),
        Cell(kLocationColumn, heading.GetLocation()),
        Cell(kTimeColumn, heading.GetTime()),
        Cell(kColorColumn, scene.GetColor().GetColor().ToHexString()),
        Cell(kSceneNumberColumn, scene.GetSceneNumber()),
        Cell(kPageColumn, page),
        Cell(kLengthColumn, length, ParseLengthText(length)),
    };
}

Row KVSceneDynamicTableDelegate::MakeRow(int index, KVScript* script, KVDynamicTable& table, bool) {
    if (!script) return {};
    const KVScene scene = script->GetScene(index);
    if (!scene.IsValid()) return {};
    if (!RowMatchesFilter(table.GetFilter(), script, scene)) return {};
    return MakeSceneRow(index, *script, scene);
}

bool KVSceneDynamicTableDelegate::RowMatchesFilter(const std::string& filter, KVScript* script,
                                                   const KVScene& scene) {
    if (filter.empty()) return true;
    const std::string separator(1, kFilterSeparator);
    KVString text(std::to_string(script->IndexOfScene(scene) + 1) + separator + scene.GetSceneNumber() +
                  separator + scene.GetHeading() + separator + scene.GetTitle() + separator +
                  scene.GetPageLabel() + separator + scene.GetLengthText() + separator +
                  scene.GetSummaryText());
    text.ToLower();
    return text.ToStdString().find(filter) != std::string::npos;
}

void KVSceneDynamicTableDelegate::RowDoubleClicked(const Row& cells, const KVTableColumn&) {
    const KVNavigateSceneMessage message(KVString(GetCellText(cells, GetKeyColumn())).ToInt() - 1);
    KVNotificationCenter::GetInstance().Dispatch(KVNotification(&message, nullptr));
}

void KVSceneDynamicTableDelegate::RowSelected(const Row& cells, const KVTableColumn&) {
    const KVSelectSceneMessage message(KVString(GetCellText(cells, GetKeyColumn())).ToInt() - 1);
    KVNotificationCenter::GetInstance().Dispatch(KVNotification(&message, nullptr));
}

int KVSceneDynamicTableDelegate::GetSceneIndexForPane(KVScriptPaneInterface* pane) {
    if (!pane || !pane->GetScript()) return -1;
    const int scene = pane->GetCurrentScene().first;
    if (scene != KVScriptPaneInterface::kFollowsSelection) return scene;
    const int index = pane->GetScript()->GetCurrentSceneIndex();
    return index < pane->GetScript()->GetSceneCount() ? index : -1;
}

int KVSceneDynamicTableDelegate::GetRowToSelect(const KVDynamicTableRows& rows,
                                                const KVNotification& notification,
                                                KVScriptPaneInterface* pane, KVDynamicTable& table) {
    KVScript* script = table.GetScript();
    if (!script) return kNothing;
    int index = -1;
    if (const auto* select = dynamic_cast<const KVSelectSceneMessage*>(notification.GetMessage()))
        index = select->GetSceneIndex();
    else
        index = GetSceneIndexForPane(pane);
    if (index < 0 || rows.Empty()) return kRebuildAll;
    // Every row carries its scene's position as its "Order" number.
    const float order = static_cast<float>(index + 1);
    const std::vector<KVDynamicTableRows::SortedRow>& sorted = rows.GetSortedRows();
    for (std::size_t position = 0; position < sorted.size(); ++position)
        if (KVTableTypes::GetCellNumber(sorted[position].cells, kOrderColumn) == order)
            return static_cast<int>(rows.DisplayIndexOf(position));
    return kRebuildAll;
}
