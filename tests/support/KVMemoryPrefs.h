/*
 * Backs preferences and string resources with plain maps, so a test can fill them beforehand and
 * look at them afterwards. The data store works directly on the test's map, while the resource
 * factory keeps its own map and gives each resource it makes a copy of the text.
 */
#pragma once
// Preference records kept in a map the test owns, and numeric string resources from a map.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "Common/Prefs/KVPrefsDataStore.h"
#include "Common/Strings/KVStringResourceFactory.h"
#include "Common/Strings/KVStringResourceImp.h"

namespace kvtest {

class MemoryPrefsDataStore : public KVPrefsDataStore {
public:
    explicit MemoryPrefsDataStore(std::map<std::string, Bytes>& records) : mRecords(records) {}
    bool GetData(const std::string& key, Bytes& out) const override {
        const auto it = mRecords.find(key);
        if (it == mRecords.end()) return false;
        // Written only when the key is found: on false, out still holds what the caller put there.
        out = it->second;
        return true;
    }
    void SetData(const std::string& key, const Bytes& data) override { mRecords[key] = data; }
    void RemoveData(const std::string& key) override { mRecords.erase(key); }

private:
    // A reference, so the map must outlive the store; a second store on the same map finds what
    // the first one wrote.
    std::map<std::string, Bytes>& mRecords;
};

// Numeric resources from a map (unknown ids give "").
class MapStringResources : public KVStringResourceFactory {
public:
    explicit MapStringResources(std::map<std::int32_t, std::string> texts) : mTexts(std::move(texts)) {}
    std::unique_ptr<KVStringResourceImp> CreateStringResource(std::int32_t id) override {
        const auto it = mTexts.find(id);
        return std::make_unique<Text>(id, it == mTexts.end() ? std::string() : it->second);
    }

private:
    class Text : public KVStringResourceImp {
    public:
        Text(std::int32_t id, std::string text) : KVStringResourceImp(id), mText(std::move(text)) {}
        std::string GetString() const override { return mText; }

    private:
        std::string mText;
    };
    std::map<std::int32_t, std::string> mTexts;
};

}  // namespace kvtest
