// GLB parsing and validation. tinygltf reads the container; everything it hands back is
// checked here before use, because model files are the one asset that indexes into itself.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>
#include <stb_image.h>

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include "ModelData.h"

namespace kit::model {
namespace {

// Caps that keep a hostile file from asking for unbounded memory or work.
constexpr size_t kMaxFileBytes = size_t(64) << 20;
constexpr uint64_t kMaxJsonBytes = uint64_t(16) << 20;
constexpr uint64_t kMaxElements = uint64_t(4) << 20;      // everything read from accessors
constexpr uint64_t kMaxPlacedTriangles = uint64_t(4) << 20; // triangles over all mesh nodes
constexpr size_t kMaxNodes = 1 << 16;
constexpr size_t kMaxJoints = 1024;
constexpr int kMaxImageSide = 4096;
// One image at the side limit holds 4096 x 4096 pixels, which is half of this budget, so two such
// images use it up.
constexpr uint64_t kMaxImagePixels = uint64_t(32) << 20;  // over all images of a file

constexpr uint32_t kGlbMagic = 0x46546C67;  // "glTF"
constexpr uint32_t kChunkJson = 0x4E4F534A;
constexpr uint32_t kChunkBin = 0x004E4942;

// Assembles the value byte by byte, least significant first, so the result depends neither on the
// host's byte order nor on the alignment of p. The caller guarantees four readable bytes.
uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// tinygltf trusts the BIN chunk's header a little too far; the container is checked first.
bool GlbContainerIsSound(const uint8_t* bytes, size_t size, size_t* jsonLength) {
    // 20 bytes are the 12-byte file header plus the 8-byte header of the first chunk; the reads
    // below rely on that minimum.
    if (size < 20 || size > kMaxFileBytes || ReadU32(bytes) != kGlbMagic || ReadU32(bytes + 4) != 2)
        return false;
    // Lengths are widened to 64 bits so that sums such as at + 8 + bin cannot wrap around. The
    // declared length may be smaller than size, but not larger.
    uint64_t length = ReadU32(bytes + 8);
    uint64_t json = ReadU32(bytes + 12);
    if (length > size || ReadU32(bytes + 16) != kChunkJson || json == 0 || json > kMaxJsonBytes ||
        20 + json > length)
        return false;
    uint64_t at = 20 + json;
    // A file may end right after its JSON. With json = 100 the next chunk would start at 120:
    // length 120 means no BIN chunk, 124 is refused because a chunk header needs 8 bytes, and a
    // BIN chunk of 16 bytes needs a length of at least 144.
    if (at < length) {
        if (at + 8 > length) return false;
        uint64_t bin = ReadU32(bytes + at);
        if (ReadU32(bytes + at + 4) != kChunkBin || at + 8 + bin > length) return false;
    }
    *jsonLength = size_t(json);
    return true;
}

// Accepts an unsigned JSON integer below limit; a negative, fractional or non-numeric value fails
// and leaves *out alone. With an empty array as the target, limit is 0 and no index passes.
bool SmallIndex(const nlohmann::json& j, size_t limit, size_t* out) {
    if (!j.is_number_unsigned()) return false;
    uint64_t v = j.get<uint64_t>();
    if (v >= limit) return false;
    *out = size_t(v);
    return true;
}

// Tells a missing key from a malformed one: a missing key gives the fallback, while a negative,
// fractional or non-numeric value gives the largest uint64_t. The caller must pass a JSON object.
uint64_t UnsignedOr(const nlohmann::json& o, const char* key, uint64_t fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    return it->is_number_unsigned() ? it->get<uint64_t>() : std::numeric_limits<uint64_t>::max();
}

// tinygltf reads an image's bufferView bytes before any check of its own: the views that
// images use must lie inside their declared buffers before tinygltf sees the file.
bool ImageViewsInBounds(const char* json, size_t length) {
    // The last argument turns parse exceptions off, so broken JSON comes back as a discarded value
    // and is refused on the next line.
    nlohmann::json doc = nlohmann::json::parse(json, json + length, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    auto images = doc.find("images");
    if (images == doc.end()) return true;
    if (!images->is_array()) return false;
    const nlohmann::json empty = nlohmann::json::array();
    auto viewsIt = doc.find("bufferViews");
    auto buffersIt = doc.find("buffers");
    // A missing or mistyped array is treated as empty, so an image that refers into it fails the
    // index check instead of needing a case of its own.
    const nlohmann::json& views = viewsIt != doc.end() && viewsIt->is_array() ? *viewsIt : empty;
    const nlohmann::json& buffers = buffersIt != doc.end() && buffersIt->is_array() ? *buffersIt : empty;
    for (const auto& image : *images) {
        if (!image.is_object()) return false;
        auto viewIt = image.find("bufferView");
        // An image without a bufferView carries its bytes elsewhere, such as in a data: URI, and
        // has no range to check here.
        if (viewIt == image.end()) continue;
        size_t v = 0, b = 0;
        if (!SmallIndex(*viewIt, views.size(), &v) || !views[v].is_object()) return false;
        const auto& view = views[v];
        auto bufferIt = view.find("buffer");
        if (bufferIt == view.end() || !SmallIndex(*bufferIt, buffers.size(), &b) ||
            !buffers[b].is_object())
            return false;
        uint64_t offset = UnsignedOr(view, "byteOffset", 0);
        uint64_t bytes = UnsignedOr(view, "byteLength", 0);
        uint64_t capacity = UnsignedOr(buffers[b], "byteLength", 0);
        // Written as a subtraction so that offset + bytes cannot overflow; the first comparison
        // keeps capacity - offset from wrapping. With a capacity of 100 and an offset of 60, 40
        // bytes pass and 41 fail. A view without a byteLength counts as 0 bytes and is refused.
        if (bytes == 0 || offset > capacity || bytes > capacity - offset) return false;
    }
    return true;
}

// A few bytes of PNG can unpack to many megabytes: pixels are counted over the whole file.
// False when the image would go over what is left.
bool AdmitImage(const uint8_t* bytes, size_t size, uint64_t* pixelBudget) {
    int w = 0, h = 0, comps = 0;
    // stb_image takes the length as an int, so larger sizes are refused before the cast here and
    // the one in DecodeAdmittedImage.
    if (size == 0 || size > size_t(std::numeric_limits<int>::max())) return false;
    // Reads the dimensions from the image header without unpacking pixels, so an oversized image
    // is turned away before memory is spent on it. The budget is charged only once the image has
    // passed.
    if (!stbi_info_from_memory(bytes, int(size), &w, &h, &comps) || w <= 0 || h <= 0 ||
        w > kMaxImageSide || h > kMaxImageSide || uint64_t(w) * uint64_t(h) > *pixelBudget)
        return false;
    *pixelBudget -= uint64_t(w) * uint64_t(h);
    return true;
}

// An image admitted by AdmitImage; empty when corrupt.
Image DecodeAdmittedImage(const uint8_t* bytes, size_t size) {
    Image image;
    int w = 0, h = 0, comps = 0;
    // The final 4 asks for RGBA whatever the file stores, so the buffer is w * h * 4 bytes; comps
    // reports the file's own channel count and is not used. The buffer belongs to stb_image, so it
    // is copied and then freed.
    uint8_t* pixels = stbi_load_from_memory(bytes, int(size), &w, &h, &comps, 4);
    if (!pixels) return image;
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    return image;
}

// An image that is refused and one that is corrupt look the same to the caller: width and height
// as default-constructed and no pixels.
Image DecodeImage(const uint8_t* bytes, size_t size, uint64_t* pixelBudget) {
    return AdmitImage(bytes, size, pixelBudget) ? DecodeAdmittedImage(bytes, size) : Image{};
}

// PNG bytes to decode into an image of the model.
struct PendingImage {
    // Points into the buffers of the parsed glTF model and owns nothing, so that model must
    // outlive the decoding.
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    std::shared_ptr<Image> into;
};

// The images decoded from each PNG while a model holds them: the same texture embedded in
// several files (the lamp's, the house's, the door's) is decoded and uploaded once while they
// are loaded together, and let go with the last of them.
struct DecodedPng {
    // The full bytes are kept because the map is keyed by a hash, and two different PNGs can share
    // one. The weak pointer lets the image die with its last model even though the entry is still
    // here.
    std::vector<uint8_t> png;
    std::weak_ptr<Image> image;
};
// Read and changed by the thread that loads the model; the decoding helpers in DecodeAll do not
// touch it.
std::unordered_multimap<size_t, DecodedPng> decodedPngs;

size_t PngKey(const uint8_t* bytes, size_t size) {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(bytes), size));
}

// Compares the bytes themselves after the hash lookup. A match whose image has already been
// released gives null, which BuildImages handles like a PNG it has not seen.
std::shared_ptr<Image> FindDecoded(const uint8_t* bytes, size_t size) {
    auto [first, last] = decodedPngs.equal_range(PngKey(bytes, size));
    for (auto it = first; it != last; ++it) {
        const std::vector<uint8_t>& png = it->second.png;
        if (png.size() == size && std::memcmp(png.data(), bytes, size) == 0)
            return it->second.image.lock();
    }
    return nullptr;
}

// Forgets the PNGs whose images are gone, then remembers those just decoded.
void RememberDecoded(const std::vector<PendingImage>& decoded) {
    // erase returns the following iterator, so the loop advances exactly once either way. Until
    // this sweep runs, the PNG bytes of a released image stay in memory.
    for (auto it = decodedPngs.begin(); it != decodedPngs.end();)
        it = it->second.image.expired() ? decodedPngs.erase(it) : std::next(it);
    for (const PendingImage& image : decoded) {
        // A corrupt image has no pixels and is not remembered, so a later load tries to decode it
        // again.
        if (image.into->rgba.empty()) continue;
        decodedPngs.emplace(PngKey(image.bytes, image.size),
                            DecodedPng{std::vector<uint8_t>(image.bytes, image.bytes + image.size),
                                       image.into});
    }
}

// Decoding is most of loading a model, and the renderer's threads are idle meanwhile: the
// images are shared out over the machine's cores.
void DecodeAll(const std::vector<PendingImage>& pending) {
    if (pending.empty()) return;
    // Handing out indices through one atomic counter gives each image to exactly one thread. The
    // threads then write to different Image objects and need no lock.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < pending.size(); i = next++)
            *pending[i].into = DecodeAdmittedImage(pending[i].bytes, pending[i].size);
    };
    // The calling thread works too, hence the - 1: with 8 cores and 3 images there are 2 helpers.
    // hardware_concurrency may return 0 when the count is unknown; it is raised to 1, which gives
    // no helpers and keeps the subtraction from wrapping.
    const size_t helpers =
        std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), pending.size()) - 1;
    std::vector<std::thread> threads;
    try {
        for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    } catch (const std::system_error&) {
        // No thread to be had: this one decodes what is left.
    }
    work();
    // The helpers refer to next, work and pending by reference, so they must finish before this
    // function returns. Destroying a thread that is still joinable would also end the program.
    for (std::thread& thread : threads) thread.join();
}

