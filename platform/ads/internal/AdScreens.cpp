/*
 * Builds the two ad screens as widget trees and hands them back without showing progress, counting
 * down or reacting to a press. Both start from a root canvas, then nest objects placed by anchor
 * fractions of their parent, so the layout scales with the screen. The page builder returns
 * references to the parts that change while an ad runs, and its caller drives them. When no root
 * can be made, nothing else is built and the result is empty.
 */
#include "platform/ads/internal/AdScreens.h"

#include "platform/ads/internal/LocalAdUnit.h"
#include "platform/data/Project.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIWidgets.h"

namespace flail::internal {
namespace {

// Above every canvas of the game: an ad covers the whole game.
constexpr int kPageOrder = 32000, kBannerOrder = 31000;

// With a zero sizeDelta the rectangle is exactly the anchor box, so the anchors alone set place
// and size, as fractions of the parent.
GameObject* child(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax) {
    GameObject* object = parent.scene()->CreateObject(name, &parent.transform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->sizeDelta = {0, 0};
    return object;
}

Image* fill(GameObject& object, Color color, bool takesPresses = true) {
    auto* image = object.AddComponent<Image>();
    image->color = color;
    image->raycastTarget = takesPresses;
    return image;
}

Text* label(GameObject& parent, const std::string& name, const std::string& text, int size, Vector2 anchorMin,
            Vector2 anchorMax, bool bold = false) {
    auto* t = child(parent, name, anchorMin, anchorMax)->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = bold;
    t->color = Color::white();
    return t;
}

// Returns null when makeAdScreen gives no root, so callers must check before adding children. The
// root must already carry a Canvas.
GameObject* canvas(const std::string& name, int order) {
    GameObject* root = makeAdScreen(name, order);
    if (!root) return nullptr;
    auto* c = root->GetComponent<Canvas>();
    const auto& layers = ProjectSettings::get().sortingLayers;
    // The last sorting layer in the project's list; with an empty list the canvas keeps the layer
    // it had.
    if (!layers.empty()) c->sortingLayerName = layers.back();
    return root;
}

}  // namespace

AdPage makeAdPage(const std::string& title, const std::string& body, bool withProgress) {
    AdPage page;
    GameObject* root = canvas("AdScreen", kPageOrder);
    // The caller gets a page whose references are all empty.
    if (!root) return page;
    page.root = root;
    // The backdrop takes every press: nothing of the game can be touched under an ad.
    GameObject* back = child(*root, "Backdrop", {0, 0}, {1, 1});
    fill(*back, {0.06f, 0.07f, 0.12f, 1});
    GameObject* card = child(*back, "Card", {0.2f, 0.22f}, {0.8f, 0.8f});
    // The card takes no presses, so one that lands on it is left to the backdrop behind.
    fill(*card, {0.16f, 0.3f, 0.52f, 1}, false);
    label(*card, "Title", title, 44, {0, 0.72f}, {1, 0.95f}, true);
    label(*card, "Body", body, 26, {0.05f, 0.3f}, {0.95f, 0.7f});
    page.countdown = label(*back, "Countdown", "", 28, {0.2f, 0.1f}, {0.8f, 0.2f});
    if (withProgress) {
        GameObject* bar = child(*card, "Bar", {0.1f, 0.1f}, {0.9f, 0.18f});
        fill(*bar, {0, 0, 0, 0.4f}, false);
        page.progress = fill(*child(*bar, "Fill", {0, 0}, {1, 1}), {1, 0.8f, 0.2f, 1}, false);
        // The bar starts empty; without withProgress, page.progress stays null.
        page.progress->fillAmount = 0;
    }
    GameObject* close = child(*back, "Close", {0.86f, 0.86f}, {0.98f, 0.97f});
    // Unlike the card, this image keeps the default of taking presses, which the button needs.
    fill(*close, {0.85f, 0.85f, 0.88f, 1});
    page.close = close->AddComponent<Button>();
    label(*close, "Label", "CLOSE", 24, {0, 0}, {1, 1}, true)->color = {0.1f, 0.1f, 0.12f, 1};
    return page;
}

Ref<GameObject> makeBannerStrip(const std::string& text, BannerPosition at) {
    GameObject* root = canvas("AdBanner", kBannerOrder);
    if (!root) return nullptr;
    // The standard 320 x 50 banner, centred on its edge; presses go through to the game.
    float halfWidth = 160.f / 1280, height = 50.f / 720;
    // Anchors count from the bottom: Top gives 1 - 50/720, about 0.931, so the strip spans 0.931
    // to 1, and 0.375 to 0.625 across.
    float y0 = at == BannerPosition::Top ? 1 - height : 0;
    GameObject* strip = child(*root, "Strip", {0.5f - halfWidth, y0}, {0.5f + halfWidth, y0 + height});
    // A house banner: the game's own offer on its colours, with the small
    // "AD" badge every banner carries.
    fill(*strip, {0.11f, 0.17f, 0.3f, 1}, false);
    GameObject* badge = child(*strip, "Badge", {0.02f, 0.25f}, {0.13f, 0.75f});
    fill(*badge, {1, 0.82f, 0.25f, 1}, false);
    label(*badge, "Label", "AD", 14, {0, 0}, {1, 1}, true)->color = {0.1f, 0.1f, 0.12f, 1};
    // Starts at 0.15, just right of the badge, which ends at 0.13.
    label(*strip, "Text", text, 16, {0.15f, 0}, {0.98f, 1}, true);
    return root;
}

}  // namespace flail::internal
