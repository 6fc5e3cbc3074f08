/*
 * Maps names to sprites and back, and finds the pixel size of pictures. A name in the shape table
 * gives that shape and anything else is taken as a picture name, so a picture named like a shape
 * cannot be reached by name. Only the codec checks that the picture file exists.
 */
#include "platform/render/Sprite.h"

#include <SDL_image.h>

#include <array>
#include <map>

#include "platform/data/Project.h"

namespace flail {
namespace {
constexpr std::array<std::pair<Shape, std::string_view>, 5> kShapeNames{{
    {Shape::Box, "box"}, {Shape::RoundedBox, "roundedBox"}, {Shape::Circle, "circle"},
    {Shape::Capsule, "capsule"}, {Shape::Ring, "ring"}}};
}  // namespace

Sprite Sprite::named(std::string_view name) {
    for (auto& [shape, shapeName] : kShapeNames)
        if (shapeName == name) return Sprite(shape);
    Sprite s(Shape::Picture);
    s.picture = std::string(name);
    return s;
}

std::string Sprite::name() const {
    for (auto& [s, shapeName] : kShapeNames)
        if (s == shape) return std::string(shapeName);
    return picture;
}

// Results are cached by picture name for the rest of the run, including the 100 x 100 fallback for
// a file that is missing or fails to load. A picture changed on disk later keeps its old size
// here.
Vector2 Sprite::pixelSize() const {
    if (!isPicture()) return {100, 100};
    static std::map<std::string, Vector2, std::less<>> sizes;
    if (auto it = sizes.find(picture); it != sizes.end()) return it->second;
    Vector2 size{100, 100};
    if (auto file = Assets::resolve("sprites", picture, ".png")) {
        if (SDL_Surface* s = IMG_Load(file->string().c_str())) {
            size = {float(s->w), float(s->h)};
            SDL_FreeSurface(s);
        }
    }
    sizes.emplace(picture, size);
    return size;
}

void FieldCodec<Sprite>::read(const nlohmann::json& j, Sprite& out, LoadContext&) {
    if (j.is_null()) {
        out = Sprite{};
        return;
    }
    if (!j.is_string()) throw LoadError("expected a shape name or a picture path, got " + describeJsonKind(j));
    Sprite s = Sprite::named(j.get<std::string>());
    if (s.isPicture()) {
        auto file = Assets::resolve("sprites", s.picture, ".png");
        if (!file || !std::filesystem::exists(*file))
            throw LoadError("no shape or picture named \"" + s.picture + "\"");
    }
    // Assigned only after the checks pass, so a LoadError leaves out as it was.
    out = std::move(s);
}

}  // namespace flail
