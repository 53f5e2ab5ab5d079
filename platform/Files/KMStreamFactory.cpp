/*
 * Makes a new KMFileStreamImp for the file on each call; the caller owns it.
 */
#include "platform/Files/KMStreamFactory.h"

#include "platform/Files/KMFileStreamImp.h"

std::unique_ptr<KVFileStreamImp> KMStreamFactory::CreateFileStreamImp(const KVFile& file) {
    return std::make_unique<KMFileStreamImp>(file);
}