// Images inside the BIN chunk are decoded later from checked views; a data: URI image is
// decoded here, from bytes tinygltf has already bounded.
bool KeepDataUriImage(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                      const unsigned char* bytes, int size, void* pixelBudget) {
    // Returning true without storing pixels lets the load go on; BuildImages later takes these
    // images from their buffer views.
    if (image->bufferView != -1 || size <= 0) return true;
    // The user pointer is the same budget that Builder gets, so data: URI images and embedded ones
    // draw on one total. An image that fails to decode leaves no pixels, but the file still loads
    // and BuildImages keeps an empty image in its place.
    Image decoded = DecodeImage(bytes, size_t(size), static_cast<uint64_t*>(pixelBudget));
    image->width = decoded.width;
    image->height = decoded.height;
    image->component = 4;
    image->bits = 8;
    image->image = std::move(decoded.rgba);
    return true;
}

// Nothing outside the file itself is ever read.
bool NoFileExists(const std::string&, void*) { return false; }
std::string NoExpand(const std::string& path, void*) { return path; }
bool NoRead(std::vector<unsigned char>*, std::string*, const std::string&, void*) { return false; }
bool NoWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

// ---- accessors ------------------------------------------------------------------------------

struct View {
    const uint8_t* base = nullptr;
    size_t stride = 0;
    size_t count = 0;
    int componentType = 0;
    int components = 0;
    bool normalized = false;
};

