#pragma once
// The world's landmark pieces, shared by the props a designer places and the looks of the
// trigger volumes: arches with banners, flags, coins, gifts, balloons.
#include <memory>

#include <glm/mat4x4.hpp>

#include "content/LevelData.h"
#include "platform/render/Mesh.h"

namespace world {

/// An arch over the track at the origin of `m`, spanning `span` m along x, `height` m to its
/// beam; a finish arch's banner is chequered, a start's carries the accent colour.
void AddArch(fw::Mesh& mesh, const glm::mat4& m, float span, float height, const Look& look, bool finish);
/// A pole `height` m tall at the origin of `m`; its pennant is a separate mesh so it can sway.
void AddFlagPole(fw::Mesh& mesh, const glm::mat4& m, float height);
/// A pennant hanging from its pole's top at the origin, flying along +x.
std::shared_ptr<fw::Mesh> PennantMesh(fw::Color colour);
/// A gold coin standing upright, facing along z, `radius` m.
std::shared_ptr<fw::Mesh> CoinMesh(float radius);
/// A wrapped present `size` m on a side with a ribbon and a bow.
std::shared_ptr<fw::Mesh> GiftMesh(float size, fw::Color paper, fw::Color ribbon);
/// A cloud of soft lumps, about 12 m long along x at the origin of `m`.
void AddCloud(fw::Mesh& mesh, const glm::mat4& m, unsigned seed);
/// A bunch of three balloons on strings, `height` m from the knot to the top.
std::shared_ptr<fw::Mesh> BalloonsMesh(float height, const Look& look);

}  // namespace world
