#include "ride/CarTutorial.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "ride/GameManager.h"

FW_REFLECT(CarTutorial) { d.Field("Tutorial", &CarTutorial::Tutorial); }

void CarTutorial::OnTriggerEnter(fw::Collider& other) {
    fw::GameObject& volume = other.gameObject();
    // The frame and both wheels may all touch the volume in one step: it acts once.
    if (!volume.CompareTag(Tutorial) || !volume.activeInHierarchy()) return;
    volume.SetActive(false);
    if (GameManager* ride = GameManager::instance.Get()) ride->TutorialVolumeEntered();
}
