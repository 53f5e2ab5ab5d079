/*
 * Makes a new KMFileStreamImp for the file, owned by the caller.
 */
#include "platform/KMStreamFactory.h"

#include "platform/KMFileStreamImp.h"

std::unique_ptr<KVFileStreamImp> KMStreamFactory::CreateFileStreamImp(const KVFile& file) {
    return std::make_unique<KMFileStreamImp>(file);
}
