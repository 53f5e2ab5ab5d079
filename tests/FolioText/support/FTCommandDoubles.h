#pragma once
// Doubles for the command tests, header only so that every test program can use them: the
// in-memory clipboard, a command item that records what validation told it, and a recorder of usage
// events.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/UI/KVClipboardImp.h"
#include "Common/UI/KVClipboardType.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "tests/support/KVMemoryClipboard.h"

namespace FolioTesting {

// What validation set on an item; fields never set stay empty.
struct FTItemState {
    std::optional<bool> enabled;
    std::optional<int> state;
    std::optional<std::string> title;
};

class FTRecordingItemImp : public KVCommandUIObjectImp {
public:
    FTRecordingItemImp(std::int32_t tag, std::string title) : mTag(tag), mTitle(std::move(title)) {}
    void SetTitle(const std::string& title) override { recorded.title = mTitle = title; }
    std::string GetTitle() const override { return mTitle; }
    void SetEnabled(bool enabled) override { recorded.enabled = enabled; }
    void SetState(int state) override { recorded.state = state; }
    void SetMarked(bool) override {}
    std::int32_t GetTag() const override { return mTag; }

    FTItemState recorded;

private:
    std::int32_t mTag;
    std::string mTitle;
};

// An item of the tag and title and the record of what was set on it.
struct FTRecordingItem {
    explicit FTRecordingItem(std::int32_t tag = 0, const std::string& title = std::string())
        : imp(std::make_shared<FTRecordingItemImp>(tag, title)), item(imp) {}
    const FTItemState& Recorded() const { return imp->recorded; }
    bool Checked() const { return imp->recorded.state == KVCommandUIObjectImp::kStateOn; }

    std::shared_ptr<FTRecordingItemImp> imp;
    KVCommandUIObject item;
};

// Records the names of the usage events reported while it lives (reporting is on by default).
class FTUsageEvents {
public:
    FTUsageEvents() {
        mPrevious = KVUsageAnalytics::SetSink(
            [this](const KVUsageAnalytics::Event& event) { names.push_back(event.name); });
    }
    ~FTUsageEvents() { KVUsageAnalytics::SetSink(mPrevious); }
    FTUsageEvents(const FTUsageEvents&) = delete;
    FTUsageEvents& operator=(const FTUsageEvents&) = delete;

    std::vector<std::string> names;

private:
    KVUsageAnalytics::Sink mPrevious;
};

}  // namespace FolioTesting
