/*
 * Paints square RGBA images from an integer hash and value noise that wraps. A generator fills a
 * float canvas with a base pattern, darkens or tints it where noise passes a threshold, in some
 * cases lays wear and scratches over the result, and converts it to 8-bit at the end. Later steps
 * multiply or blend the colour already there, so their order shows in the picture. Offsets added
 * to the seed keep the noise layers of one image apart, and changing an offset redraws its layer.
 */
#include "Textures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen::textures {

namespace {

constexpr float kPi = 3.14159265358979f;

// A small integer hash: the only source of randomness, so the output never depends on the
// platform's random generator.
uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
    // Unsigned arithmetic wraps by definition, so the mixing gives the same bits everywhere.
    // Changing a constant or a shift repaints every texture.
    uint32_t h = a * 0x27d4eb2dU ^ (b * 0x9e3779b9U + 0x7f4a7c15U) ^ (c * 0x85ebca6bU);
    h ^= h >> 15;
    h *= 0x2c1b3c6dU;
    h ^= h >> 12;
    h *= 0x297a2d39U;
    h ^= h >> 15;
    return h;
}

float Random01(uint32_t seed, uint32_t a, uint32_t b = 0) {
    return float(Hash(seed, a, b) & 0xffffff) / float(0x1000000);
}

// Value noise on a lattice that wraps every `period` cells, so textures tile.
float ValueNoise(uint32_t seed, float x, float y, int period) {
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    auto at = [&](int ix, int iy) {
        // The remainder of a negative number is negative in C++, so the period is added and the
        // remainder taken again: with period 4, cell -1 becomes 3.
        const auto wx = uint32_t(((ix % period) + period) % period);
        const auto wy = uint32_t(((iy % period) + period) % period);
        return Random01(seed, wx, wy);
    };
    // Smoothstep weights have zero slope at the lattice lines, which hides the creases plain
    // linear blending would leave there.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = glm::mix(at(x0, y0), at(x0 + 1, y0), sx);
    const float bottom = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
    return glm::mix(top, bottom, sy);
}

// Fractal noise over u, v in 0..1, tiling at 1, in 0..1.
float Fbm(uint32_t seed, float u, float v, int baseFrequency, int octaves = 4) {
    float sum = 0, weight = 0, amplitude = 1;
    int frequency = baseFrequency;
    for (int i = 0; i < octaves; ++i) {
        // Each octave wraps at its own frequency, a whole number, so u = 1 lands on the same
        // lattice values as u = 0. A different period would open a seam at the edge.
        sum += amplitude * ValueNoise(seed + uint32_t(i) * 101, u * float(frequency),
                                      v * float(frequency), frequency);
        weight += amplitude;
        amplitude *= 0.5f;
        frequency *= 2;
    }
    // Dividing by the summed weights, 1.875 for four octaves, brings the result back to 0..1.
    return sum / weight;
}

class Canvas {
public:
    explicit Canvas(int size) : size_(size), rgb_(size_t(size) * size_t(size)) {}
    int Size() const { return size_; }
    // Out-of-range coordinates are accepted: x wraps and y sticks to the nearest row, so on a 256
    // canvas (-1, 300) is pixel (255, 255).
    glm::vec3& At(int x, int y) {
        x = ((x % size_) + size_) % size_;
        y = std::clamp(y, 0, size_ - 1);
        return rgb_[size_t(y) * size_t(size_) + size_t(x)];
    }
    // Hands f a reference to each pixel, so a later pass sees and changes what earlier ones
    // painted. u and v stop one pixel short of 1, as 1 would repeat the first column of the next
    // tile.
    template <typename F> void Each(F f) {
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x)
                f(x, y, float(x) / float(size_), float(y) / float(size_), At(x, y));
    }
    RgbaImage ToImage() const {
        RgbaImage image{size_, size_, {}};
        image.pixels.reserve(rgb_.size() * 4);
        for (const glm::vec3& c : rgb_) {
            // Colours may leave 0..1 while painting and are clamped only here, before the cast to
            // a byte would wrap them.
            for (int i = 0; i < 3; ++i)
                image.pixels.push_back(uint8_t(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f)));
            image.pixels.push_back(255);
        }
        return image;
    }

