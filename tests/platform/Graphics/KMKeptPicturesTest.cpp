// The kept pictures: found under their keys, the least recently used let go past the budget.

#include <gtest/gtest.h>

#include <QImage>

#include <string>

#include "platform/Graphics/KMKeptPictures.h"

namespace {

// A picture of 10 by 10 opaque pixels, 400 bytes, in a colour of its own.
QImage Picture(int shade) {
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(qRgb(shade, shade, shade));
    return picture;
}

bool Holds(KMKeptPictures& pictures, const std::string& key, int shade) {
    const QImage* found = pictures.Find(key);
    return found && found->pixel(0, 0) == qRgb(shade, shade, shade);
}

TEST(KMKeptPicturesTest, TheLeastRecentlyUsedGoFirstPastTheBudget) {
    KMKeptPictures pictures;
    pictures.SetBudget(3 * 400);
    pictures.Keep("a", Picture(1));
    pictures.Keep("b", Picture(2));
    pictures.Keep("c", Picture(3));
    // Looking "a" up makes it the most recently used, so "b" goes for "d".
    EXPECT_TRUE(Holds(pictures, "a", 1));
    pictures.Keep("d", Picture(4));
    EXPECT_EQ(nullptr, pictures.Find("b"));
    EXPECT_TRUE(Holds(pictures, "a", 1));
    EXPECT_TRUE(Holds(pictures, "c", 3));
    EXPECT_TRUE(Holds(pictures, "d", 4));
    EXPECT_EQ(3u, pictures.GetCount());
    EXPECT_EQ(3u * 400, pictures.GetByteCount());
    EXPECT_EQ(4u, pictures.GetMadeCount());
}

TEST(KMKeptPicturesTest, APictureKeptAgainReplacesTheOldOne) {
    KMKeptPictures pictures;
    pictures.Keep("a", Picture(1));
    pictures.Keep("a", Picture(9));
    EXPECT_TRUE(Holds(pictures, "a", 9));
    EXPECT_EQ(1u, pictures.GetCount());
    EXPECT_EQ(400u, pictures.GetByteCount());
}

TEST(KMKeptPicturesTest, APictureLargerThanTheBudgetIsAnsweredButNotKept) {
    KMKeptPictures pictures;
    pictures.Keep("small", Picture(1));
    pictures.SetBudget(399);
    // A smaller budget lets go what no longer fits.
    EXPECT_EQ(0u, pictures.GetCount());
    const QImage& answered = pictures.Keep("large", Picture(5));
    EXPECT_EQ(qRgb(5, 5, 5), answered.pixel(0, 0));
    EXPECT_EQ(nullptr, pictures.Find("large"));
    EXPECT_EQ(0u, pictures.GetByteCount());
}

TEST(KMKeptPicturesTest, ADrawingWantsAPictureTheSecondTimeItIsAskedFor) {
    KMKeptPictures pictures;
    EXPECT_FALSE(pictures.WantsPicture("a"));
    EXPECT_FALSE(pictures.WantsPicture("b"));
    EXPECT_TRUE(pictures.WantsPicture("a"));
    pictures.Clear();
    EXPECT_FALSE(pictures.WantsPicture("b"));
}

TEST(KMKeptPicturesTest, ClearLetsEveryPictureGo) {
    KMKeptPictures pictures;
    for (const std::string key : {"a", "b"}) pictures.Keep(key, Picture(1));
    pictures.Clear();
    EXPECT_EQ(nullptr, pictures.Find("a"));
    EXPECT_EQ(0u, pictures.GetCount());
    EXPECT_EQ(0u, pictures.GetByteCount());
}

}  // namespace
