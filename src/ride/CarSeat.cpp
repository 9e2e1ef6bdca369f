#include "ride/CarSeat.h"

#include <algorithm>
#include <cmath>

#include "bike/BikeControl.h"
#include "bike/CarMovement.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "ride/GameManager.h"
#include "riders/BikeCamera.h"

FW_REFLECT(CarSeat) {
    d.Field("car", &CarSeat::car);
    d.Field("bike", &CarSeat::bike);
    d.Field("hint", &CarSeat::hint);
    d.Field("marker", &CarSeat::marker);
    d.Field("driving", &CarSeat::driving);
    d.Field("reach", &CarSeat::reach);
    d.Field("enterSpeed", &CarSeat::enterSpeed);
    d.Field("doorSide", &CarSeat::doorSide);
    d.Field("clearance", &CarSeat::clearance);
    d.Field("climb", &CarSeat::climb);
    d.Field("halfLength", &CarSeat::halfLength);
    d.Field("worldMin", &CarSeat::worldMin);
    d.Field("worldMax", &CarSeat::worldMax);
    d.Op("GetIn", &CarSeat::GetIn);
    d.Op("GetOut", &CarSeat::GetOut);
    d.Op("CanGetIn", &CarSeat::CanGetIn);
    d.Op("DoorSpot", &CarSeat::DoorSpot);
}

namespace {

BikeCamera* ChaseCamera() {
    GameManager* game = GameManager::instance.Get();
    return game ? game->bikeCamera.Get() : nullptr;
}

}  // namespace

void CarSeat::Start() {
    if (!car) car = GetComponent<CarMovement>();
    if (car) car->SetEnabled(false);  // parked: the keys ride the bicycle
    GameManager* game = GameManager::instance.Get();
    if (!hint && game && game->gameplayPanel) {
        using fw::ui::RectLayout;
        fw::GameObject* g = fw::ui::MakeText(&game->gameplayPanel->transform(), "CarHintText",
                                             RectLayout::At({0.5f, 1}, {0, -120}, {760, 56}), "", 38);
        hint = g->GetComponent<fw::Text>();
        hint->outline = true;
        hint->color = fw::Color::Rgb(255, 236, 120);
        g->SetActive(false);
    }
}

BikeControl* CarSeat::RiddenBicycle() const {
    BikeCamera* cam = ChaseCamera();
    return cam ? cam->bikeScript.Get() : nullptr;
}

fw::Vec3 CarSeat::DoorSpot() const { return transform().position() - transform().right() * doorSide; }

bool CarSeat::CanGetIn() const {
    if (driving || !car || fw::Time::timeScale() <= 0.0f) return false;
    const BikeControl* b = RiddenBicycle();
    BikeCamera* cam = ChaseCamera();
    if (!b || !cam || !cam->isActiveAndEnabled() || b->crash || !b->activeControl) return false;
    if (std::abs(b->speed) >= enterSpeed) return false;
    fw::Vec3 d = b->transform().position() - DoorSpot();
    d.y = 0.0f;
    return glm::length(d) < reach;
}

void CarSeat::ShowHint(const char* text) {
    if (!hint) return;
    const bool show = text != nullptr;
    if (show) hint->text = text;
    if (hint->gameObject().activeSelf() != show) hint->gameObject().SetActive(show);
}

void CarSeat::GetIn() {
    if (!CanGetIn()) return;
    BikeControl* b = RiddenBicycle();
    bike = b;
    b->activeControl = false;
    b->accelFwd = b->accelBack = b->steerAmount = 0.0f;
    b->brake = false;
    if (fw::Rigidbody* body = b->myRigidbody.Get()) {
        // Parked on its stand: nothing the car does can knock it over.
        body->SetVelocity(fw::Vec3(0.0f));
        body->SetAngularVelocity(fw::Vec3(0.0f));
        body->isKinematic = true;
    }
    BikeCamera* cam = ChaseCamera();
    cam->target = &gameObject();
    // A car is longer and higher than a bicycle: the chase view stands back for it.
    bikeDistance_ = cam->distance;
    bikeHeight_ = cam->height;
    cam->distance = bikeDistance_ * kCarViewScale;
    cam->height = bikeHeight_ * kCarViewScale;
    car->SetEnabled(true);
    driving = true;
}

void CarSeat::Park() {
    if (!car) return;
    car->MySpeed = 0.0f;
    car->IsDriving = false;
    car->SetEnabled(false);
}

