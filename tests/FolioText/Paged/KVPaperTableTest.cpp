/*
 * Checks how a paper is chosen from the table by name, by size in inches or by the printer's
 * paper, and what is answered when none fits. A fake print factory hands out a print spec with a
 * paper size the test picks, or throws as if there were no printer. Lookups that find nothing fall
 * back on the default paper, which itself depends on the installed factory, so the lookup cases
 * install a printer before they ask.
 */
#include "FolioText/Paged/KVPaperTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

#include "Common/Core/KVException.h"
#include "Common/Print/KVPrintAreaImp.h"
#include "Common/Print/KVPrintContextImp.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Print/KVPrintSessionImp.h"
#include "Common/Print/KVPrintSpec.h"
#include "Common/Print/KVPrintSpecImp.h"

namespace {

using Size = KVGenericDimension<double>;

// Carries a paper size and nothing more; its print context is null, so it can't be used to print.
class PaperSpecImp : public KVPrintSpecImp {
public:
    explicit PaperSpecImp(Size points) : mPoints(points) {}
    std::unique_ptr<KVPrintContextImp> CreatePrintContext() override { return nullptr; }
    Size GetPaperSizeInPoints() const override { return mPoints; }

private:
    Size mPoints;
};

// A printer with a paper in points, or none at all.
class PaperPrintFactory : public KVPrintFactory {
public:
    explicit PaperPrintFactory(std::optional<Size> points) : mPoints(points) {}
    std::unique_ptr<KVPrintAreaImp> CreatePrintArea() override { return nullptr; }
    KVPrintSpec GetDefaultPrintSpec() override {
        // Having no printer shows up as an exception, not as an empty spec, and GetDefaultPaper
        // must still answer US Letter then.
        if (!mPoints) throw KVNoDefaultPrinterException();
        return KVPrintSpec(std::make_shared<PaperSpecImp>(*mPoints));
    }
    std::unique_ptr<KVPrintSessionImp> CreatePrintSession(const KVPrintSpec&) override { return nullptr; }

private:
    std::optional<Size> mPoints;
};

class KVPaperTableTest : public testing::Test {
protected:
    // The factory is shared by the whole process: left in place, the fake printer would go on
    // choosing the default paper in later tests.
    void TearDown() override { KVPrintFactory::Reset(); }
    static void UsePrinter(std::optional<Size> points) {
        KVPrintFactory::SetInstance(std::make_unique<PaperPrintFactory>(points));
    }
};

TEST_F(KVPaperTableTest, TheTableHoldsLetterThenA4) {
    ASSERT_EQ(2u, KVPaperTable::GetPapers().size());
    EXPECT_EQ((KVPaperType{"US Letter", {8.5, 11.0}}), KVPaperTable::GetPapers()[0]);
    EXPECT_EQ((KVPaperType{"A4", {8.26, 11.69}}), KVPaperTable::GetPapers()[1]);
}

struct DefaultCase {
    std::optional<Size> printerPoints;
    const char* expected;
};

// Lets GoogleTest name a failing case by its size instead of its raw bytes. It is found through
// the namespace of DefaultCase, so it belongs beside that type.
std::ostream& operator<<(std::ostream& out, const DefaultCase& c) {
    if (!c.printerPoints) return out << "no printer";
    return out << c.printerPoints->width << " x " << c.printerPoints->height;
}

class KVDefaultPaperTest : public KVPaperTableTest, public testing::WithParamInterface<DefaultCase> {};

TEST_P(KVDefaultPaperTest, ThePrinterPaperIsMatchedWithinSevenPoints) {
    UsePrinter(GetParam().printerPoints);
    EXPECT_EQ(GetParam().expected, KVPaperTable::GetDefaultPaper().name);
}

// A4 is 594.72 by 841.68 points. 601 by 848 is about 6.3 off each way and matches; 587 by 849 is
// 7.7 and 7.3 off and falls to the first paper. 842 by 595 is A4 on its side, which this lookup
// does not turn.
INSTANTIATE_TEST_SUITE_P(
    Printers, KVDefaultPaperTest,
    testing::Values(DefaultCase{Size{595.0, 842.0}, "A4"}, DefaultCase{Size{612.0, 792.0}, "US Letter"},
                    DefaultCase{Size{601.0, 848.0}, "A4"}, DefaultCase{Size{587.0, 849.0}, "US Letter"},
                    DefaultCase{Size{842.0, 595.0}, "US Letter"},
                    DefaultCase{Size{500.0, 500.0}, "US Letter"}, DefaultCase{std::nullopt, "US Letter"}));

TEST_F(KVPaperTableTest, WithoutAPrintFactoryTheFirstPaperIsTheDefault) {
    KVPrintFactory::Reset();
    EXPECT_EQ("US Letter", KVPaperTable::GetDefaultPaper().name);
}

TEST_F(KVPaperTableTest, NamesSelectTheirPaperAndUnknownNamesTheDefault) {
    // The printer holds the other paper each time, so a name that was not found would give the
    // wrong paper instead of passing by way of the default.
    UsePrinter(Size{595.0, 842.0});
    EXPECT_EQ("US Letter", KVPaperTable::FindByName("US Letter").name);
    UsePrinter(Size{612.0, 792.0});
    EXPECT_EQ("A4", KVPaperTable::FindByName("A4").name);
    EXPECT_EQ("US Letter", KVPaperTable::FindByName("Legal").name);
}

struct SizeCase {
    Size inches;
    const char* expected;
};

class KVPaperBySizeTest : public KVPaperTableTest, public testing::WithParamInterface<SizeCase> {};

// A size that went through points or text (595 × 842 points for A4) still finds its paper.
TEST_P(KVPaperBySizeTest, SizesAreMatchedWithinSevenPoints) {
    // With Letter as the default, the A4 cases can only pass by a real match.
    UsePrinter(Size{612.0, 792.0});
    EXPECT_EQ(GetParam().expected,
              KVPaperTable::FindBySize(GetParam().inches.width, GetParam().inches.height).name);
}

// The float 8.27 is about 595.4 points, under one point from A4. 14 inches is 1008 points, 216
// more than Letter's 792, so that size gets the default.
INSTANTIATE_TEST_SUITE_P(Sizes, KVPaperBySizeTest,
                         testing::Values(SizeCase{Size{8.26, 11.69}, "A4"},
                                         SizeCase{Size{595.0 / 72.0, 842.0 / 72.0}, "A4"},
                                         SizeCase{Size{8.27f, 11.69f}, "A4"},
                                         SizeCase{Size{8.5, 11.0}, "US Letter"},
                                         SizeCase{Size{8.5, 14.0}, "US Letter"}));

struct TurnedCase {
    Size inches;
    const char* name;
    // The size expected back, width first, which tells a paper laid landscape from an upright one
    // of the same name.
    Size paperSize;
};

class KVPaperEitherWayTest : public KVPaperTableTest, public testing::WithParamInterface<TurnedCase> {};

// The printer's paper is A4, the default for a size no paper has either way.
TEST_P(KVPaperEitherWayTest, ASizeTurnedSidewaysFindsItsPaperLaidLandscape) {
    UsePrinter(Size{595.0, 842.0});
    const KVPaperType paper =
        KVPaperTable::FindBySizeEitherWay(GetParam().inches.width, GetParam().inches.height);
    EXPECT_EQ(GetParam().name, paper.name);
    EXPECT_DOUBLE_EQ(GetParam().paperSize.width, paper.size.width);
    EXPECT_DOUBLE_EQ(GetParam().paperSize.height, paper.size.height);
}

// 11 by 8.5 fits Letter only when turned, so the name stays and the size comes back turned. 14 by
// 8.5 fits no paper either way and gives the default A4 upright, not turned to follow the size
// asked for.
INSTANTIATE_TEST_SUITE_P(Sizes, KVPaperEitherWayTest,
                         testing::Values(TurnedCase{Size{8.5, 11.0}, "US Letter", Size{8.5, 11.0}},
                                         TurnedCase{Size{11.0, 8.5}, "US Letter", Size{11.0, 8.5}},
                                         TurnedCase{Size{11.69, 8.26}, "A4", Size{11.69, 8.26}},
                                         TurnedCase{Size{14.0, 8.5}, "A4", Size{8.26, 11.69}}));

}  // namespace
