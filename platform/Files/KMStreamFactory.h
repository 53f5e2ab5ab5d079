#pragma once
// KMStreamFactory: the Linux stream factory; makes KMFileStreamImp.

#include "Common/Streams/KVStreamFactory.h"

// Installed as the KVStreamFactory singleton by KMPlatform::InstallStreams.
class KMStreamFactory : public KVStreamFactory {
public:
    std::unique_ptr<KVFileStreamImp> CreateFileStreamImp(const KVFile& file) override;
};
