/*
 * Keeps one power value per generator and decides from them when the battle is lost. Fill sizes
 * the table from DJs, and generatorCount reads the table, so the queries see no rows before it has
 * run. Changes go through UpdateElectricViews, which clamps the value, shuts down an empty
 * generator, redraws its gauge and then lets GetTotalPower check for defeat.
 */
#include "game/economy/power_manager.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "game/battle/game_progress_manager.h"
#include "game/economy/electric_generator.h"

engine::Handle<PowerManager> PowerManager::instance_;

void PowerManager::OnCreate() {
    instance_.Reset(this);
    Fill();
}

// Generators given after creation (code-built scenes) are counted when the manager wakes.
void PowerManager::Awake() {
    // Refills only when the counts differ, so a list that was complete at creation keeps its
    // values.
    if (currentPower_.size() != DJs.size()) Fill();
}

// Resets every row to full and clears the declared defeat. A negative maxPower counts as 0.
void PowerManager::Fill() {
    // One entry per generator of the scene, so every generator index has its power.
    currentPower_.assign(DJs.size(), std::max(0, maxPower));
    totalPower_ = 0;
    for (int p : currentPower_)
        totalPower_ += p;
    failed_ = false;
    for (int i = 0; i < generatorCount(); ++i)
        UpdateView(i);
}

void PowerManager::Start() {
    GetTotalPower();
}

void PowerManager::OnDestroy() {
    // Clears the shared handle only if it still points here, so a newer manager stays registered.
    if (instance_.Is(this)) instance_.Reset();
}

ElecticGenerator* PowerManager::Generator(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= DJs.size()) return nullptr;
    engine::SceneObject* o = DJs[static_cast<size_t>(i)].Get();
    return o ? o->GetComponent<ElecticGenerator>() : nullptr;
}

void PowerManager::UpdateView(int i) {
    if (i < 0 || static_cast<size_t>(i) >= powerViews.size()) return;
    engine::SceneObject* o = powerViews[static_cast<size_t>(i)].Get();
    auto* img = o ? o->GetComponent<engine::Image>() : nullptr;
    // A maxPower of 0 or less would make the division meaningless; 25 of 100 fills the gauge to
    // 0.25.
    if (img && maxPower > 0)
        img->fillAmount =
            static_cast<float>(currentPower_[static_cast<size_t>(i)]) / static_cast<float>(maxPower);
}

void PowerManager::UpdateElectricViews(int index, int value, bool validity) {
    if (index < 0 || index >= generatorCount()) return;
    int& p = currentPower_[static_cast<size_t>(index)];
    // Widened to 64 bits so a huge value cannot overflow before the clamp. With maxPower 100, 30
    // minus 50 gives -20 and is stored as 0; 80 plus 50 is stored as 100.
    const long long next = static_cast<long long>(p) + (validity ? value : -static_cast<long long>(value));
    p = static_cast<int>(std::clamp<long long>(next, 0, std::max(0, maxPower)));
    // Shut down before GetTotalPower runs, so its count of running generators already reflects
    // this hit.
    if (p == 0)
        if (ElecticGenerator* g = Generator(index); g && g->IsPowerEnough()) g->TransitionToInactiveState();
    UpdateView(index);
    GetTotalPower();
}

int PowerManager::GetTotalPower() {
    long long sum = 0;
    for (int p : currentPower_)
        sum += p;
    totalPower_ = static_cast<int>(sum);
    // Also lost when no generator runs any more: a dark generator charged back above 0 does
    // not count, or the battle could never be lost.
    const bool lost = totalPower_ <= 0 || GetActiveDJsNum() == 0;
    if (lost && !failed_)
        if (GameProgressManager* gpm = GameProgressManager::Instance()) {
            // Set before GameFailure, so a nested call cannot declare defeat twice. Without a
            // progress manager it stays false and a later call tries again.
            failed_ = true;
            gpm->GameFailure();
        }
    return totalPower_;
}

bool PowerManager::GetDJ_Activeness(int djIndex) const {
    if (djIndex < 0 || djIndex >= generatorCount()) return false;
    if (const ElecticGenerator* g = Generator(djIndex)) return g->IsPowerEnough();
    return currentPower_[static_cast<size_t>(djIndex)] > 0;  // a row without a generator object
}

int PowerManager::GetActiveDJsNum() const {
    int n = 0;
    for (int i = 0; i < generatorCount(); ++i)
        if (GetDJ_Activeness(i)) ++n;
    return n;
}

int PowerManager::GetLevelStarsNum() const {
    const int all = generatorCount();
    const int n = GetActiveDJsNum();
    if (all == 0) return 0;
    // Tested before the fixed limits, so 2 of 2 running earns 3 stars, while with five generators
    // 4 earn 2, 3 earn 1 and 1 earns none.
    if (n == all) return 3;
    if (n >= 4) return 2;
    if (n == 2 || n == 3) return 1;
    return 0;
}

void PowerManager::GetDJs(std::vector<bool>& out) const {
    out.clear();
    for (int i = 0; i < generatorCount(); ++i)
        out.push_back(GetDJ_Activeness(i));
}

void PowerManager::GetActiveDJs(std::vector<int>& out) const {
    out.clear();
    for (int i = 0; i < generatorCount(); ++i)
        if (GetDJ_Activeness(i)) out.push_back(i);
}

void PowerManager::GetPowerNotFullDJs(std::vector<int>& out) const {
    out.clear();
    for (int i = 0; i < generatorCount(); ++i)
        if (currentPower_[static_cast<size_t>(i)] < maxPower) out.push_back(i);
}

engine::Transform* PowerManager::GetConnectPointOfDJ(int djIndex) const {
    const ElecticGenerator* g = Generator(djIndex);
    return g ? g->ConnectPoint() : nullptr;
}

LW_REGISTER(PowerManager) {
    t.Field("DJs", &PowerManager::DJs);
    t.Field("powerViews", &PowerManager::powerViews);
    t.Field("maxPower", &PowerManager::maxPower);
}
