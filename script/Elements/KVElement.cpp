/*
 * Gives a script element its copying, comparing, streaming and type lookup. The type is not part
 * of the streamed record: it is found from the element's name, or from the paginate-as name, when
 * first asked for, and cached in two pointers. The Invalid type in a pointer means "not looked up
 * yet", so a cached type is used until its pointer is put back to Invalid. Read and Write walk one
 * shared field list, which keeps their order the same.
 */
#include "script/Elements/KVElement.h"

#include <type_traits>
#include <utility>

#include "Common/Core/KVUnitConversion.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "script/Elements/KVElementNames.h"
#include "script/Elements/KVElementType.h"

namespace {

// The tab label an element keeps when it has none of its own yet.
constexpr const char* kPlaceholderTabLabel = "dummy";

const KVElement::KVElementType& KindOfName(const std::string& name) {
    return KVElement::KVElementType::Get(KVElementNames::TypeOfName(name));
}

// The paragraph-spec fields that element equality compares (the style sheet only by its
// paragraph style).
bool SameParagraphFormat(const KVParagraphSpec& a, const KVParagraphSpec& b) {
    return a.GetStyleSheetID().HasSameParagraphStyle(b.GetStyleSheetID()) &&
           a.GetFirstIndent() == b.GetFirstIndent() && a.GetLeftIndent() == b.GetLeftIndent() &&
           a.GetRightIndent() == b.GetRightIndent() && a.GetSpaceBefore() == b.GetSpaceBefore() &&
           a.GetSpacing() == b.GetSpacing() && a.GetLeading() == b.GetLeading() &&
           a.GetNewPage() == b.GetNewPage() && a.GetAlignment() == b.GetAlignment();
}

}  // namespace

// Both type pointers start at the Invalid type rather than null, which is the value the lazy
// lookups test for.
KVElement::KVElement()
    : mFontSpec(KVFontSpec::GetDefaultFontName(), 12, 0, KVColor::Black, KVColor::White, 0, 0, 0),
      mKind(&KVElementType::Invalid()),
      mPaginateAsKind(&KVElementType::Invalid()) {}

KVElement::KVElement(const KVElement& other) : KVElement() {
    *this = other;
}

// A copy does not carry the tab label, though a move does: the target keeps the label it had.
// Equality leaves the label out as well.
KVElement& KVElement::operator=(const KVElement& other) {
    if (this == &other) return *this;
    KVStreamObject::operator=(other);
    // The qualified call goes straight to the base class; ForgetKinds below then drops both cached
    // types, and they are found again from the copied names.
    KVNameObject::SetName(other.GetName());
    mFontSpec = other.mFontSpec;
    mParagraphSpec = other.mParagraphSpec;
    mShortcut = other.mShortcut;
    mReturnKey = other.mReturnKey;
    mPaginateAs = other.mPaginateAs;
    ForgetKinds();
    return *this;
}

// The base part is copied, because a named rvalue reference is an lvalue, while the strings are
// moved out of the source. The cached types can be taken over as they are, since the names they
// were found from come along.
KVElement::KVElement(KVElement&& other) noexcept
    : KVNameObject(other),
      mFontSpec(other.mFontSpec),
      mParagraphSpec(other.mParagraphSpec),
      mShortcut(std::move(other.mShortcut)),
      mReturnKey(std::move(other.mReturnKey)),
      mTabLabel(std::move(other.mTabLabel)),
      mPaginateAs(std::move(other.mPaginateAs)),
      mKind(other.mKind),
      mPaginateAsKind(other.mPaginateAsKind) {}

KVElement& KVElement::operator=(KVElement&& other) noexcept {
    if (this == &other) return *this;
    KVNameObject::operator=(other);
    mFontSpec = other.mFontSpec;
    mParagraphSpec = other.mParagraphSpec;
    mShortcut = std::move(other.mShortcut);
    mReturnKey = std::move(other.mReturnKey);
    mTabLabel = std::move(other.mTabLabel);
    mPaginateAs = std::move(other.mPaginateAs);
    mKind = other.mKind;
    mPaginateAsKind = other.mPaginateAsKind;
    return *this;
}

KVElement::~KVElement() = default;

const KVElement& KVElement::GetNullElement() {
    // Its font is the application's default font: made again when that is not the one it was made
    // with (first asked before the application was there, or under another application), so it
    // never keeps the font of whatever application happened to be there first.
    static KVElement nullElement;
    // The assignment refills the same static object, so references handed out earlier stay valid
    // but show the new font.
    if (nullElement.mFontSpec.GetName() != KVFontSpec::GetDefaultFontName()) nullElement = KVElement();
    return nullElement;
}

template <class Self, class Visit>
void KVElement::ForEachRecordField(Self& self, Visit&& visit) {
    // This order is the stream order of the fields after the base class's part. Moving, adding or
    // dropping a line changes the format for reading and writing alike, and data written before
    // would no longer match.
    visit(self.mFontSpec);
    visit(self.mParagraphSpec);
    visit(self.mReturnKey);
    visit(self.mPaginateAs);
    visit(self.mShortcut);
    visit(self.mTabLabel);
}

