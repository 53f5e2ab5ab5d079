#pragma once
// KVSchedExportObject: a script's breakdown for scheduling ("sex").

#include <functional>
#include <memory>
#include <string>

#include "interchange/Export/KVDocumentExportObject.h"

class KVLaidOutParagraphs;
class KVOmittedSceneMarkers;
class KVScene;

// "SSI*", a packet of the tag categories, then for every scene a scene header packet (number,
// page label, scene number, location), a page-count packet (whole pages and eighths, eight
// eighths carried into a page) and a packet per tag used in the scene. A packet is 00 23, a
// big-endian length (the payload's plus the two bytes of the type), the big-endian type and the
// payload; its length is written again once the payload stands. A script without scenes gets the
// signature and the category packet only. Dual dialogues are read as they are. One packet (or the
// tag packets of one scene) a step. The text is laid out once and its paragraphs read in one walk
// for every scene's page, omission and length, which equal the scene's own queries.
class KVSchedExportObject : public KVDocumentExportObject {
public:
    enum PacketType : std::uint16_t { kCategories = 0, kSceneHeader = 1, kElementName = 2, kPageCount = 3 };

    KVSchedExportObject(KVMultiPageText* text, std::unique_ptr<KVOStream> stream, const std::string& name);
    ~KVSchedExportObject() override;

    bool DoStep(std::int32_t& position) override;
    std::int32_t GetStepCount() override;

    // The location text of a scene heading: "INT. KITCHEN - NIGHT" gives "INT KITCHEN-NIGHT".
    static std::string LocationText(const std::string& heading);
    // Whole pages and eighths of a page count; eighths run from 0 to 7.
    struct PageLength {
        std::uint16_t pages;
        std::uint16_t eighths;
    };
    static PageLength ToPagesAndEighths(double pages);
    // The scene's length in pages (0 when omitted or not live), read from the text's paragraphs:
    // the value KVScene::GetPageCount gives.
    static float PagesOf(const KVScene& scene, const KVLaidOutParagraphs& paragraphs, float usablePageHeight);
    // The same for the scene's range and omission found before (by its GetRange and IsOmitted
    // over the paragraphs).
    static float PagesOf(const KVScene& scene, KVGenericRange<int> range, bool omitted,
                         const KVLaidOutParagraphs& paragraphs, float usablePageHeight);
    // The scene's heading as KVScene::GetHeading gives it, its paragraph found among the text's
    // paragraphs read in one walk rather than looked for in the text.
    static std::string HeadingOf(const KVScene& scene, const KVLaidOutParagraphs& paragraphs);

private:
    void WriteFileHeader();
    void WriteCategoryPacket();
    void WriteSceneHeaderPacket();
    void WritePageCountPacket();
    void WriteElementNamePackets();
    void BeginPacket(PacketType type);
    void EndPacket();
    void WriteUInt16(std::uint16_t value);
    KVScene CurrentScene() const;
    // The text's paragraphs, laid out and read at the first scene, with its omitted-scene markers.
    const KVLaidOutParagraphs& Paragraphs();
    // The current scene's range and omission, found once for its two packets.
    void ReadCurrentScene(const KVScene& scene);

    std::function<void()> mNextStep;
    std::unique_ptr<KVLaidOutParagraphs> mParagraphs;
    std::unique_ptr<KVOmittedSceneMarkers> mOmitted;
    KVGenericRange<int> mSceneRange;
    bool mSceneOmitted = false;
    float mUsablePageHeight = 0;
    std::uint16_t mSceneIndex = 0;
    int mPacketStart = 0;
};
