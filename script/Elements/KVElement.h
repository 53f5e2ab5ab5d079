#pragma once
// KVElement: the definition of one screenplay element (Scene Heading, Action, Character...).

#include <cstdint>
#include <string>

#include "Common/Core/KVNameObject.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Text/KVParagraphSpec.h"
#include "script/Elements/KVElementTypeID.h"

// The named bundle of formatting and behaviour that the screenplay text applies to a paragraph:
// character and paragraph format, keyboard shortcut, the element that follows on Return and the
// element whose pagination rules it follows. Its kind is not stored: it is resolved from the name
// once and cached until the name changes. Elements are values, copied into and out of lists,
// tokens and undo records.
//
// Stream record (integers big-endian): the name, the font spec and the paragraph spec as nested
// records, then the return key, the paginate-as name, the shortcut and the tab label, each an
// int32 byte count and the bytes.
class KVElement : public KVNameObject {
public:
    // The kind of an element: one shared object per type code (script/Elements/KVElementType.h).
    class KVElementType;

    // Empty name; the default font at 12 points, plain, black on white; a default paragraph spec;
    // empty shortcut, return key, tab label and paginate-as.
    KVElement();
    // A default element that is then assigned: the copy's tab label is empty.
    KVElement(const KVElement& other);
    // Copies everything but the tab label, which the target keeps; both cached kinds are reset.
    KVElement& operator=(const KVElement& other);
    // Moving keeps everything, the tab label included: the element read from a stream into a
    // vector keeps the label it was stored with.
    KVElement(KVElement&& other) noexcept;
    KVElement& operator=(KVElement&& other) noexcept;
    ~KVElement() override;

    // The element that stands for no element; operations that find none answer a copy of it.
    static const KVElement& GetNullElement();

    void Read(KVIStream& stream) override;
    // Fills an empty tab label, or the placeholder "dummy", with the label of the element's kind
    // before writing.
    void Write(KVOStream& stream) override;

    // Sets the name and forgets the cached kind (the cached paginate-as kind is kept).
    void SetName(const std::string& name) override;

    KVFontSpec& GetFontSpec() { return mFontSpec; }
    const KVFontSpec& GetFontSpec() const { return mFontSpec; }
    KVParagraphSpec& GetParagraphSpec() { return mParagraphSpec; }
    const KVParagraphSpec& GetParagraphSpec() const { return mParagraphSpec; }

    // The format an element a table defines takes: the font (an empty name keeps the font's) black
    // on white at the size and style; the indents in inches, with no first indent and no leading.
    struct PlainFormat {
        std::string fontName;
        std::int32_t size = 12;
        std::int32_t style = 0;
        double leftInches = 0;
        double rightInches = 0;
        std::int32_t spaceBefore = 0;
        std::int32_t spacing = 0;
        std::int32_t alignment = KVParagraphSpec::kAlignLeft;
        bool newPage = false;
    };
    void SetPlainFormat(const PlainFormat& format);

    std::string GetShortcut() const { return mShortcut; }
    void SetShortcut(const std::string& shortcut) { mShortcut = shortcut; }
    // The name of the element the next paragraph gets when Return ends a paragraph of this one.
    std::string GetReturnKey() const { return mReturnKey; }
    void SetReturnKey(const std::string& returnKey) { mReturnKey = returnKey; }
    // The name of the element whose pagination rules this one follows; empty: its own.
    std::string GetPaginateAs() const { return mPaginateAs; }
    // Sets the paginate-as name and forgets the cached paginate-as kind.
    void SetPaginateAs(const std::string& name);
    // The label last read or written; nothing else uses it.
    std::string GetTabLabel() const { return mTabLabel; }

    // The element's kind, resolved from the name on first use (never kInvalid).
    KVElementTypeID GetTypeID() const;
    // The kind named by the paginate-as text when that is a standard name, else the own kind.
    KVElementTypeID GetPaginateAsTypeID() const;
    // The kind a paragraph of this element becomes when Tab is pressed.
    KVElementTypeID GetTabTypeID(KVTabShift shift, KVParagraphFill fill) const;

    // The localized text of the seven common standard names; any other name as it stands.
    std::string GetDisplayName() const;
    // The style name used when the script is exported as rich text.
    std::string GetStyleName() const;

    // Names equal ignoring case; font specs equal; paragraph specs equal in paragraph style,
    // indents, space before, spacing, leading, new page and alignment; shortcut, return key and
    // paginate-as equal byte for byte. The tab label and the caches are not compared.
    bool operator==(const KVElement& other) const;
    bool operator!=(const KVElement& other) const { return !(*this == other); }

private:
    // Walks the record's fields after the name, in stream order.
    template <class Self, class Visit>
    static void ForEachRecordField(Self& self, Visit&& visit);
    const KVElementType& Kind() const;
    void ForgetKinds();

    KVFontSpec mFontSpec;
    KVParagraphSpec mParagraphSpec;
    std::string mShortcut;
    std::string mReturnKey;
    std::string mTabLabel;
    std::string mPaginateAs;
    mutable const KVElementType* mKind;
    mutable const KVElementType* mPaginateAsKind;
};
