#pragma once
// KMPdfResources: the fonts, images and transparency states the pages of one PDF file share.

#include <QRawFont>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

class KMPdfFace;
class KMPdfFile;
class QImage;

// Every page names its resources from one dictionary, written once at the end with the objects
// it refers to: each face once however many sizes it is drawn at, each image once however often
// it is drawn (by Qt's cache key), each pair of fill and stroke alphas once.
class KMPdfResources {
public:
    explicit KMPdfResources(KMPdfFile& file);
    ~KMPdfResources();
    KMPdfResources(const KMPdfResources&) = delete;
    KMPdfResources& operator=(const KMPdfResources&) = delete;

    // The embedded face of the raw font, or null when its outlines cannot be embedded.
    KMPdfFace* FaceFor(const QRawFont& font);
    // The resource name of the image's XObject (written now), e.g. "I1".
    std::string ImageFor(const QImage& image);
    // The resource name of the graphics state with these alphas (0 to 1), e.g. "G1".
    std::string AlphaStateFor(double fill, double stroke);

    // Writes the faces and the resource dictionary at `object`; false when a face failed.
    bool Write(int object);

private:
    // What tells faces apart: Qt gives no file name, so the names and style do.
    using FaceKey = std::tuple<QString, QString, int, int>;
    static FaceKey KeyOf(const QRawFont& font);

    KMPdfFile& mFile;
    std::map<FaceKey, std::unique_ptr<KMPdfFace>> mFaces;
    std::vector<KMPdfFace*> mFaceOrder;
    QRawFont mLastFont;  // the font of the last run and its face, as most runs repeat it
    KMPdfFace* mLastFace = nullptr;
    std::map<long long, std::pair<std::string, int>> mImages;  // cache key: name, object
    std::map<std::pair<int, int>, std::string> mAlphaStates;   // thousandths of fill, stroke
};
