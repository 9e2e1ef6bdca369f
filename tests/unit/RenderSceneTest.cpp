// The scene model the renderer draws from, headless: which camera is main, that its matrices
// keep the game's left-handed numbers, and that the bicycle's look is whole and turns with it.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "content/BikeTemplate.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {

class RenderSceneTest : public ::testing::Test {
protected:
    void SetUp() override { fw::Engine::Get().Reset(); }
    void TearDown() override { fw::Engine::Get().Reset(); }
};

TEST_F(RenderSceneTest, MainIsTheEnabledCameraWithTheHighestDepth) {
    EXPECT_EQ(fw::Camera::main(), nullptr);
    auto* low = fw::GameObject::Create("Low")->AddComponent<fw::Camera>();
    auto* high = fw::GameObject::Create("High")->AddComponent<fw::Camera>();
    high->depth = 2.0f;
    EXPECT_EQ(fw::Camera::main(), high);
    high->SetEnabled(false);
    EXPECT_EQ(fw::Camera::main(), low);
    high->SetEnabled(true);
    high->gameObject().SetActive(false);
    EXPECT_EQ(fw::Camera::main(), low);
}

TEST_F(RenderSceneTest, CameraSeesForwardWithRightOnTheRight) {
    auto* cam = fw::GameObject::Create("Cam")->AddComponent<fw::Camera>();
    cam->transform().SetPosition({0.0f, 1.0f, -5.0f});
    glm::mat4 vp = cam->projectionMatrix(16.0f / 9.0f) * cam->viewMatrix();
    auto ndc = [&](fw::Vec3 p) {
        glm::vec4 c = vp * glm::vec4(p, 1.0f);
        return fw::Vec3(c) / c.w;
    };
    fw::Vec3 ahead = ndc({0.0f, 1.0f, 5.0f});
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
    EXPECT_GT(ahead.z, -1.0f);
    EXPECT_LT(ahead.z, 1.0f);
    EXPECT_GT(ndc({1.0f, 1.0f, 5.0f}).x, 0.0f) << "+x is to the right on screen";
    EXPECT_GT(ndc({0.0f, 2.0f, 5.0f}).y, 0.0f) << "+y is up on screen";
    EXPECT_GT(ndc({0.0f, 1.0f, 50.0f}).z, ahead.z) << "further is deeper";
    // Behind the camera is not drawn.
    glm::vec4 behind = vp * glm::vec4(0.0f, 1.0f, -10.0f, 1.0f);
    EXPECT_LT(behind.w, 0.0f);
}

// What the renderer leaves out: only spheres wholly outside the camera's view or the sun's box.
TEST_F(RenderSceneTest, FrustumLeavesOutOnlyWhatIsWhollyOutside) {
    auto* cam = fw::GameObject::Create("Cam")->AddComponent<fw::Camera>();
    cam->transform().SetPosition({0.0f, 1.0f, 0.0f});  // looking along +z
    const fw::Frustum view(cam->projectionMatrix(16.0f / 9.0f) * cam->viewMatrix());
    const glm::mat4 sun = glm::orthoLH_NO(-10.0f, 10.0f, -10.0f, 10.0f, -5.0f, 5.0f);
    const fw::Frustum box(sun);
    struct Case {
        const char* name;
        const fw::Frustum& f;
        fw::Vec3 centre;
        float radius;  // m
        bool seen;
    };
    const std::vector<Case> cases = {
        {"ahead", view, {0, 1, 20}, 1, true},
        {"behind", view, {0, 1, -20}, 1, false},
        {"behind but big enough to reach round the camera", view, {0, 1, -3}, 5, true},
        {"far off to the left", view, {-200, 1, 20}, 1, false},
        {"straddling the left edge", view, {-40, 1, 20}, 30, true},
        {"high above", view, {0, 300, 20}, 1, false},
        {"past the far plane", view, {0, 1, cam->farClipPlane + 50.0f}, 1, false},
        {"inside the sun's box", box, {9, -9, 0}, 0.5f, true},
        {"beside it", box, {12, 0, 0}, 1, false},
        {"touching its side", box, {10.5f, 0, 0}, 1, true},
        {"beyond its depth", box, {0, 0, 7}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.f.Sees(c.centre, c.radius), c.seen);
    }
}

TEST_F(RenderSceneTest, TheBicycleLookIsWholeAndItsWheelsTurnWithTheWheels) {
    const fw::Template* bike = fw::templates::Find(content::kBikeTemplate);
    ASSERT_NE(bike, nullptr);
    fw::GameObject* root = fw::Instantiate(*bike, {0.0f, 0.0f, 0.0f}, fw::kIdentity);
    ASSERT_NE(root, nullptr);

    auto renderers = root->GetComponentsInChildren<fw::MeshRenderer>();
    ASSERT_GE(renderers.size(), 10u);
    for (fw::MeshRenderer* r : renderers) {
        SCOPED_TRACE(r->gameObject().Path());
        ASSERT_NE(r->material, nullptr);
        auto* f = r->GetComponent<fw::MeshFilter>();
        ASSERT_TRUE(f && f->mesh);
        ASSERT_FALSE(f->mesh->indices.empty());
        for (uint32_t i : f->mesh->indices) ASSERT_LT(i, f->mesh->positions.size());
    }

    for (const char* wheel : {"AxleFront/WheelFront", "AxleBack/WheelBack"}) {
        SCOPED_TRACE(wheel);
        fw::Transform* w = root->transform().Find(wheel);
        ASSERT_NE(w, nullptr);
        fw::Transform* look = w->Find("WheelLook");
        ASSERT_NE(look, nullptr);
        ASSERT_NE(look->GetComponent<fw::MeshFilter>(), nullptr);
        // The tyre's top moves forward as the wheel rolls forward about its x axis.
        fw::Vec3 top = look->TransformPoint({0.0f, 0.3f, 0.0f});
        w->SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
        fw::Vec3 turned = look->TransformPoint({0.0f, 0.3f, 0.0f});
        EXPECT_GT(glm::length(turned - top), 0.1f);
        EXPECT_NEAR(turned.x, top.x, 1e-4f) << "it turns about x, in the wheel's plane";
    }
}

}  // namespace
