#pragma once
// KVStreamFactory: makes the platform's access to a file for KVFileStream.

#include <memory>

#include "Common/Core/KVAbstractSingleton.h"

class KVFile;
class KVFileStreamImp;

// Process-wide factory of file accesses. The platform installs its factory (Linux:
// KMStreamFactory, by KMPlatform::InstallStreams); without one GetInstance throws.
class KVStreamFactory : public KVAbstractSingleton<KVStreamFactory> {
public:
    ~KVStreamFactory() override = default;

    // A new, not yet opened access to `file`, owned by the caller.
    virtual std::unique_ptr<KVFileStreamImp> CreateFileStreamImp(const KVFile& file) = 0;
};