private:
    int size_;
    std::vector<glm::vec3> rgb_;
};

// Horizontal distance on a texture that wraps in u.
float WrappedDelta(float a, float b) {
    float d = std::fabs(a - b);
    // Takes the shorter way round for inputs in 0..1: 0.95 and 0.05 are 0.1 apart, not 0.9.
    return std::min(d, 1.0f - d);
}

// Broad discolouring, the brown tide marks of old leaks running down from the top, and the
// grime that gathers near the floor.
void AddWallWear(Canvas& canvas, uint32_t seed, int stains) {
    const glm::vec3 stainTint(0.42f, 0.33f, 0.18f);
    canvas.Each([&](int, int, float u, float v, glm::vec3& c) {
        c *= 0.85f + 0.3f * Fbm(seed + 7, u, v, 4);
        for (int k = 0; k < stains; ++k) {
            const float cu = Random01(seed, 11, uint32_t(k));
            const float length = 0.2f + 0.35f * Random01(seed, 12, uint32_t(k));
            const float width = 0.05f + 0.08f * Random01(seed, 13, uint32_t(k));
            // The stain narrows on its way down, to half its width at v = length.
            const float du = WrappedDelta(u, cu) / (width * (1.0f - 0.5f * v / length));
            const float dv = v / length;
            // Positive inside an ellipse centred on the top edge. The noise shifts the value by up
            // to 0.175 either way, which frays the outline.
            const float field = 1.0f - (du * du + dv * dv) +
                                0.35f * (Fbm(seed + 31 + uint32_t(k), u, v, 8) - 0.5f);
            // The tint grows inwards from the rim and stops at 30 percent, reached at a field of
            // 0.15.
            if (field > 0.0f) c = glm::mix(c, c * stainTint * 1.6f, std::min(field * 2.0f, 0.3f));
            // A thin band on both sides of the outline is darkened, which draws the tide mark.
            if (std::fabs(field) < 0.035f) c *= 0.7f;
        }
        if (v > 0.8f) {
            // Rises from 0 at v = 0.8 to between 0.6 and 1 at the bottom, so the blend below ends
            // between 45 and 75 percent.
            const float grime = (v - 0.8f) / 0.2f * (0.6f + 0.4f * Fbm(seed + 51, u, v, 16));
            c = glm::mix(c, glm::vec3(0.09f, 0.07f, 0.05f), std::clamp(grime * 0.75f, 0.0f, 0.75f));
        }
    });
}

// Thin lines gouged into a surface: lighter where the top layer is scraped off.
void AddScratches(Canvas& canvas, uint32_t seed, int count, float strength) {
    const int size = canvas.Size();
    for (int k = 0; k < count; ++k) {
        float x = Random01(seed, 61, uint32_t(k)) * float(size);
        float y = Random01(seed, 62, uint32_t(k)) * float(size);
        // Keeps scratches within 54 degrees of horizontal.
        const float angle = (Random01(seed, 63, uint32_t(k)) - 0.5f) * kPi * 0.6f;
        const int length = 10 + int(Random01(seed, 64, uint32_t(k)) * float(size) * 0.25f);
        // About seven scratches in ten lighten the surface and the rest darken it.
        const float sign = Random01(seed, 65, uint32_t(k)) < 0.7f ? 1.0f : -1.0f;
        for (int i = 0; i < length; ++i) {
            // A scratch may run off the canvas: it re-enters at the other side in x, but slides
            // along the edge row in y. Two steps can fall on one pixel, which is then scaled
            // twice.
            glm::vec3& c = canvas.At(int(x), int(y));
            c = glm::clamp(c * (1.0f + sign * strength), 0.0f, 1.0f);
            x += std::cos(angle);
            y += std::sin(angle);
        }
    }
}

