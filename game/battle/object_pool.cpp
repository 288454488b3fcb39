/*
 * Keeps inactive objects in one ring queue per template name and reuses them before instantiating
 * more. GetObject selects the queue and HandOut pops until an entry proves valid; PushObject
 * derives the key from the object's own name, and Park queues and deactivates it. Both directions
 * rely on the flag and ticket in PoolMember, so outdated entries may stay in a ring until they are
 * popped and skipped. Parking and reuse both bump the life serial, which empties life handles from
 * before.
 */
#include "game/battle/object_pool.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/battle/pool_member.h"

using engine::Handle;
using engine::SceneObject;

engine::Handle<ObjectPool> ObjectPool::instance_;

namespace {

constexpr std::string_view kClone = "(Clone)";

template <class F>
void ForSubtree(SceneObject& o, F&& f) {
    f(o);
    for (engine::Transform* ch : o.transform().children())
        ForSubtree(ch->gameObject(), f);
}

// Removes every occurrence, so "A(Clone)(Clone)" yields the key "A".
void StripClone(std::string& s) {
    for (size_t at = s.find(kClone); at != std::string::npos; at = s.find(kClone, at))
        s.erase(at, kClone.size());
}

}  // namespace

void ObjectPool::Queue::Push(Entry e) {
    // Also covers the empty ring, whose size of 0 could not be used in the modulo below. Entries
    // are copied out in queue order: with size 8 and head 5, slot 5 goes to slot 0 and slot 4 to
    // slot 7, which is why head restarts at 0.
    if (count == ring.size()) {
        std::vector<Entry> grown(ring.empty() ? 8 : ring.size() * 2);
        for (size_t i = 0; i < count; ++i)
            grown[i] = ring[(head + i) % ring.size()];
        ring.swap(grown);
        head = 0;
    }
    ring[(head + count) % ring.size()] = e;
    ++count;
}

bool ObjectPool::Queue::Pop(Entry& out) {
    if (count == 0) return false;
    out = ring[head];
    // The freed slot keeps no handle to an object that is about to be in use.
    ring[head] = Entry{};
    head = (head + 1) % ring.size();
    --count;
    return true;
}

void ObjectPool::OnCreate() {
    instance_ = Handle<ObjectPool>(this);
}

void ObjectPool::OnDestroy() {
    // A pool of an unloaded scene must not be reached through Instance.
    if (instance_.Get() == this) instance_.Reset();
}

ObjectPool::Queue* ObjectPool::FindQueue(const std::string& key) {
    auto it = queues_.find(key);
    return it == queues_.end() ? nullptr : it->second.get();
}

// The returned reference stays valid while other kinds are added, which HandOut and Reserve need
// because waking an object may create queues.
ObjectPool::Queue& ObjectPool::QueueFor(const std::string& key) {
    if (Queue* q = FindQueue(key)) return *q;
    auto q = std::make_unique<Queue>();
    q->key = key;
    q->instanceName = key + std::string(kClone);
    Queue& ref = *q;
    queues_.emplace(key, std::move(q));
    return ref;
}

SceneObject* ObjectPool::GetObject(const SceneObject* tmpl) {
    if (!tmpl) return nullptr;
    return HandOut(QueueFor(tmpl->name()), tmpl);
}

SceneObject* ObjectPool::GetObject(const engine::TemplateRef& tmpl) {
    if (tmpl.empty()) return nullptr;
    // The queue remembers its template, so the hot path does no lookup by name.
    if (Queue* q = FindQueue(tmpl.name))
        if (const SceneObject* t = q->tmpl.Get()) return HandOut(*q, t);
    // Reached when the kind has no queue yet or its queue holds no live template; the key then
    // comes from the template's own name.
    return GetObject(tmpl.Get());
}

SceneObject* ObjectPool::GetObject(std::string_view templateName) {
    return GetObject(engine::Templates::Find(templateName));
}

SceneObject* ObjectPool::HandOut(Queue& q, const SceneObject* tmpl) {
    // A queue first created by PushObject has no template until this point.
    if (!q.tmpl) {
        q.tmpl.Reset(const_cast<SceneObject*>(tmpl));
    } else if (q.tmpl.Get() != tmpl && !q.reportedClash) {
        q.reportedClash = true;
        engine::Log::Error("object pool: two templates share the name %s; their instances are mixed",
                           q.key.c_str());
    }
    // Local, not a member: an enable hook that asks the pool again gets an object of its own.
    SceneObject* working = nullptr;
    Entry e;
    // Entries that fail a check are dropped for good. An object parked with ticket 1, switched on
    // outside the pool and parked again has entries 1 and 2; entry 1 no longer matches and is
    // skipped.
    while (!working && q.Pop(e)) {
        SceneObject* o = e.obj.Get();
        if (!o || o->isDestroying()) continue;
        auto* m = o->GetComponent<PoolMember>();
        if (!m || !m->parked || m->ticket != e.ticket) continue;  // a stale entry of an earlier park
        m->parked = false;
        if (o->activeSelf()) continue;  // someone took it back into use; it is no longer parked
        working = o;
    }
    if (working) {
        // Life handles taken while the object was parked expire before its enable hooks run.
        ForSubtree(*working, [](SceneObject& s) { s.BumpLifeSerial(); });
    } else {
        // Only reached when the queue had nothing reusable, so made grows only when demand exceeds
        // the parked stock.
        working = engine::Instantiate(*tmpl);
        if (!working) return nullptr;
        ++instancesMade_;
        ++q.made;
        working->AddComponent<PoolMember>();
        if (SceneObject* holder = HolderFor(q)) working->transform().SetParent(&holder->transform(), true);
    }
    // Last, so that enable hooks see the object unparked and under its holder.
    working->SetActive(true);
    return working;
}

