/*
 * Wipes a chalk picture off a board and reports when it is clean. Enabling picks a picture by a
 * stored counter and sets up the chalk layer and the wipe material; disabling gives the renderer
 * its source picture back. Erase calls wipe the layer and mark it as changed, and Update measures
 * the result at intervals until the threshold is met. Wiping needs a successful Prepare, with
 * canErase switched on after it.
 */
#include "game/school/EraseController.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"

namespace game {

// Wraps the counter: with 3 pictures a stored 2 gives 2, Prepare then saves 3, and the next run
// gets 3 % 3 = 0. An empty list gives -1, which also avoids a modulo by zero.
int EraseController::PictureIndex(int stored, int count) {
    if (count <= 0) return -1;
    return (stored < 0 ? 0 : stored) % count;
}

void EraseController::OnEnable() {
    Prepare();
}

void EraseController::OnDisable() {
    Free();
}

void EraseController::Prepare() {
    _texNum = eng::Preferences::GetInt(kPictureKey, 0);
    _completed = false;
    _textureUpdated = false;
    _timer = 0.f;
    // The flag is static, so preparing one board stops wiping on any other too.
    canErase = false;
    const std::string& place = gameObject().name;
    int index = PictureIndex(_texNum, static_cast<int>(textureMappings.size()));
    if (index < 0) {
        eng::Log::Error("EraseController on {}: textureMappings is empty; the board cannot be erased", place);
        return;
    }
    const BoardTextureMapping& mapping = textureMappings[static_cast<size_t>(index)];
    std::shared_ptr<eng::Texture2D> picture = eng::Texture2D::Load(mapping.texture);
    if (!picture) {
        eng::Log::Error("EraseController on {}: textureMappings[{}].texture: no picture \"{}\"", place, index,
                        mapping.texture);
        return;
    }
    // Saved only after the picture has loaded, so a failed load leaves the counter where it was.
    eng::Preferences::SetInt(kPictureKey, index + 1);
    if (eng::Transform* b = board.Get()) b->SetLocalScale(mapping.scale);

    _sourceTexture = picture;
    _chalk.Reset(*picture);
    if (auto* r = gameObject().GetComponent<eng::Renderer>()) r->material()->SetMainTexture(_chalk.texture());
    _progressTex = std::make_unique<eng::Texture2D>(ChalkLayer::kSampleSize, ChalkLayer::kSampleSize,
                                                    eng::TextureFormat::RGBA32);

    _wipe =
        eraseMaterial ? eraseMaterial->Instantiate() : std::make_shared<eng::Material>("Hidden/ChalkWipe");
    // The material gets the squared radius: 0.05 is passed as 0.0025.
    _wipe->SetFloat(Radius, brushRadius * brushRadius);
}

void EraseController::Free() {
    // Must come before the layer is released, so that the renderer does not keep pointing at the
    // layer's texture.
    if (auto* r = gameObject().GetComponent<eng::Renderer>(); r && _chalk.ready())
        r->material()->SetMainTexture(_sourceTexture);
    _chalk.Release();
    _progressTex.reset();
    _sourceTexture.reset();
    _wipe.reset();
}

void EraseController::Erase(const eng::RaycastHit& hit) {
    EraseAt(hit.textureCoord);
}

void EraseController::EraseAt(eng::Vector2 uv) {
    if (!canErase || _completed || !_wipe) return;
    _textureUpdated = true;
    _wipe->SetColor(BrushPos, eng::Color{uv.x, uv.y, 0.f, 0.f});
    _chalk.Wipe(*_wipe);
}

void EraseController::Update() {
    if (_completed || !prepared()) return;
    _timer += eng::Time::deltaTime();
    if (_timer < _progressCheckInterval) return;
    // The timer restarts even when nothing was wiped, so a stroke after a pause is measured when
    // the current interval ends, not at once.
    _timer = 0.f;
    if (!_textureUpdated) return;
    _textureUpdated = false;
    CountProgress();
}

void EraseController::CountProgress() {
    _chalk.Sample(*_progressTex);
    float share = ChalkLayer::CleanShare(_progressTex->GetPixels());
    OnProgress.RaiseIfHeard(share);
    if (share < completionThreshold) return;
    // Set before the event goes out, so a listener of OnCompleted already sees completed() as true
    // and further wipes are refused.
    _completed = true;
    // The last specks the sample missed go too.
    _chalk.Clear();
    canErase = false;
    OnCompleted.RaiseIfHeard();
}

void EraseController::BoardTextureMapping::Reflect(eng::FieldTable<BoardTextureMapping>& f) {
    f.Add("scale", &BoardTextureMapping::scale, eng::Vector3{1.f, 1.f, 1.f})
        .Add("texture", &BoardTextureMapping::texture, std::string{});
}

void EraseController::Reflect(eng::FieldTable<EraseController>& f) {
    f.Add("board", &EraseController::board)
        .Add("brushRadius", &EraseController::brushRadius, 0.05f)
        .Add("completionThreshold", &EraseController::completionThreshold, 0.98f)
        .Add("eraseMaterial", &EraseController::eraseMaterial)
        .Add("_progressCheckInterval", &EraseController::_progressCheckInterval, 0.15f)
        .Add("textureMappings", &EraseController::textureMappings);
}

}  // namespace game