// 0 marks a component type that is not supported, and Reader::Open refuses the accessor.
size_t ComponentSize(int type) {
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    default: return 0;
    }
}

// Types not listed, such as MAT2 and MAT3, give 0. That matches none of the component counts the
// builder asks for, so Open refuses them.
int ComponentCount(int type) {
    switch (type) {
    case TINYGLTF_TYPE_SCALAR: return 1;
    case TINYGLTF_TYPE_VEC2: return 2;
    case TINYGLTF_TYPE_VEC3: return 3;
    case TINYGLTF_TYPE_VEC4: return 4;
    case TINYGLTF_TYPE_MAT4: return 16;
    default: return 0;
    }
}

// Opens accessors under one element budget for the whole model. Opening the same accessor again is
// charged again, so many primitives that share one large accessor cannot multiply the memory
// copied out of it.
class Reader {
public:
    explicit Reader(const tinygltf::Model& gltf) : gltf_(gltf) {}

    // A view of accessor `index` with `components` per element, every byte inside its buffer.
    bool Open(int index, int components, View* out) {
        if (index < 0 || size_t(index) >= gltf_.accessors.size()) return false;
        const tinygltf::Accessor& a = gltf_.accessors[size_t(index)];
        // Sparse accessors, and accessors without a buffer view, are not supported and fail the
        // load.
        if (a.sparse.isSparse || a.bufferView < 0 ||
            size_t(a.bufferView) >= gltf_.bufferViews.size())
            return false;
        const tinygltf::BufferView& bv = gltf_.bufferViews[size_t(a.bufferView)];
        if (bv.buffer < 0 || size_t(bv.buffer) >= gltf_.buffers.size()) return false;
        const std::vector<unsigned char>& data = gltf_.buffers[size_t(bv.buffer)].data;
        size_t compSize = ComponentSize(a.componentType);
        if (compSize == 0 || ComponentCount(a.type) != components) return false;
        uint64_t elem = uint64_t(compSize) * uint64_t(components);
        // A byteStride of 0 means that the elements are tightly packed.
        uint64_t stride = bv.byteStride ? uint64_t(bv.byteStride) : elem;
        uint64_t count = uint64_t(a.count);
        // A stride shorter than an element would make elements overlap. Refusing a count of 0 lets
        // callers rely on at least one element, as BuildAnimations does with times.back(), and
        // keeps count - 1 below from wrapping.
        if (stride < elem || count == 0 || count > kMaxElements) return false;
        budget_ += count;
        if (budget_ > kMaxElements) return false;
        // The view must fit in its buffer and the accessor in its view. The last element needs its
        // own size rather than a full stride: three float VEC3 elements at stride 16 need 16 * 2 +
        // 12 = 44 bytes, not 48.
        if (bv.byteOffset > data.size() || bv.byteLength > data.size() - bv.byteOffset ||
            a.byteOffset > bv.byteLength ||
            stride * (count - 1) + elem > uint64_t(bv.byteLength - a.byteOffset))
            return false;
        out->base = data.data() + bv.byteOffset + a.byteOffset;
        out->stride = size_t(stride);
        out->count = size_t(count);
        out->componentType = a.componentType;
        out->components = components;
        out->normalized = a.normalized;
        return true;
    }

private:
    const tinygltf::Model& gltf_;
    uint64_t budget_ = 0;
};

