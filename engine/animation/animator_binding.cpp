/*
 * Resolves an animator controller's tracks and events against a live object tree, then writes
 * animated values through the result. Bind flattens every clip into shared arrays: tracks point at
 * property slots, events at receiver ranges, and each clip keeps only begin/count pairs into them.
 * Apply samples a clip's tracks and writes through the slots, while WriteDefaults puts back
 * bind-time values that the clip leaves alone. Bind has to run first, since the writers do nothing
 * while bound_ is false. Objects are held through handles and looked up again on each use.
 */
#include "engine/animation/animator_binding.h"

#include "engine/animation/animator_controller.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

void AnimatorBinding::Clear() {
    bound_ = false;
    properties_.clear();
    tracks_.clear();
    clips_.clear();
    events_.clear();
    receivers_.clear();
    animated_.clear();
}

// Rebuilds everything from scratch. The defaults are read from the objects as they stand now, so
// values already altered by animation at this moment would become the new defaults.
void AnimatorBinding::Bind(SceneObject& root, const AnimatorController& controller) {
    Clear();
    for (size_t ci = 0; ci < controller.clips.size(); ++ci) {
        const AnimationClip& clip = controller.clips[ci];
        ClipInfo info;
        info.trackBegin = static_cast<uint32_t>(tracks_.size());
        for (size_t ti = 0; ti < clip.tracks.size(); ++ti) {
            const AnimationTrack& t = clip.tracks[ti];
            // Property -1 marks an unresolved track until a slot is found or created below.
            Track bt{static_cast<int>(ti), -1};
            SceneObject* target = &root;
            // An empty path means the root itself; other paths are looked up from the root's
            // transform.
            if (!t.path.empty()) {
                Transform* tr = root.transform().Find(t.path);
                target = tr ? &tr->gameObject() : nullptr;
            }
            SpriteRenderer* renderer = target ? target->GetComponent<SpriteRenderer>() : nullptr;
            // Only these three properties live on the renderer. Transform and Active tracks bind
            // without one, and their slot then simply holds no renderer.
            const bool needsRenderer = t.property == AnimProperty::Sprite ||
                                       t.property == AnimProperty::Color ||
                                       t.property == AnimProperty::Material;
            if (!target || (needsRenderer && !renderer)) {
                Log::Warn("animation: clip '%s' animates '%s' on %s, which %s", clip.name.c_str(),
                          t.path.c_str(), root.name().c_str(),
                          target ? "has no SpriteRenderer" : "does not exist");
                // The unresolved track is still stored, with property -1, so the clip's range
                // keeps one entry per source track. Apply skips it, and the rest of the clip still
                // plays.
                tracks_.push_back(bt);
                continue;
            }
            // One property slot per (object, property, material, components).
            for (size_t pi = 0; pi < properties_.size(); ++pi) {
                // The mask is part of the key: a track for x alone (mask 1) and one for x and y
                // (mask 3) on the same object get separate slots. Tracks in different clips with
                // an equal key share one slot, and so one default.
                const Property& p = properties_[pi];
                if (p.object.Is(target) && p.property == t.property && p.materialId == t.materialId &&
                    p.mask == t.mask)
                    bt.property = static_cast<int>(pi);
            }
            if (bt.property < 0) {
                Property p;
                p.object.Reset(target);
                p.renderer.Reset(renderer);
                p.property = t.property;
                p.materialId = t.materialId;
                p.mask = t.mask;
                const Transform& tf = target->transform();
                // Reads the starting value that WriteDefaults later restores. This runs only when
                // the slot is created, so later tracks sharing it don't read it again. All
                // components are stored, and the mask is applied on writing.
                switch (t.property) {
                    case AnimProperty::Sprite:
                        p.defaultSprite.Reset(renderer->sprite());
                        break;
                    case AnimProperty::Color: {
                        Color c = renderer->color;
                        p.defaults[0] = c.r, p.defaults[1] = c.g, p.defaults[2] = c.b, p.defaults[3] = c.a;
                        break;
                    }
                    case AnimProperty::Position: {
                        Vec3 v = tf.localPosition();
                        p.defaults[0] = v.x, p.defaults[1] = v.y, p.defaults[2] = v.z;
                        break;
                    }
                    case AnimProperty::Scale: {
                        Vec3 v = tf.localScale();
                        p.defaults[0] = v.x, p.defaults[1] = v.y, p.defaults[2] = v.z;
                        break;
                    }
                    case AnimProperty::Rotation:
                        p.defaults[0] = tf.localEulerZ();
                        break;
                    case AnimProperty::Active:
                        p.defaults[0] = target->activeSelf() ? 1.f : 0.f;
                        break;
                    case AnimProperty::Material:
                        p.defaults[0] = renderer->GetMaterialFloat(t.materialId);
                        break;
                }
                properties_.push_back(p);
                bt.property = static_cast<int>(properties_.size() - 1);
            }
            // Stores the slot as an index, because properties_ may still reallocate while later
            // tracks are bound.
            tracks_.push_back(bt);
        }
        info.trackCount = static_cast<uint32_t>(tracks_.size()) - info.trackBegin;
        info.eventBegin = static_cast<uint32_t>(events_.size());
        for (const AnimationEvent& ev : clip.events) {
            EventInfo ei;
            ei.first = static_cast<uint32_t>(receivers_.size());
            // Only the root's own components are searched, not those of child objects. Each one
            // with a matching method becomes a receiver, in component order.
            for (const auto& comp : root.components()) {
                if (comp->isRemoved()) continue;
                if (const MethodInfo* m = comp->type().FindMethod(ev.function))
                    receivers_.push_back({Handle<Component>(comp.get()), m});
            }
            ei.count = static_cast<uint32_t>(receivers_.size()) - ei.first;
            if (ei.count == 0)
                Log::Warn("animation: event '%s' of clip '%s' has no receiver on %s", ev.function.c_str(),
                          clip.name.c_str(), root.name().c_str());
            // Events without receivers are stored too, so that an index into the clip's event list
            // stays valid as an offset from eventBegin.
            events_.push_back(ei);
        }
        info.eventCount = static_cast<uint32_t>(events_.size()) - info.eventBegin;
        clips_.push_back(info);
    }
    // Built after all clips because the row width is the final property count. With 3 properties,
    // clip 1 and property 2 land at 1 * 3 + 2 = 5.
    animated_.assign(clips_.size() * properties_.size(), 0);
    for (size_t ci = 0; ci < clips_.size(); ++ci)
        for (uint32_t k = 0; k < clips_[ci].trackCount; ++k) {
            int p = tracks_[clips_[ci].trackBegin + k].property;
            if (p >= 0) animated_[ci * properties_.size() + static_cast<size_t>(p)] = 1;
        }
    // Set last, once all tables are complete.
    bound_ = true;
}

