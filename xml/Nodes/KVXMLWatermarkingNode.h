#pragma once
// KVXMLWatermarkingNode: the "Watermarking" element, a paged text's watermark settings.

class KVWatermark;
class KVXML;
class KVXMLLeftOut;

// Opacity and position as attributes; the watermark text ("DynamicContent", whose header fields
// are "DynamicLabel" runs), the distribution names ("Distribution" with one "Name" each) and the
// watermark image ("WatermarkImage": its height, and the image's reference as the text) as
// children. Made on the stack for one read or one write, with the cursor on the root element,
// which is current again afterwards.
class KVXMLWatermarkingNode {
public:
    static constexpr const char* kElementName = "Watermarking";
    // Names the data in the warning told after a read that met a number that is not one.
    static constexpr const char* kWatermarkDataWords = "watermark data";

    // Neither is owned.
    KVXMLWatermarkingNode(KVXML& document, KVWatermark& watermark)
        : mDocument(document), mWatermark(watermark) {}
    KVXMLWatermarkingNode(const KVXMLWatermarkingNode&) = delete;
    KVXMLWatermarkingNode& operator=(const KVXMLWatermarkingNode&) = delete;

    // Each setting the element does not hold keeps its value; a number that is not one is -1,
    // and the writer is told once.
    void Read();
    void Write();

private:
    void ReadText();
    void ReadDistribution();
    void ReadImage(KVXMLLeftOut& leftOut);
    void WriteDistribution();
    void WriteImage();

    KVXML& mDocument;
    KVWatermark& mWatermark;
};
