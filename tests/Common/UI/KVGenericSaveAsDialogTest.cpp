// The name rule of the save panels: an extension is added unless the name already ends with it.
#include "Common/UI/KVGenericSaveAsDialog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KVGenericSaveAsDialogTest, AppendsTheExtensionUnlessTheNameEndsWithExactlyIt) {
    struct Case {
        const char* name;
        const char* extension;
        const char* expected;
    };
    for (const Case& c : {
             Case{"Scene", "txt", "Scene.txt"},
             Case{"Scene.txt", "txt", "Scene.txt"},
             // Case-sensitive: another spelling of the extension is part of the name.
             Case{"Scene.TXT", "txt", "Scene.TXT.txt"},
             Case{"Pages.KVX", "kvx", "Pages.KVX.kvx"},
             // A name no longer than the suffix always gets it.
             Case{".txt", "txt", ".txt.txt"},
             Case{"", "txt", ".txt"},
             Case{"Scene.html", "txt", "Scene.html.txt"},
             Case{"Archive.tar.gz", "tar.gz", "Archive.tar.gz"},
             // Paths: the rule looks at the last component only.
             Case{"/home/writer/.txt", "txt", "/home/writer/.txt.txt"},
             Case{"/home/writer/Scene.txt", "txt", "/home/writer/Scene.txt"},
             Case{"/home/writer.txt/Scene", "txt", "/home/writer.txt/Scene.txt"},
         }) {
        EXPECT_EQ(c.expected, KVGenericSaveAsDialog::AppendExtension(c.name, c.extension))
            << c.name << " + " << c.extension;
    }
}

}  // namespace
