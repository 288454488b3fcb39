/*
 * Lists every recipe as a clip without sound on first access, and finds clips by path or bare
 * name. Lib() runs Catalogue() once; each clip later calls back into SynthesiseRecipe() when its
 * samples are first wanted. Build() forces that for the whole list, with threads sharing the work
 * through one atomic index. Synthesise() stands apart: it renders a new clip that the library does
 * not hold.
 */
#include "engine/audio/audio_clips.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#if defined(__linux__)
#include <sched.h>
#endif

#include "engine/audio/clip_recipe.h"
#include "engine/audio/synth/pcm.h"
#include "engine/core/log.h"

namespace engine {
namespace {

struct Library {
    std::vector<std::unique_ptr<AudioClip>> owned;
    std::vector<const AudioClip*> all;
    std::unordered_map<std::string_view, const AudioClip*> byName;  // views into the clips' own names
};

std::vector<ClipRecipe> AllRecipes() {
    std::vector<ClipRecipe> r;
    for (auto span : {CueRecipes(), MusicRecipes(), AmbienceRecipes()})
        r.insert(r.end(), span.begin(), span.end());
    return r;
}

std::unique_ptr<AudioClip> Make(const ClipRecipe& recipe) {
    synth::SampleBuffer buffer = recipe.build();
    return std::make_unique<AudioClip>(std::string(recipe.name), recipe.kind, buffer.channels(),
                                       synth::ToPcm16(buffer, recipe.peak));
}

void SynthesiseRecipe(const void* recipe, int& channels, std::vector<int16_t>& samples) {
    const auto& r = *static_cast<const ClipRecipe*>(recipe);
    synth::SampleBuffer buffer = r.build();
    channels = buffer.channels();
    samples = synth::ToPcm16(buffer, r.peak);
}

// Cores this process may run on: more threads than that only thrash the caches.
unsigned UsableCores() {
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
#endif
    // hardware_concurrency() may return 0 when the count is unknown, hence the floor of 1.
    return std::max(1u, std::thread::hardware_concurrency());
}

std::once_flag g_once;
std::once_flag g_builtOnce;
std::atomic<Library*> g_library{nullptr};
std::atomic<bool> g_built{false};

// The catalogue: every clip named, none synthesised yet.
void Catalogue() {
    auto* lib = new Library();  // lives for the whole run: clip pointers must stay valid
    // Static because each clip keeps a pointer to its recipe in this vector, which must therefore
    // neither move nor die.
    static const std::vector<ClipRecipe> recipes = AllRecipes();
    for (const ClipRecipe& r : recipes) {
        lib->owned.push_back(std::make_unique<AudioClip>(std::string(r.name), r.kind, &SynthesiseRecipe, &r));
        AudioClip* clip = lib->owned.back().get();
        lib->all.push_back(clip);
        // The first clip keeps a duplicated name; the later one stays in `all` but cannot be found
        // by name.
        if (!lib->byName.emplace(clip->name(), clip).second)
            Log::Warn("AudioClips: duplicate clip name %s", clip->name().c_str());
    }
    g_library = lib;
}

Library& Lib() {
    std::call_once(g_once, Catalogue);
    return *g_library.load();
}

void SynthesiseAll() {
    const Library& lib = Lib();
    // Recipes are independent and deterministic, so they can be made side by side; the
    // result does not depend on which thread made which clip.
    const unsigned workers = std::min(8u, UsableCores());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // fetch_add gives each index to one thread only, so a slow clip holds up just the thread
        // that took it.
        for (size_t i = next.fetch_add(1); i < lib.all.size(); i = next.fetch_add(1))
            lib.all[i]->samples();
    };
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread works too: 4 usable cores mean 3 new threads, and one
    // core means none.
    for (unsigned w = 1; w < workers; ++w)
        threads.emplace_back(work);
    work();
    for (auto& t : threads)
        t.join();
    // Set after the joins, so true means every clip is finished. Clips synthesised one by one on
    // demand do not set it.
    g_built = true;
}

}  // namespace

const AudioClip* AudioClips::Get(std::string_view path) {
    if (path.substr(0, kPathPrefix.size()) != kPathPrefix) return nullptr;
    return Find(path.substr(kPathPrefix.size()));
}

const AudioClip* AudioClips::Find(std::string_view name) {
    const Library& lib = Lib();
    auto it = lib.byName.find(name);
    return it == lib.byName.end() ? nullptr : it->second;
}

void AudioClips::Build() {
    std::call_once(g_builtOnce, SynthesiseAll);
}

bool AudioClips::built() {
    return g_built.load();
}

const std::vector<const AudioClip*>& AudioClips::All() {
    return Lib().all;
}

std::unique_ptr<AudioClip> AudioClips::Synthesise(std::string_view name) {
    for (const ClipRecipe& r : AllRecipes())
        if (r.name == name) return Make(r);
    return nullptr;
}

}  // namespace engine
