#include "xml/Images/KVXMLImagesNode.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/functional/hash.hpp>

#include "Common/Core/KVUUID.h"
#include "Common/Core/KVWorkerPool.h"
#include "Common/Document/KVDocument.h"
#include "FolioText/Embedded/KVImage.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Images/KVXMLBase85Codec.h"
#include "xml/Images/KVXMLPictureReader.h"
#include "xml/Images/KVXMLWrittenImages.h"

namespace {

constexpr const char* kHidden = "Hidden";
constexpr const char* kId = "Id";
constexpr const char* kLength = "Length";
constexpr const char* kPath = "Path";
// Pictures read but not yet decoded, per worker: bounds the texts copied out of the tree at once.
constexpr unsigned kQueuedPerThread = 2;

std::atomic<unsigned>& ThreadLimit() {
    static std::atomic<unsigned> limit{0};
    return limit;
}

// A pool of the limit's size, or fewer threads when there are fewer pictures.
unsigned PoolSize(std::size_t pictures) {
    // One worker at most has nothing to share out: the processors are not asked for (a read of
    // the system's files on every save).
    if (pictures <= 1) return 1;
    const unsigned limit = KVXMLImagesNode::GetThreadLimit();
    return static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(limit, pictures)));
}

// The "Image" of one record, as a separate document whose root is the element; null when the
// picture cannot be written (its padded length does not fit the attribute).
std::unique_ptr<KVXML> EncodePicture(const KVUUID& id, const std::string& path,
                                     const std::shared_ptr<const KVImageBase::Bytes>& bytes) {
    const std::int64_t length = KVXMLBase85Codec::PaddedLength(bytes->size());
    if (length > std::numeric_limits<int>::max()) return nullptr;
    std::unique_ptr<KVXML> fragment = KVXMLFactory::GetInstance().CreateXML();
    fragment->CreateDocument(KVXMLImagesNode::kImage);
    fragment->SetAttribute(kId, KVUUID::ToString(id));
    fragment->SetIntAttribute(kLength, static_cast<int>(length));
    fragment->SetAttribute(kPath, path);
    fragment->AddText(KVXMLBase85Codec::Encode(*bytes));
    return fragment;
}

// One "Image" element to decode.
struct PictureToRead {
    KVUUID id;
    KVXMLNodeHandle node;
    std::shared_ptr<KVImage> record;
};

// Puts the cursor back where it stood, also when reading ends by an exception.
class CursorRestore {
public:
    explicit CursorRestore(KVXML& xml) : mXML(xml), mNode(xml.GetCurrentNode()) {}
    ~CursorRestore() { mXML.SetCurrentNode(mNode); }
    CursorRestore(const CursorRestore&) = delete;
    CursorRestore& operator=(const CursorRestore&) = delete;

private:
    KVXML& mXML;
    KVXMLNodeHandle mNode;
};

// Decodes the text into the record; a refused text leaves the record as it was.
void DecodePicture(const KVUUID& id, const std::shared_ptr<KVImage>& record, const std::string& path,
                   const std::string& text, std::int64_t length) {
    std::optional<KVImageBase::Bytes> bytes = KVXMLBase85Codec::Decode(text, length);
    if (!bytes) return;
    record->SetPath(path);
    record->SetBytes(std::move(*bytes));
    record->load(id);
}

}  // namespace

KVXMLImagesNode::~KVXMLImagesNode() {
    WaitForWriteAsync();
}

void KVXMLImagesNode::SetThreadLimit(unsigned threads) {
    ThreadLimit() = threads;
}

unsigned KVXMLImagesNode::GetThreadLimit() {
    const unsigned limit = ThreadLimit();
    return limit == 0 ? KVWorkerPool::GetHardwareThreads() : limit;
}

void KVXMLImagesNode::WriteContent() {
    KVXML& xml = GetXML();
    KVDocument* document = GetDocument();
    xml.SetIntAttribute(kHidden, document && document->AreImagesHidden() ? 1 : 0);

    // The records are looked up here; the workers only read the bytes handed to them.
    const std::vector<KVUUID> ids = KVXMLWrittenImages::GetInstance().Take();
    KVWorkerPool pool(PoolSize(ids.size()));
    std::vector<std::future<std::unique_ptr<KVXML>>> fragments;
    fragments.reserve(ids.size());
    for (const KVUUID& id : ids) {
        const std::shared_ptr<KVImage> record = KVImage::Find(id);
        if (!record) continue;
        fragments.push_back(pool.Submit([id, path = record->GetPath(), bytes = record->GetBytes()] {
            return EncodePicture(id, path, bytes);
        }));
    }
    for (std::future<std::unique_ptr<KVXML>>& pending : fragments) {
        const std::unique_ptr<KVXML> fragment = pending.get();
        if (!fragment) continue;
        fragment->SetCurrentNode(fragment->GetRootNode());
        xml.AppendCopyOf(*fragment);
    }
}

void KVXMLImagesNode::WriteContentInto(KVXML& document) {
    KVXMLImagesNode(document, nullptr).WriteContent();
}

void KVXMLImagesNode::Read() {
    const CursorRestore restore(GetXML());
    if (!GetXML().MoveToChild(kElement)) return;
    ReadHiddenFlag();
    ReadPictures();
}

void KVXMLImagesNode::ReadHiddenFlag() {
    KVDocument* document = GetDocument();
    if (!document) return;
    const KVXML& xml = GetXML();
    // Any text but a number that reads as 0 hides the pictures ("yes" reads as -1).
    document->SetImagesHidden(!xml.GetAttribute(kHidden).empty() && xml.GetIntAttribute(kHidden) != 0);
}

void KVXMLImagesNode::ReadPictures() {
    KVXML& xml = GetXML();
    if (!xml.MoveToChild(kImage)) return;
    // The last element of each id whose record a picture registered; earlier ones are passed over,
    // so that one record is filled once, by a known element.
    std::vector<PictureToRead> pictures;
    std::unordered_map<KVUUID, std::size_t, boost::hash<boost::uuids::uuid>> lastOfId;
    do {
        const KVUUID id = KVXMLPictureReader::ReadId(xml.GetAttribute(kId));
        std::shared_ptr<KVImage> record = KVImage::Find(id);
        if (!record) continue;
        const auto [entry, added] = lastOfId.try_emplace(id, pictures.size());
        if (added) {
            pictures.push_back({id, xml.GetCurrentNode(), std::move(record)});
        } else {
            pictures[entry->second].node = xml.GetCurrentNode();
        }
    } while (xml.MoveToNextSiblingNamed(kImage));
    if (pictures.empty()) return;

    KVWorkerPool pool(PoolSize(pictures.size()));
    const std::size_t queueLimit = static_cast<std::size_t>(pool.GetThreadLimit()) * kQueuedPerThread;
    std::deque<std::future<void>> running;
    // Failures stay inside their picture.
    const auto waitForOldest = [&running] {
        running.front().wait();
        running.pop_front();
    };
    for (const PictureToRead& picture : pictures) {
        xml.SetCurrentNode(picture.node);
        std::string path = xml.GetAttribute(kPath);
        const std::int64_t length = xml.GetIntAttribute(kLength);
        std::string text = xml.GetText();
        if (running.size() >= queueLimit) waitForOldest();
        running.push_back(
            pool.Submit([id = picture.id, record = picture.record, path = std::move(path),
                         text = std::move(text), length] { DecodePicture(id, record, path, text, length); }));
    }
    while (!running.empty()) waitForOldest();
}