// Normalized integers map to 0..1 when unsigned and -1..1 when signed. Multi-byte values go
// through memcpy because p need not be aligned for their type.
float ComponentAsFloat(const View& v, const uint8_t* p) {
    switch (v.componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float f;
        std::memcpy(&f, p, 4);
        return f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return v.normalized ? *p / 255.0f : float(*p);
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
        float f = float(int8_t(*p));
        // The signed range has one more negative value: -128 / 127 is about -1.008, so it is
        // clamped to -1. The 16-bit case does the same for -32768.
        return v.normalized ? std::max(f / 127.0f, -1.0f) : f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t u;
        std::memcpy(&u, p, 2);
        return v.normalized ? u / 65535.0f : float(u);
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
        int16_t s;
        std::memcpy(&s, p, 2);
        return v.normalized ? std::max(s / 32767.0f, -1.0f) : float(s);
    }
    default: {
        uint32_t u;
        std::memcpy(&u, p, 4);
        return float(u);
    }
    }
}

// For indices and joint numbers. The default branch reads four bytes as unsigned, so callers first
// check the type with IsUnsignedIntType; a float would otherwise be taken as raw bits.
uint32_t ComponentAsUint(const View& v, const uint8_t* p) {
    switch (v.componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *p;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t u;
        std::memcpy(&u, p, 2);
        return u;
    }
    default: {
        uint32_t u;
        std::memcpy(&u, p, 4);
        return u;
    }
    }
}

// Reads every element as floats; false when any value is not finite.
template <typename Vec>
bool ReadFloats(const View& v, std::vector<Vec>& out) {
    size_t compSize = ComponentSize(v.componentType);
    // Vec may hold more floats than the view has components, as when BuildChannel reads
    // three-component keys into vec4, but it must not hold fewer, or the writes below would run
    // into the next element.
    out.resize(v.count);
    for (size_t i = 0; i < v.count; ++i) {
        const uint8_t* p = v.base + i * v.stride;
        float* dst = reinterpret_cast<float*>(&out[i]);  // glm types are packed floats
        for (int c = 0; c < v.components; ++c) {
            float f = ComponentAsFloat(v, p + size_t(c) * compSize);
            if (!std::isfinite(f)) return false;
            dst[c] = f;
        }
    }
    return true;
}

bool IsUnsignedIntType(int type) {
    return type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
           type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ||
           type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
}

// ---- the model, part by part ----------------------------------------------------------------

class Builder {
public:
    Builder(const tinygltf::Model& gltf, uint64_t* pixelBudget)
        : gltf_(gltf), reader_(gltf), pixelBudget_(pixelBudget) {}

