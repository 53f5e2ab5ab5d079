// The handler that keeps a control in step with its value: a change shows the value again, a
// coming save writes back only what the control says is pending.
#include "Common/Notify/KVAttributeValueChangeNotificationHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Notify/KVAttributeValue.h"
#include "Common/Notify/KVNotificationCenter.h"

namespace {

struct RecordingControl {
    bool RespondToWillSave() {
        calls.push_back("asked");
        return pending;
    }
    void ApplyValue() { calls.push_back("apply"); }
    void UpdateDisplay() { calls.push_back("update"); }

    bool pending = false;
    std::vector<std::string> calls;
};

TEST(KVAttributeValueChangeNotificationHandlerTest, ChangesShowAndSavesWriteBackWhatIsPending) {
    KVAttributeValue<double> value;
    KVAttributeValue<double> other;
    RecordingControl control;
    {
        KVAttributeValueChangeNotificationHandler<RecordingControl> handler(control, value);
        value.FromString(KVString("3"));
        EXPECT_EQ(control.calls, (std::vector<std::string>{"update"}));
        other.FromString(KVString("4"));  // another value's change is not heard
        EXPECT_EQ(control.calls.size(), 1u);
        control.calls.clear();
        KVNotificationCenter& center = KVNotificationCenter::GetInstance();
        center.PostNotification(KVAttributeValueChangeNotificationHandlerBase::kDocumentWillSave, &other);
        EXPECT_EQ(control.calls, (std::vector<std::string>{"asked"}));
        control.pending = true;
        control.calls.clear();
        center.PostNotification(KVAttributeValueChangeNotificationHandlerBase::kDocumentWillSave);
        EXPECT_EQ(control.calls, (std::vector<std::string>{"asked", "apply"}));
    }
    control.calls.clear();
    value.FromString(KVString("5"));  // the handler is gone and left no registration
    EXPECT_TRUE(control.calls.empty());
}

}  // namespace
