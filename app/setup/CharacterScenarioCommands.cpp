/*
 * Lets a scenario check where a scene object is and how far it has gone. The distance check leaves
 * a small counting component on the object it watches, which adds up movement each frame between
 * two calls of the command; the position check keeps no state and just compares the current place.
 * Both handlers return true on every path and report failure only by filling `error`.
 */
#include "app/setup/CharacterScenarioCommands.h"

#include <string>

#include "engine/backend/ScenarioScript.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Format.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

namespace {

// Adds up the way its object goes, frame by frame, so a walk that ends where it began still counts.
class WalkedDistance : public eng::Behaviour {
public:
    // Sum since the probe was added or since the last expect-moved on this object, which sets it
    // back to zero.
    float walked = 0.f;

protected:
    // Takes the starting place from the object, so the first Update doesn't count the distance
    // from the world origin as walked.
    void Start() override { _last = transform().position(); }
    void Update() override {
        eng::Vector3 now = transform().position();
        // Measured in all three axes, so climbing counts, and so does a jump from one frame to the
        // next. One metre out and one metre back gives 2, not 0.
        walked += glm::length(now - _last);
        _last = now;
    }

private:
    eng::Vector3 _last{0.f};
};

// Reads `count` numbers starting at argument `from`. The index isn't checked here, so the caller
// must have checked the number of arguments first. On failure `out` may already be partly filled.
bool ParseFloats(const eng::ScenarioScript::Command& cmd, size_t from, float* out, size_t count,
                 std::string& error) {
    try {
        for (size_t i = 0; i < count; ++i)
            out[i] = std::stof(cmd.args[from + i]);
    } catch (const std::exception&) {
        error = "expected numbers, got \"" + cmd.rest + "\"";
        return false;
    }
    return true;
}

}  // namespace

void RegisterCharacterScenarioCommands() {
    static bool done = false;
    if (done) return;
    done = true;
    // The first call for a path starts counting the way it goes; each later one fails unless it went
    // at least the given distance (0.5 m by default) since the previous call.
    eng::ScenarioScript::RegisterCommand(
        "expect-moved",
        [](eng::World& world, const eng::ScenarioScript::Command& cmd, int, std::string& error) {
            if (cmd.args.empty() || cmd.args.size() > 2) {
                error = "expect-moved needs PATH [METRES]";
                return true;
            }
            float least = 0.5f;
            // With PATH alone nothing is parsed and the default distance stands.
            if (cmd.args.size() == 2 && !ParseFloats(cmd, 1, &least, 1, error)) return true;
            eng::SceneObject* object = world.Find(cmd.args[0]);
            if (!object) {
                error = "expect-moved: no object " + cmd.args[0];
                return true;
            }
            // The count lives on the object itself, so an object destroyed and created again under
            // the same path starts over with a first call that can't fail.
            auto* probe = object->GetComponent<WalkedDistance>();
            if (!probe) {
                object->AddComponent<WalkedDistance>();
                return true;
            }
            // Going exactly the given distance passes. With 0.5 asked, 0.3 m fails and 0.5 m does
            // not.
            if (probe->walked < least)
                error = eng::Format("expect-moved: {} went only {} m", cmd.args[0], probe->walked);
            // Reset after a failure too, so the next call judges only its own stretch.
            probe->walked = 0.f;
            return true;
        });
    eng::ScenarioScript::RegisterCommand(
        "expect-near",
        [](eng::World& world, const eng::ScenarioScript::Command& cmd, int, std::string& error) {
            // X, Y, Z and the radius, in that order, from arguments 1 to 4.
            float v[4];
            if (cmd.args.size() != 5) {
                error = "expect-near needs PATH X Y Z RADIUS";
                return true;
            }
            if (!ParseFloats(cmd, 1, v, 4, error)) return true;
            eng::SceneObject* object = world.Find(cmd.args[0]);
            if (!object) {
                error = "expect-near: no object " + cmd.args[0];
                return true;
            }
            eng::Vector3 at = object->transform().position();
            // The radius is a sphere, so height counts, and its edge still passes. For `PATH 1 0 2
            // 0.5`, an object at (1, 0, 2.4) is 0.4 away and passes; at (1, 0, 2.6) it is 0.6 away
            // and fails.
            if (glm::length(at - eng::Vector3{v[0], v[1], v[2]}) > v[3])
                error = eng::Format("expect-near: {} stands at ({}, {}, {})", cmd.args[0], at.x, at.y, at.z);
            return true;
        });
}

}  // namespace game
