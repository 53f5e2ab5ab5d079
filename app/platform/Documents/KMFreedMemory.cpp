#include "app/platform/Documents/KMFreedMemory.h"

#include <unistd.h>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Common/Events/KVEvent.h"

namespace {

// How often the quiet check runs while the event loop turns.
constexpr int kCheckMilliseconds = 2000;

}  // namespace

KMFreedMemory::KMFreedMemory() = default;
KMFreedMemory::~KMFreedMemory() {
    delete mTimer.data();
}

void KMFreedMemory::ReturnNow() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    ++mReturns;
    mResidentAfterReturn = ResidentBytes();
}

void KMFreedMemory::Watch() {
    if (mTimer || !QCoreApplication::instance()) return;
    mTimer = new QTimer(QCoreApplication::instance());
    mTimer->setInterval(kCheckMilliseconds);
    QObject::connect(mTimer.data(), &QTimer::timeout, mTimer.data(), [this] {
        const double quiet = KVEvent::GetSecondsSinceLastEvent();
        if (quiet >= kQuietSeconds) CheckQuiet(quiet, ResidentBytes());
    });
    mTimer->start();
}

void KMFreedMemory::CheckQuiet(double quietSeconds, std::uint64_t residentBytes) {
    if (quietSeconds < kQuietSeconds || residentBytes == 0) return;
    if (residentBytes < mResidentAfterReturn + kGrowthBytes) {
        // Memory given back by the process itself lowers the mark, so later growth counts from there.
        if (residentBytes < mResidentAfterReturn) mResidentAfterReturn = residentBytes;
        return;
    }
    ReturnNow();
}

std::uint64_t KMFreedMemory::ResidentBytes() {
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) return 0;
    unsigned long long size = 0;
    unsigned long long resident = 0;
    const int read = std::fscanf(file, "%llu %llu", &size, &resident);
    std::fclose(file);
    if (read != 2) return 0;
    return static_cast<std::uint64_t>(resident) * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}
