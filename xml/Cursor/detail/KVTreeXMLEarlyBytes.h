#pragma once
// KVTreeXMLEarlyBytes: the bytes of a document handed to its output before the document is whole.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/detail/KVTreeXMLWriter.h"

// While a document is made for a file (KVXML::SaveWhileMade), its first streamed element goes to
// the output as it is printed, after the bytes that stand before it then. Once the document is
// whole, its pieces are compared with those handed early and only the rest is handed on; a
// document that no longer begins with them (something before the element changed afterwards, a
// failed element the maker went past) is refused, for the caller to start over.
class KVTreeXMLEarlyBytes {
public:
    using Fragment = KVTreeXMLWriter::Fragment;
    using PieceSink = KVXML::PieceSink;

    // `piece` (not owned) outlives this.
    explicit KVTreeXMLEarlyBytes(const PieceSink& piece) : mPiece(piece) {}

    // Whether an element may still go early: only the first streamed one does.
    bool IsOpen() const { return !mBegun; }
    // Hands the bytes before the element; answers the sink its own bytes go to as printed.
    const PieceSink& Begin(std::string before);
    // The element's bytes once it is whole.
    void SetElement(std::shared_ptr<const Fragment> element) { mElement = std::move(element); }
    // Hands on the whole document's pieces, which `save` hands in order to the sink it is given,
    // past those handed early; false, with nothing more handed, when the document does not begin
    // with the bytes handed early.
    bool HandRest(const std::function<void(const PieceSink&)>& save);

private:
    const PieceSink& mPiece;
    bool mBegun = false;
    std::string mBefore;
    // The element's bytes handed early, through mElementSink.
    std::size_t mElementBytes = 0;
    PieceSink mElementSink;
    std::shared_ptr<const Fragment> mElement;
};