// The two edges must differ, since their distance is the divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Ink coverage of one damask medallion, cell coordinates in -1..1, mirrored left to right:
// a six-petalled rose with a lighter heart, and a leaf curling off each shoulder.
float DamaskInk(float x, float y) {
    const float ax = std::fabs(x);
    // The small offset keeps the angle defined at the centre, where both arguments would otherwise
    // be zero.
    const float angle = std::atan2(y, ax + 1e-4f);
    const float radius = std::sqrt(ax * ax * 1.6f + y * y * 0.9f);
    // The outline swings between radius 0.38 and 0.66 as the cosine goes round.
    const float petals = 0.52f + 0.14f * std::cos(6.0f * angle);
    float ink = 1.0f - Smooth(petals - 0.03f, petals + 0.03f, radius);
    ink -= 0.5f * (1.0f - Smooth(0.14f, 0.18f, radius));
    const float lx = ax - 0.62f, ly = y + 0.55f;  // leaf, tilted outwards
    // 0.8 and 0.6 are the cosine and sine of one angle, so this rotates without scaling. The leaf
    // is then an ellipse with half-axes 0.3 and 0.1.
    const float along = lx * 0.8f + ly * 0.6f, across = -lx * 0.6f + ly * 0.8f;
    ink += 1.0f - Smooth(0.9f, 1.0f, std::hypot(along / 0.3f, across / 0.1f));
    // Where leaf and petals overlap the sum can pass 1.
    return std::clamp(ink, 0.0f, 1.0f);
}

} // namespace

RgbaImage Wallpaper(uint32_t seed, glm::vec3 paper, glm::vec3 ink, WallPattern pattern) {
    Canvas canvas(256);
    canvas.Each([&](int, int, float u, float v, glm::vec3& c) {
        float amount;
        if (pattern == WallPattern::Damask) {
            // Three medallions across, rows offset by half a cell.
            const float row = std::floor(v * 4.0f);
            // Crossing u from 0 to 1 adds exactly 3 cells, so the shifted rows still tile.
            const float shifted = u * 3.0f + (int(row) % 2 ? 0.5f : 0.0f);
            const float cx = (shifted - std::floor(shifted)) * 2.0f - 1.0f;
            const float cy = (v * 4.0f - row) * 2.0f - 1.0f;
            amount = DamaskInk(cx, cy) * 0.75f;
        } else {
            const float stripe = u * 8.0f - std::floor(u * 8.0f);
            // A broad stripe fills the first 45 percent of each repeat, and a thin, stronger line
            // sits between 0.675 and 0.725.
            amount = (stripe < 0.45f ? 0.55f : 0.0f) +
                     (std::fabs(stripe - 0.7f) < 0.025f ? 0.8f : 0.0f);
        }
        c = glm::mix(paper, ink, amount * (0.8f + 0.2f * Fbm(seed, u, v, 16)));
    });
    // Wear goes on before the scratches so that they cut through the stains.
    AddWallWear(canvas, seed + 1000, 3);
    AddScratches(canvas, seed + 2000, 10, 0.25f);
    return canvas.ToImage();
}

