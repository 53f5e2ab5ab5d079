#pragma once
// Test doubles of the text view's commands: a command target that records each operation and
// check it is asked for, a text view that acts on such a recorder, and an item for validation.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "app/platform/Views/KMFolioTextCommandTarget.h"
#include "app/platform/Views/KMFolioTextView.h"

namespace apptest {

// What the recorder was asked, in order, and what it answers.
struct TargetLog {
    struct Call {
        bool isCheck;
        int operation;  // a KMFolioTextCommandTarget::Action or ::Check
        std::int32_t number;
        std::string text;
        KVColor color;
        friend bool operator==(const Call&, const Call&) = default;
    };
    std::vector<Call> calls;
    // Marks in the order of the calls (a notification, a typing-font sync).
    std::vector<std::string> events;
    bool commonTakes = false;
    bool displayTakes = false;
    KVColor textColor = KVColor::Black;
    KVColor backgroundColor = KVColor::White;

    static Call Did(KMFolioTextCommandTarget::Action action, std::int32_t number = 0, std::string text = {},
                    KVColor color = KVColor()) {
        return {false, static_cast<int>(action), number, std::move(text), color};
    }
    static Call Checked(KMFolioTextCommandTarget::Check check, std::int32_t number = 0, std::string text = {},
                        KVColor color = KVColor()) {
        return {true, static_cast<int>(check), number, std::move(text), color};
    }
    // The calls other than the common and display checks that every validation asks.
    std::vector<Call> OwnChecks() const {
        std::vector<Call> own;
        for (const Call& call : calls)
            if (!call.isCheck ||
                (call.operation != static_cast<int>(KMFolioTextCommandTarget::Check::kCommon) &&
                 call.operation != static_cast<int>(KMFolioTextCommandTarget::Check::kDisplay)))
                own.push_back(call);
        return own;
    }
};

class RecordingTarget : public KMFolioTextCommandTarget {
public:
    explicit RecordingTarget(TargetLog& log) : mLog(log) {}

    bool Perform(Action action, const Value& value) override {
        mLog.calls.push_back({false, static_cast<int>(action), value.number, value.text, value.color});
        mLog.events.push_back("perform");
        return action == Action::kExecuteCommand ? mLog.displayTakes : true;
    }
    bool Validate(Check check, KVCommandUIObject&, const Value& value) override {
        mLog.calls.push_back({true, static_cast<int>(check), value.number, value.text, value.color});
        if (check == Check::kCommon) return mLog.commonTakes;
        if (check == Check::kDisplay) return mLog.displayTakes;
        return true;
    }
    KVColor GetSelectionTextColor() override { return mLog.textColor; }
    KVColor GetSelectionBackgroundColor() override { return mLog.backgroundColor; }
    void SyncTypingFont() override { mLog.events.push_back("typing font"); }

private:
    TargetLog& mLog;
};

// A text view without a text whose actions and validations reach a recorder.
class RecordingTextView : public KMFolioTextView {
public:
    mutable TargetLog log;

protected:
    std::unique_ptr<KMFolioTextCommandTarget> MakeCommandTarget() const override {
        return std::make_unique<RecordingTarget>(log);
    }
};

// A menu or toolbar item as validation sees it.
class TextCommandItem : public KVCommandUIObjectImp {
public:
    static constexpr int kUntouched = -100;

    explicit TextCommandItem(std::int32_t tag, std::string title = {}, bool toolbar = false)
        : tag(tag), title(std::move(title)), toolbar(toolbar) {}
    void SetTitle(const std::string& value) override { title = value; }
    std::string GetTitle() const override { return title; }
    void SetEnabled(bool value) override { enabled = value; }
    void SetState(int value) override { state = value; }
    void SetMarked(bool value) override { state = value ? kStateOn : kStateOff; }
    std::int32_t GetTag() const override { return tag; }
    bool IsToolbarItem() const override { return toolbar; }

    std::int32_t tag;
    std::string title;
    bool toolbar;
    bool enabled = false;
    int state = kUntouched;
};

}  // namespace apptest
