#include "content/RideEffects.h"

#include "content/AdPlacements.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "ride/GameManager.h"

namespace content {
namespace {

using fw::Color;

/// A one-off burst; the ride controller moves it where it happens and plays it.
fw::ParticleSystem* Burst(const char* name, int count, float lifetime, float speed, float size, Color color) {
    auto* ps = fw::GameObject::Create(name)->AddComponent<fw::ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = false;
    ps->duration = 0.3f;
    ps->rateOverTime = 0.0f;
    ps->burstCount = count;
    ps->startLifetime = lifetime;
    ps->startSpeed = speed;
    ps->startSize = size;
    ps->startColor = color;
    return ps;
}

}  // namespace

void BuildRideEffects(GameManager& game) {
    game.waterSplashPS = Burst("WaterSplash", 70, 1.0f, 5.0f, 0.35f, Color::Rgb(200, 230, 255, 220));
    // Foam lingers low and slow where the splash was.
    game.waterFoamPS = Burst("WaterFoam", 40, 2.0f, 1.2f, 0.6f, Color::Rgb(250, 252, 255, 200));
    game.giftPSConfetti = Burst("GiftConfetti", 80, 1.4f, 4.0f, 0.18f, Color::Rgb(255, 90, 170));
    game.giftPSCoin = Burst("GiftCoins", 24, 1.0f, 3.0f, 0.3f, Color::Rgb(255, 200, 40));

    // Chevrons that scroll along a track, and two that pulse: shared by name with the levels.
    fw::Material* arrows = fw::Material::Get(kArrowsMaterial, fw::MaterialMode::Transparent, Color::White());
    arrows->texture = "stripes";
    arrows->textureColorA = Color::Rgb(255, 255, 255, 230);
    arrows->textureColorB = Color::Rgb(255, 255, 255, 0);
    game.arrowsMat = arrows;
    game.arrowRed = fw::Material::Get(kArrowRedMaterial, fw::MaterialMode::Transparent, Color::Rgb(240, 60, 50));
    game.arrowGreen = fw::Material::Get(kArrowGreenMaterial, fw::MaterialMode::Transparent, Color::Rgb(60, 220, 90));

    // The interstitial at a ride's end: Home, Restart and Next activate it.
    fw::GameObject* ads = fw::GameObject::Create("AdsCallerEnd");
    ads->SetActive(false);
    MakeAdPlacement(ads, Adscaller_Vexa::AdLocation::GameEnd);
    game.adsCallerEnd = ads;
}

}  // namespace content
