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

TextCache::~TextCache() {
    for (auto& [key, t] : texts_) forget(t);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

void TextCache::nextFrame() {
    ++frame_;
    if (frame_ % 60 == 0) evict();
}

TTF_Font* TextCache::font(int pixels, bool bold, int outlinePixels, int wrapAlign) {
    std::string key = std::to_string(pixels) + (bold ? "b" : "r") + std::to_string(outlinePixels) + "/" +
                      std::to_string(wrapAlign);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    std::string path = fontPath(bold);
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixels);
    if (!f) {
        if (!fontFailed_) Log::Error("cannot open the font " + path + ": " + TTF_GetError());
        fontFailed_ = true;
    } else {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        TTF_SetFontOutline(f, outlinePixels);
        TTF_SetFontWrappedAlign(f, wrapAlign);
    }
    fonts_[key] = f;
    return f;
}

TextCache::Entry* TextCache::text(std::string_view str, const TextStyle& style, float alignX) {
    if (str.empty() || style.pixelSize <= 0) return nullptr;
    int pixels = std::max(1, int(std::lround(float(style.pixelSize) * pixelRatio_)));
    int outlinePixels = std::max(0, int(std::lround(float(style.outline) * pixelRatio_)));
    int wrap = std::max(0, int(float(style.wrapWidth) * pixelRatio_));
    int wrapAlign = alignX < 0.25f ? TTF_WRAPPED_ALIGN_LEFT : alignX > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT
                                                                              : TTF_WRAPPED_ALIGN_CENTER;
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
        entry.glyphs = glyphs;
        entry.rim = rim;
    } else {
        SDL_FreeSurface(glyphs);
        if (rim) SDL_FreeSurface(rim);
    }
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
            for (int x = 0; x < surface->w; ++x) row[x] = (row[x] & 0xff000000u) | rgb;
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    if (surface != white) SDL_FreeSurface(surface);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

bool TextCache::tint(Entry& t, SDL_Color colour, SDL_Color outlineColour) {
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
    if (!t.tinted || (t.rim && !t.tintedOutline)) {
        for (SDL_Texture** picture : {&t.tinted, &t.tintedOutline})
            if (*picture) SDL_DestroyTexture(*picture);
        t.tinted = t.tintedOutline = nullptr;
    }
    return t.tinted != nullptr;
}

void TextCache::forget(Entry& t) {
    for (SDL_Texture* made : {t.texture, t.outline, t.tinted, t.tintedOutline})
        if (made) SDL_DestroyTexture(made);
    for (SDL_Surface* pixels : {t.glyphs, t.rim})
        if (pixels) SDL_FreeSurface(pixels);
}

void TextCache::evict() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            forget(it->second);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace flail
