/*
 * Turns a block of styled text into an image, a texture or a size, and keeps recent results in a
 * cache ordered by last use. Render and Measure fetch or make the block's cache entry, fill in
 * what it lacks through LayOut and, for a texture, Compose, then copy the result out and trim the
 * cache. LayOut picks a font per character, wraps the text and places runs on lines; Compose
 * rasterises those runs and blends them into one RGBA image. RenderImage and LineCount take the
 * same steps without the cache. Font chains are built once per family name and shared by all these
 * paths.
 */
#include "Engine/Render/SdlTextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <list>
#include <map>
#include <set>
#include <unordered_map>

#include "Engine/Core/Debug.h"
#include "Engine/Render/TextLayout.h"

namespace engine {

namespace {

constexpr int kMinFontSizePx = 1;
constexpr int kMaxFontSizePx = 512;

// What LayOut hands to Compose, in pixels. A run's x counts from the left of its own line and a
// line's y is the top of its box. Alignment is not applied here; Compose shifts whole lines later.
struct Layout {
    struct Run {
        TTF_Font* font = nullptr;
        int ascent = 0;
        std::string utf8;
        Color color;
        int x = 0;
        int width = 0;
    };
    struct Line {
        std::vector<Run> runs;
        int width = 0;
        int ascent = 0;
        // Kept as a positive distance below the baseline, though SDL_ttf reports descent as a
        // negative number.
        int descent = 0;
        int y = 0;
    };
    std::vector<Line> lines;
    int width = 0;
    int height = 0;
};

// Fills in stages: new, then measured, then with a texture. An entry made by Measure has a size
// but no texture, and its `bytes` stays 0 until Render makes one.
struct CacheEntry {
    TextBlock block;
    Vector2 size;
    bool measured = false;
    std::shared_ptr<Texture> texture;
    size_t bytes = 0;
};

// The result depends on the order of the calls, so the same runs in another order normally hash
// differently.
void HashMix(size_t& seed, size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

struct BlockHash {
    size_t operator()(const TextBlock& block) const {
        size_t seed = std::hash<std::string>()(block.font);
        for (const auto& run : block.runs) {
            HashMix(seed, std::hash<std::string>()(run.utf8));
            for (float channel : {run.color.r, run.color.g, run.color.b, run.color.a}) {
                // Hashes the bits of the float, since a cast to an integer would turn 0.25 and 0.5
                // both into 0.
                HashMix(seed, std::bit_cast<uint32_t>(channel));
            }
        }
        HashMix(seed, static_cast<size_t>(block.fontSize));
        HashMix(seed, std::bit_cast<uint32_t>(block.maxWidth));
        HashMix(seed, static_cast<size_t>(block.align));
        HashMix(seed, std::bit_cast<uint32_t>(block.lineSpacing));
        HashMix(seed, block.cutLongWords ? 1 : 0);
        return seed;
    }
};

bool LooksLikeFontFile(const std::string& name) {
    // At least one character must stand before the extension: "a.TTF" passes, ".ttf" alone does
    // not.
    if (name.size() < 5)
        return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// Clamps first, so out-of-range channels cannot wrap, then rounds to nearest: 0.5 gives 127.5 +
// 0.5 = 128.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Source-over of a white coverage surface tinted by `color` onto straight-alpha RGBA.
void CompositeRun(Image& image, SDL_Surface* surface, int left, int top, Color color) {
    const uint8_t cr = ToByte(color.r), cg = ToByte(color.g), cb = ToByte(color.b);
    const float colorAlpha = std::clamp(color.a, 0.0f, 1.0f);
    SDL_LockSurface(surface);
    for (int sy = 0; sy < surface->h; ++sy) {
        int y = top + sy;
        if (y < 0 || y >= image.height)
            continue;
        // Steps by pitch rather than width * 4, because SDL may pad the rows of a surface.
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(surface->pixels) + sy * surface->pitch);
        for (int sx = 0; sx < surface->w; ++sx) {
            int x = left + sx;
            // Without this check a pixel past the right edge would land at the start of the next
            // row.
            if (x < 0 || x >= image.width)
                continue;
            // Coverage is the top byte of an ARGB8888 pixel, so the surface must be in that
            // format. Coverage 128 with a colour alpha of 0.5 gives about 0.25, stored as 64 on an
            // empty pixel.
            float sa = static_cast<float>(row[sx] >> 24) / 255.0f * colorAlpha;
            if (sa <= 0)
                continue;
            uint8_t* d = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            if (d[3] == 0) {  // the usual case: nothing drawn here yet
                d[0] = cr;
                d[1] = cg;
                d[2] = cb;
                d[3] = static_cast<uint8_t>(sa * 255.0f + 0.5f);
                continue;
            }
            float da = d[3] / 255.0f;
            float oa = sa + da * (1 - sa);
            // Colours are stored without alpha multiplied in, so the weighted sum is divided by
            // the resulting alpha. With sa 0.5 over a pixel of alpha 51 (da 0.2), oa is 0.6, and
            // 240 over 0 gives 120 / 0.6 = 200. sa is above zero here, so oa is too.
            auto blend = [&](uint8_t s, uint8_t dst) {
                return static_cast<uint8_t>((s * sa + dst * da * (1 - sa)) / oa + 0.5f);
            };
            d[0] = blend(cr, d[0]);
            d[1] = blend(cg, d[1]);
            d[2] = blend(cb, d[2]);
            d[3] = static_cast<uint8_t>(oa * 255.0f + 0.5f);
        }
    }
    SDL_UnlockSurface(surface);
}

}  // namespace

struct SdlTextRenderer::Impl {
    Impl(RenderDevice& d, FontCatalog c, TextCacheLimits l)
        : device(d), catalog(std::move(c)), limits(l) {}

