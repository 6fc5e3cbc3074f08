#pragma once
// What a sprite renderer or an image draws: one of the built-in shapes or a
// picture (a PNG under assets/sprites/). In scene data a sprite is written as
// its name: "box", "roundedBox", "circle", "capsule", "ring", or a picture
// path such as "flags/flag3" (for assets/sprites/flags/flag3.png).
#include <string>
#include <string_view>

#include "platform/data/FieldCodec.h"
#include "platform/core/Math.h"

namespace flail {

enum class Shape { Box, RoundedBox, Circle, Capsule, Ring, Picture };

struct Sprite {
    Shape shape = Shape::Box;
    std::string picture;  // path under assets/sprites/ without ".png"; Picture only

    Sprite() = default;
    Sprite(Shape s) : shape(s) {}
    // A shape name or a picture path.
    static Sprite named(std::string_view name);
    std::string name() const;
    bool isPicture() const { return shape == Shape::Picture; }
    // Size in pixels: the picture's, or 100 x 100 for shapes.
    Vector2 pixelSize() const;
    bool operator==(const Sprite& o) const { return shape == o.shape && picture == o.picture; }
};

template <>
struct FieldCodec<Sprite> {
    static void read(const nlohmann::json& j, Sprite& out, LoadContext&);
};

}  // namespace flail
