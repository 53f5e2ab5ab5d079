#pragma once
// KVMultiPageData: the page settings that travel with a paged text.

#include <cstdint>

#include "Common/Core/KVUnitConversion.h"
#include "Common/Streams/KVStreamObject.h"
#include "FolioText/Paged/KVHeaderMgr.h"
#include "FolioText/Paged/KVViewMode.h"

// Margins in points, the view mode and the header and footer. The record holds, in order: page
// view as a flag, the header manager as a nested record, then the top, bottom, header and footer
// margins. Only page view is kept, so a text saved in speed view reads back in normal view.
class KVMultiPageData : public KVStreamObject {
public:
    using ViewMode = KVViewMode;

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    KVHeaderMgr headerMgr;
    std::int32_t topMargin = KVUnitConversion::InchesToPoints(1.0);
    std::int32_t bottomMargin = KVUnitConversion::InchesToPoints(1.0);
    // Distance of the header from the top of the page, and of the footer from its bottom.
    std::int32_t headerMargin = KVUnitConversion::InchesToPoints(0.5);
    std::int32_t footerMargin = KVUnitConversion::InchesToPoints(0.5);
    ViewMode viewMode = ViewMode::kPage;

private:
    template <class Stream>
    void TransferAfterViewFlag(Stream& stream);
};
