#pragma once
// A spelling engine for tests, and a recorder of the "Invalidate Range" posts.

#include <utility>
#include <vector>

#include "Common/Notify/KVNotification.h"
#include "Common/Spelling/KVSpellCheck.h"
#include "Common/Spelling/KVSpellingInvalidateRangeMessage.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextInterface.h"

// Records learned and ignored words and the ranges it is asked to check; answers what the test set.
class KVFakeSpellCheck : public KVSpellCheck {
public:
    using KVSpellCheck::KVSpellCheck;

    bool IsEngineReady() const override { return ready; }
    bool CheckRange(KVTextInterface&, Range* range) override {
        checked.push_back(*range);
        return changes;
    }
    std::pair<int, int> FindMisspelling(const KVRangeSpec& range) override {
        searched.push_back(range.GetStoredRange());
        return misspelling;
    }
    int GetState(int query) override {
        queries.push_back(query);
        return state;
    }

    bool ready = true;
    bool changes = false;
    std::pair<int, int> misspelling{-1, -1};
    int state = 0;
    std::vector<KVString> learned;
    std::vector<KVString> ignored;
    std::vector<Range> checked;
    std::vector<Range> searched;
    std::vector<int> queries;

protected:
    void AddLearnedWord(const KVString& word) override { learned.push_back(word); }
    void AddIgnoredWord(const KVString& word) override { ignored.push_back(word); }
};

// Keeps the contents of every "Invalidate Range" message it receives.
class KVInvalidationRecorder : public KVObserver {
public:
    struct Post {
        const void* sender;
        const KVSpellCheck* engine;
        KVGenericRange<int> range;
        bool priority;
    };

    void Notify(const KVNotification& notification) override {
        const auto* message =
            dynamic_cast<const KVSpellingInvalidateRangeMessage*>(notification.GetMessage());
        if (message == nullptr) return;
        posts.push_back({notification.GetSender(), message->GetEngine(),
                         message->GetRangeSpec().GetStoredRange(), message->IsPriority()});
    }

    std::vector<Post> posts;
};