    std::shared_ptr<ModelData> Build() {
        auto data = std::make_shared<ModelData>();
        if (gltf_.nodes.size() > kMaxNodes || gltf_.skins.size() > kMaxNodes) return nullptr;
        // The order matters, and || stops at the first failure. Materials look at the images'
        // pixels, primitives at the material count, nodes at the meshes, skins and animations at
        // the nodes, and the triangle cap at both meshes and nodes.
        if (!BuildImages(*data) || !BuildMaterials(*data) || !BuildMeshes(*data) ||
            !BuildNodes(*data) || !BuildHierarchy(*data) || !BuildSkins(*data) ||
            !BuildAnimations(*data) || !PlacedTrianglesWithinCap(*data))
            return nullptr;
        return data;
    }

private:
    bool BuildImages(ModelData& data) {
        std::vector<PendingImage> pending;
        for (const tinygltf::Image& src : gltf_.images) {
            auto image = std::make_shared<Image>();
            // Added before anything can go wrong with it, so that index i here stays image i of
            // the file. An image that cannot be used remains empty and BuildMaterials skips it.
            data.images.push_back(image);
            if (src.bufferView < 0) {
                if (src.width > 0 && src.height > 0 &&
                    src.image.size() == size_t(src.width) * size_t(src.height) * 4) {
                    image->width = src.width;
                    image->height = src.height;
                    image->rgba = src.image;
                }
                continue;
            }
            // These indices were checked against the JSON by ImageViewsInBounds. The range is
            // checked again below, this time against the bytes actually loaded rather than the
            // declared length.
            const tinygltf::BufferView& bv = gltf_.bufferViews[size_t(src.bufferView)];
            const auto& bytes = gltf_.buffers[size_t(bv.buffer)].data;
            if (bv.byteOffset > bytes.size() || bv.byteLength > bytes.size() - bv.byteOffset)
                return false;
            const uint8_t* at = bytes.data() + bv.byteOffset;
            // The budget is charged even when the decoded image turns out to be shared, so whether
            // a file's images fit does not depend on which other models are loaded. An image over
            // the budget is left empty rather than failing the model.
            if (!AdmitImage(at, bv.byteLength, pixelBudget_)) continue;
            // A shared image replaces the empty one just added. Two copies of a new PNG within one
            // file are both decoded, because neither is remembered until the decoding is over.
            if (std::shared_ptr<Image> decoded = FindDecoded(at, bv.byteLength))
                data.images.back() = decoded;
            else
                pending.push_back(PendingImage{at, bv.byteLength, image});
        }
        DecodeAll(pending);
        // Must follow DecodeAll: it looks at the pixels to tell decoded images from corrupt ones.
        RememberDecoded(pending);
        return true;
    }

    bool BuildMaterials(ModelData& data) {
        for (const tinygltf::Material& src : gltf_.materials) {
            Material m;
            const auto& base = src.pbrMetallicRoughness.baseColorFactor;
            if (base.size() == 4)
                m.baseColor = glm::vec4(float(base[0]), float(base[1]), float(base[2]), float(base[3]));
            if (src.emissiveFactor.size() == 3)
                m.emissive = glm::vec3(float(src.emissiveFactor[0]), float(src.emissiveFactor[1]),
                                       float(src.emissiveFactor[2]));
            // One test covers the seven values: a NaN or an infinity in any of them makes the sum
            // non-finite, and opposite infinities add up to NaN.
            if (!std::isfinite(m.baseColor.r + m.baseColor.g + m.baseColor.b + m.baseColor.a +
                               m.emissive.r + m.emissive.g + m.emissive.b))
                return false;
            int texture = src.pbrMetallicRoughness.baseColorTexture.index;
            if (texture >= 0 && size_t(texture) < gltf_.textures.size()) {
                int source = gltf_.textures[size_t(texture)].source;
                // A texture whose image is missing or empty is dropped and the material keeps its
                // default image index, so drawing does not upload an image without pixels.
                if (source >= 0 && size_t(source) < data.images.size() &&
                    !data.images[size_t(source)]->rgba.empty())
                    m.image = source;
            }
            m.alphaMask = src.alphaMode == "MASK";
            m.blend = src.alphaMode == "BLEND";
            m.alphaCutoff = float(src.alphaCutoff);
            data.materials.push_back(m);
        }
        return true;
    }

    bool BuildMeshes(ModelData& data) {
        for (const tinygltf::Mesh& src : gltf_.meshes) {
            Mesh mesh;
            for (const tinygltf::Primitive& p : src.primitives) {
                Primitive prim;
                bool drawable = false;
                if (!BuildPrimitive(p, data, &prim, &drawable)) return false;
                if (drawable) mesh.primitives.push_back(std::move(prim));
            }
            // Added even when it has no drawable primitives, because nodes refer to meshes by
            // their position in the file.
            data.meshes.push_back(std::move(mesh));
        }
        return true;
    }

    // Returns false for data that must fail the model. A primitive that is merely undrawable
    // returns true with *drawable left false, and BuildMeshes drops it.
    bool BuildPrimitive(const tinygltf::Primitive& p, const ModelData& data, Primitive* out,
                        bool* drawable) {
        // Points and lines have no triangles to draw or collide with.
        if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != TINYGLTF_MODE_TRIANGLE_STRIP &&
            p.mode != TINYGLTF_MODE_TRIANGLE_FAN)
            return true;
        auto attr = [&](const char* name) {
            auto it = p.attributes.find(name);
            return it == p.attributes.end() ? -1 : it->second;
        };
        View v;
        // A missing POSITION gives index -1, which Open refuses, so positions are required.
        // Normals, uvs and skin data are optional, but when present they must match the vertex
        // count.
        if (!reader_.Open(attr("POSITION"), 3, &v) || v.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
            !ReadFloats(v, out->positions))
            return false;
        size_t vertices = out->positions.size();
        if (int a = attr("NORMAL"); a >= 0) {
            if (!reader_.Open(a, 3, &v) || v.count != vertices || !ReadFloats(v, out->normals))
                return false;
        }
        if (int a = attr("TEXCOORD_0"); a >= 0) {
            if (!reader_.Open(a, 2, &v) || v.count != vertices || !ReadFloats(v, out->uvs))
                return false;
        }
        if (!ReadSkinWeights(attr("JOINTS_0"), attr("WEIGHTS_0"), vertices, out)) return false;

