/*
 * Converts colours between KVColor's sixteen-bit channels and QColor, and reads the selection
 * colour out of Qt's palette. The conversions are mostly checked as round trips, so an error in
 * either direction shows. The selection test changes the palette of the whole application, and
 * therefore saves it first and puts it back at the end.
 */
#include "platform/Graphics/KMColor.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVSystemColorSource.h"

namespace {

void ExpectSameColor(const KVColor& expected, const KVColor& actual) {
    EXPECT_EQ(expected.ToHexString(), actual.ToHexString());
}

TEST(KMColorTest, QColorConversionKeepsAllSixteenBits) {
    for (const KVColor& color : {KVColor::Black, KVColor::White, KVColor::Red, KVColor::Violet,
                                 KVColor(0x0001, 0x7FFF, 0xFFFE), KVColor(0x1234, 0x5678, 0x9ABC)}) {
        const QColor qt = KMColor::ToQColor(color);
        EXPECT_EQ(0xFFFF, qt.rgba64().alpha());
        ExpectSameColor(color, KMColor::FromQColor(qt));
    }
}

// The two reserved values do not survive the round trip: None comes back as white and Unset as
// black.
TEST(KMColorTest, ReservedValuesAreClampedIntoOpaqueColours) {
    ExpectSameColor(KVColor::White, KMColor::FromQColor(KMColor::ToQColor(KVColor::None)));
    ExpectSameColor(KVColor::Black, KMColor::FromQColor(KMColor::ToQColor(KVColor::Unset)));
}

TEST(KMColorTest, FromQColorConvertsOtherSpecsAndRejectsInvalidColours) {
    ExpectSameColor(KVColor::Unset, KMColor::FromQColor(QColor()));
    ExpectSameColor(KVColor(0xFFFF, 0, 0), KMColor::FromQColor(QColor::fromHsv(0, 255, 255)));
    // An eight-bit channel is widened by repeating its byte, so 0x7E becomes 0x7E7E. The alpha of
    // 0x10 does not affect the result.
    ExpectSameColor(KVColor(0x7E7E, 0x7979, 0xFFFF), KMColor::FromQColor(QColor(0x7E, 0x79, 0xFF, 0x10)));
}

TEST(KMColorTest, SelectionColourIsTheHighlightOfTheApplicationPalette) {
    KMPlatform::InstallColors();
    KVSystemColorSource::Reset();  // made afresh through the installed creator
    const QPalette original = QGuiApplication::palette();

    QPalette palette = original;
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0x12, 0x34, 0x56));
    QGuiApplication::setPalette(palette);
    ExpectSameColor(KVColor(0x1212, 0x3434, 0x5656), KMGetSelectedTextColor());
    ExpectSameColor(KVColor(0x1212, 0x3434, 0x5656), KVColor::SelectionColor());

    // Changed again without a Reset, so a colour remembered from the first palette would fail
    // here.
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0xAB, 0xCD, 0xEF));
    QGuiApplication::setPalette(palette);
    ExpectSameColor(KVColor(0xABAB, 0xCDCD, 0xEFEF), KVColor::SelectionColor());

    KVColor::InitializeStandardColors();
    ExpectSameColor(KVColor(0xABAB, 0xCDCD, 0xEFEF), KVColor::SelectionColor());
    QGuiApplication::setPalette(original);
}

}  // namespace
