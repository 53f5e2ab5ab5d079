#pragma once
// KVHTMLTextExportObject: a document as one HTML page holding its laid-out text.

#include <string>
#include <string_view>

#include "interchange/Export/KVLayoutTextExportObjectBase.h"

// A fixed page head (comments, the credit line, a bar with a link to the bottom), the laid-out
// lines with scene numbers and without page headers in a preformatted block, then a bar with a
// link to the top and the page foot. "&", "<" and ">" in the script lines are written as
// character references, so no text of the script becomes markup. The fixed parts end their lines
// with a bare CR, the script lines with CR LF. UTF-8 without a byte-order mark.
class KVHTMLTextExportObject : public KVLayoutTextExportObjectBase {
public:
    enum class HomePageLink { kOff, kOn };
    // The maker's contacts written into the page head.
    static constexpr const char* kFirstTelephone = "555-0100";
    static constexpr const char* kSecondTelephone = "555-0199";
    static constexpr const char* kWebHost = "www.korvel.example";
    static constexpr const char* kHomePage = "https://www.korvel.example/";

    KVHTMLTextExportObject(KVMultiPageText* text, std::unique_ptr<KVOStream> stream, const std::string& name,
                           HomePageLink link);

    bool DoStep(std::int32_t& position) override;

    void WritePageFrame(bool start);
    void WriteNavigationBar(bool start);
    static std::string Escaped(const std::string& text);
    // The text escaped, appended to the bytes.
    static void AppendEscaped(std::string_view text, std::string& out);

protected:
    // The step's bytes escaped whole: without page headers they are the lines' texts and scene
    // numbers, the spaces before and between them and the line ends, and only the texts and
    // numbers can hold a byte to escape.
    void WriteStepBytes(std::string_view bytes) override;

private:
    std::string Credit() const;

    HomePageLink mLink;
    int mSteps = 0;
    std::string mEscaped;  // the bytes of the step being written, escaped
};
