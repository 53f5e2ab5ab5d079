/*
 * Passes the start of a document to mPiece while the rest is still being made. Begin sends the
 * bytes before the element and returns a sink that counts and forwards the element's own; HandRest
 * then matches the finished document against those bytes and forwards only what lies past them.
 */
#include "xml/Cursor/detail/KVTreeXMLEarlyBytes.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

const KVTreeXMLEarlyBytes::PieceSink& KVTreeXMLEarlyBytes::Begin(std::string before) {
    mBegun = true;
    mBefore = std::move(before);
    if (!mBefore.empty()) mPiece(mBefore);
    mElementSink = [this](std::string_view bytes) {
        mElementBytes += bytes.size();
        mPiece(bytes);
    };
    return mElementSink;
}

bool KVTreeXMLEarlyBytes::HandRest(const std::function<void(const PieceSink&)>& save) {
    // The bytes handed early, in order: those before the element, then the element's first.
    std::vector<std::string_view> early;
    if (!mBefore.empty()) early.push_back(mBefore);
    if (mElementBytes > 0) {
        // Bytes went out but no whole element was set, so there is nothing to match them with.
        if (!mElement) return false;
        std::size_t left = mElementBytes;
        mElement->ForEachPiece([&early, &left](std::string_view bytes) {
            const std::size_t count = std::min(left, bytes.size());
            if (count > 0) early.push_back(bytes.substr(0, count));
            left -= count;
        });
        if (left > 0) return false;
    }
    std::size_t at = 0;
    std::size_t offset = 0;
    bool same = true;
    save([&](std::string_view bytes) {
        if (!same) return;
        // Pieces need not be cut alike: with early pieces of 10 and 5 bytes, a first piece of 12
        // uses up the 10 and leaves at 1 and offset 2.
        while (!bytes.empty() && at < early.size()) {
            const std::string_view expected = early[at].substr(offset);
            const std::size_t count = std::min(expected.size(), bytes.size());
            // The element's own pieces come from the same kept bytes: the same place is the same.
            if (expected.data() != bytes.data() && std::memcmp(expected.data(), bytes.data(), count) != 0) {
                same = false;
                return;
            }
            bytes.remove_prefix(count);
            offset += count;
            if (offset == early[at].size()) {
                ++at;
                offset = 0;
            }
        }
        if (!bytes.empty()) mPiece(bytes);
    });
    return same && at == early.size();
}
