// Object paths: "#N" among same-named siblings, and the one path every object is given back by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/core/ObjectPath.h"
#include "platform/core/Value.h"
#include "platform/physics/BoxCollider.h"

namespace {

using fw::GameObject;

// Without a parent the object becomes a root of the active scene.
GameObject* Make(const char* name, GameObject* parent = nullptr) {
    return GameObject::Create(name, parent ? &parent->transform() : nullptr);
}

// Builds one tree for all the tests, in a fixed order, because sibling numbers and the first match
// of a search both follow from it. The pointers are not owned here and hold until the engine is
// reset.
class ObjectPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        fw::Engine::Get().Reset();
        // Three rivals of one name, each with a wheel.
        rivals = Make("Rivals");
        // The inner assignment runs first, so the bike exists before its wheel is made under it.
        // Bikes are numbered from 1 in paths, so bikes[1] is "Bike#2".
        for (int i = 0; i < 3; ++i) wheels[i] = Make("Wheel", bikes[i] = Make("Bike", rivals));
        // A holder whose child has the name of a later root: "Canvas/Text" finds the nested one.
        holder = Make("Holder");
        nestedText = Make("Text", Make("Canvas", holder));
        // Has to come after the nested Canvas, so that a search from the top meets the nested one
        // first.
        rootText = Make("Text", Make("Canvas"));
        hashName = Make("C#", Make("Notes"));
        // A kept object is a root among the active scene's roots, after them.
        kept = Make("Rivals");
        fw::DontDestroyOnLoad(kept);
    }
    void TearDown() override { fw::Engine::Get().Reset(); }

    GameObject* rivals = nullptr;
    GameObject* bikes[3] = {};
    GameObject* wheels[3] = {};
    GameObject *holder = nullptr, *nestedText = nullptr, *rootText = nullptr, *hashName = nullptr, *kept = nullptr;
};

TEST_F(ObjectPathTest, NumberedStepsPickSameNamedSiblingsAndEveryObjectsPathNamesOnlyIt) {
    fw::Engine& e = fw::Engine::Get();
    EXPECT_EQ(e.FindPath("Rivals/Bike"), bikes[0]);
    // "#1" means the same as no number, and Path() leaves it out.
    EXPECT_EQ(e.FindPath("Rivals/Bike#1"), bikes[0]);
    EXPECT_EQ(e.FindPath("Rivals/Bike#3/Wheel"), wheels[2]);
    // A path without a leading slash may begin below the roots, so this finds a bike without
    // naming its parent.
    EXPECT_EQ(e.FindPath("Bike#2"), bikes[1]) << "a numbered first step, at any depth";
    EXPECT_EQ(e.FindPath("Rivals/Bike#4"), nullptr);
    EXPECT_EQ(e.FindPath("Rivals#2"), kept) << "the kept scene's roots count after the active one's";

    EXPECT_EQ(bikes[0]->Path(), "Rivals/Bike");
    EXPECT_EQ(bikes[1]->Path(), "Rivals/Bike#2");
    EXPECT_EQ(wheels[2]->Path(), "Rivals/Bike#3/Wheel");
    EXPECT_EQ(kept->Path(), "Rivals#2");
    EXPECT_EQ(nestedText->Path(), "Holder/Canvas/Text");
    EXPECT_EQ(e.FindPath("Canvas/Text"), nestedText);
    EXPECT_EQ(rootText->Path(), "/Canvas/Text") << "anchored at the roots, or the nested one would be found";
    // What follows the last '#' is read as the number. Written as plain "C#" the step would have
    // an empty number, which is an error, so the 1 is spelled out here although it is left out
    // elsewhere.
    EXPECT_EQ(hashName->Path(), "Notes/C##1") << "a name holding '#' keeps its number";
    EXPECT_EQ(fw::PathStepOf(*bikes[1]), "Bike#2");
    EXPECT_EQ(fw::PathStepOf(*bikes[0]), "Bike");

    // Every object, through the path it is given, and nothing else through it.
    int objects = 0;
    e.ForEachObject([&](GameObject& go) {
        ++objects;
        EXPECT_EQ(e.FindPath(go.Path()), &go) << go.Path();
        return true;
    });
    // Rivals with three bikes and three wheels is 7, Holder with its Canvas and Text 3, the root
    // Canvas and its Text 2, Notes and "C#" 2, and the kept object 1.
    EXPECT_EQ(objects, 15);
}

TEST_F(ObjectPathTest, TypePathsStillFindTheFirstComponentOfTheirClass) {
    // The first bike gets no collider, so the answer has to come from the component's class and
    // not from the order of the bikes alone.
    bikes[1]->AddComponent<fw::BoxCollider>();
    bikes[2]->AddComponent<fw::BoxCollider>();
    EXPECT_EQ(fw::Engine::Get().FindPath("@BoxCollider"), bikes[1]);
    EXPECT_EQ(fw::Engine::Get().FindPath("@Nobody"), nullptr);
}

TEST_F(ObjectPathTest, ABadNumberIsAnErrorNamingItAndANumberPastTheCountSaysSo) {
    // Zero, a minus sign, a word, nothing at all, a fraction, a plus sign, a number too big to
    // hold, and a bad number in a step that is not the last.
    for (const char* bad : {"Rivals/Bike#0", "Rivals/Bike#-1", "Rivals/Bike#two", "Rivals/Bike#", "Rivals/Bike#1.5",
                            "Rivals/Bike#+2", "Rivals/Bike#99999999999999999999999", "Rivals#0/Bike"}) {
        SCOPED_TRACE(bad);
        const std::string path = bad;
        // Cuts out the text from '#' up to the next slash, so "Rivals#0/Bike" gives "#0". With no
        // slash after it the length runs past the end, and substr stops at the end of the string.
        const std::string number = path.substr(path.find('#'), path.find('/', path.find('#')) - path.find('#'));
        try {
            fw::Engine::Get().FindPath(path);
            // Reached only when FindPath did not throw.
            ADD_FAILURE() << "no error";
        } catch (const fw::ValueError& e) {
            EXPECT_NE(std::string(e.what()).find("bad \"" + number + "\""), std::string::npos) << e.what();
        }
    }
    // The message names the step where the search stopped, not the last one, with the count of
    // objects that do have the name. The kept object counts too, which is why "Rivals" has 2
    // below.
    EXPECT_EQ(fw::MissingObjectMessage("Rivals/Bike#4/Wheel"),
              "there is no object \"Rivals/Bike#4/Wheel\": \"Bike#4\" is past the 3 objects named \"Bike\" there");
    EXPECT_EQ(fw::MissingObjectMessage("Rivals#3"),
              "there is no object \"Rivals#3\": \"Rivals#3\" is past the 2 objects named \"Rivals\" there");
    EXPECT_EQ(fw::MissingObjectMessage("Rivals/Car"), "there is no object \"Rivals/Car\"");
}

}  // namespace
