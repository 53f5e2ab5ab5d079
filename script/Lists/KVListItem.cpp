#include "script/Lists/KVListItem.h"

#include <chrono>
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVValueBaseDelegate.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVItemRegistry.h"
#include "script/Lists/KVReportingValue.h"
#include "script/Messages/KVDidUpdateItem.h"

namespace {

// Page goals are kept in eighths of a page.
constexpr double kEighthsPerPage = 8.0;

std::int64_t NowInNanoseconds() {
    using namespace std::chrono;
    const auto micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<std::int64_t>(micros) * 1000;
}

// The nearest eighth of a page, halves upwards.
double SnapToEighth(double page) {
    return std::floor((page + 0.5 / kEighthsPerPage) * kEighthsPerPage) / kEighthsPerPage;
}

// The values of a type but its body, made in one piece: they come and go with their item (a value
// held elsewhere keeps its piece), and making them one by one, each with a node of its own in a
// map, was most of what making an item cost.
struct TitledValues {
    KVAttributeValue<KVString> title;
    KVReportingValue<double> pageGoal;
    KVReportingValue<KVColor> color;
    KVAttributeValue<KVString> pageGoalLabel;
};
struct ColorValues {
    KVReportingValue<KVColor> color;
};
struct PageGoalValues {
    KVReportingValue<double> pageGoal;
    KVAttributeValue<KVString> pageGoalLabel;
};

// One value of a piece, sharing the piece's ownership.
template <class Piece, class Value>
std::shared_ptr<Value> Member(const std::shared_ptr<Piece>& piece, Value& value) {
    return std::shared_ptr<Value>(piece, &value);
}

}  // namespace

KVListItem::KVListItem() : KVListItem(kNoListItemType, KVUUID::Create()) {}

KVListItem::KVListItem(int type) : KVListItem(type, KVUUID::Create()) {}

KVListItem::KVListItem(int type, const KVUUID& id) : KVListItem(type, id, nullptr) {}

KVListItem::KVListItem(int type, const KVUUID& id, std::shared_ptr<BodyValue> body)
    : mType(type), mID(id), mCreationTime(NowInNanoseconds()) {
    AddAttributesOfType(std::move(body));
    mBody = FindValue(kContentAttributeKey);
    for (const auto& [key, value] : mAttributes) value->SetOwnerCount(&mChanges);
}

KVListItem::~KVListItem() {
    for (const auto& [key, value] : mAttributes) value->SetOwnerCount(nullptr);
    if (mObserving)
        if (KVNotificationCenter* centre = KVNotificationCenter::TryGetInstance())
            centre->RemoveObserver(this);
    for (auto& [board, display] : mDisplayItems)
        if (display && display->GetListItem() == this) display->SetListItem(nullptr);
}

void KVListItem::SetID(const KVUUID& id) {
    if (id == mID) return;
    mID = id;
    MoveChangeCount();
    MoveDisplayChangeCount();
}

void KVListItem::SetID(const std::string& text) {
    // A malformed text leaves a new random id in mID, which is what the item keeps.
    KVUUID id;
    (void)KVUUID::FromString(text, id);
    SetID(id);
}

// The counts only grow, so their sum moves whenever one of them does; the values move mChanges
// with their own (KVValueBase::SetOwnerCount).
KVListItem::ChangeCount KVListItem::GetChangeCount() const {
    ChangeCount state{mChanges + mDisplayChanges, 0};
    if (mBody && mBody->IsMade() && mBody->GetValue())
        state.body = BodyValue::ChangeMarkOf(*mBody->GetValue());
    return state;
}

// ---- Attributes ----

template <class T, class Value>
void KVListItem::AddValue(const KVAttributeKey<T>& key, std::shared_ptr<Value> value) {
    static_assert(std::is_base_of_v<KVAttributeValue<T>, Value>, "a value is stored under a key of its type");
    mAttributes.Add(key, std::move(value));
}

void KVListItem::AddAttributesOfType(std::shared_ptr<BodyValue> body) {
    switch (mType) {
        case kBeatListItem:
        case kStructurePointListItem: {
            const auto values = std::make_shared<TitledValues>();
            values->color.SetValue(KVColor::White);
            AddValue(kTitleAttributeKey, Member(values, values->title));
            AddValue(kContentAttributeKey, body ? std::move(body) : std::make_shared<BodyValue>());
            AddValue(kPageGoalAttributeKey, Member(values, values->pageGoal));
            AddValue(kColorAttributeKey, Member(values, values->color));
            AddValue(kPageGoalLabelAttributeKey, Member(values, values->pageGoalLabel));
            break;
        }
        case kSceneListItem: {
            const auto values = std::make_shared<ColorValues>();
            values->color.SetValue(KVColor::White);
            AddValue(kColorAttributeKey, Member(values, values->color));
            break;
        }
        case kScriptLocationListItem: {
            const auto values = std::make_shared<PageGoalValues>();
            AddValue(kPageGoalAttributeKey, Member(values, values->pageGoal));
            AddValue(kPageGoalLabelAttributeKey, Member(values, values->pageGoalLabel));
            break;
        }
        default:
            break;
    }
}

