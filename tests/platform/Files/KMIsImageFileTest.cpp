// Which dropped or pasted files count as image files: local files with an image extension.
#include "platform/Files/KMIsImageFile.h"

#include <gtest/gtest.h>

#include <QString>
#include <QUrl>

namespace {

// Feeds a table of URLs to KMIsImageFile and plain paths to KMIsImageFilePath, expecting the last
// extension to decide whatever its case: archive.png.zip counts as a zip, and a file named just
// png has no extension at all. A trailing slash, an https address and an empty url are refused
// too.
TEST(KMIsImageFileTest, LocalFilesWithAnImageExtensionInAnyCase) {
    const struct {
        const char* url;
        bool image;
    } cases[] = {
        {"file:///home/u/still.png", true},
        {"file:///home/u/STILL.PNG", true},
        {"file:///home/u/photo.Jpg", true},
        {"file:///home/u/photo.jpeg", true},
        {"file:///home/u/anim.gif", true},
        {"file:///home/u/with%20space.png", true},
        {"file:///home/u/notes.txt", false},
        {"file:///home/u/script.kvx", false},
        {"file:///home/u/archive.png.zip", false},
        {"file:///home/u/png", false},
        {"file:///home/u/folder.png/", false},
        {"https://example.com/still.png", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // Names the url in a failure, since all rows share one expectation.
        SCOPED_TRACE(c.url);
        EXPECT_EQ(c.image, KMIsImageFile(QUrl(QString::fromUtf8(c.url))));
    }
}

TEST(KMIsImageFileTest, PathsFollowTheSameRule) {
    EXPECT_TRUE(KMIsImageFilePath(QStringLiteral("/tmp/a.PNG")));
    EXPECT_FALSE(KMIsImageFilePath(QStringLiteral("/tmp/a.pdf")));
    EXPECT_FALSE(KMIsImageFilePath(QString()));
}

}  // namespace