        std::vector<uint32_t> raw;
        if (p.indices >= 0) {
            if (!reader_.Open(p.indices, 1, &v) || !IsUnsignedIntType(v.componentType)) return false;
            raw.resize(v.count);
            for (size_t i = 0; i < v.count; ++i) {
                raw[i] = ComponentAsUint(v, v.base + i * v.stride);
                // Checked once here so that later users can index the vertex arrays without a
                // bounds check.
                if (raw[i] >= vertices) return false;
            }
        } else {
            // Without an index accessor the vertices are used in their stored order, so the rest
            // of the code deals with indexed triangles alone.
            raw.resize(vertices);
            for (size_t i = 0; i < vertices; ++i) raw[i] = uint32_t(i);
        }
        out->indices = TriangleList(raw, p.mode);
        // A material index out of range does not fail the load; the primitive keeps its default
        // material.
        if (p.material >= 0 && size_t(p.material) < data.materials.size()) out->material = p.material;
        *drawable = !out->indices.empty();
        return true;
    }

    // Skinning needs both attributes. If either is missing the arrays stay empty, and DrawInstance
    // takes empty joints to mean a rigid primitive.
    bool ReadSkinWeights(int jointsAccessor, int weightsAccessor, size_t vertices, Primitive* out) {
        if (jointsAccessor < 0 || weightsAccessor < 0) return true;
        View j, w;
        if (!reader_.Open(jointsAccessor, 4, &j) || !IsUnsignedIntType(j.componentType) ||
            j.count != vertices || !reader_.Open(weightsAccessor, 4, &w) || w.count != vertices ||
            !ReadFloats(w, out->weights))
            return false;
        out->joints.resize(vertices);
        size_t compSize = ComponentSize(j.componentType);
        for (size_t i = 0; i < vertices; ++i) {
            for (int c = 0; c < 4; ++c)
                out->joints[i][c] = ComponentAsUint(j, j.base + i * j.stride + size_t(c) * compSize);
            glm::vec4& wt = out->weights[i];
            // Negative weights are cut to 0 and the rest scaled to add up to 1: (2, 1, 1, 0)
            // becomes (0.5, 0.25, 0.25, 0). When nothing is left to scale, the vertex follows its
            // first joint fully, which avoids a division by zero.
            wt = glm::max(wt, glm::vec4(0.0f));
            float sum = wt.x + wt.y + wt.z + wt.w;
            wt = sum > 1e-6f ? wt / sum : glm::vec4(1.0f, 0.0f, 0.0f, 0.0f);
        }
        return true;
    }

    // Expands each supported mode to separate triangles. Fewer than three indices give an empty
    // list.
    static std::vector<uint32_t> TriangleList(const std::vector<uint32_t>& raw, int mode) {
        std::vector<uint32_t> out;
        if (mode == TINYGLTF_MODE_TRIANGLES) {
            // Integer division drops an incomplete last triangle: 8 indices keep 8 / 3 * 3 = 6.
            out.assign(raw.begin(), raw.begin() + raw.size() / 3 * 3);
        } else if (mode == TINYGLTF_MODE_TRIANGLE_STRIP) {
            for (size_t i = 2; i < raw.size(); ++i) {
                // The winding of a strip flips with each triangle, so odd ones swap their last two
                // corners: indices 0 1 2 3 become (0, 1, 2) and (1, 3, 2).
                bool odd = (i % 2) == 1;
                out.insert(out.end(), {raw[i - 2], odd ? raw[i] : raw[i - 1], odd ? raw[i - 1] : raw[i]});
            }
        } else {
            // A fan shares its first vertex: indices 0 1 2 3 become (0, 1, 2) and (0, 2, 3).
            for (size_t i = 2; i < raw.size(); ++i) out.insert(out.end(), {raw[0], raw[i - 1], raw[i]});
        }
        return out;
    }

    bool BuildNodes(ModelData& data) {
        for (const tinygltf::Node& src : gltf_.nodes) {
            Node n;
            n.name = src.name;
            // Compared as signed ints so that -1, meaning none, passes. Skins are checked against
            // the glTF list because data.skins is not filled until later.
            if (src.mesh >= int(data.meshes.size()) || src.skin >= int(gltf_.skins.size()))
                return false;
            n.mesh = src.mesh;
            n.skin = src.skin;
            n.children = src.children;
            if (src.matrix.size() == 16) {
                n.hasMatrix = true;
                // glTF and glm both store matrices by column, so element 13 goes to column 3, row
                // 1: the y of the translation.
                for (int i = 0; i < 16; ++i) n.matrix[i / 4][i % 4] = float(src.matrix[size_t(i)]);
                DecomposeRest(&n);
            }
            if (src.translation.size() == 3)
                n.translation = glm::vec3(float(src.translation[0]), float(src.translation[1]),
                                          float(src.translation[2]));
            if (src.scale.size() == 3)
                n.scale = glm::vec3(float(src.scale[0]), float(src.scale[1]), float(src.scale[2]));
            // glTF stores x, y, z, w while this glm constructor takes w first.
            if (src.rotation.size() == 4)
                n.rotation = glm::quat(float(src.rotation[3]), float(src.rotation[0]),
                                       float(src.rotation[1]), float(src.rotation[2]));
            // Checked before normalizing, since SafeNormalize would turn a NaN rotation into the
            // identity and hide it.
            if (!Finite(n)) return false;
            n.rotation = SafeNormalize(n.rotation);
            data.nodes.push_back(std::move(n));
        }
        return true;
    }

    // A matrix node's TRS, used only if an animation drives it.
    static void DecomposeRest(Node* n) {
        const glm::mat4& m = n->matrix;
        n->translation = glm::vec3(m[3]);
        glm::mat3 r(m);
        n->scale = glm::vec3(glm::length(r[0]), glm::length(r[1]), glm::length(r[2]));
        // After division the columns are unit length, as quat_cast needs. A column of nearly zero
        // length is left as it is to avoid dividing by zero.
        for (int i = 0; i < 3; ++i)
            if (n->scale[i] > 1e-12f) r[i] /= n->scale[i];
        n->rotation = glm::quat_cast(r);
    }

    static bool Finite(const Node& n) {
        float sum = n.translation.x + n.translation.y + n.translation.z + n.scale.x + n.scale.y +
                    n.scale.z + n.rotation.x + n.rotation.y + n.rotation.z + n.rotation.w;
        for (int i = 0; i < 16; ++i) sum += n.matrix[i / 4][i % 4];
        return std::isfinite(sum);
    }

    // A rotation of nearly zero length has no direction and becomes the identity.
    static glm::quat SafeNormalize(glm::quat q) {
        float len = glm::length(q);
        return len > 1e-12f ? q / len : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }

    // Every node has at most one parent and the graph has no cycle; `order` lists parents first.
    static bool BuildHierarchy(ModelData& data) {
        size_t count = data.nodes.size();
        for (size_t i = 0; i < count; ++i) {
            for (int c : data.nodes[i].children) {
                // A child that already has a parent is refused, which also catches the same child
                // listed twice by one node.
                if (c < 0 || size_t(c) >= count || data.nodes[size_t(c)].parent != -1 || size_t(c) == i)
                    return false;
                data.nodes[size_t(c)].parent = int(i);
            }
        }
        // The roots go in first, then the list is extended with the children of its entries while
        // it is being walked: roots 0 and 1 with 2 under 0 give 0, 1, 2. push_back may move the
        // storage, so the outer loop uses an index and not an iterator.
        for (size_t i = 0; i < count; ++i)
            if (data.nodes[i].parent == -1) data.order.push_back(int(i));
        for (size_t k = 0; k < data.order.size(); ++k)
            for (int c : data.nodes[size_t(data.order[k])].children) data.order.push_back(c);
        // Nodes on a cycle have a parent each and are never reached from a root.
        return data.order.size() == count;
    }

    bool BuildSkins(ModelData& data) {
        for (const tinygltf::Skin& src : gltf_.skins) {
            Skin skin;
            if (src.joints.empty() || src.joints.size() > kMaxJoints) return false;
            for (int j : src.joints)
                if (j < 0 || size_t(j) >= data.nodes.size()) return false;
            skin.joints = src.joints;
            // Identity matrices stand in when the file gives no inverse bind matrices.
            skin.inverseBind.assign(skin.joints.size(), glm::mat4(1.0f));
            if (src.inverseBindMatrices >= 0) {
                View v;
                std::vector<glm::mat4> mats;
                // More matrices than joints are allowed and the extra ones ignored; fewer would
                // leave joints without one and fail the load.
                if (!reader_.Open(src.inverseBindMatrices, 16, &v) ||
                    v.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
                    v.count < skin.joints.size() || !ReadFloats(v, mats))
                    return false;
                std::copy_n(mats.begin(), skin.joints.size(), skin.inverseBind.begin());
            }
            data.skins.push_back(std::move(skin));
        }
        return true;
    }

    bool BuildAnimations(ModelData& data) {
        for (const tinygltf::Animation& src : gltf_.animations) {
            Animation anim;
            anim.name = src.name;
            for (const tinygltf::AnimationChannel& ch : src.channels) {
                Channel out;
                bool used = false;
                if (!BuildChannel(src, ch, data, &out, &used)) return false;
                if (!used) continue;
                // The animation lasts until the latest key of its channels. BuildChannel has
                // checked that times do not decrease, so back() is the channel's largest.
                anim.seconds = std::max(anim.seconds, out.times.back());
                anim.channels.push_back(std::move(out));
            }
            // Kept even if none of its channels were used, so that animation indices match the
            // file.
            data.animations.push_back(std::move(anim));
        }
        return true;
    }

    bool BuildChannel(const tinygltf::Animation& anim, const tinygltf::AnimationChannel& ch,
                      const ModelData& data, Channel* out, bool* used) {
        // Returns true with *used still false, so the channel is skipped without failing the
        // model.
        if (ch.target_path == "weights") return true;  // morph targets are not supported
        if (ch.sampler < 0 || size_t(ch.sampler) >= anim.samplers.size() || ch.target_node < 0 ||
            size_t(ch.target_node) >= data.nodes.size())
            return false;
        int components;
        if (ch.target_path == "translation") {
            out->path = Path::Translation;
            components = 3;
        } else if (ch.target_path == "rotation") {
            out->path = Path::Rotation;
            components = 4;
        } else if (ch.target_path == "scale") {
            out->path = Path::Scale;
            components = 3;
        } else {
            return false;
        }
        const tinygltf::AnimationSampler& s = anim.samplers[size_t(ch.sampler)];
        bool cubic = s.interpolation == "CUBICSPLINE";
        out->step = s.interpolation == "STEP";
        out->node = ch.target_node;
        View in, val;
        if (!reader_.Open(s.input, 1, &in) || in.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
            !reader_.Open(s.output, components, &val))
            return false;
        std::vector<glm::vec1> times;
        std::vector<glm::vec4> values;
        if (!ReadFloats(in, times) || !ReadFloats(val, values)) return false;
        // Cubic output holds three entries per key: in-tangent, value, out-tangent. Key 2
        // therefore takes values[2 * 3 + 1] = values[7].
        size_t perKey = cubic ? 3 : 1;  // a cubic spline is played through its key values
        if (val.count != in.count * perKey) return false;
        for (size_t i = 0; i < times.size(); ++i) {
            // Times must start at 0 or later and may repeat but not decrease.
            if (times[i].x < 0.0f || (i > 0 && times[i].x < times[i - 1].x)) return false;
            out->times.push_back(times[i].x);
            glm::vec4 value = values[i * perKey + (cubic ? 1 : 0)];
            if (components == 3) value.w = 0.0f;
            out->values.push_back(value);
        }
        *used = true;
        return true;
    }

    // Counts a mesh once for each node that places it. The accessor budget sees a mesh once
    // however many nodes use it, so ten nodes sharing a 1000-triangle mesh count as 10000 here.
    bool PlacedTrianglesWithinCap(const ModelData& data) const {
        uint64_t total = 0;
        for (const Node& n : data.nodes) {
            if (n.mesh < 0) continue;
            for (const Primitive& p : data.meshes[size_t(n.mesh)].primitives) total += p.indices.size() / 3;
            if (total > kMaxPlacedTriangles) return false;
        }
        return true;
    }

    const tinygltf::Model& gltf_;
    Reader reader_;
    uint64_t* pixelBudget_;
};

} // namespace

