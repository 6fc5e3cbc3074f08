#pragma once
// How far the physical numbers of data may go: what Box2D takes for the
// shapes and bodies made from them, with room to spare. They are checked where
// the data is read (SceneBuilder for transforms, the physics components' field
// ranges), so a file past them stops the start with file, object and field.
// What nesting still makes of them (a scale within a scale, a collider far
// below its body) the physics world checks again when it makes the shape.
//
// Box2D works in floats, to a tolerance of b2_linearSlop (0.005 units):
// - Coordinates: below 4096 a float's step is at most 2^-12 (0.00024), a
//   twentieth of the slop. Positions and joint anchors stay inside, and so
//   does a shape of the largest size at the largest scale (1024 x 4).
// - Sizes from 0.1, the smallest moving shape Box2D is tuned for (its manual:
//   0.1 to 10 units): twenty slops, and an area (0.01) far above b2_epsilon,
//   below which Box2D asserts. Up to 1024, ten times the arena's walls.
// - Scales up to 4, which takes the largest size to 4096. The game's fighters
//   (9 units tall) still fit the 60-unit arena at it; scaled 12 and more they
//   jam through its walls and Box2D's solver turns them to NaN.
// - Collider offsets up to 10: a shape's inertia about its own centre must
//   stay well above what its distance from the body's origin adds to it, or
//   Box2D's mass update cancels it out and asserts (at about one float
//   epsilon of it). The smallest shape 10 units out on both axes keeps over
//   fifty epsilons.
namespace flail::bounds {

constexpr double kMaxCoordinate = 4096;
constexpr double kMinSize = 0.1;  // a box's side, a circle's diameter
constexpr double kMaxSize = 1024;
constexpr double kMaxScale = 4;
constexpr double kMaxOffset = 10;

}  // namespace flail::bounds
