/*
 * Backs an off-screen draw target with a size check and a created flag, and lists the fields that
 * reflection can reach; no pixel memory is set aside here.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace eng {

RenderTexture::RenderTexture(int w, int h, int d, RenderTextureFormat f)
    : width(w), height(h), depth(d), format(f) {}

// A refused size leaves _created as it was, so a target created earlier still counts as created.
bool RenderTexture::Create() {
    if (width < 1 || height < 1) {
        Log::Error("RenderTexture: cannot create a {}x{} target", width, height);
        return false;
    }
    _created = true;
    return true;
}

bool RenderTexture::SupportsFormat(RenderTextureFormat) {
    return true;
}

// The defaults repeat the member initialisers in the class and should change with them; label is
// not listed.
void RenderTexture::Reflect(FieldTable<RenderTexture>& f) {
    f.Add("width", &RenderTexture::width, 256)
        .Add("height", &RenderTexture::height, 256)
        .Add("depth", &RenderTexture::depth, 24)
        .Add("format", &RenderTexture::format, RenderTextureFormat::Default)
        .Add("antiAliasing", &RenderTexture::antiAliasing, 1);
}

}  // namespace eng
