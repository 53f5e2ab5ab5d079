#include "panes/Cards/KVIndexCard.h"

#include <algorithm>

#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPen.h"
#include "Common/Strings/KVString.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"

namespace {

// Left alignment of KVParagraphSpec.
constexpr int kAlignLeft = 0;
// Width of the outline of a card shown selected.
constexpr int kSelectedFrameWidth = 2;

std::string Trimmed(const std::string& text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    auto first = std::find_if_not(text.begin(), text.end(), blank);
    auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

// The scene's text after its heading paragraph.
std::string TextAfterHeading(const std::string& sceneText) {
    const std::size_t end = sceneText.find_first_of("\r\n");
    return end == std::string::npos ? std::string() : Trimmed(sceneText.substr(end + 1));
}

KVGenericRect<int> Inset(const KVGenericRect<int>& rect, int by) {
    return {rect.x + by, rect.y + by, std::max(rect.width - 2 * by, 0), std::max(rect.height - 2 * by, 0)};
}

}  // namespace

KVIndexCard::KVIndexCard(int index, const Rect& rect, KVScript& script, KVGraphics& graphics,
                         const KVFontSpec& font, State state, Content content, Frame frame,
                         Background background)
    : mIndex(index),
      mRect(rect),
      mScript(script),
      mGraphics(graphics),
      mFont(font),
      mState(state),
      mContent(content),
      mFrame(frame),
      mBackground(background) {}

KVFontSpec KVIndexCard::BodyFont() const {
    KVFontSpec font = mFont;
    // White is the background the graphics leave undrawn, so a grey card shows through.
    font.SetBackgroundColor(KVColor::White);
    return font;
}

KVFontSpec KVIndexCard::HeadingFont() const {
    KVFontSpec font = BodyFont();
    font.SetStyle(font.GetStyle() | KVFontSpec::kBold);
    return font;
}

KVFontSpec KVIndexCard::TitleFont() const {
    KVFontSpec font = BodyFont();
    font.SetStyle(font.GetStyle() | KVFontSpec::kItalic);
    return font;
}

int KVIndexCard::LineHeight(const KVFontSpec& font) const {
    const KVFontMetrics metrics = mGraphics.GetFontMetrics(font);
    return std::max(metrics.GetAscent() + metrics.GetDescent() + metrics.GetLeading(), 1);
}

void KVIndexCard::ReadTexts() {
    mHeading.clear();
    mTitle.clear();
    mBody.clear();
    if (mIndex < 0 || mIndex >= mScript.GetSceneCount()) return;
    const KVScene scene = mScript.GetScene(mIndex);
    mHeading = Trimmed(scene.GetNumberedHeading());
    mTitle = Trimmed(scene.GetTitle());
    mBody = mContent == Content::kScriptText ? TextAfterHeading(scene.GetText())
                                             : Trimmed(scene.GetSummaryText());
}

void KVIndexCard::Layout() {
    ReadTexts();
    mCard = Inset(mRect, kCardInset);
    const Rect text = Inset(mCard, kTextInset);
    const int bottom = text.y + text.height;
    const auto band = [&](int top, int height) {
        const int clipped = std::clamp(height, 0, std::max(bottom - top, 0));
        return Rect{text.x, std::min(top, bottom), text.width, clipped};
    };
    mHeadingRect = band(text.y, LineHeight(HeadingFont()));
    mRuleY = std::min(mHeadingRect.y + mHeadingRect.height + kRuleGap, bottom);
    int top = mRuleY + kRuleGap;
    mTitleRect = band(top, mTitle.empty() ? 0 : LineHeight(TitleFont()));
    top = mTitleRect.y + mTitleRect.height;
    mBodyRect = band(top, bottom - top);
    mLaidOut = true;
}

void KVIndexCard::Draw() {
    if (!mLaidOut) Layout();
    if (mBackground == Background::kGrey) mGraphics.FillRect(mCard, KVColor::Gray221());
    if (mFrame == Frame::kFramed) mGraphics.DrawRect(mCard, KVPen(KVColor::Black), KVBrush::Hollow());
    if (mState.selected && !mState.printing)
        mGraphics.DrawRect(mCard, KVPen(kSelectedFrameWidth, kSelectedFrameWidth, KVColor::SelectionColor()),
                           KVBrush::Hollow());
    if (mHeading.empty() && mBody.empty() && mTitle.empty()) return;
    mGraphics.DrawTextInRect(KVString(mHeading), mHeadingRect, kAlignLeft, HeadingFont(), true);
    if (mRuleY > mHeadingRect.y)
        mGraphics.DrawLine({mHeadingRect.x, mRuleY}, {mHeadingRect.x + mHeadingRect.width, mRuleY},
                           KVPen(KVColor::Black));
    if (!mTitle.empty())
        mGraphics.DrawTextInRect(KVString(mTitle), mTitleRect, kAlignLeft, TitleFont(), true);
    if (!mBody.empty()) mGraphics.DrawTextInRect(KVString(mBody), mBodyRect, kAlignLeft, BodyFont(), false);
}
