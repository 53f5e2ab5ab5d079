/*
 * Writes a screenplay's scenes as a binary file of typed packets behind a four-byte signature: one
 * packet of tag categories, then for each scene its heading, its page length and the names of the
 * items tagged in it. The work is a chain of small steps: DoStep runs the one held in mNextStep,
 * which sets its successor or leaves it empty to end the export. The heading step reads the
 * scene's range and omitted state, and the page-length step relies on them, so their order
 * matters. Packet lengths are filled in afterwards, which requires an output stream that can be
 * repositioned.
 */
#include "interchange/Export/KVSchedExportObject.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Paragraphs/KVLaidOutParagraphs.h"
#include "engine/select/TEParagraphExtents.h"
#include "script/Elements/KVElementParagraphs.h"
#include "script/Pages/KVPageLengthUtils.h"
#include "script/Scenes/KVOmittedSceneMarkers.h"
#include "script/Scenes/KVScene.h"
#include "script/Scenes/KVSceneRangeSpec.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptScenes.h"
#include "script/Text/KVSPText.h"
#include "tagging/Manager/KVTagManager.h"
#include "tagging/Model/KVTagCategory.h"
#include "tagging/Model/KVTagDefinition.h"

namespace {

constexpr char kMarker[] = {0x00, 0x23};
// The marker's 2 bytes, the length's 4 and the type's 2; EndPacket counts the content from here.
constexpr int kHeaderLength = 8;

std::string Straight(const std::string& text) {
    KVString value(text);
    value.StraightenQuotes();
    return value.StdString();
}

bool IsAlphaNumeric(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up belong to UTF-8 characters outside ASCII and count as letters, so an
    // accented first letter is not stripped. The cast to unsigned also matters to isalnum, which
    // must not be given a negative char.
    return byte >= 0x80 || std::isalnum(byte);
}

std::string FromFirstAlphaNumeric(const std::string& text) {
    std::size_t k = 0;
    while (k < text.size() && !IsAlphaNumeric(text[k])) ++k;
    return text.substr(k);
}

KVScript* ScriptOf(KVSPText* text) {
    return text ? text->GetScript() : nullptr;
}

}  // namespace

// The steps capture this, so the object must stay where it is for as long as a step is pending.
KVSchedExportObject::KVSchedExportObject(KVMultiPageText* text, std::unique_ptr<KVOStream> stream,
                                         const std::string& name)
    : KVDocumentExportObject(text, std::move(stream), name, kSchedulingFileKind),
      mNextStep([this] { WriteFileHeader(); }) {
    // The scenes are read as the text stands now, not as a list waiting for idle time has them.
    if (KVScript* script = ScriptOf(GetScriptText())) script->GetSceneList().Rebuild(*script);
}

KVSchedExportObject::~KVSchedExportObject() = default;

// Builds the paragraphs on first use, and with them mOmitted and mUsablePageHeight, so this has to
// be called before either is read. It needs a script text; the scene steps that call it are
// entered only when GetStepCount found scenes in a script.
const KVLaidOutParagraphs& KVSchedExportObject::Paragraphs() {
    if (!mParagraphs) {
        KVSPText& text = *GetScriptText();
        // The pages as a laid-out script has them, read from the layout in one walk.
        text.GetPageCount(KVFolioText::PageLayout::kLayOut);
        // The paragraphs' ranges and styles are those the script keeps for its present state (the
        // scene list read them just now): only the lines are read, the text is not scanned again.
        const std::shared_ptr<const KVElementParagraphs> kept = KVElementParagraphs::Of(text);
        std::vector<TextEngine::ParagraphExtent> ranges(kept->GetParagraphs().size());
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            const KVElementParagraphs::Paragraph& paragraph = kept->GetParagraphs()[i];
            ranges[i].start = paragraph.range.start;
            ranges[i].end = paragraph.range.end;
            ranges[i].namedParagraphStyleId = paragraph.paragraphStyleId;
        }
        mParagraphs = std::make_unique<KVLaidOutParagraphs>(text, ranges);
        mOmitted = std::make_unique<KVOmittedSceneMarkers>(text);
        KVPrintAreaInfo printArea;
        mUsablePageHeight = static_cast<float>(KVPageLengthUtils::GetUsablePageHeight(text, printArea));
    }
    return *mParagraphs;
}

