#pragma once
// KVExportObject: one run of an exporter that writes a document in another format.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Common/App/KVIncrementalActionTaker.h"

class KVMemObject;
class KVOStream;

// Made by the export-object factory for one document and one output stream (owned; the file
// stream or memory block under it is not), run once with Export, which writes the document step
// by step under a progress dialog that offers Cancel, and deleted. The name is the output's (the
// file being written) and names it in the progress caption; the file kind is the output's.
// Stream failures are thrown on (KVFileException, KVDiskFullException). Main thread only.
class KVExportObject : public KVIncrementalActionTaker {
public:
    enum class Result { kFinished, kCancelled };

    KVExportObject(std::unique_ptr<KVOStream> stream, const std::string& name, int fileKind);
    ~KVExportObject() override;

    // Runs the export to its end, or until it is cancelled (then the output is incomplete and
    // the caller must not keep it).
    virtual Result Export();
    // Export, then the bytes written into the memory block under the stream: for exporters made
    // over a memory block only (the block is given again, the stream knows only its position).
    Result ExportToBuffer(const KVMemObject& block, std::string& bytes);

    void OnCancel() override {}

    KVOStream& GetOutputStream() const { return *mStream; }
    const std::string& GetName() const { return mName; }
    int GetFileKind() const { return mFileKind; }

protected:
    void Write(std::string_view bytes);
    // Once per export, after a step: room made in the output for the whole export, estimated
    // from what the steps so far wrote for `done` of the `total` units of work (a memory block
    // then grows once instead of doubling its way up, copying what it holds each time).
    void EstimateOutput(std::int64_t done, std::int64_t total);

private:
    std::unique_ptr<KVOStream> mStream;
    std::string mName;
    int mFileKind;
    bool mEstimated = false;
};