// An item's reports go only to the boards that show it, so its values are heard from the first
// display item on: most items of an opened file are on no board yet, and registering five
// values with the centre is most of what making an item costs.
void KVListItem::ObserveValues() {
    if (mObserving) return;
    mObserving = true;
    // The name as a string made once: each registration would otherwise make it anew.
    static const std::string name = kKVAttributeValueChangeNotification;
    KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
    for (const auto& [key, value] : mAttributes) centre.AddObserver(this, name, value->GetSubjectSender());
}

void KVListItem::ForEachAttribute(const AttributeFunction& function) const {
    if (!function) throw std::bad_function_call();
    for (const auto& [key, value] : mAttributes) function(*key, *value);
}

void KVListItem::SetColor(const KVColor& color) {
    if (auto* value = dynamic_cast<KVReportingValue<KVColor>*>(FindValue(kColorAttributeKey)))
        value->Change(color);
}

// ---- Subordinate-to and page goal ----

void KVListItem::SetSubordinateTo(int type, int order, double number) {
    const KVSubordinateTo before = mSubordinateTo;
    mSubordinateTo.SetType(type);
    mSubordinateTo.SetNumber(number);
    mSubordinateTo.SetOrder(order);
    if (!(mSubordinateTo == before)) MoveChangeCount();
}

void KVListItem::SetSubordinateTo(const KVSubordinateTo& link) {
    SetSubordinateTo(link.GetType(), link.GetOrder(), link.GetNumber());
}

void KVListItem::StorePageGoal(double page, const char* label) {
    if (auto* goal = dynamic_cast<KVReportingValue<double>*>(FindValue(kPageGoalAttributeKey)))
        goal->Change(page);
    if (KVAttributeValue<KVString>* text = FindValue(kPageGoalLabelAttributeKey)) text->SetValue(label);
}

double KVListItem::SetPageGoal(double page) {
    if (!FindValue(kPageGoalAttributeKey)) return kNoPageGoal;
    if (!std::isfinite(page) || page < 0) {
        ClearPageGoal();
        return kNoPageGoal;
    }
    const double snapped = SnapToEighth(page);
    SetSubordinateTo(KVSubordinateTo::kPageGoal, 0, snapped);
    StorePageGoal(snapped, kPageGoalLabel);
    return snapped;
}

void KVListItem::ClearPageGoal() {
    if (mSubordinateTo.GetType() == KVSubordinateTo::kPageGoal) {
        mSubordinateTo = KVSubordinateTo();
        MoveChangeCount();
    }
    StorePageGoal(kNoPageGoal, "");
}

// ---- Display items ----

std::shared_ptr<KVItem> KVListItem::GetDisplayItem(const KVUUID& boardID) const {
    const auto found = mDisplayItems.find(boardID);
    return found == mDisplayItems.end() ? nullptr : found->second;
}

std::shared_ptr<KVItem> KVListItem::GetOrCreateDisplayItem(const KVUUID& boardID, int kind,
                                                           KVDisplayBoard* board) {
    if (std::shared_ptr<KVItem> existing = GetDisplayItem(boardID)) {
        if (board) existing->SetBoard(board);
        return existing;
    }
    MoveDisplayChangeCount();
    std::shared_ptr<KVItem> made = KVItemRegistry::GetInstance().Create(KVItemRegistry::GetClassName(kind));
    made->SetListItem(this);
    made->SetBoard(board);
    const bool storyMap =
        kind >= KVItemRegistry::kFirstStoryMapKind && kind <= KVItemRegistry::kLastStoryMapKind;
    const KVGenericRect<int> initial = storyMap ? KVGenericRect<int>()
                                                : KVGenericRect<int>(0, 0, KVItemRegistry::kDefaultItemWidth,
                                                                     KVItemRegistry::kDefaultItemHeight);
    made->SetRect(initial, kNoListItemType);
    mDisplayItems.emplace(boardID, made);
    ObserveValues();
    return made;
}

void KVListItem::RemoveDisplayItem(const KVUUID& boardID) {
    const auto found = mDisplayItems.find(boardID);
    if (found == mDisplayItems.end()) return;
    if (found->second && found->second->GetListItem() == this) found->second->SetListItem(nullptr);
    mDisplayItems.erase(found);
    MoveDisplayChangeCount();
}

// ---- Metadata ----

std::shared_ptr<KVMetaData> KVListItem::GetOrCreateMetaData(const KVUUID& key) {
    std::shared_ptr<KVMetaData>& entry = mMetaData[key];
    if (!entry) {
        entry = std::make_shared<KVMetaData>();
        entry->AddTimestamp();
        MoveChangeCount();
    }
    return entry;
}

void KVListItem::SetMetaData(const KVUUID& key, std::shared_ptr<KVMetaData> metaData) {
    if (metaData && mMetaData.try_emplace(key, std::move(metaData)).second) MoveChangeCount();
}

// ---- KVObserver ----

void KVListItem::Notify(const KVNotification&) {
    // A board's handler may take the item off a board: walk a copy of the board ids.
    std::vector<KVUUID> boards;
    boards.reserve(mDisplayItems.size());
    for (const auto& [board, display] : mDisplayItems) boards.push_back(board);
    KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
    for (const KVUUID& board : boards) {
        const KVDidUpdateItem message(mID, board);
        centre.Dispatch(KVNotification(&message, nullptr));
    }
}