RgbaImage WoodPlanks(uint32_t seed, glm::vec3 tone, int boards) {
    Canvas canvas(256);
    canvas.Each([&](int, int, float u, float v, glm::vec3& c) {
        const int board = int(v * float(boards));
        const float within = v * float(boards) - float(board);
        // Keyed by board number, so one board has a single joint and a single shade along its
        // whole length.
        const float joint = Random01(seed, 1, uint32_t(board));
        const float shade = 0.75f + 0.45f * Random01(seed, 2, uint32_t(board));
        // Shifts the phase of the sine below by up to 6, which bends the otherwise straight grain
        // lines.
        const float warp = Fbm(seed + uint32_t(board), u, v, 4) * 6.0f;
        const float grain = 0.5f + 0.5f * std::sin((within * 9.0f + warp) * kPi);
        c = tone * shade * (0.78f + 0.22f * grain) * (0.85f + 0.3f * Fbm(seed + 5, u, v, 32));
        // The long seams are measured in board heights and the joint in texture widths, where
        // 0.004 is about one pixel to either side.
        if (within < 0.03f || within > 0.97f || WrappedDelta(u, joint) < 0.004f)
            c *= 0.35f;  // seams between boards
    });
    AddScratches(canvas, seed + 3000, 25, 0.35f);
    // A second pass, so spills darken the scratches too. The factor starts at 1 on the threshold,
    // which leaves no hard rim; a spot of 0.78 gives 0.75.
    canvas.Each([&](int, int, float u, float v, glm::vec3& c) {
        const float spot = Fbm(seed + 77, u, v, 8);
        if (spot > 0.68f) c *= 1.0f - (spot - 0.68f) * 2.5f;  // old spills soaked in
    });
    return canvas.ToImage();
}

RgbaImage Tiles(uint32_t seed, glm::vec3 tile, glm::vec3 grout) {
    Canvas canvas(256);
    constexpr int kTiles = 4;
    canvas.Each([&](int, int, float u, float v, glm::vec3& c) {
        const int tx = int(u * kTiles), ty = int(v * kTiles);
        const float fx = u * kTiles - float(tx), fy = v * kTiles - float(ty);
        const float shade = 0.85f + 0.25f * Random01(seed, uint32_t(tx), uint32_t(ty));
        c = tile * shade * (0.9f + 0.2f * Fbm(seed + 3, u, v, 16));
        const float edge = std::min(std::min(fx, 1 - fx), std::min(fy, 1 - fy));
        // Grout replaces the tile colour instead of tinting it. A tile is 64 pixels wide, so the
        // line takes about two pixels from each side.
        if (edge < 0.035f) c = grout * (0.6f + 0.5f * Fbm(seed + 9, u, v, 32));
        // Points where the noise is close to its middle value form thin, wandering lines. The
        // per-tile draw below lets about 35 percent of the tiles show them, so a crack can stop at
        // a tile border.
        const float crack = std::fabs(Fbm(seed + 21, u, v, 8) - 0.5f);
        if (crack < 0.006f && Random01(seed, 40 + uint32_t(tx), uint32_t(ty)) < 0.35f) c *= 0.4f;
    });
    AddScratches(canvas, seed + 4000, 12, 0.2f);
    return canvas.ToImage();
}

RgbaImage Plaster(uint32_t seed, glm::vec3 tone) {
    Canvas canvas(256);
    canvas.Each([&](int, int, float u, float v, glm::vec3& c) {
        c = tone * (0.82f + 0.3f * Fbm(seed, u, v, 8, 5));
        const float crack = std::fabs(Fbm(seed + 13, u, v, 4) - 0.5f);
        if (crack < 0.004f) c *= 0.55f;
        const float damp = Fbm(seed + 17, u, v, 2);
        // The blend starts at 0 on the threshold and reaches 30 percent at a damp value of 0.7.
        // The next line darkens a narrow rim around that threshold.
        if (damp > 0.6f) c = glm::mix(c, c * glm::vec3(0.7f, 0.6f, 0.45f), (damp - 0.6f) * 3.0f);
        if (std::fabs(damp - 0.6f) < 0.006f) c *= 0.75f;
    });
    return canvas.ToImage();
}

