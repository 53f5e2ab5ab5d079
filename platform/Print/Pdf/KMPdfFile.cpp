#include "platform/Print/Pdf/KMPdfFile.h"

#include <libdeflate.h>

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include "platform/Print/Pdf/KMPdfDeflaters.h"

namespace {

// What the file holds before it is flushed to disk.
constexpr std::size_t kFlushSize = 1 << 20;
// Content streams are short runs of similar operators: the fastest level compresses them nearly
// as well as the default one (libdeflate's level 1 compresses like zlib's 6, several times faster).
constexpr int kDeflateLevel = 1;

// Streams waiting per worker before the writer waits for the oldest: the pages drawn ahead of
// the file are held in memory.
constexpr std::size_t kWaitingPerWorker = 4;
// Workers at most when the cores choose: a screenplay page deflates in a fraction of the time it
// takes to draw, so a few keep up with the drawing.
constexpr int kMostWorkers = 3;

std::atomic<int> gDeflateWorkers{-1};

// The new file's name beside the target: the process and the file's number in it, so that two
// files written at once never share one.
QString PartName(const QString& target) {
    static int written = 0;
    return target + QStringLiteral(".%1-%2.part").arg(QCoreApplication::applicationPid()).arg(++written);
}

}  // namespace

KMPdfFile::KMPdfFile(const QString& path)
    : mTarget(path),
      mFile(PartName(path)),
      mOffsets(1, 0),
      mDeflater(libdeflate_alloc_compressor(kDeflateLevel), libdeflate_free_compressor),
      mWorkers(DeflateWorkers()) {}

void KMPdfFile::SetDeflateWorkers(int workers) {
    gDeflateWorkers = workers;
}

int KMPdfFile::DeflateWorkers() {
    const int workers = gDeflateWorkers;
    if (workers >= 0) return workers;
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 0, kMostWorkers);
}

KMPdfFile::~KMPdfFile() {
    mDeflaters.reset();
    if (mFinished || !mFile.isOpen()) return;
    mFile.close();
    mFile.remove();
}

bool KMPdfFile::Deflate(std::string_view data) {
    return KMPdfDeflaters::Deflate(mDeflater.get(), data, &mDeflated);
}

bool KMPdfFile::Open() {
    // One left by a process of the same number that was killed while writing.
    QFile::remove(mFile.fileName());
    if (!mFile.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    mBuffer.reserve(kFlushSize + (kFlushSize >> 2));
    // The second line's bytes above 127 tell transfer programs that the file is binary.
    Put("%PDF-1.6\n%\xE2\xE3\xCF\xD3\n");
    return true;
}

int KMPdfFile::Reserve() {
    mOffsets.push_back(-1);
    return static_cast<int>(mOffsets.size()) - 1;
}

void KMPdfFile::BeginObject(int number) {
    if (number <= 0 || number >= static_cast<int>(mOffsets.size()) || mOffsets[number] >= 0) {
        mFailed = true;  // a number not reserved, or written twice: the file would be damaged
        return;
    }
    mOffsets[number] = GetSize();
    char head[32];
    const int length = std::snprintf(head, sizeof head, "%d 0 obj\n", number);
    Put(std::string_view(head, static_cast<std::size_t>(length)));
}

void KMPdfFile::WriteObject(int number, std::string_view body) {
    if (mWaiting.empty()) {
        PutObject(number, body);
        return;
    }
    mWaiting.push_back({number, false, std::string(body)});
}

void KMPdfFile::WriteStream(int number, std::string_view dictionary, std::string_view data,
                            Compression compression) {
    if (compression == Compression::kFlate && mWorkers > 0) {
        if (!mDeflaters) mDeflaters = std::make_unique<KMPdfDeflaters>(mWorkers, kDeflateLevel);
        mDeflaters->Submit(data);
        mWaiting.push_back({number, true, std::string(dictionary)});
        PutWaiting(false);
        return;
    }
    bool deflated = false;
    if (compression == Compression::kFlate) {
        deflated = Deflate(data);
        if (!deflated) mFailed = true;
    }
    const std::string_view bytes = deflated ? std::string_view(mDeflated) : data;
    if (mWaiting.empty()) {
        PutStream(number, dictionary, bytes, deflated);
        return;
    }
    // Behind streams still being deflated: written as an object whose body is the whole stream.
    std::string body;
    AppendStream(&body, dictionary, bytes, deflated);
    mWaiting.push_back({number, false, std::move(body)});
}

void KMPdfFile::PutWaiting(bool all) {
    const std::size_t most = kWaitingPerWorker * static_cast<std::size_t>(std::max(mWorkers, 1));
    while (!mWaiting.empty()) {
        Waiting& next = mWaiting.front();
        if (next.stream) {
            if (!all && !mDeflaters->IsOldestReady() && mDeflaters->GetPending() <= most) return;
            if (!mDeflaters->TakeOldest(&mDeflated)) mFailed = true;
            PutStream(next.number, next.contents, mDeflated, true);
        } else {
            PutObject(next.number, next.contents);
        }
        mWaiting.pop_front();
    }
}

void KMPdfFile::PutObject(int number, std::string_view body) {
    BeginObject(number);
    Put(body);
    Put("\nendobj\n");
    if (mBuffer.size() >= kFlushSize) Flush();
}

void KMPdfFile::AppendStream(std::string* out, std::string_view dictionary, std::string_view bytes,
                             bool deflated) {
    out->append("<<");
    out->append(dictionary);
    out->append(deflated ? "/Filter/FlateDecode/Length " : "/Length ");
    out->append(std::to_string(bytes.size()));
    out->append(">>\nstream\n");
    out->append(bytes);
    out->append("\nendstream");
}

void KMPdfFile::PutStream(int number, std::string_view dictionary, std::string_view bytes, bool deflated) {
    BeginObject(number);
    AppendStream(&mBuffer, dictionary, bytes, deflated);
    Put("\nendobj\n");
    if (mBuffer.size() >= kFlushSize) Flush();
}

void KMPdfFile::Flush() {
    if (mBuffer.empty()) return;
    if (mFile.write(mBuffer.data(), static_cast<qint64>(mBuffer.size())) !=
        static_cast<qint64>(mBuffer.size()))
        mFailed = true;
    mWritten += static_cast<std::int64_t>(mBuffer.size());
    mBuffer.clear();
}

bool KMPdfFile::Finish(int catalog, int info) {
    if (mFinished || !mFile.isOpen()) return false;
    PutWaiting(true);
    mFinished = true;
    for (std::size_t n = 1; n < mOffsets.size(); ++n)
        if (mOffsets[n] < 0) mFailed = true;
    const std::int64_t table = GetSize();
    Put("xref\n0 " + std::to_string(mOffsets.size()) + "\n0000000000 65535 f \n");
    char entry[24];
    for (std::size_t n = 1; n < mOffsets.size(); ++n) {
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(mOffsets[n]));
        Put(std::string_view(entry, 20));
    }
    Put("trailer\n<</Size " + std::to_string(mOffsets.size()) + "/Root " + std::to_string(catalog) +
        " 0 R/Info " + std::to_string(info) + " 0 R>>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n");
    Flush();
    mFile.close();
    if (mFile.error() != QFileDevice::NoError) mFailed = true;
    // The rename replaces a file at the target in one step.
    if (mFailed || std::rename(QFile::encodeName(mFile.fileName()).constData(),
                               QFile::encodeName(mTarget).constData()) != 0) {
        mFile.remove();
        return false;
    }
    return true;
}
