#pragma once
// Text for the drawing back end: each distinct string and style is rendered
// with SDL_ttf once, as white glyphs (and a rim), kept while it is drawn and
// forgotten some seconds after it last was, or sooner, the one drawn longest
// ago first, when the texts would hold more than kMostTextBytes. Fonts are
// opened per size and style, at most kMostFonts at once. (A window resized
// step by step asks for every text at a new size at every step.) All fonts
// read from one copy in memory of each font file.
// On SDL's software renderer, where tinting each copy is slow, a text that
// keeps its colours from one frame to the next also gets pictures in them.
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Color;
struct _TTF_Font;

namespace flail {

struct TextStyle {
    int pixelSize = 14;     // in screen units
    bool bold = false;
    int outline = 0;        // rim width in screen units, 0 for none
    int wrapWidth = 0;      // screen units; 0 wraps only at line breaks
};

// Where the project's text fonts are (project.json "rendering": {"font", "boldFont"}).
std::string fontPath(bool bold);

class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        SDL_Texture* outline = nullptr;
        int width = 0, height = 0;               // pixels of the plain text
        int outlineWidth = 0, outlineHeight = 0;
        long long lastUsed = 0;
        SDL_Texture* tinted = nullptr;           // in software: the glyphs and rim in their kept colours
        SDL_Texture* tintedOutline = nullptr;
        SDL_Surface* glyphs = nullptr;           // the white glyphs and rim, to tint from
        SDL_Surface* rim = nullptr;
        uint64_t tint = 0, askedTint = 0;        // both colours, packed
        long long askedFrame = -1;
        std::string source;
        TextStyle style;                         // in pixels
        int wrapAlign = 0;
        size_t bytes = 0;                        // of its pictures, about
    };

    // Fonts open at once; the one used longest ago is closed first.
    static constexpr size_t kMostFonts = 32;
    // The texts' pictures together; a fight's HUD and titles hold a few MB.
    static constexpr size_t kMostTextBytes = size_t(64) << 20;

    TextCache(SDL_Renderer* renderer, float pixelRatio, bool software);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Counts frames; every second forgets what was not drawn for a while.
    void nextFrame();
    // The text in `style` (screen units) wrapped towards `alignX` (0..1 from
    // the left), rendered now if it is new; null when it cannot be.
    Entry* text(std::string_view text, const TextStyle& style, float alignX);
    // Whether the entry now has pictures in these colours (software only).
    bool tint(Entry& entry, SDL_Color colour, SDL_Color outlineColour);
    size_t size() const { return texts_.size(); }
    size_t openFonts() const { return fonts_.size(); }
    size_t textBytes() const { return textBytes_; }

private:
    struct OpenFont {
        _TTF_Font* font = nullptr;  // null: it could not be opened
        unsigned long long lastUsed = 0;
    };

    _TTF_Font* font(int pixels, bool bold, int outline, int wrapAlign);
    _TTF_Font* open(const std::string& path, int pixels);
    void closeLeastRecentFont();
    SDL_Surface* render(const Entry& entry, int rim);
    SDL_Texture* picture(SDL_Surface* white, SDL_Color colour);
    void forget(Entry& entry);
    void forgetLeastRecentText();
    void evict();

    SDL_Renderer* renderer_;
    float pixelRatio_;
    bool software_;
    long long frame_ = 0;
    bool fontFailed_ = false;
    unsigned long long fontUses_ = 0;
    std::unordered_map<std::string, OpenFont> fonts_;
    std::unordered_map<std::string, std::string> fontFiles_;  // each file's bytes by path, read once
    std::unordered_map<std::string, Entry> texts_;
    size_t textBytes_ = 0;
};

}  // namespace flail
