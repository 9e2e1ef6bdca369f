// The shop's bicycles: the bars follow the tuning, the catalogue lists what the templates ride,
// and a showcase model is only a model.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bike/BikeControl.h"
#include "content/BikeCatalog.h"
#include "content/BikeDesigns.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {

using content::BikeRatings;
using content::BikeTuning;
using content::RateTuning;

class BikeCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        fw::log::SetEcho(false);
        fw::Engine::Get().Reset();
    }
    void TearDown() override { fw::Engine::Get().Reset(); }
};

// Each row changes one figure of the first bicycle's tuning for the better; the bar that figure
// drives must rise and the others must not move.
TEST_F(BikeCatalogTest, EachBarRisesWithTheFiguresThatDriveIt) {
    enum Bar { race, brake, handling };
    struct Row {
        const char* what;
        std::function<void(BikeTuning&)> better;
        bool raises[3];  // race, brake, handling
    };
    const Row rows[] = {
        {"less drag", [](BikeTuning& t) { t.drag = 0.2f; }, {true, false, false}},
        {"more brake torque", [](BikeTuning& t) { t.brakePower = 12000.0f; }, {false, true, false}},
        {"less weight on the same brakes", [](BikeTuning& t) { t.mass = 70.0f; }, {false, true, false}},
        {"more steering lock", [](BikeTuning& t) { t.maxSteerAngle = 36.0f; }, {false, false, true}},
        {"more grip", [](BikeTuning& t) { t.stiffness = 1.8f; }, {true, true, true}},
    };
    const BikeRatings base = RateTuning(BikeTuning{});
    for (const Row& row : rows) {
        BikeTuning t;
        row.better(t);
        const BikeRatings r = RateTuning(t);
        const float before[3] = {base.race, base.brake, base.handling};
        const float after[3] = {r.race, r.brake, r.handling};
        for (int bar : {race, brake, handling}) {
            if (row.raises[bar])
                EXPECT_GT(after[bar], before[bar]) << row.what << ", bar " << bar;
            else
                EXPECT_EQ(after[bar], before[bar]) << row.what << ", bar " << bar;
        }
    }
    // A forward limit below the top speed caps the race bar.
    BikeTuning capped;
    capped.limitForwardSpeed = 60.0f;
    EXPECT_LT(RateTuning(capped).race, base.race);
    for (const BikeRatings& r : {base, RateTuning(capped)})
        for (float bar : {r.race, r.brake, r.handling}) {
            EXPECT_GE(bar, 0.0f);
            EXPECT_LE(bar, 1.0f);
        }
}

// The shop's list: prices from 0 to 60,000 in order, bars drawn from each ride template's own
// tuning, and every bicycle after the first better than it somewhere and worse nowhere.
TEST_F(BikeCatalogTest, TheCatalogueRatesWhatEachTemplateRides) {
    const auto& bikes = content::BikeCatalog();
    ASSERT_GE(bikes.size(), 8u);
    EXPECT_EQ(bikes.front().price, 0);
    EXPECT_EQ(bikes.back().price, 60000);
    for (size_t i = 0; i < bikes.size(); ++i) {
        const content::BikeEntry& e = bikes[i];
        SCOPED_TRACE(e.name);
        if (i > 0) {
            EXPECT_GT(e.price, bikes[i - 1].price);
            EXPECT_TRUE(e.race > bikes[0].race || e.brake > bikes[0].brake || e.handling > bikes[0].handling);
            EXPECT_GE(e.race, bikes[0].race);
            EXPECT_GE(e.brake, bikes[0].brake);
            EXPECT_GE(e.handling, bikes[0].handling);
        }
        // What the ride spawns carries the tuning the bars were drawn from.
        const fw::Template* ride = fw::templates::Find(e.rideTemplate);
        ASSERT_NE(ride, nullptr);
        fw::GameObject* bike = ride->Build();
        auto* control = bike->GetComponent<BikeControl>();
        auto* body = bike->GetComponent<fw::Rigidbody>();
        ASSERT_TRUE(control && body);
        BikeTuning seen;
        seen.mass = body->mass;
        seen.drag = body->drag;
        seen.brakePower = control->bikeSetting.brakePower;
        seen.maxSteerAngle = control->bikeSetting.maxSteerAngle;
        seen.stiffness = control->bikeSetting.stiffness;
        seen.limitForwardSpeed = control->bikeSetting.LimitForwardSpeed;
        const BikeRatings r = RateTuning(seen);
        EXPECT_EQ(r.race, e.race);
        EXPECT_EQ(r.brake, e.brake);
        EXPECT_EQ(r.handling, e.handling);
        EXPECT_EQ(bike->name(), content::RideTemplateName(static_cast<int>(i)));
    }
    EXPECT_EQ(std::string(bikes[0].rideTemplate), "Bike");
}

// A showcase model turns on a turntable: the look and the rider, nothing that simulates.
TEST_F(BikeCatalogTest, AShowcaseModelIsOnlyAModel) {
    for (const content::BikeEntry& e : content::BikeCatalog()) {
        SCOPED_TRACE(e.name);
        const fw::Template* display = fw::templates::Find(e.displayTemplate);
        ASSERT_NE(display, nullptr);
        fw::GameObject* model = display->Build();
        EXPECT_EQ(model->GetComponentInChildren<fw::Rigidbody>(true), nullptr);
        EXPECT_EQ(model->GetComponentInChildren<fw::Collider>(true), nullptr);
        for (fw::Behaviour* b : model->GetComponentsInChildren<fw::Behaviour>(true))
            EXPECT_NE(dynamic_cast<fw::MeshRenderer*>(b), nullptr) << "a behaviour on " << b->gameObject().name();
        EXPECT_GT(model->GetComponentsInChildren<fw::MeshFilter>(true).size(), 10u);
    }
}

// Bicycles of one look draw the same meshes; another look draws its own.
TEST_F(BikeCatalogTest, EqualLooksShareTheirMeshes) {
    auto meshOf = [](fw::GameObject* root, const char* path) {
        return root->transform().Find(path)->gameObject().GetComponent<fw::MeshFilter>()->mesh;
    };
    fw::GameObject* ride = fw::templates::Find(content::RideTemplateName(3))->Build();
    fw::GameObject* shown = fw::templates::Find(content::DisplayTemplateName(3))->Build();
    fw::GameObject* other = fw::templates::Find(content::DisplayTemplateName(4))->Build();
    for (const char* part : {"AxleFront/WheelFront/WheelLook", "MainBody/FrameLook", "MainBody/BikeSteer/ForkLook"}) {
        SCOPED_TRACE(part);
        EXPECT_EQ(meshOf(ride, part), meshOf(shown, part));
        EXPECT_NE(meshOf(ride, part), meshOf(other, part));
    }
    EXPECT_EQ(meshOf(ride, "AxleFront/WheelFront/WheelLook"), meshOf(ride, "AxleBack/WheelBack/WheelLook"));
}

}  // namespace