// The component is checked at call time because it may have been destroyed, removed or disabled
// since Bind, or by an earlier receiver of the same event.
void AnimatorBinding::CallOne(const Receiver& r) {
    Component* c = r.component.Get();
    // Switched-off components get no calls, as they get no other callbacks.
    if (c && !c->isRemoved() && c->enabled()) r.method->call(*c);
}

// Does nothing if the object is gone. Values not covered by the mask keep what the object has now,
// so other code can drive them.
void AnimatorBinding::Write(Property& p, const float v[4]) {
    SceneObject* obj = p.object.Get();
    if (!obj) return;
    Transform& t = obj->transform();
    // Bits 1, 2 and 4 select x, y and z. With mask 5, a current (1, 2, 3) and v = (10, 20, 30)
    // give (10, 2, 30).
    auto masked = [&](Vec3 cur) {
        if (p.mask & 1) cur.x = v[0];
        if (p.mask & 2) cur.y = v[1];
        if (p.mask & 4) cur.z = v[2];
        return cur;
    };
    switch (p.property) {
        case AnimProperty::Position:
            t.SetLocalPosition(masked(t.localPosition()));
            break;
        case AnimProperty::Scale:
            t.SetLocalScale(masked(t.localScale()));
            break;
        case AnimProperty::Rotation:
            t.SetLocalEulerZ(v[0]);
            break;
        case AnimProperty::Color:
            if (SpriteRenderer* r = p.renderer.Get()) {
                if (p.mask & 1) r->color.r = v[0];
                if (p.mask & 2) r->color.g = v[1];
                if (p.mask & 4) r->color.b = v[2];
                if (p.mask & 8) r->color.a = v[3];
            }
            break;
        case AnimProperty::Material:
            if (SpriteRenderer* r = p.renderer.Get()) r->SetMaterialFloat(p.materialId, v[0]);
            break;
        case AnimProperty::Active:
            // Numbers above 0.5 mean active. SetActive is called only on a real change, since it
            // can run callbacks.
            if (obj->activeSelf() != (v[0] > 0.5f)) obj->SetActive(v[0] > 0.5f);
            break;
        case AnimProperty::Sprite:
            break;  // handled by the callers: it is a handle, not numbers
    }
}

