#pragma once
// CarController: on the player's bicycle, the reactions to the world's tagged volumes and
// obstacles: checkpoints, the finish, water, coins, gifts, vanishing scenery and hammers.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace fw {
class Collider;
class ParticleSystem;
struct Collision;
}  // namespace fw

class BikeControl;

class CarController : public fw::Behaviour {
    FW_COMPONENT(CarController, fw::Behaviour)

    fw::Ref<fw::Transform> m_Transform;          ///< object link: the bicycle's own transform, taken at start
    fw::Ref<BikeControl> bikeControl;            ///< object link: the bicycle's physics controller, taken at start
    fw::Ref<fw::ParticleSystem> checkPointPS;    ///< object link: played when a checkpoint is passed
    fw::Ref<fw::ParticleSystem> coinsPS;         ///< object link: played when a coin is picked up
    fw::Ref<fw::Behaviour> bikeAnimation;        ///< object link: the rider's animation in the bicycle's children, taken at start
    int checkPointCounter = 0;                   ///< the next checkpoint of the P key
    std::string CheckPoint = "CheckPoint";       ///< tag of checkpoints
    std::string EndPoint = "EndPoint";           ///< tag of the finish
    std::string Water = "Water";                 ///< tag of water
    std::string Dancing = "Dancing";             ///< tag of scenery that vanishes when touched
    std::string Coin = "Coin";                   ///< tag of coins
    std::string Gift = "Gift";                   ///< tag of gifts
    std::string Hammer = "Hammer";               ///< tag of swinging hammers

    void Start() override;
    void Update() override;
    void OnTriggerEnter(fw::Collider& other) override;
    /// A hammer throws the rider off, unless the rider is already down.
    void OnCollisionEnter(fw::Collision& collision) override;
    void WaterEnter();

private:
    /// Adds coins from a pickup and shows the new balance on the HUD.
    void Collect(int coins);
    float ownDrag = 0.0f;  ///< 1/s, the bicycle's linear drag when it started, put back after water
};
