#pragma once
// KVXMLScenePropertiesNodeReader: the reader of "SceneProperties" inside a screenplay text.

#include <memory>

#include "Common/Text/KVGenericRange.h"
#include "xml/Text/KVXMLNodeReader.h"

class KVSPTextParts;

// Reads the whole element at once into the scene whose heading is the text's last paragraph (the
// Scene Heading paragraph being read, every paragraph read being appended): its title,
// colour, summary, cast list with the arc beats, and its link. "Page" and "Length" are the
// layout's, not the file's, and are not read. The cast list is ordered by the cast-list rule of
// the script being read.
class KVXMLArcBeatReads;

class KVXMLScenePropertiesNodeReader : public KVXMLNodeReader {
public:
    // The arc beats read before in the same read of the file are reused when given (not owned).
    // With a codec, the summaries are read through it (KVXMLText::ReadChildString).
    KVXMLScenePropertiesNodeReader(KVXML& document, KVSPTextParts& text, KVXMLArcBeatReads* arcs = nullptr,
                                   KVXMLText* codec = nullptr)
        : KVXMLNodeReader(nullptr, document), mText(text), mArcs(arcs), mCodec(codec) {}

    // The reader for a screenplay codec (a KVSPXMLText); the null reader for one without a text.
    static std::unique_ptr<KVXMLNodeReader> Create(KVXMLText& codec);

    // With the cursor on "SceneProperties"; the cursor ends there.
    void Read() override;
    // The same into the scene whose heading starts at the UTF-16 offset, for a reader that puts
    // the heading in before its scene data.
    void ReadAt(int headingOffset);
    // The same for a reader that knows the heading's paragraph (the text's paragraph at its
    // start, its break included): a heading without a run is given one of that range, the text
    // not asked for it again.
    void ReadAt(const KVGenericRange<int>& heading);

    // Whether a cast of names without arc words is kept as read and made into its list when first
    // asked for (KVNamedCast; the default), or made at once, as a cast with words is; for tests
    // that compare the two.
    static bool KeepsNamedCasts();
    static void SetKeepsNamedCasts(bool keep);

protected:
    void ReadContent() override {}

private:
    // Reads the properties into the run findRun answers (nothing when it answers null).
    template <class FindRun>
    void ReadInto(FindRun findRun);

    KVSPTextParts& mText;
    KVXMLArcBeatReads* mArcs;
    KVXMLText* mCodec;
};