// The offset is checked here as well as in the overload below, because the range and the omitted
// state are worked out before that one is entered.
float KVSchedExportObject::PagesOf(const KVScene& scene, const KVLaidOutParagraphs& paragraphs,
                                   float usablePageHeight) {
    KVSPText* text = scene.GetScreenplayText();
    if (!text || scene.GetOffset() < 0 || scene.GetOffset() > text->GetTextLength()) return 0;
    return PagesOf(scene, scene.GetRange(paragraphs), scene.IsOmitted(paragraphs), paragraphs,
                   usablePageHeight);
}

float KVSchedExportObject::PagesOf(const KVScene& scene, KVGenericRange<int> range, bool omitted,
                                   const KVLaidOutParagraphs& paragraphs, float usablePageHeight) {
    KVSPText* text = scene.GetScreenplayText();
    if (!text || scene.GetOffset() < 0 || scene.GetOffset() > text->GetTextLength()) return 0;
    if (omitted) return 0;
    // The trimmed scene starts where the whole one does; only its end is trimmed.
    const KVGenericRange<int> trimmed(range.start,
                                      KVSceneRangeSpec::TrimEnd(*text, range.start, range.end, paragraphs));
    // A fraction of a page: a scene 324 high on pages with a usable height of 648 gives 0.5.
    return static_cast<float>(KVPageLengthUtils::GetRangeHeight(trimmed, *text, paragraphs)) /
           usablePageHeight;
}

std::string KVSchedExportObject::HeadingOf(const KVScene& scene, const KVLaidOutParagraphs& paragraphs) {
    KVSPText* text = scene.GetScreenplayText();
    const int offset = scene.GetOffset();
    // Unlike in PagesOf, an offset equal to the text's length is refused, as no character stands
    // there. When no paragraph starts exactly at the offset, the scene's own heading is used.
    const std::optional<std::size_t> index = text && offset >= 0 && offset < text->GetTextLength()
                                                 ? paragraphs.FindStartingAt(offset)
                                                 : std::nullopt;
    if (!index) return scene.GetHeading();
    // The paragraph's text without its carriage return, as stored, in upper case.
    const KVGenericRange<int> range =
        KVParagraphRangeSpec::TextOfParagraph(*text, paragraphs.GetParagraphs()[*index].range);
    KVString heading = text->KVFolioText::GetText(KVRangeSpec(range), KVFolioText::CaseMapping::kAsStored,
                                                  KVFolioText::EmbeddedMarks::kStrip);
    heading.ToUpper();
    return heading.ToStdString();
}

std::int32_t KVSchedExportObject::GetStepCount() {
    KVScript* script = ScriptOf(GetScriptText());
    return script ? script->GetSceneCount() : 0;
}

// The position reported is the number of scenes finished, so it stays the same through a scene's
// heading and page-length steps and moves on after its tagged items.
bool KVSchedExportObject::DoStep(std::int32_t& position) {
    if (!mNextStep) return false;
    // The step is moved out before it runs because it assigns mNextStep itself, which would
    // otherwise destroy the function being executed. The explicit nullptr is needed since a
    // moved-from std::function may hold anything, and an empty one is what ends the export.
    const std::function<void()> step = std::move(mNextStep);
    mNextStep = nullptr;
    step();
    position = mSceneIndex;
    return static_cast<bool>(mNextStep);
}

// Splits a heading at its first blank and last hyphen: "INT. KITCHEN - DAY" becomes "INT
// KITCHEN-DAY", and "INT. HOUSE - HALL - NIGHT" becomes "INT HOUSE - HALL-NIGHT". The blank and
// the hyphen are written even when a part is missing, so "EXT. ROAD" gives "EXT ROAD-".
std::string KVSchedExportObject::LocationText(const std::string& heading) {
    const std::size_t blank = heading.find(' ');
    std::string first = heading.substr(0, blank);
    while (!first.empty() && !IsAlphaNumeric(first.back())) first.pop_back();
    std::string second;
    if (blank != std::string::npos && blank > 0) {
        second = FromFirstAlphaNumeric(heading.substr(blank));
        const std::size_t dash = second.rfind('-');
        if (dash != std::string::npos) second.resize(dash);
        while (!second.empty() && (second.back() == ' ' || second.back() == '\t' || second.back() == '\r'))
            second.pop_back();
    }
    std::string third;
    const std::size_t dash = heading.rfind('-');
    if (dash != std::string::npos) third = FromFirstAlphaNumeric(heading.substr(dash + 1));
    return first + " " + second + "-" + third;
}