    // Held by reference: the device must still exist whenever Render makes a texture.
    RenderDevice& device;
    FontCatalog catalog;
    TextCacheLimits limits;
    // Declared before `chains`, which are built on it, so it is destroyed after them.
    FontCache fonts;
    std::map<std::string, std::unique_ptr<FontFallback>> chains;
    bool reportedNoFonts = false;

    std::list<CacheEntry> lru;  // most recently used first
    // Points into `lru`. List iterators survive reordering, so only adding or removing an entry
    // has to update this map.
    std::unordered_map<TextBlock, std::list<CacheEntry>::iterator, BlockHash> index;
    size_t bytes = 0;

    // Finds or builds the chain for a family, a font file name or, failing both, the default
    // family. The result is stored under the requested name, so an unknown name is warned about
    // once and later calls return the same object.
    FontFallback& Chain(const std::string& family) {
        const std::string& name = family.empty() ? catalog.defaultFamily() : family;
        if (auto it = chains.find(name); it != chains.end())
            return *it->second;
        std::vector<std::string> files;
        if (catalog.HasFamily(name)) {
            files = catalog.ChainFor(name);
        } else if (LooksLikeFontFile(name)) {
            files.push_back(catalog.Resolve(name));
            for (auto& file : catalog.ChainFor(catalog.defaultFamily())) {
                // The named file already leads the chain, so it is not added again if the default
                // family has it too.
                if (file != files.front())
                    files.push_back(std::move(file));
            }
        } else {
            Debug::LogWarning("Unknown font family \"" + name + "\"; using \"" +
                              catalog.defaultFamily() + "\"");
            files = catalog.ChainFor(catalog.defaultFamily());
        }
        auto& chain = chains[name];
        chain = std::make_unique<FontFallback>(std::move(files), fonts);
        return *chain;
    }