void ObjectPool::Reserve(float factor) {
    // Written as a negation so that NaN returns too.
    if (!(factor > 1)) return;
    // Kinds first: handing out may make new kinds (an object that asks for another as it wakes).
    std::vector<Queue*> kinds;
    kinds.reserve(queues_.size());
    for (auto& [key, q] : queues_)
        kinds.push_back(q.get());
    std::vector<SceneObject*> taken;
    for (Queue* q : kinds) {
        const SceneObject* tmpl = q->tmpl.Get();
        if (!tmpl) continue;
        // With 5 made and a factor of 1.5, ceil(7.5) asks for 8: the loop first takes the parked
        // ones, then makes 3 more.
        const int want = static_cast<int>(std::ceil(static_cast<float>(q->made) * factor));
        taken.clear();
        while (q->made < want) {
            SceneObject* o = HandOut(*q, tmpl);
            if (!o) break;
            taken.push_back(o);
        }
        // Parked only after the loop; handing each one back at once would let HandOut return it
        // again, and made would never reach want.
        for (SceneObject* o : taken)
            PushObject(o);
    }
}

void ObjectPool::Return(SceneObject* obj) {
    if (ObjectPool* pool = Instance())
        pool->PushObject(obj);
    else if (obj)
        obj->SetActive(false);
}

void ObjectPool::PushObject(SceneObject* obj) {
    if (!obj || obj->isDestroying()) return;
    auto* m = obj->GetComponent<PoolMember>();
    if (m && m->parked && !obj->activeSelf()) return;  // already parked: a second hand-back is a no-op
    if (!m) m = obj->AddComponent<PoolMember>();
    // The key follows the current name, so a renamed instance is parked under its new name.
    scratch_.assign(obj->name());
    StripClone(scratch_);
    Park(obj, QueueFor(scratch_), m);
}

void ObjectPool::Park(SceneObject* obj, Queue& q, PoolMember* m) {
    m->parked = true;
    // Raised before the push, so this entry matches and those of earlier parks do not.
    ++m->ticket;
    q.Push(Entry{Handle<SceneObject>(obj), m->ticket});
    // The usual clone name can use the queue's cached holder; other names need a lookup.
    if (obj->name() == q.instanceName) {
        if (SceneObject* holder = HolderFor(q)) obj->transform().SetParent(&holder->transform(), true);
    } else {
        SetParentOfObject(obj);
    }
    // Must be read before SetActive, since afterwards it is false in either case. An object that
    // was already inactive gets no deactivation, so its routines are stopped by hand below.
    const bool wasLive = obj->activeInHierarchy();
    obj->SetActive(false);
    // Deactivation stops routines of a live object; delayed calls would go on, so end them too.
    ForSubtree(*obj, [wasLive](SceneObject& s) {
        for (auto& c : s.components()) {
            if (!wasLive) c->StopAllRoutines();
            c->CancelInvoke();
        }
        s.BumpLifeSerial();
    });
}

SceneObject* ObjectPool::HolderFor(Queue& q) {
    // A destroyed holder is replaced at the next use.
    if (SceneObject* h = q.holder.Get(); h && !h->isDestroying()) return h;
    SceneObject* h = FindOrMakeHolder(q.instanceName + "Pool");
    q.holder.Reset(h);
    return h;
}

SceneObject* ObjectPool::FindOrMakeHolder(const std::string& holderName) {
    // Searches its own children first, then the whole scene, and creates a child only if both
    // fail. The result is null without an owner or a scene.
    if (!hasOwner()) return nullptr;
    if (engine::Transform* t = transform().Find(holderName)) return &t->gameObject();
    if (engine::Scene* sc = gameObject().scene())
        if (SceneObject* found = sc->FindByName(holderName)) return found;
    engine::Scene* sc = gameObject().scene();
    return sc ? sc->CreateObject(holderName, &transform()) : nullptr;
}

void ObjectPool::SetParentOfObject(SceneObject* obj) {
    if (!obj) return;
    if (SceneObject* holder = FindOrMakeHolder(obj->name() + "Pool"))
        if (holder != obj) obj->transform().SetParent(&holder->transform(), true);
}

int ObjectPool::ParkedCount(std::string_view templateName) const {
    auto it = queues_.find(std::string(templateName));
    if (it == queues_.end()) return 0;
    const Queue& q = *it->second;
    int n = 0;
    // Applies the checks of HandOut without popping, because q.count would include outdated
    // entries.
    for (size_t i = 0; i < q.count; ++i) {
        const Entry& e = q.ring[(q.head + i) % q.ring.size()];
        const SceneObject* o = e.obj.Get();
        if (!o || o->activeSelf()) continue;
        const auto* m = o->GetComponent<PoolMember>();
        if (m && m->parked && m->ticket == e.ticket) ++n;
    }
    return n;
}

bool ObjectPool::IsParked(const SceneObject* obj) {
    if (!obj) return false;
    const auto* m = obj->GetComponent<PoolMember>();
    // The flag alone is not enough: it stays set on an object switched on outside the pool.
    return m && m->parked && !obj->activeSelf();
}

LW_REGISTER(ObjectPool) {}