void KVElement::Read(KVIStream& stream) {
    KVNameObject::Read(stream);
    ForEachRecordField(*this, [&stream](auto& field) {
        // decltype(field) is a reference type, for which is_base_of_v is false; without
        // remove_cvref_t the stream objects would miss ReadObject and fall to the plain operator.
        if constexpr (std::is_base_of_v<KVStreamObject, std::remove_cvref_t<decltype(field)>>) {
            stream.ReadObject(field);
        } else {
            stream >> field;
        }
    });
    // The base class has just read a name without passing through SetName, so types cached for the
    // previous names must go.
    ForgetKinds();
}

void KVElement::Write(KVOStream& stream) {
    // Writing can change the element: an empty or placeholder label is replaced by the label of
    // its type, and the member keeps it afterwards. This must come before the fields are streamed;
    // a label of its own is left alone.
    if (mTabLabel.empty() || mTabLabel == kPlaceholderTabLabel) mTabLabel = Kind().GetTabLabel();
    KVNameObject::Write(stream);
    ForEachRecordField(*this, [&stream](auto& field) {
        if constexpr (std::is_base_of_v<KVStreamObject, std::remove_cvref_t<decltype(field)>>) {
            stream.WriteObject(field);
        } else {
            stream << field;
        }
    });
}

void KVElement::SetName(const std::string& name) {
    KVNameObject::SetName(name);
    mKind = &KVElementType::Invalid();
}

void KVElement::SetPlainFormat(const PlainFormat& format) {
    // An empty font name keeps the current font, while size and style are always taken from the
    // format. Colours, first indent and leading are set to fixed values, and the style sheet is
    // not touched.
    if (!format.fontName.empty()) mFontSpec.SetName(format.fontName);
    mFontSpec.SetSize(format.size);
    mFontSpec.SetStyle(format.style);
    mFontSpec.SetTextColor(KVColor::Black);
    mFontSpec.SetBackgroundColor(KVColor::White);
    mParagraphSpec.SetFirstIndent(0);
    // The format gives indents in inches and the paragraph spec holds points: 1.5 inches become
    // 108.
    mParagraphSpec.SetLeftIndent(KVUnitConversion::InchesToPoints(format.leftInches));
    mParagraphSpec.SetRightIndent(KVUnitConversion::InchesToPoints(format.rightInches));
    mParagraphSpec.SetSpaceBefore(format.spaceBefore);
    mParagraphSpec.SetSpacing(format.spacing);
    mParagraphSpec.SetLeading(0);
    mParagraphSpec.SetAlignment(format.alignment);
    mParagraphSpec.SetNewPage(format.newPage);
}

// The element's own type depends only on its name, so that cached pointer can stay.
void KVElement::SetPaginateAs(const std::string& name) {
    mPaginateAs = name;
    mPaginateAsKind = &KVElementType::Invalid();
}

const KVElement::KVElementType& KVElement::Kind() const {
    // Comparing addresses is enough to see whether the lookup has run. This const method fills the
    // cache, so even a plain query may write to the element.
    if (mKind == &KVElementType::Invalid()) mKind = &KindOfName(GetName());
    return *mKind;
}

void KVElement::ForgetKinds() {
    mKind = &KVElementType::Invalid();
    mPaginateAsKind = &KVElementType::Invalid();
}

KVElementTypeID KVElement::GetTypeID() const {
    return Kind().GetTypeID();
}

KVElementTypeID KVElement::GetPaginateAsTypeID() const {
    if (mPaginateAsKind == &KVElementType::Invalid()) {
        const KVElementType& named = KindOfName(mPaginateAs);
        // An empty text or a name that is no standard one (a user-defined element's) means the
        // element's own rules.
        mPaginateAsKind = named.GetTypeID() == KVElementTypes::kUserDefined ? &Kind() : &named;
    }
    return mPaginateAsKind->GetTypeID();
}

KVElementTypeID KVElement::GetTabTypeID(KVTabShift shift, KVParagraphFill fill) const {
    return Kind().GetTabTypeID(shift, fill);
}

std::string KVElement::GetDisplayName() const {
    return KVElementNames::DisplayName(GetName());
}

std::string KVElement::GetStyleName() const {
    // A type without a localized style name falls back to the element's name in capitals: "Inner
    // Thought" gives "INNER THOUGHT".
    if (auto localized = KVElementNames::LocalizedStyleName(GetTypeID())) return *localized;
    KVString upper(GetName());
    upper.ToUpper();
    return upper.StdString();
}

bool KVElement::operator==(const KVElement& other) const {
    // Names match without regard to case, so "Action" equals "ACTION", but the paginate-as text
    // must match exactly. The cached types are left out, so whether a lookup has already run does
    // not affect the result.
    return KVString(GetName()).EqualsNoCase(KVString(other.GetName())) && mFontSpec == other.mFontSpec &&
           SameParagraphFormat(mParagraphSpec, other.mParagraphSpec) && mShortcut == other.mShortcut &&
           mReturnKey == other.mReturnKey && mPaginateAs == other.mPaginateAs;
}