    // Decodes the runs into one character array, gives every character a font, wraps, then cuts
    // each line into runs of one font and colour. With no usable font or no characters left, the
    // layout has no lines and zero size.
    Layout LayOut(const TextBlock& block) {
        Layout layout;
        const int sizePx = std::clamp(block.fontSize, kMinFontSizePx, kMaxFontSizePx);
        FontFallback& chain = Chain(block.font);
        const int primary = chain.FirstUsable(sizePx);
        if (primary < 0) {
            if (!reportedNoFonts) {
                Debug::LogError("No font of family \"" + block.font +
                                "\" can be opened; text is not drawn");
                reportedNoFonts = true;
            }
            return layout;
        }

        std::u32string text;
        // Runs parallel to `text`: the index of the source run, from which the colour is looked up
        // after wrapping.
        std::vector<uint16_t> colorOf;
        for (size_t r = 0; r < block.runs.size(); ++r) {
            for (char32_t c : TextLayout::DecodeUtf8(block.runs[r].utf8)) {
                if (c == U'\t')
                    c = U' ';
                // Newlines stay as paragraph breaks while other control characters go, so "\r\n"
                // counts as one break.
                if ((c < 0x20 && c != U'\n') || c == 0x7F)
                    continue;
                text.push_back(c);
                colorOf.push_back(static_cast<uint16_t>(std::min<size_t>(r, UINT16_MAX)));
            }
        }
        if (text.empty())
            return layout;

        // Marks and spaces stay with the previous character's font when it has them, so
        // a base and its accents (or a CJK phrase and its spaces) draw as one run.
        std::vector<int> fontOf(text.size(), primary);
        for (size_t i = 0; i < text.size(); ++i) {
            char32_t c = text[i];
            if (c == U'\n')
                continue;
            // A mark or space at the start of a paragraph has no neighbour to follow and picks its
            // own font.
            bool attaches = i > 0 && text[i - 1] != U'\n' &&
                            (TextLayout::IsCombining(c) || TextLayout::IsSpace(c));
            if (attaches && chain.Provides(fontOf[i - 1], c, sizePx)) {
                fontOf[i] = fontOf[i - 1];
            } else {
                fontOf[i] = chain.FontIndexFor(c, sizePx);
            }
        }
        // Run fonts are looked up again here: opening a fallback may have evicted one.
        auto fontAt = [&](int index) { return chain.Font(index, sizePx); };
        // The wrap measures each line it settles on, and the runs below measure it again.
        std::map<std::pair<TTF_Font*, std::string>, int> measured;
        auto measure = [&](TTF_Font* font, const std::string& utf8) {
            if (!font)
                return 0;
            // A failed measurement is remembered as width 0, so it is not tried again within this
            // layout.
            auto [it, fresh] = measured.try_emplace({font, utf8}, 0);
            int w = 0, h = 0;
            if (fresh && TTF_SizeUTF8(font, utf8.c_str(), &w, &h) == 0)
                it->second = w;
            return it->second;
        };

        // Wrap's width callback over [begin, end) of `text`. It sums whole same-font stretches
        // instead of single characters, so kerning inside a stretch counts.
        auto widthOf = [&](size_t begin, size_t end) {
            float total = 0;
            std::string utf8;
            for (size_t i = begin; i < end;) {
                size_t j = i;
                utf8.clear();
                while (j < end && fontOf[j] == fontOf[i])
                    TextLayout::AppendUtf8(utf8, text[j++]);
                total += static_cast<float>(measure(fontAt(fontOf[i]), utf8));
                i = j;
            }
            return total;
        };
        std::vector<LineRange> ranges =
            TextLayout::Wrap(text, block.maxWidth, widthOf, block.cutLongWords);

        TTF_Font* primaryFont = fontAt(primary);
        const float lineSpacing = std::max(0.0f, block.lineSpacing);
        const int primarySkip = TTF_FontLineSkip(primaryFont);
        int y = 0;
        for (size_t l = 0; l < ranges.size(); ++l) {
            Layout::Line line;
            for (size_t i = ranges[l].begin; i < ranges[l].end;) {
                size_t j = i;
                Layout::Run run;
                while (j < ranges[l].end && fontOf[j] == fontOf[i] && colorOf[j] == colorOf[i]) {
                    TextLayout::AppendUtf8(run.utf8, text[j++]);
                }
                run.font = fontAt(fontOf[i]);
                if (run.font) {
                    run.ascent = TTF_FontAscent(run.font);
                    run.color = block.runs[colorOf[i]].color;
                    // The line's width so far is the pen position; the run starts there and then
                    // widens the line.
                    run.x = line.width;
                    run.width = measure(run.font, run.utf8);
                    line.width += run.width;
                    line.ascent = std::max(line.ascent, run.ascent);
                    line.descent = std::max(line.descent, -TTF_FontDescent(run.font));
                    line.runs.push_back(std::move(run));
                }
                i = j;
            }
            // A blank line has no runs to take a height from, so it borrows the primary font's and
            // still takes up space.
            if (line.runs.empty()) {
                line.ascent = TTF_FontAscent(primaryFont);
                line.descent = -TTF_FontDescent(primaryFont);
            }
            line.y = y;
            const int box = line.ascent + line.descent;
            if (l + 1 < ranges.size()) {
                // The step is the larger of the font's line skip and this line's box, times the
                // spacing. With skip 20, box 24 and spacing 1.5 the next line starts 36 lower. The
                // last line adds only its box, so two such lines are 36 + 24 = 60 high.
                y += static_cast<int>(static_cast<float>(std::max(primarySkip, box)) * lineSpacing +
                                      0.5f);
            } else {
                layout.height = y + box;
            }
            layout.width = std::max(layout.width, line.width);
            layout.lines.push_back(std::move(line));
        }
        return layout;
    }