void AnimatorBinding::Apply(const AnimatorController& controller, int clip, float time) {
    // Checks both tables, because the controller's clip list may have changed since Bind.
    if (!bound_ || clip < 0 || static_cast<size_t>(clip) >= clips_.size() ||
        static_cast<size_t>(clip) >= controller.clips.size())
        return;
    const ClipInfo& ci = clips_[static_cast<size_t>(clip)];
    const AnimationClip& c = controller.clips[static_cast<size_t>(clip)];
    // Activation last: it runs other components' callbacks, which may change anything.
    for (int pass = 0; pass < 2; ++pass) {
        for (uint32_t k = 0; k < ci.trackCount; ++k) {
            const Track& bt = tracks_[ci.trackBegin + k];
            // Skips unresolved tracks, and indices past the end if the clip now has fewer tracks
            // than were bound.
            if (bt.property < 0 || static_cast<size_t>(bt.track) >= c.tracks.size()) continue;
            const AnimationTrack& t = c.tracks[static_cast<size_t>(bt.track)];
            // Pass 0 takes all tracks except Active ones, and pass 1 takes only those.
            if ((t.property == AnimProperty::Active) != (pass == 1)) continue;
            Property& p = properties_[static_cast<size_t>(bt.property)];
            if (t.property == AnimProperty::Sprite) {
                SpriteRenderer* r = p.renderer.Get();
                Sprite* s = t.SampleSprite(time);
                // A null sample leaves the current sprite in place, and an unchanged one is not
                // set again.
                if (r && s && r->sprite() != s) r->SetSprite(s);
                continue;
            }
            float v[4];
            t.Sample(time, v);
            Write(p, v);
        }
    }
}

// Uses the same two passes as Apply, so activation is again written last.
void AnimatorBinding::WriteDefaults(int clip) {
    if (!bound_) return;
    const size_t n = properties_.size();
    // A clip of -1, as an empty state has, is not known, so every property goes back to its
    // default.
    const bool known = clip >= 0 && static_cast<size_t>(clip) < clips_.size();
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            Property& p = properties_[i];
            if ((p.property == AnimProperty::Active) != (pass == 1)) continue;
            // Looks up this clip's row in the table: with n = 3, clip 1 skips property 2 if entry
            // 5 is set.
            if (known && animated_[static_cast<size_t>(clip) * n + i]) continue;
            if (p.property == AnimProperty::Sprite) {
                SpriteRenderer* r = p.renderer.Get();
                Sprite* s = p.defaultSprite.Get();
                if (r && s && r->sprite() != s) r->SetSprite(s);
                continue;
            }
            Write(p, p.defaults);
        }
    }
}

}  // namespace engine
