/*
 * Streams the settings through one field list that serves both directions, so reading and writing
 * cannot fall out of step.
 */
#include "FolioText/Text/KVFolioData.h"

#include "FolioText/Utils/KVStreamFieldTransfer.h"

using KVStreamFieldTransfer::Transfer;

template <class Stream, class Data>
void KVFolioData::TransferFields(Stream& stream, Data& data) {
    // The order here is the record's layout, whatever the order of declaration.
    Transfer(stream, data.foregroundColor);
    Transfer(stream, data.invisiblesColor);
    Transfer(stream, data.viewFollowsSurface);
    Transfer(stream, data.centerHorizontally);
    Transfer(stream, data.spacingMode);
    Transfer(stream, data.spellingData);
    Transfer(stream, data.reservedFlag);
}

int KVFolioData::SpacingAdjustment(std::int32_t mode) {
    // Mode 0 is tight, not normal: it gives -1, while mode 1 falls to the default and gives 0.
    switch (mode) {
        case kLooseSpacing:
            return 1;
        case kTightSpacing:
            return -1;
        case kVeryTightSpacing:
            return -2;
        default:
            return 0;
    }
}

void KVFolioData::Read(KVIStream& stream) {
    TransferFields(stream, *this);
}

void KVFolioData::Write(KVOStream& stream) {
    TransferFields(stream, *this);
}
