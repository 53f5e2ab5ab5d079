/*
 * Hands out resource names and faces while pages are drawn, and at the end writes the one
 * dictionary that ties those names to file objects. Each request goes through a map first, so a
 * repeat gets the earlier answer. Image streams go to the file at their first request, while faces
 * wait for Write, which therefore has to follow the last page's requests.
 */
#include "platform/Print/Pdf/KMPdfResources.h"

#include <QImage>

#include <cmath>
#include <string_view>

#include "platform/Print/Pdf/KMPdfContent.h"
#include "platform/Print/Pdf/KMPdfFace.h"
#include "platform/Print/Pdf/KMPdfFile.h"

namespace {

// The image's colour samples (8-bit RGB) and, when it is not opaque, its alpha samples.
void SamplesOf(const QImage& image, std::string& colour, std::string& alpha) {
    // ARGB32 keeps colours unmultiplied by alpha, as a PDF image with a separate soft mask
    // expects, and lets each row be read as QRgb.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int width = argb.width();
    const int height = argb.height();
    // The cast comes first so that the product is not computed in int. An image of 2 by 1 pixels
    // gives 6 colour bytes and 2 alpha bytes.
    colour.resize(static_cast<std::size_t>(width) * height * 3);
    alpha.resize(static_cast<std::size_t>(width) * height);
    bool opaque = true;
    std::size_t c = 0, a = 0;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            colour[c++] = static_cast<char>(qRed(pixel));
            colour[c++] = static_cast<char>(qGreen(pixel));
            colour[c++] = static_cast<char>(qBlue(pixel));
            alpha[a++] = static_cast<char>(qAlpha(pixel));
            opaque = opaque && qAlpha(pixel) == 255;
        }
    }
    // An empty alpha string tells ImageFor to write no mask; a single pixel at 254 is enough to
    // keep it.
    if (opaque) alpha.clear();
}

std::string ImageDictionary(int width, int height, std::string_view colourSpace) {
    return "/Type/XObject/Subtype/Image/Width " + std::to_string(width) + "/Height " +
           std::to_string(height) + "/ColorSpace/" + std::string(colourSpace) + "/BitsPerComponent 8";
}

}  // namespace

KMPdfResources::KMPdfResources(KMPdfFile& file) : mFile(file) {}

KMPdfResources::~KMPdfResources() = default;

// The size is left out, so one font at 9 and at 12 points shares a face.
KMPdfResources::FaceKey KMPdfResources::KeyOf(const QRawFont& font) {
    return {font.familyName(), font.styleName(), font.weight(), static_cast<int>(font.style())};
}

KMPdfFace* KMPdfResources::FaceFor(const QRawFont& font) {
    // After a failed face mLastFace is null, so the same font goes on to the map, which answers
    // null again.
    if (mLastFace && font == mLastFont) return mLastFace;
    auto [at, inserted] = mFaces.try_emplace(KeyOf(font));
    // A font that fails keeps its null entry, so neither the attempt nor the placeholder object is
    // repeated.
    if (inserted) {
        // Numbered by the valid faces, so a failed one leaves no gap in the names.
        const std::string name = "F" + std::to_string(mFaceOrder.size() + 1);
        auto face = std::make_unique<KMPdfFace>(font, name, mFile.Reserve());
        if (face->IsValid()) {
            // The plain pointer is taken before the move; mFaces remains the owner.
            mFaceOrder.push_back(face.get());
            at->second = std::move(face);
        } else {
            // Its number reserved stays unwritten: write a placeholder so the file stays whole.
            mFile.WriteObject(face->GetFontObject(), "null");
        }
    }
    mLastFont = font;
    mLastFace = at->second.get();
    return mLastFace;
}

std::string KMPdfResources::ImageFor(const QImage& image) {
    auto [at, inserted] = mImages.try_emplace(image.cacheKey());
    if (!inserted) return at->second.first;
    // The map already counts the new entry, so the first image is I1.
    const std::string name = "I" + std::to_string(mImages.size());
    std::string colour, alpha;
    SamplesOf(image, colour, alpha);
    const int object = mFile.Reserve();
    std::string dictionary = ImageDictionary(image.width(), image.height(), "DeviceRGB");
    if (!alpha.empty()) {
        const int mask = mFile.Reserve();
        mFile.WriteStream(mask, ImageDictionary(image.width(), image.height(), "DeviceGray"), alpha,
                          KMPdfFile::Compression::kFlate);
        dictionary += "/SMask " + std::to_string(mask) + " 0 R";
    }
    mFile.WriteStream(object, dictionary, colour, KMPdfFile::Compression::kFlate);
    at->second = {name, object};
    return name;
}

std::string KMPdfResources::AlphaStateFor(double fill, double stroke) {
    // Rounding to thousandths lets nearly equal alphas share a state: 0.5 and 0.5004 both become
    // 500, written back as 0.5.
    const std::pair<int, int> key{static_cast<int>(std::lround(fill * 1000)),
                                  static_cast<int>(std::lround(stroke * 1000))};
    auto [at, inserted] = mAlphaStates.try_emplace(key);
    if (inserted) at->second = "G" + std::to_string(mAlphaStates.size());
    return at->second;
}

bool KMPdfResources::Write(int object) {
    bool written = true;
    std::string dictionary = "<</ProcSet[/PDF/Text/ImageB/ImageC]";
    if (!mFaceOrder.empty()) {
        dictionary += "/Font<<";
        for (KMPdfFace* face : mFaceOrder) {
            // The call stands left of the && so that the remaining faces are still written after
            // one has failed.
            written = face->Write(mFile) && written;
            dictionary +=
                "/" + face->GetResourceName() + " " + std::to_string(face->GetFontObject()) + " 0 R";
        }
        dictionary += ">>";
    }
    if (!mImages.empty()) {
        dictionary += "/XObject<<";
        for (const auto& [key, image] : mImages)
            dictionary += "/" + image.first + " " + std::to_string(image.second) + " 0 R";
        dictionary += ">>";
    }
    if (!mAlphaStates.empty()) {
        dictionary += "/ExtGState<<";
        for (const auto& [alphas, name] : mAlphaStates) {
            dictionary += "/" + name + "<</ca ";
            KMPdfContent::AppendNumber(dictionary, alphas.first / 1000.0);
            dictionary += "/CA ";
            KMPdfContent::AppendNumber(dictionary, alphas.second / 1000.0);
            dictionary += ">>";
        }
        dictionary += ">>";
    }
    dictionary += ">>";
    mFile.WriteObject(object, dictionary);
    return written;
}
