#pragma once
// KVHeaderMgr: the header and footer settings of a paged text.

#include <cstdint>

#include "Common/Streams/KVStreamObject.h"

// The switches and the page-number offset of a paged text's header and footer, and their
// laid-out heights. The screenplay text builds the header and footer texts over these settings;
// this form keeps only what the paged text reads. Streamed as the four switches (header shown,
// footer shown, header on the first page, footer on the first page) and the offset.
class KVHeaderMgr : public KVStreamObject {
public:
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    bool headerShown = false;
    bool footerShown = false;
    bool headerOnFirstPage = false;
    bool footerOnFirstPage = false;
    // Added to a page index before it is labelled.
    std::int32_t pageNumberOffset = 0;

    // Points; 0 while nothing is laid out.
    int GetHeaderHeight() const { return mHeaderHeight; }
    int GetFooterHeight() const { return mFooterHeight; }
    void SetLaidOutHeights(int header, int footer);

private:
    template <class Stream, class Data>
    static void TransferFields(Stream& stream, Data& data);

    int mHeaderHeight = 0;
    int mFooterHeight = 0;
};
