#pragma once
// A melee weapon: lies free until a fighter's weapon-holding part touches it,
// is then welded to that part by a breakable joint and moved to the holder
// side's weapon layer, and drops again when the joint breaks or the holder
// dies. The struck body part resolves the damage it deals.
#include <string>
#include <vector>

#include "platform/physics/Physics2D.h"
#include "platform/render/Render.h"
#include "platform/scene/Component.h"

namespace flail {

class Movement;
class PickUpWeapon;
class BodyPart;

class MeleeWeapon : public Component {
public:
    Color32 colorNormal{255, 255, 255, 255};  // configured
    Color32 colorBlock{255, 255, 255, 255};   // configured: sprites tagged "BLOCKCOLOR"
    std::vector<Ref<SpriteRenderer>> sprs;
    bool used = false;                         // held
    Ref<FixedJoint2D> fixedJoint2D;
    bool ofPlayer = false;                     // holder's side; kept after a drop
    Ref<Rigidbody2D> rg2d;
    float power = 0;
    Ref<Movement> movement;              // the holder's; kept after a drop
    int wp_maskOfPlayer = 0;
    int wp_maskOfEnemy = 0;
    int MaskLimit = 0;
    float frequencyFj = 16;
    float breakForce = 3000;
    std::string layerOfBoss;                   // holder's body layer; empty while free
    Ref<PickUpWeapon> pickUp;
    Ref<BodyPart> holderBodyPart;        // the holder part
    bool blockDamage = false;
    bool unIgnore = false;
    bool attacked = false;
    bool isDagger = false;                     // configured
    bool isBaton = false;                      // configured
    bool isNunchaku = false;                   // configured: a nunchaku's parent stick
    Ref<MeleeWeapon> stickParent;        // configured on a nunchaku's child stick
    bool isNunchakuChild = false;               // configured: a nunchaku's child stick
    Ref<MeleeWeapon> stickChild;          // configured on a nunchaku's parent stick
    Ref<Transform> transAxe;                   // the axe's blade, if any
    int countBlockDamage = 0;
    int countBlockDamageLate = 0;
    Ref<BodyPart> swapTemp;              // declared, unused
    std::string tagTemp;                       // declared, unused
    bool contactPlatform = false;
    bool contactWeapon = false;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(Collision2D& collision) override;
    void OnCollisionStay2D(Collision2D& collision) override;

    void SetupStick(Rigidbody2D* holderBody, Vector3 pos, std::string layerName, bool stateOfP,
                    Movement* holderMovement, PickUpWeapon* holderPickUp, BodyPart* holderPart,
                    bool isLeft);
    void resetStick();
    void addFoce_(Vector2 direction);
    void addFoce_Pistol(Vector2 direction);
    void addFoce_Pistol_01(Vector2 direction);
    void attack_Stick(Vector2 direction, Vector2 pos);
    void resetBlockDamage();
    void fixNunchakuChild() { used = false; }
    void resetContactPlatform();
    void resetContactWeapon();

    // The weapon layer of the holder's side.
    int weaponLayer() const { return ofPlayer ? wp_maskOfPlayer : wp_maskOfEnemy; }

private:
    // How a nunchaku's child stick hangs on its parent, kept to rebuild the link.
    struct Link {
        Vector2 anchor, connectedAnchor;
        float frequency = 0, dampingRatio = 0, breakForce = 0;
        bool enableCollision = false;
    };

    void paintSprites();
    void weldTo(Rigidbody2D* holderBody);
    void releaseJoint();
    void replaceBrokenJoint();
    void reconnectLink();
    void switchLayers(bool ignore);
    // Another held weapon on this one's weapon layer (held by a fighter of the
    // same body layer, when asked) that needs its layer pair ignored.
    bool anotherHeldWeapon(bool onThisBodyLayer) const;
    void weaponOnWeapon(Collision2D& collision);
    void gunRecoil(Vector2 direction, float partRatio);
    Task delayAttacked();
    Task delayBlockDamage();
    Task delayContactPlatform();
    Task delayContactWeapon();

    Link link_;
};

}  // namespace flail
