#pragma once
// KVEmbeddedHeaderObject: a dynamic field of a header or footer, such as the page number.

#include <string>

#include "FolioText/Embedded/KVEmbeddedRef.h"

// A header field (type 2). Its value is the field kind; its name is what the header editor shows
// and what the page drawing replaces by the field's text on each page. Record after the base
// fields: the name (string), then 44 reserved zero bytes that are never read.
class KVEmbeddedHeaderObject : public KVEmbeddedRef {
public:
    // The field kinds, shared with the header displays and the document file.
    enum FieldKind : int {
        kPageNumberField = 1,
        kDateField = 2,
        kSceneNumberField = 3,
        kLabelField = 4,
        kActiveRevisionField = 5,
        kCollatedRevisionsField = 6,
        kFileNameField = 7,
        kWatermarkImageField = 8,
    };
    // The name is measured in the application's default font at this size and unit zoom.
    static constexpr int kMeasureFontSize = 12;
    static constexpr int kUnitZoom = 1000;
    // The field is drawn as its name in a rounded frame.
    static constexpr const char* kDrawFontName = "Arial";
    static constexpr int kDrawFontSize = 11;
    static constexpr int kCornerWidth = 8;

    KVEmbeddedHeaderObject(std::string name, int kind);
    explicit KVEmbeddedHeaderObject(TextEngine::MemoryRef record);
    explicit KVEmbeddedHeaderObject(const TextEngine::EmbedObject& record);

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // The name measured in the application's default font, 12 points, at zoom 1000 (the
    // graphics' zoom is put back afterwards); a null graphics is replaced by an offscreen one,
    // and without a graphics service the size is {0, 0}.
    KVGenericDimension<int> GetSize(KVGraphics* graphics) override;
    // A white box with the name centred in a rounded frame.
    void Draw(KVGraphics* graphics, const KVGenericRect<int>& rect) override;

    std::string GetName() const { return mName; }
    void SetName(const std::string& name) { mName = name; }

    // The name of a field kind ("Page #", "Date", ...); empty for a code no field has.
    static std::string GetKindName(int kind);
    // The kind of a field name; the older "Last Revised" names the collated revisions. 0 for a
    // name no field has.
    static int GetKindOfName(const std::string& name);

private:
    std::string mName;
};