// Returns null for data that is not acceptable and a complete model otherwise, with nothing in
// between. The two checks run before tinygltf sees the bytes, and the JSON text they share starts
// at byte 20, after the file header and the chunk header.
std::shared_ptr<ModelData> LoadModelData(const uint8_t* bytes, size_t size) {
    size_t jsonLength = 0;
    if (!bytes || !GlbContainerIsSound(bytes, size, &jsonLength) ||
        !ImageViewsInBounds(reinterpret_cast<const char*>(bytes + 20), jsonLength))
        return nullptr;
    try {
        tinygltf::TinyGLTF loader;
        loader.SetFsCallbacks({&NoFileExists, &NoExpand, &NoRead, &NoWrite, nullptr});
        // Declared outside the loader and the builder because both count against it, first for
        // data: URI images and then for embedded ones.
        uint64_t pixelBudget = kMaxImagePixels;
        loader.SetImageLoader(&KeepDataUriImage, &pixelBudget);
        tinygltf::Model gltf;
        std::string err, warn;
        // The cast keeps the value, because the container check limits size to kMaxFileBytes.
        if (!loader.LoadBinaryFromMemory(&gltf, &err, &warn, bytes, unsigned(size)))
            return nullptr;
        // The parsed model is a local, so what the builder keeps must be copied out of it; its raw
        // pointers are used up by the time Build returns.
        return Builder(gltf, &pixelBudget).Build();
    } catch (...) {
        return nullptr;
    }
}

std::shared_ptr<ModelData> LoadModelFile(const char* path) {
    if (!path) return nullptr;
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    file.seekg(0, std::ios::end);
    std::streamoff size = file.tellg();
    // tellg gives -1 on failure, so this test covers that as well as an empty file, and it comes
    // before the buffer is allocated.
    if (size <= 0 || uint64_t(size) > kMaxFileBytes) return nullptr;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    file.seekg(0, std::ios::beg);
    // A short read, such as when the file shrinks after being measured, fails instead of parsing a
    // buffer whose end is zeros.
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return nullptr;
    return LoadModelData(bytes.data(), bytes.size());
}

} // namespace kit::model
