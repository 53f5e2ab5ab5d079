/*
 * Puts an editable text on top of the laid-out one and tells the processor registry about edits.
 * The string is held twice, here and in the base, and setting, deleting and pasting text all pass
 * through Replace, which changes both before it sends notices. Range specifications are first
 * turned into clamped offsets by Resolve.
 */
#include "tests/Common/fakes/KVFakeTextInterface.h"

#include <algorithm>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextProcessorRegistry.h"

KVFakeTextInterface::KVFakeTextInterface(std::u16string text) : KVFakeText(text), mString(std::move(text)) {}

KVTextInterface::Range KVFakeTextInterface::Resolve(const KVRangeSpec& spec) {
    const Range range = GetRange(spec);
    const int size = GetTextSize();
    // The end is clamped against the start, so with size 10, {8, 15} becomes {8, 10} and a
    // reversed {7, 3} becomes the empty {7, 7}.
    const int start = std::clamp(range.start, 0, size);
    return {start, std::clamp(range.end, start, size)};
}

KVString KVFakeTextInterface::GetText(const KVRangeSpec& range, bool withHiddenText,
                                      bool withObjectCharacters) {
    return KVString::FromUTF16(GetUnicodeText(range, withHiddenText, withObjectCharacters));
}

KVString::UTF16String KVFakeTextInterface::GetUnicodeText(const KVRangeSpec& range, bool, bool) {
    ++mUnicodeTextCalls;
    const Range r = Resolve(range);
    return mString.substr(static_cast<std::size_t>(r.start), static_cast<std::size_t>(r.GetLength()));
}

char16_t KVFakeTextInterface::GetCharacterAt(int offset) {
    if (offset < 0 || offset >= GetTextSize()) return u' ';
    return mString[static_cast<std::size_t>(offset)];
}

void KVFakeTextInterface::Replace(const Range& range, const std::u16string& units) {
    mString.replace(static_cast<std::size_t>(range.start), static_cast<std::size_t>(range.GetLength()),
                    units);
    KVFakeText::SetText(mString);
    KVTextProcessorRegistry& registry = KVTextProcessorRegistry::GetInstance();
    // Both notices go out after the text has its final form, removal first. Replacing {3, 5} with
    // four units sends -2 and then 4 at offset 3, not a net 2.
    if (!range.IsEmpty()) registry.TextChanged(*this, range.start, -range.GetLength());
    if (!units.empty()) registry.TextChanged(*this, range.start, static_cast<int>(units.size()));
}

void KVFakeTextInterface::SetText(const KVRangeSpec& range, const KVString& text) {
    Replace(Resolve(range), text.ToUTF16());
}

void KVFakeTextInterface::DeleteText(const KVRangeSpec& range) {
    Replace(Resolve(range), {});
}

void KVFakeTextInterface::PasteText(const KVRangeSpec& range, KVTextInterface& source) {
    const KVRangeSpec all(0, source.GetTextSize());
    // The units are fetched before Replace starts the edit, and GetUnicodeText here returns its
    // own string, so an object can paste from itself.
    Replace(Resolve(range), source.GetUnicodeText(all, true, true));
}

std::unique_ptr<KVGraphics> KVFakeTextInterface::CreateGraphics() {
    return nullptr;
}

KVGenericRange<int> KVFakeTextInterface::GetVisibleRange() {
    return mVisible ? *mVisible : KVFakeText::GetVisibleRange();
}

void KVFakeTextInterface::SetSelection(const KVRangeSpec& range, bool) {
    KVFakeText::SetSelection(Resolve(range));
}

void KVFakeTextInterface::ResumeDrawing(int redraw) {
    if (mSuspension > 0) --mSuspension;
    // With mSuspension at 2, the first call only lowers it; the second redraws if it passes 1. A
    // request made by the first is not remembered.
    if (redraw == 1 && mSuspension == 0) Redraw();
}

KVPaintSurface KVFakeTextInterface::GetPaintSurface() {
    return mSurface ? *mSurface : KVPaintSurface();
}
