#pragma once
// KVFolioWrapper: the object that stands for one engine document.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "Common/Streams/KVStreamObject.h"
#include "Common/Text/KVRangeSpecAccessor.h"
#include "engine/memory/TEMemoryRef.h"

class KVIStream;
class KVOStream;
class KVRangeSpec;

namespace TextEngine {
struct EngineGlobals;
class PageTable;
}  // namespace TextEngine

// Owns one engine document (or borrows one another wrapper owns), registers itself in the
// document's owner slot so that engine hooks find their text object again, answers the range
// queries of KVRangeSpec against the document and gives it a stream form: the engine document stream,
// then the data part of the derived class. Offsets are UTF-16 offsets; points are view points,
// like the engine's visible area: in display units and measured from the scroll position.
class KVFolioWrapper : public KVRangeSpecAccessor, public KVStreamObject {
public:
    // Whether an adopted engine document becomes the wrapper's own.
    enum class Ownership { kOwn, kBorrow };

    // A new, inactive engine document of the process's engine (SetEngineGlobals).
    KVFolioWrapper();
    // A new, inactive engine document sharing the formats and the port of the template.
    explicit KVFolioWrapper(TextEngine::MemoryRef templateDocument);
    // Adopts an existing engine document (not null). A borrowed document is never disposed,
    // registered in, or re-configured through this wrapper; the wrapper must not outlive its owner.
    KVFolioWrapper(TextEngine::MemoryRef document, Ownership ownership);
    KVFolioWrapper(const KVFolioWrapper&) = delete;
    KVFolioWrapper& operator=(const KVFolioWrapper&) = delete;
    ~KVFolioWrapper() override;

    // The engine whose documents the argument-less constructor makes (not owned; set at start-up).
    static void SetEngineGlobals(TextEngine::EngineGlobals* globals);
    static TextEngine::EngineGlobals* GetEngineGlobals();

    TextEngine::MemoryRef GetEngineRef() const { return mDocument; }
    // The number of UTF-16 units in the text.
    int GetTextSize() const;
    // The offsets the range spec names in this text.
    KVGenericRange<int> ResolveRange(const KVRangeSpec& spec);
    // Writes this wrapper into the document's owner slot unless the document is borrowed.
    void Register();
    bool IsBorrowed() const { return mOwnership == Ownership::kBorrow; }
    // Told while an engine document is read into this wrapper (by the text objects' read notice):
    // whether it was stored under a Windows code page. After the read, the stream's legacy strings
    // are taken in that code page (Windows 1252), otherwise in Mac OS Roman.
    void SetStoredInWindowsCodePage(bool windows) { mStoredInWindowsCodePage = windows; }

    // KVRangeSpecAccessor
    KVGenericRange<int> GetParagraphRange(int offset) override;
    KVGenericRange<int> GetWordRange(int offset) override;
    KVGenericRange<int> GetLineRange(int offset) override;
    // The text laid out on a page (counted from 0); a page after the last one gives the last line.
    KVGenericRange<int> GetPageRange(int page) override;
    KVGenericRange<int> GetSelection() override;
    KVGenericRange<int> GetDocumentRange() override;
    int GetOffset(const KVPositionSpec& position) override;
    int GetOffsetFromPoint(const KVGenericPoint<int>& point) override;
    int GetSelectionAnchor() override;
    // The text from the top-left of the engine's visible area to its last point inside.
    KVGenericRange<int> GetVisibleRange() override;
    // The engine's visible area {x, y, width, height} in view coordinates.
    KVGenericRect<int> GetVisibleRect();
    char16_t GetCharacter(int offset) override;

    // KVStreamObject. Write throws KVFileException "File error" with the engine status when the
    // engine document cannot be written, before any data part. Read throws KVFileException with
    // the engine status when the engine part is damaged; the stream is then left at the end of
    // the record it reads from, and no data part is read.
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // Copies another wrapper's content, data part included, through a memory stream.
    void CopyFrom(const KVFolioWrapper& other);

    // Engine stream procedures over a KVOStream (write) and a KVIStream (read) given as the
    // reference. A transfer moves every byte or fails: a short or failed write answers -34 (disk
    // full) or -36, a read past the data answers -39 before anything is allocated.
    static TextEngine::Status WriteProc(void* data, std::int16_t verb, std::int64_t* position,
                                        std::int64_t* length, void* reference);
    static TextEngine::Status ReadProc(void* data, std::int16_t verb, std::int64_t* position,
                                       std::int64_t* length, void* reference);

protected:
    // Hooks of the stream form for derived classes; empty here except DidRead, which registers
    // the wrapper again and deactivates an owned document with redraw.
    virtual void WillWrite(KVOStream&) {}
    virtual void DidWrite() {}
    virtual void WillRead(KVIStream&) {}
    virtual void DidRead();
    // The derived class's data part, after the engine document.
    virtual void ReadData(KVIStream&) {}
    virtual void WriteData(KVOStream&) {}

private:
    void WriteEngineDocument(KVOStream& stream);
    void ReadEngineDocument(KVIStream& stream);

    TextEngine::MemoryRef mDocument = nullptr;
    Ownership mOwnership = Ownership::kOwn;
    bool mStoredInWindowsCodePage = false;
    // Where each laid-out page starts, for GetPageRange (rebuilt when the layout changes). Made
    // with the wrapper; held apart so that the wrapper's face needs no layout header.
    std::unique_ptr<TextEngine::PageTable> mPageTable;
    // The last visible range and what it was worked out from: the visible area, the view origin
    // and the layout's state. Finding it hit-tests two points; several readers ask after each key.
    struct VisibleRangeKey {
        KVGenericRect<int> rect;
        std::int64_t originV = 0;
        std::int64_t originH = 0;
        std::uint64_t layoutStamp = 0;
        std::uint64_t changeMark = 0;
        std::int64_t length = -1;
        const void* blocks = nullptr;
        bool operator==(const VisibleRangeKey&) const = default;
    };
    VisibleRangeKey VisibleRangeKeyNow(const KVGenericRect<int>& rect) const;
    std::optional<std::pair<VisibleRangeKey, KVGenericRange<int>>> mVisibleRange;
};