    // Draws the layout into an image just wide enough for its longest line, so alignment only
    // moves the shorter ones. A 50 px line centred in 101 px starts at 25. Zero width, as with
    // text of newlines only, gives an empty image.
    Image Compose(const Layout& layout, HorizontalAlign align) {
        if (layout.width <= 0 || layout.height <= 0)
            return Image();
        Image image;  // transparent; zero-filled directly rather than pixel by pixel
        image.width = layout.width;
        image.height = layout.height;
        image.rgba.assign(static_cast<size_t>(layout.width) * layout.height * 4, 0);
        for (const auto& line : layout.lines) {
            int left = 0;
            if (align == HorizontalAlign::Center)
                left = (layout.width - line.width) / 2;
            if (align == HorizontalAlign::Right)
                left = layout.width - line.width;
            const int baseline = line.y + line.ascent;
            for (const auto& run : line.runs) {
                // Rendered in white because only the coverage is used; CompositeRun applies the
                // run's colour.
                SDL_Surface* surface = TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(),
                                                              SDL_Color{255, 255, 255, 255});
                if (!surface)
                    continue;  // e.g. a run of spaces only: nothing to draw
                if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
                    SDL_Surface* converted =
                        SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
                    SDL_FreeSurface(surface);
                    surface = converted;
                    if (!surface)
                        continue;
                }
                // Subtracting each run's own ascent puts fonts of different heights on one
                // baseline: with ascents 20 and 14, the smaller run starts 6 px lower.
                CompositeRun(image, surface, left + run.x, baseline - run.ascent, run.color);
                SDL_FreeSurface(surface);
            }
        }
        return image;
    }

    // Returns the block's entry, moved or added to the front of `lru`. The splice relinks the node
    // without copying it, so the iterator in `index` stays valid. Callers trim with Evict only
    // after they have filled the entry.
    CacheEntry& Touch(const TextBlock& block) {
        if (auto it = index.find(block); it != index.end()) {
            lru.splice(lru.begin(), lru, it->second);
            return lru.front();
        }
        lru.push_front(CacheEntry{block, {}, false, nullptr, 0});
        index.emplace(block, lru.begin());
        return lru.front();
    }

    void Evict() {
        // Drops the least recently used entries until both limits hold. The front entry, the one
        // just touched, stays even when its texture alone exceeds maxBytes.
        while (lru.size() > 1 && (lru.size() > limits.maxBlocks || bytes > limits.maxBytes)) {
            bytes -= lru.back().bytes;
            // The key is read from the list entry, so this has to come before pop_back.
            index.erase(lru.back().block);
            lru.pop_back();
        }
    }
};

SdlTextRenderer::SdlTextRenderer(RenderDevice& device, FontCatalog catalog, TextCacheLimits limits)
    : impl_(std::make_unique<Impl>(device, std::move(catalog), limits)) {}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
SdlTextRenderer::~SdlTextRenderer() = default;

std::shared_ptr<Texture> SdlTextRenderer::Render(const TextBlock& block) {
    CacheEntry& entry = impl_->Touch(block);
    // A block already known to have no area returns null at once instead of being laid out on
    // every call. An entry that Measure left with a real size goes on to get its texture.
    if (entry.texture || (entry.measured && (entry.size.x <= 0 || entry.size.y <= 0))) {
        return entry.texture;
    }
    Layout layout = impl_->LayOut(block);
    entry.size = {static_cast<float>(layout.width), static_cast<float>(layout.height)};
    entry.measured = true;
    Image image = impl_->Compose(layout, block.align);
    if (!image.empty()) {
        entry.texture = impl_->device.CreateTexture(image);
        // Counts the pixel buffer, four bytes per pixel: a 200 x 50 block adds 40000.
        entry.bytes = image.rgba.size();
        impl_->bytes += entry.bytes;
    }
    auto texture = entry.texture;  // `entry` may be evicted below
    impl_->Evict();
    return texture;
}

// Makes no texture. The size is kept in the entry, but the layout is not, so a later Render lays
// the block out again.
Vector2 SdlTextRenderer::Measure(const TextBlock& block) {
    CacheEntry& entry = impl_->Touch(block);
    if (!entry.measured) {
        Layout layout = impl_->LayOut(block);
        entry.size = {static_cast<float>(layout.width), static_cast<float>(layout.height)};
        entry.measured = true;
    }
    Vector2 size = entry.size;
    impl_->Evict();
    return size;
}

Image SdlTextRenderer::RenderImage(const TextBlock& block) {
    return impl_->Compose(impl_->LayOut(block), block.align);
}

// Lays the block out afresh on each call. Empty text gives 0 lines, while a single "\n" gives 2,
// one on each side of the break.
int SdlTextRenderer::LineCount(const TextBlock& block) {
    return static_cast<int>(impl_->LayOut(block).lines.size());
}

// Builds the chain if the name is new, so a lookup alone can log the unknown-family warning.
FontFallback& SdlTextRenderer::FallbackFor(const std::string& family) {
    return impl_->Chain(family);
}

const FontCatalog& SdlTextRenderer::catalog() const {
    return impl_->catalog;
}

size_t SdlTextRenderer::cachedBlocks() const {
    return impl_->lru.size();
}

size_t SdlTextRenderer::cachedBytes() const {
    return impl_->bytes;
}

size_t SdlTextRenderer::openFontCount() const {
    return impl_->fonts.openCount();
}

}  // namespace engine
