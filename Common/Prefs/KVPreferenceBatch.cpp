/*
 * Counts open batches and runs the installed writer when the count returns to zero.
 */
#include "Common/Prefs/KVPreferenceBatch.h"

#include <utility>

#include "Common/Core/KVLogStream.h"

namespace {

int gDepth = 0;

// A function-local static exists from its first use, so a writer can be installed even while other
// static objects are being initialised.
KVPreferenceBatch::Writer& InstalledWriter() {
    static KVPreferenceBatch::Writer writer;
    return writer;
}

}  // namespace

KVPreferenceBatch::KVPreferenceBatch() {
    ++gDepth;
}

KVPreferenceBatch::~KVPreferenceBatch() {
    // With two nested batches the inner end takes the depth from 2 to 1 and returns; the outer
    // reaches 0 and writes. IsOpen() is therefore already false inside the writer.
    if (--gDepth > 0) return;
    gDepth = 0;
    // A copy, so a writer that calls SetWriter does not destroy itself while running.
    const Writer writer = InstalledWriter();
    if (!writer) return;
    try {
        writer();
    } catch (const std::exception& error) {
        KVLogStream::Log(std::string("The preferences could not be written: ") + error.what());
    } catch (...) {
        KVLogStream::Log("The preferences could not be written.");
    }
}

bool KVPreferenceBatch::IsOpen() {
    return gDepth > 0;
}

KVPreferenceBatch::Writer KVPreferenceBatch::SetWriter(Writer writer) {
    return std::exchange(InstalledWriter(), std::move(writer));
}
