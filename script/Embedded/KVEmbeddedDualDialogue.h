#pragma once
// KVEmbeddedDualDialogue: two consecutive speeches shown side by side as one embedded object.

#include <cstdint>
#include <memory>
#include <vector>

#include "FolioText/Embedded/KVEmbeddedRef.h"

class KVFolioText;
class KVRangeSpec;
class KVSPText;

// A dual-dialogue block (type 3) in a paragraph of its own in a screenplay text. It owns two
// whole texts, the left and the right column, each one speech (cue, parentheticals, dialogue).
// Record after the base fields: the left text, the right text (each the text's own record),
// the width (int32), the two continued flags (bool as int16; read from format 11 on) and 44
// reserved zero bytes that are never read. The height is not stored: it is the taller column's
// after the last layout.
class KVEmbeddedDualDialogue : public KVEmbeddedRef {
public:
    // The first record format that carries the continued flags.
    static constexpr std::int32_t kContinuedFlagsVersion = 11;
    // Half the gap between the two columns: 1/8 inch.
    static constexpr int kColumnGap = 9;
    // Parentheticals in a column are indented 1/4 inch on both sides.
    static constexpr int kParentheticalIndent = 18;
    // The alerts of a text that cannot form a block ("Korvel" string list,
    // KVStrings::Korvel::kDualDialogueNotACueAlert and kDualDialogueNoSecondSpeechAlert): the caret
    // paragraph is no cue or is empty; no second speech follows.
    static constexpr int kNotACueAlert = 2;
    static constexpr int kNoSecondSpeechAlert = 3;
    // What CreateFromText answers when the text at the position forms no block.
    static constexpr int kCannotForm = -2;
    // What RestoreToText answers where no block is.
    static constexpr int kNoBlock = -1;

    // Loaded from the record (empty columns when it holds none); the owner is not owned.
    KVEmbeddedDualDialogue(KVFolioText* owner, TextEngine::MemoryRef record);
    KVEmbeddedDualDialogue(KVFolioText* owner, const TextEngine::EmbedObject& record);
    // Shares the two texts, then lays them out.
    KVEmbeddedDualDialogue(KVFolioText* owner, std::shared_ptr<KVFolioText> left,
                           std::shared_ptr<KVFolioText> right);
    // Two new empty columns, laid out.
    explicit KVEmbeddedDualDialogue(KVFolioText* owner);
    ~KVEmbeddedDualDialogue() override;

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;
    // {width, height}.
    KVGenericDimension<int> GetSize(KVGraphics* graphics) override;
    // The left column in the left half less the gap, the right one in the right half.
    void Draw(KVGraphics* graphics, const KVGenericRect<int>& rect) override;
    // On the baseline: the block's line is as tall as the taller column, below its space before.
    LinePlacement GetLinePlacement() const override { return LinePlacement::kOnBaseline; }

    // Turns the two speeches starting at the position's cue into this block inside the owner;
    // answers the block's offset, or kCannotForm (after the alert) leaving the text unchanged.
    int CreateFromText(const KVRangeSpec& position);
    // Replaces this block, which sits at the position, by its two speeches; answers its offset,
    // or kNoBlock leaving the text unchanged when no dual-dialogue object starts there.
    int RestoreToText(const KVRangeSpec& position) const;
    // The width from the owner's General element, the height from the two columns laid out at
    // the column width.
    void Layout();
    // The same for a block that is only drawn and measured, never stored (the drawing cache's):
    // its own columns are formatted at the column width, and from then on each column is
    // formatted again only when it is drawn at another width. Any other block formats its
    // columns on every draw.
    void LayoutForDrawing();
    // The owner's General width halved, less the gap.
    int GetColumnWidth() const;

    const std::shared_ptr<KVFolioText>& GetLeftText() const { return mLeftText; }
    const std::shared_ptr<KVFolioText>& GetRightText() const { return mRightText; }
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    bool GetLeftContinued() const { return mLeftContinued; }
    void SetLeftContinued(bool on) { mLeftContinued = on; }
    bool GetRightContinued() const { return mRightContinued; }
    void SetRightContinued(bool on) { mRightContinued = on; }

    // The column formatting: the first paragraph centred, every paragraph flush with the
    // column's view rectangle, parentheticals of the owner indented 18 points on both sides.
    void FormatColumn(KVFolioText& column) const;

private:
    enum class ColumnFormatting { kEveryDraw, kWhileWidthHolds };
    // The width a column was last formatted at, none yet.
    static constexpr int kUnformatted = -1;

    void MakeMissingColumns();
    KVSPText* GetScriptText() const;
    int GetGeneralWidth() const;
    // The column's height formatted at the column width.
    int FormattedHeight(KVFolioText& column) const;
    void DrawColumn(KVFolioText& column, bool continued, const KVGenericRect<int>& rect, int& formattedWidth);
    // The ids of the notes anchored in the paragraphs of the range, each detached.
    std::vector<std::int32_t> DetachNotes(int start, int end) const;
    void AttachNotes(const std::vector<std::int32_t>& ids, int position) const;

    std::shared_ptr<KVFolioText> mLeftText;
    std::shared_ptr<KVFolioText> mRightText;
    std::int32_t mWidth = 0;
    std::int32_t mHeight = 0;
    KVFolioText* mOwner = nullptr;
    bool mLeftContinued = false;
    bool mRightContinued = false;
    ColumnFormatting mColumnFormatting = ColumnFormatting::kEveryDraw;
    int mLeftFormattedWidth = kUnformatted;
    int mRightFormattedWidth = kUnformatted;
};
