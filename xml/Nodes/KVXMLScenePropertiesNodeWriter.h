#pragma once
// KVXMLScenePropertiesNodeWriter: the "SceneProperties" of a Scene Heading paragraph.

#include <string>

class KVAttributedString;
class KVScene;
class KVSPTextParts;
class KVXML;
class KVXMLArcBeatWrites;
class KVXMLScenePagination;

// Writes the scene's own data as the child "SceneProperties" of the cursor's element (the
// heading's "Paragraph"): attributes "Page", "Length", "Title" and, for a colour, "Color";
// children "Summary" (when there is one), "SceneArcBeats" with one "CharacterArcBeat" per cast
// member in list order, and "SubordinateTo" for a linked scene.
class KVXMLScenePropertiesNodeWriter {
public:
    // None is owned. The pages and lengths come from the pagination when one is given (one
    // layout for the whole save), else from the scene's own queries; the arc beats go through the
    // arc-beat writes of the whole save when given.
    KVXMLScenePropertiesNodeWriter(KVXML& document, KVSPTextParts& text,
                                   KVXMLScenePagination* pagination = nullptr,
                                   KVXMLArcBeatWrites* arcs = nullptr)
        : mDocument(document), mText(text), mPagination(pagination), mArcs(arcs) {}

    // What the "Page" and "Length" attributes were written with.
    struct Written {
        std::string page;
        std::string length;
    };
    Written Write(const KVScene& scene);

private:
    void WriteCast(const KVScene& scene);
    // One "CharacterArcBeat" element.
    void WriteMember(const std::string& name, const KVAttributedString& arc);

    KVXML& mDocument;
    KVSPTextParts& mText;
    KVXMLScenePagination* mPagination;
    KVXMLArcBeatWrites* mArcs;
};