RgbaImage Fabric(uint32_t seed, glm::vec3 tone) {
    Canvas canvas(256);
    canvas.Each([&](int x, int y, float u, float v, glm::vec3& c) {
        // Integer halves make a checkerboard of 2 by 2 pixel squares.
        const float weave = ((x / 2 + y / 2) % 2) ? 1.0f : 0.88f;
        c = tone * weave * (0.8f + 0.35f * Fbm(seed, u, v, 8));
        const float stain = Fbm(seed + 5, u, v, 4);
        if (stain > 0.62f) c *= 0.75f;
    });
    return canvas.ToImage();
}

RgbaImage Metal(uint32_t seed, glm::vec3 tone) {
    Canvas canvas(128);
    canvas.Each([&](int, int, float u, float v, glm::vec3& c) {
        // Shrinking u tenfold spans about 3 noise cells across against 32 down, which stretches
        // the noise into streaks along u.
        const float brushed = Fbm(seed, u * 0.1f, v, 32, 3);
        c = tone * (0.8f + 0.35f * brushed);
        const float rust = Fbm(seed + 9, u, v, 4);
        if (rust > 0.6f) c = glm::mix(c, glm::vec3(0.3f, 0.14f, 0.06f), (rust - 0.6f) * 3.0f);
    });
    return canvas.ToImage();
}

RgbaImage NightSky(uint32_t seed) {
    Canvas canvas(256);
    canvas.Each([&](int x, int y, float u, float v, glm::vec3& c) {
        c = glm::mix(glm::vec3(0.01f, 0.015f, 0.05f), glm::vec3(0.05f, 0.07f, 0.16f), v);
        c *= 0.7f + 0.6f * Fbm(seed, u, v, 4);  // thin clouds
        // Drawn per pixel with a chance of 0.0025, or about 164 stars on the whole canvas. The
        // moon comes after and covers those behind it.
        if (Random01(seed, uint32_t(x), uint32_t(y)) > 0.9975f) c = glm::vec3(0.8f, 0.8f, 0.9f);
        const float moon = std::hypot(u - 0.72f, v - 0.25f);
        if (moon < 0.08f) c = glm::vec3(0.85f, 0.85f, 0.75f) * (0.8f + 0.2f * Fbm(seed + 3, u, v, 16));
        else if (moon < 0.16f) c += glm::vec3(0.12f, 0.12f, 0.1f) * (0.16f - moon) / 0.08f;
        // Bare branches against the sky.
        const float ground = 0.82f + 0.06f * std::sin(u * 9.0f) + 0.04f * Fbm(seed + 5, u, 0, 8);
        const float branch = std::fabs(Fbm(seed + 9, u, v, 4, 5) - 0.5f);
        // Branches thicken downwards: the tolerance is about 0.016 at v = 0.35 and 0.031 at v =
        // 0.8. They come last so they also cross the moon.
        if (v > ground || (branch < 0.012f + 0.03f * v * v && v > 0.35f))
            c = glm::vec3(0.005f, 0.005f, 0.01f);
    });
    return canvas.ToImage();
}

