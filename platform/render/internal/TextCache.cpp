/*
 * Turns strings into SDL textures of white glyphs, with an optional outline picture, and keeps
 * them for reuse. A request goes to text(), which on a miss works down through render(), font()
 * and open(); texts, sized fonts and font file bytes are each cached separately, so a new string
 * rarely touches the disk. Sizes inside a cached entry are drawable pixels, already scaled by the
 * pixel ratio. nextFrame() advances the counter that ageing and tint() compare against, so it must
 * run once per frame. Texts leave by age or byte budget, fonts by count.
 */
#include "platform/render/internal/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/data/Project.h"

namespace flail {
namespace {
constexpr long long kKeepFrames = 300;  // a text not drawn for this long is forgotten
}  // namespace

std::string fontPath(bool bold) {
    const auto& raw = ProjectSettings::get().raw;
    const char* key = bold ? "boldFont" : "font";
    std::string path = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                            : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (raw.contains("rendering") && raw["rendering"].is_object() && raw["rendering"].contains(key) &&
        raw["rendering"][key].is_string())
        path = raw["rendering"][key].get<std::string>();
    if (!path.empty() && path.front() != '/') path = (Assets::root() / path).string();
    return path;
}

TextCache::TextCache(SDL_Renderer* renderer, float pixelRatio, bool software)
    : renderer_(renderer), pixelRatio_(pixelRatio), software_(software) {}

// Fonts are closed in the body, before the members go, because open fonts still read from the
// bytes in fontFiles_. The renderer has to outlive the cache, as its textures are destroyed here.
TextCache::~TextCache() {
    for (auto& [key, t] : texts_) forget(t);
    for (auto& [key, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
}

void TextCache::nextFrame() {
    ++frame_;
    // Checked only every 60 frames, so a text last used in frame 10 survives frame 300 (age 290)
    // and goes in frame 360 (age 350).
    if (frame_ % 60 == 0) evict();
}

// Outline and wrap alignment are settings of the TTF_Font itself, so each combination gets its own
// font and none is reconfigured between uses. The pointer stays owned by the cache and may be
// closed by a later call that needs room.
TTF_Font* TextCache::font(int pixels, bool bold, int outlinePixels, int wrapAlign) {
    std::string key = std::to_string(pixels) + (bold ? "b" : "r") + std::to_string(outlinePixels) + "/" +
                      std::to_string(wrapAlign);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        if (fonts_.size() >= kMostFonts) closeLeastRecentFont();
        TTF_Font* f = open(fontPath(bold), pixels);
        if (f) {
            TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
            TTF_SetFontOutline(f, outlinePixels);
            TTF_SetFontWrappedAlign(f, wrapAlign);
        }
        // A font that failed to open is stored as null too, so it is not tried again on each
        // request.
        it = fonts_.emplace(std::move(key), OpenFont{f}).first;
    }
    // Counts uses rather than frames, so fonts used within the same frame still have an order for
    // closeLeastRecentFont().
    it->second.lastUsed = ++fontUses_;
    return it->second.font;
}

// A font of `pixels` from the file's bytes, read the first time it is asked for.
TTF_Font* TextCache::open(const std::string& path, int pixels) {
    auto file = fontFiles_.find(path);
    if (file == fontFiles_.end()) {
        std::string bytes;
        if (SDL_RWops* in = SDL_RWFromFile(path.c_str(), "rb")) {
            Sint64 size = SDL_RWsize(in);
            if (size > 0) {
                bytes.resize(size_t(size));
                if (SDL_RWread(in, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
            }
            SDL_RWclose(in);
        }
        // A failed read is stored as empty bytes and not repeated. Growing the map does not move
        // its strings, so fonts already open keep valid data.
        file = fontFiles_.emplace(path, std::move(bytes)).first;
    }
    const std::string& bytes = file->second;
    // The font reads the bytes as long as it is open; they stay here until the cache goes.
    SDL_RWops* memory = bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 hands the stream to SDL_ttf, which closes it even when opening fails.
    TTF_Font* f = memory ? TTF_OpenFontRW(memory, 1, pixels) : nullptr;
    if (!f && !fontFailed_)
        Log::Error("cannot open the font " + path + ": " + (bytes.empty() ? "cannot read the file" : TTF_GetError()));
    // Set after the test above, so only the first failure of any font is logged.
    fontFailed_ = fontFailed_ || !f;
    return f;
}

void TextCache::closeLeastRecentFont() {
    auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
    if (oldest->second.font) TTF_CloseFont(oldest->second.font);
    fonts_.erase(oldest);
}

// The returned entry belongs to the cache and is valid until it is forgotten, which a later text()
// or nextFrame() may do. Null means nothing to draw or a failed render; failures are not cached,
// so the next call tries again.
TextCache::Entry* TextCache::text(std::string_view str, const TextStyle& style, float alignX) {
    if (str.empty() || style.pixelSize <= 0) return nullptr;
    // Sizes round to nearest while the wrap width rounds down: at a ratio of 1.5, size 15 becomes
    // 23 and wrap 101 becomes 151. A wrap of 0 means no width limit.
    int pixels = std::max(1, int(std::lround(float(style.pixelSize) * pixelRatio_)));
    int outlinePixels = std::max(0, int(std::lround(float(style.outline) * pixelRatio_)));
    int wrap = std::max(0, int(float(style.wrapWidth) * pixelRatio_));
    int wrapAlign = alignX < 0.25f ? TTF_WRAPPED_ALIGN_LEFT : alignX > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT
                                                                              : TTF_WRAPPED_ALIGN_CENTER;
    // The fields before the first bar never contain one, so the text may hold any characters
    // without two keys colliding.
    std::string key = std::to_string(pixels) + (style.bold ? "b" : "r") + std::to_string(outlinePixels) + "/" +
                      std::to_string(wrap) + "/" + std::to_string(wrapAlign) + "|";
    key.append(str);
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    Entry entry;
    entry.source.assign(str);
    entry.style = style;
    entry.style.pixelSize = pixels;
    entry.style.outline = outlinePixels;
    entry.style.wrapWidth = wrap;
    entry.wrapAlign = wrapAlign;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* glyphs = render(entry, 0);
    entry.texture = picture(glyphs, white);
    // picture() returns null for a null surface, so past this check glyphs is known to exist.
    if (!entry.texture) {
        if (glyphs) SDL_FreeSurface(glyphs);
        return nullptr;
    }
    entry.width = glyphs->w;
    entry.height = glyphs->h;
    SDL_Surface* rim = outlinePixels > 0 ? render(entry, outlinePixels) : nullptr;
    entry.outline = picture(rim, white);
    if (rim) {
        entry.outlineWidth = rim->w;
        entry.outlineHeight = rim->h;
    }
    // Software tints its own copies of the glyphs (see tint).
    if (software_) {
        // The entry takes over both surfaces, and forget() frees them.
        entry.glyphs = glyphs;
        entry.rim = rim;
    } else {
        SDL_FreeSurface(glyphs);
        if (rim) SDL_FreeSurface(rim);
    }
    // The plain pictures, and in software the glyphs they came from and their tinted copies.
    entry.bytes = 4 * (size_t(entry.width) * size_t(entry.height) +
                       size_t(entry.outlineWidth) * size_t(entry.outlineHeight)) * (software_ ? 3 : 1);
    while (!texts_.empty() && textBytes_ + entry.bytes > kMostTextBytes) forgetLeastRecentText();
    textBytes_ += entry.bytes;
    entry.lastUsed = frame_;
    return &texts_.emplace(std::move(key), entry).first->second;
}

// The entry's text in white, with a rim of `rim` pixels (0 for the glyphs themselves).
SDL_Surface* TextCache::render(const Entry& entry, int rim) {
    const TextStyle& style = entry.style;
    TTF_Font* f = font(style.pixelSize, style.bold, rim, entry.wrapAlign);
    if (!f) return nullptr;
    const std::string& s = entry.source;
    int wrap = style.wrapWidth;
    // Wrapped rendering makes the surface as wide as the wrap width; a line
    // that fits is rendered on its own so its size is the text's.
    int lineWidth = 0;
    bool oneLine = s.find('\n') == std::string::npos && TTF_SizeUTF8(f, s.c_str(), &lineWidth, nullptr) == 0 &&
                   (wrap == 0 || lineWidth <= wrap);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = oneLine ? TTF_RenderUTF8_Blended(f, s.c_str(), white)
                                   : TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), white, Uint32(wrap));
    // Kept as plain 32-bit pixels, so a copy in another colour is a loop over them.
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    return surface;
}

// A picture of white glyphs in `colour` (or as they are, for white).
SDL_Texture* TextCache::picture(SDL_Surface* white, SDL_Color colour) {
    if (!white) return nullptr;
    SDL_Surface* surface = white;
    if (colour.r != 255 || colour.g != 255 || colour.b != 255) {
        surface = SDL_DuplicateSurface(white);
        if (!surface) return nullptr;
        Uint32 rgb = Uint32(colour.r) << 16 | Uint32(colour.g) << 8 | colour.b;
        for (int y = 0; y < surface->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            // Alpha holds the glyph's shape and stays; only the colour is replaced, so 255, 128, 0
            // writes ff8000 below it.
            for (int x = 0; x < surface->w; ++x) row[x] = (row[x] & 0xff000000u) | rgb;
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    if (surface != white) SDL_FreeSurface(surface);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// True when the tinted copies in these colours are ready to draw; false leaves the tinting to the
// caller. A colour first asked for in frame 10 returns false, and asked again in frame 11 builds
// the copies.
bool TextCache::tint(Entry& t, SDL_Color colour, SDL_Color outlineColour) {
    // Alpha is left out of the packed value, so a text that only fades keeps its copies.
    uint64_t want = uint64_t(colour.r) << 40 | uint64_t(colour.g) << 32 | uint64_t(colour.b) << 24 |
                    uint64_t(outlineColour.r) << 16 | uint64_t(outlineColour.g) << 8 | outlineColour.b;
    if (t.tinted && t.tint == want) return true;
    // Only colours kept from one frame to the next: one that changes on its own is tinted per copy.
    bool kept = t.askedTint == want && t.askedFrame == frame_ - 1;
    t.askedTint = want;
    t.askedFrame = frame_;
    if (!kept || !t.glyphs) return false;
    for (SDL_Texture** tinted : {&t.tinted, &t.tintedOutline})
        if (*tinted) SDL_DestroyTexture(*tinted);
    t.tinted = picture(t.glyphs, colour);
    t.tintedOutline = t.rim ? picture(t.rim, outlineColour) : nullptr;
    t.tint = want;
    // Glyphs and rim are kept as a pair or not at all, so a non-null tinted means the outline copy
    // exists wherever there is a rim.
    if (!t.tinted || (t.rim && !t.tintedOutline)) {
        for (SDL_Texture** picture : {&t.tinted, &t.tintedOutline})
            if (*picture) SDL_DestroyTexture(*picture);
        t.tinted = t.tintedOutline = nullptr;
    }
    return t.tinted != nullptr;
}

// Leaves the entry's pointers dangling and textBytes_ unchanged; whoever calls this must drop the
// entry and subtract its bytes.
void TextCache::forget(Entry& t) {
    for (SDL_Texture* made : {t.texture, t.outline, t.tinted, t.tintedOutline})
        if (made) SDL_DestroyTexture(made);
    for (SDL_Surface* pixels : {t.glyphs, t.rim})
        if (pixels) SDL_FreeSurface(pixels);
}

// Needs at least one text, since the minimum of an empty map cannot be dereferenced. Ages are
// frame numbers, so among texts last used in the same frame the choice is arbitrary.
void TextCache::forgetLeastRecentText() {
    auto oldest = std::min_element(texts_.begin(), texts_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
    forget(oldest->second);
    textBytes_ -= oldest->second.bytes;
    texts_.erase(oldest);
}

void TextCache::evict() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            forget(it->second);
            textBytes_ -= it->second.bytes;
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace flail
