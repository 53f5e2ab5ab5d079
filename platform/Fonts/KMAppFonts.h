#pragma once
// KMAppFonts: registers the application's own font faces at start-up.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "Common/Fonts/KVAppFonts.h"

// The Linux sources of the application's faces: "Courier Korvel" is served by the four Courier
// Prime files (fonts-courier-prime), "Sans Devanagari Korvel" by Noto Sans Devanagari
// (fonts-noto-core), "Sans Mono CJK Korvel" by the simplified-Chinese face of Noto Sans Mono CJK
// (fonts-noto-cjk). The families the program's own views name for their labels ("Arial",
// "Helvetica", "Times New Roman", "Times") are served by the metric-compatible Liberation faces
// (fonts-liberation2), so that cards, outlines and headers measure, break and print alike on
// every machine, whatever else fontconfig would pick for those names (a Type 1 face, which a PDF
// can only hold as outlines). The faces are taken by file, not through fontconfig's style
// matching, which names the Courier Prime styles oddly.
class KMAppFonts {
public:
    // One face the application registers, and where it comes from.
    struct Source {
        const char* family;
        KVAppFonts::Face face;
        const char* fileName;        // the file's name, without folder
        const char* postScriptName;  // the face inside a collection file; "" for a single face
    };

    // A family named by the program's views and the files of its four faces (regular, bold,
    // italic, bold italic).
    struct MetricFamily {
        const char* family;
        std::array<const char*, 4> fileNames;
    };

    // The faces in registration order: screenplay (regular, bold, italic, bold italic), CJK
    // (regular, bold), Devanagari (regular, bold), then the four faces of each metric family.
    static const std::vector<Source>& GetSources();
    // The families served by metric-compatible faces, in registration order.
    static const std::vector<MetricFamily>& GetMetricFamilies();

    // Finds each source's file and adds it to the KVAppFonts instance; with a Qt GUI
    // application, also registers the file with QFontDatabase::addApplicationFont, records the
    // family Qt gives it and makes the application's family name a substitute for it. Faces whose
    // file is not on this machine are left out. Answers how many faces were added. Must run
    // before the first use of KVFontTable::GetInstance.
    static int Register();
    // Register, writing one line to `console` for each face left out: its file is not on this
    // machine, or Qt refused it as a font.
    static int Register(std::ostream& console);
    // Register(console) unless the application's faces are registered already (the table holds
    // faces): the one registration of a run, whoever asks first. Answers the faces the table holds.
    static int RegisterOnce(std::ostream& console);
    // The console line of a face left out: `Font file "<file>" of "<family>" (<face>) not
    // registered: <reason>`.
    static std::string FailureText(const Source& source, const std::string& reason);

private:
    // Registers the faces; reports those left out to `console` when it is not null.
    static int RegisterFaces(std::ostream* console);
};
