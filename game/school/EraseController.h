#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/school/ChalkLayer.h"

namespace eng {
class Material;
class Texture2D;
struct RaycastHit;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The erasable board surface: takes the next board picture each time it becomes active, wipes a disc at
/// each hit, and counts how clean it is on a 64 x 64 sample every 0.15 s after a wipe.
class EraseController : public eng::Behaviour {
public:
    /// One board picture and the board's scale for it.
    struct BoardTextureMapping {
        eng::Vector3 scale{1.f, 1.f, 1.f};
        /// The picture's name in the sprites folder.
        std::string texture;
        static void Reflect(eng::FieldTable<BoardTextureMapping>& f);
    };

    static constexpr const char* kPictureKey = "boardTextNum";
    static constexpr const char* BrushPos = "_BrushPos";
    static constexpr const char* Radius = "_Radius";

    /// Wiping allowed; off whenever a board starts and once it is clean, on from the panel's first press.
    static inline bool canErase = false;
    /// The clean share (0..1), at most every 0.15 s and only after the board changed.
    static inline eng::Event<float> OnProgress{"EraseController.OnProgress"};
    static inline eng::Event<> OnCompleted{"EraseController.OnCompleted"};

    /// Follows the chosen picture's scale.
    eng::Ref<eng::Transform> board;
    /// In texture coordinates.
    float brushRadius = 0.05f;
    float completionThreshold = 0.98f;
    /// The authored wipe material; each preparation works on its own copy.
    std::shared_ptr<eng::Material> eraseMaterial;
    float _progressCheckInterval = 0.15f;
    std::vector<BoardTextureMapping> textureMappings;

    /// Wipes at the hit's texture coordinate, unless wiping is off or the board is clean.
    void Erase(const eng::RaycastHit& hit);
    void EraseAt(eng::Vector2 uv);

    /// The picture a stored counter picks: the counter modulo the count, a negative counter read as 0.
    static int PictureIndex(int stored, int count);

    /// A picture is up and the layer ready: the duty may run.
    bool prepared() const { return _chalk.ready(); }
    bool completed() const { return _completed; }
    int texNum() const { return _texNum; }
    ChalkLayer& chalk() { return _chalk; }
    /// The wipe material copy of the current preparation; null between runs.
    const std::shared_ptr<eng::Material>& wipeMaterial() const { return _wipe; }

    static void Reflect(eng::FieldTable<EraseController>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Prepare();
    void Free();
    void CountProgress();

    ChalkLayer _chalk;
    std::shared_ptr<eng::Texture2D> _sourceTexture;
    std::unique_ptr<eng::Texture2D> _progressTex;
    std::shared_ptr<eng::Material> _wipe;
    int _texNum = 0;
    float _timer = 0.f;
    bool _completed = false;
    bool _textureUpdated = false;
};

}  // namespace game