KVSchedExportObject::PageLength KVSchedExportObject::ToPagesAndEighths(double pages) {
    // Written as a negation so that NaN gives zero too.
    if (!(pages > 0)) return {0, 0};
    auto whole = static_cast<std::uint32_t>(std::floor(pages));
    // A part of an eighth counts as a whole one: 1.3 pages leave 2.4 eighths and give 1 page and 3
    // eighths, while 0.95 leaves 7.6, which rounds up to 8 and so to a full page. The small amount
    // taken off keeps a rounding error just above an exact eighth from adding another.
    auto eighths = static_cast<std::uint32_t>(std::ceil((pages - whole) * 8.0 - 1e-9));
    // Eight eighths are a page.
    if (eighths >= 8) {
        ++whole;
        eighths = 0;
    }
    return {static_cast<std::uint16_t>(std::min<std::uint32_t>(whole, 0xFFFF)),
            static_cast<std::uint16_t>(eighths)};
}

void KVSchedExportObject::WriteUInt16(std::uint16_t value) {
    // High byte first, whatever the machine's own order: 0x0102 is written as 01 02.
    const char bytes[] = {static_cast<char>(value >> 8), static_cast<char>(value)};
    Write(std::string_view(bytes, 2));
}

void KVSchedExportObject::BeginPacket(PacketType type) {
    // One start is remembered, so a packet must be ended before the next is begun.
    mPacketStart = GetOutputStream().GetPosition();
    Write(std::string_view(kMarker, 2));
    // Holds the length's place until EndPacket overwrites it; 2 is the length of a packet without
    // content. The size is given explicitly because the bytes include zeros.
    Write(std::string_view("\0\0\0\x02", 4));
    WriteUInt16(type);
}

void KVSchedExportObject::EndPacket() {
    KVOStream& stream = GetOutputStream();
    const int end = stream.GetPosition();
    // The length counts the type's two bytes and the content, but not the marker or the length
    // itself. A page-count packet has three 16-bit values, so its length is 8 and it takes 14
    // bytes in the file.
    const auto length = static_cast<std::uint32_t>(end - (mPacketStart + kHeaderLength) + 2);
    stream.SetPosition(mPacketStart + 2);
    const char bytes[] = {static_cast<char>(length >> 24), static_cast<char>(length >> 16),
                          static_cast<char>(length >> 8), static_cast<char>(length)};
    Write(std::string_view(bytes, 4));
    // Goes back to the end, or the next packet would overwrite this one's type and content.
    stream.SetPosition(end);
}

KVScene KVSchedExportObject::CurrentScene() const {
    KVScript* script = ScriptOf(GetScriptText());
    return script ? script->GetScene(mSceneIndex) : KVScene();
}

void KVSchedExportObject::WriteFileHeader() {
    Write("SSI*");
    mNextStep = [this] { WriteCategoryPacket(); };
}

void KVSchedExportObject::WriteCategoryPacket() {
    // The packet is written even when there is no tag manager or no category, and is then empty.
    BeginPacket(kCategories);
    KVScript* script = ScriptOf(GetScriptText());
    if (KVTagManager* tags = script ? script->GetTagManager() : nullptr) {
        std::vector<const KVTagCategory*> categories;
        for (const auto& [id, category] : tags->GetCategories()) categories.push_back(&category);
        std::stable_sort(
            categories.begin(), categories.end(), [](const KVTagCategory* a, const KVTagCategory* b) {
                // Compared as unsigned, so a negative order sorts after the others; the stable
                // sort leaves categories of equal order as the manager lists them.
                return static_cast<std::uint32_t>(a->GetOrder()) < static_cast<std::uint32_t>(b->GetOrder());
            });
        for (const KVTagCategory* category : categories) {
            Write(Straight(category->GetName()));
            Write(std::string_view("\0", 1));
        }
    }
    EndPacket();
    // Without scenes no next step is set and the export ends here.
    if (GetStepCount() > 0) mNextStep = [this] { WriteSceneHeaderPacket(); };
}

