/*
 * Stores a shared audio clip in JSON as its name and loads it again by that name.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"

// Lets character components list their clips by name in templates, like any other field.
template <>
struct eng::Codec<std::shared_ptr<eng::AudioClip>> {
    static std::string Name() { return "audio clip name"; }
    static void Read(const Json& j, std::shared_ptr<eng::AudioClip>& out, LoadContext& ctx,
                     const std::string& path) {
        // Cleared first, so null, an empty name or a wrong type leaves no clip instead of the
        // earlier one; only the wrong type is reported.
        out.reset();
        if (j.is_null()) return;
        if (!j.is_string()) {
            ctx.Error(path, "expected an audio clip name");
            return;
        }
        const std::string name = j.get<std::string>();
        if (!name.empty()) out = eng::AudioClip::Load(name);
    }
    static Json Write(const std::shared_ptr<eng::AudioClip>& c) { return c ? Json(c->name) : Json(nullptr); }
};
