#pragma once
// KVDataStreamUse: a document stream used as the data stream the native form needs.

#include <utility>

namespace KVDataStreamUse {

// Runs `use` on the stream as a `Data` stream (KVIDataStream or KVODataStream): the stream itself
// when it is one, else a data stream over the stream's device for the length of the call.
template <class Data, class Stream, class Use>
void AsDataStream(Stream& stream, Use&& use) {
    if (auto* data = dynamic_cast<Data*>(&stream)) {
        std::forward<Use>(use)(*data);
        return;
    }
    Data plain(stream.GetImp());
    std::forward<Use>(use)(plain);
}

}  // namespace KVDataStreamUse