// Keeps the range and omitted state for the page-length step, which handles the same scene because
// mSceneIndex does not change in between. Paragraphs() comes first since it creates the mOmitted
// used below.
void KVSchedExportObject::ReadCurrentScene(const KVScene& scene) {
    const KVLaidOutParagraphs& paragraphs = Paragraphs();
    mSceneRange = scene.GetRange(paragraphs);
    mSceneOmitted = scene.IsOmitted(paragraphs, *mOmitted);
}

void KVSchedExportObject::WriteSceneHeaderPacket() {
    const KVScene scene = CurrentScene();
    const KVLaidOutParagraphs& paragraphs = Paragraphs();
    ReadCurrentScene(scene);
    BeginPacket(kSceneHeader);
    WriteUInt16(static_cast<std::uint16_t>(mSceneIndex + 1));
    // The fixed text has the shape LocationText gives: an empty first part, the blank, the middle
    // part and a hyphen with nothing after it.
    const std::string location =
        mSceneOmitted ? std::string(" OMITTED-") : LocationText(Straight(HeadingOf(scene, paragraphs)));
    Write(Straight(scene.GetPageLabel(paragraphs)) + "\t" + Straight(scene.GetSceneNumber()) + "\t" +
          location);
    Write(std::string_view("\0", 1));
    EndPacket();
    mNextStep = [this] { WritePageCountPacket(); };
}

void KVSchedExportObject::WritePageCountPacket() {
    // The heading step has already called Paragraphs(), so mUsablePageHeight is set no matter in
    // which order these arguments are evaluated.
    const PageLength length = ToPagesAndEighths(
        PagesOf(CurrentScene(), mSceneRange, mSceneOmitted, Paragraphs(), mUsablePageHeight));
    BeginPacket(kPageCount);
    WriteUInt16(static_cast<std::uint16_t>(mSceneIndex + 1));
    WriteUInt16(length.pages);
    WriteUInt16(length.eighths);
    EndPacket();
    mNextStep = [this] { WriteElementNamePackets(); };
}

void KVSchedExportObject::WriteElementNamePackets() {
    KVScript* script = ScriptOf(GetScriptText());
    KVTagManager* tags = script ? script->GetTagManager() : nullptr;
    if (tags) {
        const KVGenericRange<int> range = script->GetSceneRange(mSceneIndex);
        // One set per scene: an item tagged at several places in a scene is named once there, and
        // again in the other scenes that have it.
        std::set<KVUUID> written;
        for (const std::uint16_t number : script->GetTagNumsInRange(KVRangeSpec(range.start, range.end))) {
            for (const KVUUID& id : tags->GetDefinitionIds(number)) {
                if (!written.insert(id).second) continue;
                const KVTagDefinition* definition = tags->FindDefinition(id);
                if (!definition) continue;
                const KVTagCategory* category = tags->FindCategory(definition->GetCategoryId());
                BeginPacket(kElementName);
                WriteUInt16(static_cast<std::uint16_t>(mSceneIndex + 1));
                // The category is given by its order less 1, which equals its place in the
                // category packet, counted from 0, when the orders run 1, 2, 3 without gaps. An
                // item without a known category gets 0 - 1, written as 0xFFFF.
                WriteUInt16(static_cast<std::uint16_t>((category ? category->GetOrder() : 0) - 1));
                // No zero byte follows the name, unlike in the category packet; the packet's
                // length marks its end.
                Write(Straight(definition->GetName()));
                EndPacket();
            }
        }
    }
    // Moves on only after the packets above have used the index, and does so without a tag manager
    // too, so that the remaining scenes are still written.
    ++mSceneIndex;
    if (mSceneIndex < GetStepCount()) mNextStep = [this] { WriteSceneHeaderPacket(); };
}
