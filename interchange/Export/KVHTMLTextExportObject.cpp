/*
 * Wraps the laid-out text of a document in a fixed HTML page. DoStep writes the page head at
 * position 0, lets the base class produce a batch of lines at each step, and writes the foot once
 * the position reaches the text's end. The base hands its finished bytes to WriteStepBytes, which
 * escapes them, while the page frame goes straight to Write so that its tags stay markup.
 */
#include "interchange/Export/KVHTMLTextExportObject.h"

#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVByteScan.h"
#include "Common/Strings/KVStringIDs.h"

KVHTMLTextExportObject::KVHTMLTextExportObject(KVMultiPageText* text, std::unique_ptr<KVOStream> stream,
                                               const std::string& name, HomePageLink link)
    : KVLayoutTextExportObjectBase(text, std::move(stream), name, Headers::kOff, SceneNumbers::kOn),
      mLink(link) {}

std::string KVHTMLTextExportObject::Escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    AppendEscaped(text, out);
    return out;
}

void KVHTMLTextExportObject::AppendEscaped(std::string_view text, std::string& out) {
    // The bytes that need a reference; the spans between them go in whole, passed over sixteen
    // bytes at a time.
    const std::size_t size = text.size();
    // Start of the span not yet copied. For "a<b" the loop copies "a", adds the reference for "<"
    // and sets this to 2; the append after the loop then copies "b".
    std::size_t from = 0;
    for (std::size_t i = KVByteScan::FindAnyOf(text, 0, '&', '<', '>'); i < size;
         i = KVByteScan::FindAnyOf(text, from, '&', '<', '>')) {
        out.append(text.substr(from, i - from));
        out += text[i] == '&' ? "&amp;" : (text[i] == '<' ? "&lt;" : "&gt;");
        from = i + 1;
    }
    out.append(text.substr(from));
}

void KVHTMLTextExportObject::WriteStepBytes(std::string_view bytes) {
    // The buffer is a member emptied for each step, so its storage can serve again.
    mEscaped.clear();
    AppendEscaped(bytes, mEscaped);
    Write(mEscaped);
}

std::string KVHTMLTextExportObject::Credit() const {
    const std::string product = KVStrings::Korvel::kKorvel079.GetString();
    // Without the link the credit is the bare product name.
    if (mLink == HomePageLink::kOff) return product;
    return std::string("<a href = \"") + kHomePage + "\">" + product + "</a>";
}

void KVHTMLTextExportObject::WriteNavigationBar(bool start) {
    Write("<center>\r[\r");
    Write(start ? "<A HREF=\"#bottom\">bottom</A>\r" : "<A HREF=\"#top\">top</A>\r");
    Write("]\r");
    Write("</center>\r");
}

void KVHTMLTextExportObject::WritePageFrame(bool start) {
    using namespace KVStrings::Korvel;
    if (start) {
        Write("<html>\r<body>\r\r<!-- " + kKorvel215.GetString() + "-->\r<!--" + kKorvel216.GetString() +
              "-->\r<!-- " + kFirstTelephone + "  or  " + kSecondTelephone + "-->\r<!-- " + kWebHost +
              "-->\r\r<A NAME=\"top\"> </A>\r<center> Script created with ");
        Write(Credit());
        Write(kKorvel330.GetString() + " </center> \r<hr>\r");
        WriteNavigationBar(true);
        Write("<pre>\r");
        return;
    }
    Write("</pre>\r");
    WriteNavigationBar(false);
    Write("<A NAME=\"bottom\"> </A>\r<hr>\r<center> Script created with ");
    Write(Credit());
    Write(kKorvel330.GetString() + " </center> \r</body>\r</html>\r");
}

bool KVHTMLTextExportObject::DoStep(std::int32_t& position) {
    const int length = GetTextLength();
    // The head is written once only, because each later step starts at a position above 0.
    if (position == 0) WritePageFrame(true);
    if (length > 0) {
        ++mSteps;
        position = WriteLines(position);
    }
    // WriteLines has written its batch by the time it returns, so the foot follows the last line.
    // For an empty text the head and the foot are both written in this one call, which then
    // returns false.
    if (position >= length) WritePageFrame(false);
    return position < length;
}
