#include "platform/Print/Pdf/KMPdfFile.h"

#include <libdeflate.h>

#include <QCoreApplication>

#include <cstdio>

namespace {

// What the file holds before it is flushed to disk.
constexpr std::size_t kFlushSize = 1 << 20;
// Content streams are short runs of similar operators: the fastest level compresses them nearly
// as well as the default one (libdeflate's level 1 compresses like zlib's 6, several times faster).
constexpr int kDeflateLevel = 1;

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
      mDeflater(libdeflate_alloc_compressor(kDeflateLevel), libdeflate_free_compressor) {}

KMPdfFile::~KMPdfFile() {
    if (mFinished || !mFile.isOpen()) return;
    mFile.close();
    mFile.remove();
}

bool KMPdfFile::Deflate(std::string_view data) {
    if (!mDeflater) return false;
    mDeflated.resize(libdeflate_zlib_compress_bound(mDeflater.get(), data.size()));
    const std::size_t size = libdeflate_zlib_compress(mDeflater.get(), data.data(), data.size(),
                                                      mDeflated.data(), mDeflated.size());
    mDeflated.resize(size);
    return size > 0;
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
    BeginObject(number);
    Put(body);
    Put("\nendobj\n");
    if (mBuffer.size() >= kFlushSize) Flush();
}

void KMPdfFile::WriteStream(int number, std::string_view dictionary, std::string_view data,
                            Compression compression) {
    std::string_view bytes = data;
    const bool deflated = compression == Compression::kFlate && Deflate(data);
    if (compression == Compression::kFlate && !deflated) mFailed = true;
    if (deflated) bytes = mDeflated;
    BeginObject(number);
    Put("<<");
    Put(dictionary);
    Put(deflated ? "/Filter/FlateDecode/Length " : "/Length ");
    Put(std::to_string(bytes.size()));
    Put(">>\nstream\n");
    Put(bytes);
    Put("\nendstream\nendobj\n");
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
