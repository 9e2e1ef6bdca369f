// The build's list of scenes: the number each is known by. The ad layer tells the menu by its
// number (1).
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace content {
namespace {

const bool kIndexed = [] {
    fw::scenes::SetBuildIndex("menu", 1);
    fw::scenes::SetBuildIndex("GamePlay", 2);
    fw::scenes::SetBuildIndex("LevelPreview", 3);
    fw::scenes::SetBuildIndex("Sandbox", 4);
    return true;
}();

}  // namespace
}  // namespace content
