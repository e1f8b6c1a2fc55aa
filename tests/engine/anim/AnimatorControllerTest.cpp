/*
 * Checks how controllers and rig constraints are filled from JSON and what becomes of bad input.
 * Enum names that do not exist come back as read errors, while references that do not fit inside a
 * controller are looked for in the log once an animator uses it. The constraint test reads three
 * components through one load context, whose callback turns paths into scene objects, and looks at
 * the results after the fixups have run.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/MultiAimConstraint.h"
#include "engine/anim/RigBuilder.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

TEST(AnimatorControllerTest, LoadsFromJsonWithItsEnumsByName) {
    auto c = test::LoadControllerFile(test::FixturePath("anim/Character.json"));
    ASSERT_EQ(c->parameters.size(), 4u);
    EXPECT_EQ(c->parameters[1].type, AnimatorControllerParameterType::Trigger);
    ASSERT_EQ(c->layers.size(), 2u);
    EXPECT_EQ(c->layers[0].transitions[2].conditions[0].mode, AnimatorConditionMode::Greater);
    // The from field is compared with a constant instead of a state name, as this transition can
    // start in any state.
    EXPECT_EQ(c->layers[0].transitions[3].from, AnimatorController::kAnyState);
    EXPECT_FALSE(c->layers[0].transitions[3].canTransitionToSelf);
    EXPECT_EQ(c->layers[0].states[0].events.size(), 2u);
    EXPECT_EQ(c->layers[1].name, "Face");
    EXPECT_FLOAT_EQ(c->layers[1].defaultWeight, 0.5f);
    // Defaults apply to what the file leaves out.
    EXPECT_FLOAT_EQ(c->layers[1].states[0].length, 1.f);
    EXPECT_FLOAT_EQ(c->layers[0].transitions[0].exitTime, 0.75f);

    // An unknown enum name gives exactly one error, which names both the enum type and the value
    // that was not understood.
    std::vector<std::string> errors;
    test::ReadController(Json::parse(R"({"parameters": [{"name": "x", "type": "Vector"}]})"), "bad.json",
                         &errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("unknown AnimatorControllerParameterType \"Vector\""), std::string::npos)
        << errors[0];
}

// Of the six transitions only the last is sound. The others each carry one mistake, and every
// message names its place by index, so the order in the JSON matters to the expected texts below.
TEST(AnimatorControllerTest, BadReferencesAreReportedWithTheirPlaceAndLeftOut) {
    test::TestWorld tw;
    RegisterAnimTypes();
    auto c = test::ReadController(Json::parse(R"({
      "parameters": [{"name": "go", "type": "Bool"}, {"name": "n", "type": "Int"}],
      "layers": [{"name": "Base Layer", "defaultState": "Sleep", "states": [
        {"name": "A"}, {"name": "B"}, {"name": "A"}, {"name": "C", "length": 0,
         "events": [{"time": 1.5, "functionName": "Late"}]}],
        "transitions": [
          {"from": "A", "to": "Bee", "conditions": [{"parameter": "go"}]},
          {"from": "Ay", "to": "B", "conditions": [{"parameter": "go"}]},
          {"from": "A", "to": "B", "conditions": [{"parameter": "went"}]},
          {"from": "A", "to": "B", "conditions": [{"mode": "Greater", "parameter": "go"}]},
          {"from": "A", "to": "B"},
          {"from": "A", "to": "B", "conditions": [{"mode": "Equals", "parameter": "n", "threshold": 1}], "duration": 0}
        ]}]
    })"),
                                  "controllers/Broken");
    // The read above is given no list for its errors; the messages are looked for in the log after
    // an animator has been asked for its state.
    Animator* a = tw.world().CreateObject("A")->AddComponent<Animator>();
    a->controller = c;
    // The default state "Sleep" does not exist, so the animator starts in the first state of the
    // layer.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A"));
    const char* expected[] = {
        ": layers[0].states[2].name: duplicate state \"A\"",
        ": layers[0].states[3].length: must be above 0",
        ": layers[0].states[3].events[0]: needs a functionName and a time in 0..1",
        ": layers[0].defaultState: unknown state \"Sleep\"",
        ": layers[0].transitions[0].to: unknown state \"Bee\"",
        ": layers[0].transitions[1].from: unknown state \"Ay\"",
        ": layers[0].transitions[2].conditions[0].parameter: unknown parameter \"went\"",
        ": layers[0].transitions[3].conditions[0].parameter: condition does not fit",
        ": layers[0].transitions[4]: needs a condition or an exit time",
    };
    for (const char* e : expected)
        EXPECT_TRUE(tw.log().Saw(e)) << e;
    // The total must match as well, so a further error, for instance about the sound transition
    // and its duration of 0, fails the test.
    EXPECT_EQ(tw.log().ErrorCount(), static_cast<int>(std::size(expected)));

    // The broken transitions are left out; the sound one still works.
    a->SetBool("go", true);
    tw.Step(2);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A"));
    // The value equals the threshold of 1, and the duration of 0 lets the switch finish within a
    // single frame.
    a->SetInteger("n", 1);
    tw.Step(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
}

TEST(AnimatorControllerTest, ConstraintValuesLoadWithTheirReferences) {
    test::TestWorld tw;
    RegisterAnimTypes();
    SceneObject* hand = tw.world().CreateObject("HandTarget");
    SceneObject* elbow = tw.world().CreateObject("ElbowHint");
    SceneObject* rig = tw.world().CreateObject("ArmRig");
    SceneObject* player = tw.world().CreateObject("Player");
    auto* ik = player->AddComponent<TwoBoneIKConstraint>();
    auto* aim = player->AddComponent<MultiAimConstraint>();
    auto* builder = player->AddComponent<RigBuilder>();

    LoadContext ctx;
    ctx.file = "player.json";
    // Looks the object up by its path in the test world. A miss sets the error text and returns
    // null, so a wrong path shows up in the check of the context's errors.
    ctx.resolveObject = [&](const Json& ref, std::string& error) -> SceneObject* {
        SceneObject* o = tw.world().Find(ref.at("path").get<std::string>());
        if (!o) error = "no object";
        return o;
    };
    // The target is passed as an untyped pointer, so the type name must match the class of the
    // object. The name is also given as the path prefix of the read.
    auto read = [&](const char* type, void* target, const char* json) {
        TypeRegistry::Instance().Find(type)->Read(target, Json::parse(json), ctx, type);
    };
    read("TwoBoneIKConstraint", ik,
         R"({"weight": 0.3, "target": {"path": "HandTarget"}, "hint": {"path": "ElbowHint"}})");
    read("MultiAimConstraint", aim,
         R"({"weight": 0.8, "sources": [{"transform": {"path": "HandTarget"}, "weight": 0.25},
                                          {"transform": {"path": "ElbowHint"}}]})");
    read("RigBuilder", builder,
         R"({"enabled": false, "layers": [{"rig": {"path": "ArmRig"}, "active": false}]})");
    // Runs after all three reads and before the checks, which look at both the references and the
    // errors gathered in the context.
    ctx.RunFixups();
    ASSERT_TRUE(ctx.errors.empty()) << ctx.errors[0];

    EXPECT_FLOAT_EQ(ik->weight, 0.3f);
    EXPECT_EQ(ik->target.Get(), &hand->transform());
    EXPECT_EQ(ik->hint.Get(), &elbow->transform());
    ASSERT_EQ(aim->sources.size(), 2u);
    EXPECT_FLOAT_EQ(aim->sources[0].weight, 0.25f);
    // The second source gives no weight and reads as 1.
    EXPECT_FLOAT_EQ(aim->sources[1].weight, 1.f);
    EXPECT_EQ(aim->sources[1].transform.Get(), &elbow->transform());
    // "enabled" ends up in the component's own enabled state, while "active" belongs to the single
    // layer.
    EXPECT_FALSE(builder->enabled());
    ASSERT_EQ(builder->layers.size(), 1u);
    EXPECT_EQ(builder->layers[0].rig.Get(), rig);
    EXPECT_FALSE(builder->layers[0].active);

    // The values are handles: a destroyed target reads as empty.
    tw.world().DestroyImmediate(hand);
    EXPECT_FALSE(ik->target);
}

}  // namespace
}  // namespace eng
