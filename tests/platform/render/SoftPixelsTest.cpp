// Pixels written straight into the software renderer's surface must come out
// exactly as SDL's own fills and blends would have made them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/render/internal/SoftPixels.h"

using namespace flail::internal;

namespace {
// Runs each drawing twice, once through SDL's software renderer and once through SoftPixels, and
// demands identical bytes. A SurfacePair gives both sides the same starting pattern, the same clip
// is set on each, and differing rows are counted once SDL has flushed. Both tests repeat this for
// a format without alpha and one with it, where the target's alpha must match too.
constexpr int kSurfaceW = 40, kSurfaceH = 30;

// Owns both surfaces. `pixels` is attached to the memory of `byUs`, so use it only while the pair
// lives; a copied pair would free the surfaces twice.
struct SurfacePair {
    SDL_Surface* bySdl;
    SDL_Surface* byUs;
    SoftPixels pixels;

    explicit SurfacePair(Uint32 format) {
        bySdl = SDL_CreateRGBSurfaceWithFormat(0, kSurfaceW, kSurfaceH, 32, format);
        byUs = SDL_CreateRGBSurfaceWithFormat(0, kSurfaceW, kSurfaceH, 32, format);
        // Some of everything underneath, the same in both.
        for (int y = 0; y < kSurfaceH; ++y)
            for (int x = 0; x < kSurfaceW; ++x) {
                // x * y wraps at 256: at (39, 29) it is 1131, kept as 107. Alpha runs from 200
                // down to 83, so an ARGB8888 target starts neither clear nor solid.
                Uint32 v = SDL_MapRGBA(bySdl->format, Uint8(x * 6), Uint8(y * 8), Uint8(x * y), Uint8(200 - x * 3));
                static_cast<Uint32*>(bySdl->pixels)[y * bySdl->pitch / 4 + x] = v;
                static_cast<Uint32*>(byUs->pixels)[y * byUs->pitch / 4 + x] = v;
            }
        pixels.attach(byUs->pixels, byUs->pitch, kSurfaceW, kSurfaceH, format == SDL_PIXELFORMAT_ARGB8888);
    }
    ~SurfacePair() {
        SDL_FreeSurface(bySdl);
        SDL_FreeSurface(byUs);
    }
    // Counts rows, not pixels. Just the 160 bytes of picture in each row are compared, since the
    // pitch may add padding; a pixel's fourth byte counts in both formats.
    int differing() const {
        int n = 0;
        for (int y = 0; y < kSurfaceH; ++y)
            n += std::memcmp(static_cast<Uint8*>(bySdl->pixels) + y * bySdl->pitch,
                             static_cast<Uint8*>(byUs->pixels) + y * byUs->pitch, kSurfaceW * 4) != 0;
        return n;
    }
};
}  // namespace

TEST(SoftPixelsTest, WritesWhatSdlsFillsAndBlendsWrite) {
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
        SurfacePair pair(format);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(pair.bySdl);
        ASSERT_NE(sdl, nullptr);
        SDL_Rect clip{5, 4, 28, 20};
        SDL_RenderSetClipRect(sdl, &clip);
        // SDL takes a width and height, this clip takes end edges: 5 + 28 = 33 and 4 + 20 = 24.
        pair.pixels.clip(5, 4, 33, 24);
        // Rows that cross the clip and the edges of the picture.
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, 250, 120, 7, 255);
        SDL_Rect opaque{-3, 2, 20, 6};
        SDL_RenderFillRect(sdl, &opaque);
        for (int y = 2; y < 8; ++y) pair.pixels.fill(y, -3, 17, 250, 120, 7);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        for (Uint8 alpha : {Uint8(1), Uint8(77), Uint8(128), Uint8(254), Uint8(255)}) {
            SDL_SetRenderDrawColor(sdl, 30, 200, 99, alpha);
            // The rows are 11, 15, 12, 12 and 13, so alpha 254 blends over what 128 left.
            SDL_Rect row{10, 10 + alpha % 9, 40, 1};
            SDL_RenderFillRect(sdl, &row);
            pair.pixels.blend(10 + alpha % 9, 10, 50, 30, 200, 99, alpha);
            SDL_SetRenderDrawColor(sdl, 255, 255, 255, alpha);
            SDL_RenderDrawPoint(sdl, 6 + alpha % 20, 20);
            pair.pixels.blendPixel(6 + alpha % 20, 20, 255, 255, 255, alpha);
        }
        SDL_SetRenderDrawColor(sdl, 255, 0, 0, 255);
        SDL_RenderDrawPoint(sdl, 2, 2);  // outside the clip
        pair.pixels.blendPixel(2, 2, 255, 0, 0, 255);
        // SDL queues draws; the surface may lack them until this flush.
        SDL_RenderFlush(sdl);
        EXPECT_EQ(pair.differing(), 0) << SDL_GetPixelFormatName(format);
        SDL_DestroyRenderer(sdl);
    }
}

// White glyphs copied in a colour and faded: the way a fading title is drawn.
TEST(SoftPixelsTest, BlendsAColouredFadedPictureAsSdlCopiesIt) {
    SDL_Surface* glyphs = SDL_CreateRGBSurfaceWithFormat(0, 23, 17, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(glyphs, nullptr);
    // White throughout, so the colour mod becomes the drawn colour. Alpha alone varies: at (7, 0),
    // 259 wraps to 3.
    for (int y = 0; y < glyphs->h; ++y)
        for (int x = 0; x < glyphs->w; ++x)
            static_cast<Uint32*>(glyphs->pixels)[y * glyphs->pitch / 4 + x] =
                Uint32((x * 37 + y * 11) % 256) << 24 | 0xffffffu;  // every coverage from clear to solid
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888})
        for (Uint8 fade : {Uint8(255), Uint8(200), Uint8(31)}) {
            SurfacePair pair(format);
            SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(pair.bySdl);
            ASSERT_NE(sdl, nullptr);
            SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, glyphs);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(texture, 255, 204, 51);
            SDL_SetTextureAlphaMod(texture, fade);
            SDL_Rect clip{5, 4, 28, 20};
            SDL_RenderSetClipRect(sdl, &clip);
            pair.pixels.clip(5, 4, 33, 24);
            // The clip cuts the first copy at the left and top, leaving x 5 to 18, and the second
            // at the right and bottom, leaving x 20 to 32.
            for (SDL_Rect at : {SDL_Rect{-4, 2, 23, 17}, SDL_Rect{20, 12, 23, 17}}) {
                SDL_RenderCopy(sdl, texture, nullptr, &at);
                pair.pixels.blendPicture(glyphs->pixels, glyphs->pitch, 23, 17, at.x, at.y, 255, 204, 51, fade);
            }
            SDL_RenderFlush(sdl);
            EXPECT_EQ(pair.differing(), 0) << SDL_GetPixelFormatName(format) << " faded to " << int(fade);
            SDL_DestroyTexture(texture);
            SDL_DestroyRenderer(sdl);
        }
    SDL_FreeSurface(glyphs);
}