RgbaImage Portrait(uint32_t seed) {
    Canvas canvas(256);
    canvas.Each([&](int, int, float u, float v, glm::vec3& c) {
        const float x = u * 2 - 1, y = v * 2 - 1;  // -1..1, y down
        if (std::fabs(x) > 0.82f || std::fabs(y) > 0.86f) {
            c = glm::vec3(0.78f, 0.74f, 0.64f);  // the mount
            // Ends this pixel only, so the mount gets no grain, vignette or sepia.
            return;
        }
        // From here on later shapes overwrite earlier ones: backdrop, dress, hair, neck, face.
        // Moving a test changes what lies in front.
        float lum = 0.6f - 0.2f * y;  // studio backdrop
        const float shoulders = std::hypot(x / 0.62f, (y - 0.95f) / 0.5f);
        if (shoulders < 1.0f) lum = 0.25f;  // dark dress
        const float hair = std::hypot(x / 0.36f, (y + 0.12f) / 0.5f);
        if (hair < 1.0f || (std::fabs(x) < 0.36f - 0.1f * y && y > -0.1f && y < 0.55f))
            lum = 0.13f;  // long dark hair, falling to the shoulders
        const float neck = std::fabs(x) < 0.07f && y > 0.1f && y < 0.34f ? 1.0f : 0.0f;
        if (neck > 0.0f) lum = 0.62f;
        const float face = std::hypot(x / 0.22f, (y + 0.1f) / 0.3f);
        if (face < 1.0f) {
            lum = 0.8f - 0.15f * face * face + 0.06f * x;  // lit from the left
            // The absolute value of x draws both eyes, and below both brows, from one ellipse
            // each.
            const float eye = std::hypot((std::fabs(x) - 0.09f) / 0.045f, (y + 0.15f) / 0.022f);
            const float brow = std::hypot((std::fabs(x) - 0.09f) / 0.06f, (y + 0.21f) / 0.012f);
            const float lips = std::hypot(x / 0.07f, (y - 0.06f) / 0.018f);
            if (eye < 1.0f) lum = 0.2f;
            if (brow < 1.0f) lum = 0.35f;
            if (std::fabs(x + 0.01f) < 0.012f && y > -0.12f && y < -0.02f) lum -= 0.12f;  // nose
            if (lips < 1.0f) lum = 0.45f;
        }
        lum *= 0.85f + 0.3f * Fbm(seed, u, v, 16);
        // Falls from 1 in the middle to about 0.36 at the corners of the picture area.
        const float vignette = 1.0f - 0.45f * (x * x + y * y);
        c = glm::vec3(1.0f, 0.88f, 0.68f) * lum * vignette;  // sepia, faded
    });
    AddScratches(canvas, seed + 5000, 6, 0.3f);
    return canvas.ToImage();
}

RgbaImage BookSpines(uint32_t seed) {
    Canvas canvas(256);
    const glm::vec3 colours[] = {{0.35f, 0.08f, 0.07f}, {0.1f, 0.2f, 0.12f}, {0.3f, 0.22f, 0.12f},
                                 {0.1f, 0.12f, 0.25f}, {0.45f, 0.4f, 0.3f}, {0.15f, 0.1f, 0.08f}};
    int x = 0, book = 0;
    while (x < 256) {
        // Spines are 8 to 21 pixels wide. Each property hashes a different second number, so they
        // vary independently for one book.
        const int width = 8 + int(Random01(seed, 1, uint32_t(book)) * 14.0f);
        const int top = int(Random01(seed, 2, uint32_t(book)) * 50.0f);
        const glm::vec3 colour = colours[Hash(seed, 3, uint32_t(book)) % 6];
        const int band = 40 + int(Random01(seed, 4, uint32_t(book)) * 60.0f);
        // The last book is cut at the edge. Without the bound the canvas would wrap it round onto
        // the first one.
        for (int i = 0; i < width && x + i < 256; ++i) {
            // Shades the spine as a cylinder, from about 0.7 at its sides to 1 in the middle.
            const float round = 0.7f + 0.3f * std::sin(kPi * (float(i) + 0.5f) / float(width));
            for (int y = 0; y < 256; ++y) {
                glm::vec3 c = y < top ? glm::vec3(0.02f) : colour * round;
                // The upper band can start at row 38 while a book's top can be as low as row 49,
                // so the test keeps gilt off the gap above it.
                if (y >= top && (std::abs(y - band) < 3 || std::abs(y - band - 120) < 2))
                    c = glm::vec3(0.55f, 0.45f, 0.2f) * round;  // gilt bands
                canvas.At(x + i, y) = c;
            }
        }
        x += width;
        ++book;
    }
    canvas.Each([&](int, int, float u, float v, glm::vec3& c) {
        c *= 0.75f + 0.35f * Fbm(seed + 8, u, v, 16);  // dust
    });
    return canvas.ToImage();
}

} // namespace assetgen::textures