void CarSeat::GetOut() {
    if (!driving) return;
    driving = false;
    Park();
    BikeControl* b = bike.Get();
    bike = nullptr;
    if (!b) return;
    // The rider steps out at the door with the bicycle, headed the way the car is.
    fw::Vec3 spot = DoorSpot();
    float ground = transform().position().y;
    GroundAt(spot, ground);
    spot.y = ground + 0.3f;
    b->transform().SetPositionAndRotation(spot, fw::Euler({0.0f, transform().eulerAngles().y, 0.0f}));
    if (fw::Rigidbody* body = b->myRigidbody.Get()) {
        body->SetVelocity(fw::Vec3(0.0f));
        body->SetAngularVelocity(fw::Vec3(0.0f));
        body->isKinematic = false;
    }
    b->activeControl = true;
    if (BikeCamera* cam = ChaseCamera()) {
        cam->target = &b->gameObject();
        cam->distance = bikeDistance_;
        cam->height = bikeHeight_;
    }
}

void CarSeat::Update() {
    // The ride ended or the bicycle went away while driving: hand everything back.
    BikeCamera* cam = ChaseCamera();
    if (driving && (!bike || !cam || !cam->isActiveAndEnabled())) GetOut();
    const bool paused = fw::Time::timeScale() <= 0.0f;
    // Paused, the car hears no key either: its thrust is counted per frame, not per second.
    if (car) car->SetEnabled(driving && !paused);
    if (marker && marker->activeSelf() == driving) marker->SetActive(!driving);
    if (!paused && fw::Input::GetKeyDown(kKey)) {
        if (driving) GetOut();
        else GetIn();
    }
    ShowHint(driving ? kLeaveHint : CanGetIn() ? kDriveHint : nullptr);
}

bool CarSeat::GroundAt(fw::Vec3 at, float& height) const {
    fw::RaycastHit hit;
    fw::QueryFilter filter;
    filter.staticOnly = true;
    filter.ignoreUnder = &transform();
    if (!fw::Physics::Raycast(at + fw::Vec3(0.0f, climb + 2.0f, 0.0f), {0.0f, -1.0f, 0.0f}, 50.0f, hit, filter))
        return false;
    height = hit.point.y;
    return true;
}

bool CarSeat::WaterAt(fw::Vec3 at) const {
    fw::RaycastHit hit;
    fw::QueryFilter filter;
    filter.hitTriggers = true;
    filter.ignoreUnder = &transform();
    return fw::Physics::Raycast(at + fw::Vec3(0.0f, climb + 2.0f, 0.0f), {0.0f, -1.0f, 0.0f}, climb + 4.0f, hit, filter) &&
           hit.collider && hit.collider->gameObject().tag() == kWaterTag;
}

void CarSeat::LateUpdate() {
    // The car moves itself without physics; here it is kept where a car can be.
    fw::Vec3 p = transform().position();
    if (!hasLastGood_) {
        lastGood_ = p;
        hasLastGood_ = true;
    }
    if (p == lastGood_) return;
    p = fw::Vec3(std::clamp(p.x, worldMin.x, worldMax.x), p.y, std::clamp(p.z, worldMin.y, worldMax.y));
    auto flat = [](fw::Vec3 a, fw::Vec3 b) { return glm::length(fw::Vec2(a.x - b.x, a.z - b.z)); };
    if (const BikeControl* b = bike.Get()) {
        // Closer than `clearance` only ever moving away: it gets in and out beside the bicycle.
        const fw::Vec3 at = b->transform().position();
        if (flat(p, at) < clearance && flat(p, at) < flat(lastGood_, at)) p = lastGood_;
    }
    // The end that leads must find ground it can climb and no water: a trunk, a rock or the pond
    // holds the car back before its nose is in it.
    fw::Vec3 heading(p.x - lastGood_.x, 0.0f, p.z - lastGood_.z);
    if (glm::length(heading) > 1e-5f) {
        const fw::Vec3 nose = p + glm::normalize(heading) * halfLength;
        float noseGround = lastGood_.y;
        if ((GroundAt(nose, noseGround) && noseGround - lastGood_.y > climb) || WaterAt(nose)) p = lastGood_;
    }
    float ground = p.y;
    if (GroundAt(p, ground)) {
        if (ground - lastGood_.y > climb) p = lastGood_;
        else p.y = ground;
    }
    // Held where it was, it pushes on with its wheels turning; its speed is the driver's business.
    transform().SetPosition(p);
    lastGood_ = p;
}
