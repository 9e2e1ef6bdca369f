// Scaffolding until the ride controller's and trigger handler's behaviour lands: empty bodies
// so the pieces that name them link. Removed as each operation is written.
#include "ride/CarController.h"
#include "ride/GameManager.h"
#include "platform/core/Reflect.h"

void GameManager::Awake() { instance = this; }
void GameManager::Start() {}
void GameManager::Update() {}
void GameManager::OnDestroy() {}
void GameManager::CountTextCoroutine() {}
void GameManager::StartGame(int) {}
fw::Routine GameManager::TimerCoroutine() { co_return; }
fw::Routine GameManager::TimerCoroutineFreeMode(int) { co_return; }
void GameManager::CalculateGameTime() {}
void GameManager::Pause() {}
void GameManager::Resume() {}
void GameManager::Home() {}
void GameManager::Restart() {}
void GameManager::Next() {}
std::string GameManager::FormatTime(int) const { return {}; }
void GameManager::MissionComplete() {}
void GameManager::MissionFail(int) {}
void GameManager::WatchVideoToSkipLevel() {}
void GameManager::RewardUser() {}
void GameManager::CheckPointEnter(fw::Transform*) {}
void GameManager::DisableCheckPointText() {}
void GameManager::ResetCar(int) {}
void GameManager::ResetCarAfter() {}

FW_REFLECT(CarController) {}
void CarController::Start() {}
void CarController::Update() {}
void CarController::OnTriggerEnter(fw::Collider&) {}
void CarController::WaterEnter() {}
