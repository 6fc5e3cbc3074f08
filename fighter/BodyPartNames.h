#pragma once
// The names of a fighter's body parts and marker points, as the fighter
// templates spell them: the blanks and their absence are part of the names.
namespace flail::PartNames {

inline constexpr char kHead[] = "HeadPlayer";
inline constexpr char kNeck[] = "1Quad_Nect ";
inline constexpr char kTorsoTop[] = "2Quad_NECT (2)_1_top";
inline constexpr char kTorsoBottom[] = "1Quad_Nect (1)_2_bot";
inline constexpr char kUpperArmLeft[] = "2Quad_Hand_Left";
inline constexpr char kUpperArmRight[] = "2Quad_Hand_Right";
inline constexpr char kLowerArmLeft[] = "2Quad_Hand_Left (1)";
inline constexpr char kLowerArmRight[] = "2Quad_Hand_Right(1)";
inline constexpr char kUpperLegLeft[] = "3Quad_Leg_Left";
inline constexpr char kUpperLegRight[] = "3Quad_Leg_Right";
inline constexpr char kLowerLegLeft[] = "3Quad_Leg_Left (1)";
inline constexpr char kLowerLegRight[] = "3Quad_Leg_Right (1)";

// Where attack forces are applied, on each striking part and the upper legs.
inline constexpr char kPointForce[] = "PointForce";
// The point the camera and the spawners track: the player's and an enemy's.
inline constexpr char kFollowPoint[] = "FollowPoint";
inline constexpr char kCenterPoint[] = "CenterPoint";

}  // namespace flail::PartNames
