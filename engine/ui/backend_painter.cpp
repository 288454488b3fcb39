/*
 * Turns interface quads, frames, sweeps and labels into render backend submissions. Each
 * submission takes the next order number in the painter's layer, so the order of calls is the
 * order of drawing. A clip set here stays on the backend until it is replaced, cleared or the
 * painter is destroyed.
 */
#include "engine/ui/backend_painter.h"

#include "engine/render/backend/render_backend.h"
#include "engine/render/text/text_label.h"

namespace engine {

BackendPainter::~BackendPainter() {
    if (clipped_) backend_.PopClip();
}

SpriteDraw BackendPainter::MakeDraw(const UiQuad& q, const Texture* texture) {
    SpriteDraw d;
    d.texture = texture;
    // The source rectangle is measured in the quad's own texture, so it is not applied when white_
    // stands in.
    if (texture == q.texture) {
        d.srcX = q.srcX;
        d.srcY = q.srcY;
        d.srcW = q.srcW;
        d.srcH = q.srcH;
    }
    d.dst = q.dst;
    d.angle = q.angle;
    d.center = q.center;
    d.tint = q.color;
    d.light = 1.f;  // the world's light never darkens the interface
    d.sort = Next();
    return d;
}

void BackendPainter::Quad(const UiQuad& q) {
    // The plain fill takes no angle, so a rotated colour goes through white_ as a sprite.
    if (!q.texture && (q.angle == 0 || !white_)) {
        backend_.SubmitFillRect(q.dst, q.color, Next());
        return;
    }
    backend_.SubmitSprite(MakeDraw(q, q.texture ? q.texture : white_));
}

void BackendPainter::Radial(const UiQuad& q, float fraction, float startDeg, bool clockwise) {
    const Texture* t = q.texture ? q.texture : white_;
    if (!t) return;
    backend_.SubmitRadialFill(MakeDraw(q, t), fraction, startDeg, clockwise);
}

void BackendPainter::Sliced(const UiQuad& q, SliceBorder border, float borderScale) {
    if (!q.texture) {
        Quad(q);
        return;
    }
    SpriteDraw d = MakeDraw(q, q.texture);
    d.angle = 0;
    backend_.SubmitSliced(d, border, borderScale);
}

void BackendPainter::Label(TextLabel& label, const ScreenRect& box, float alpha, float) {
    label.Draw(backend_, box, Next(), alpha, 1.f);
}

void BackendPainter::SetClip(const ScreenRect* clip) {
    // Popping first makes a new clip replace the old one instead of nesting in it.
    if (clipped_) backend_.PopClip();
    clipped_ = clip != nullptr;
    if (clip) backend_.PushClip(*clip);
}

}  // namespace engine
