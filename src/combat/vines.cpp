/*
 * Sets a rope up from its data record, then takes hits by lowering Hp and refreshing the bar. A
 * hit that leaves Hp above 0 starts a routine that shows the bar, while one that leaves it at 0 or
 * below announces the break and replaces the load on the lower attachment. SetInfo has to come
 * before SetObiTarget and damage, since it fills both obis and Hp.
 */
#include "combat/vines.h"

#include "battle/match_hooks.h"
#include "combat/fake_shepre.h"
#include "combat/hit_point_bar.h"
#include "core/utils/wait_utils.h"
#include "engine/log/log.h"
#include "engine/render/text_label.h"
#include "engine/rope/rope_attachment.h"
#include "engine/scene/scene_object.h"

using Corvane::Core::Runtime::Utils::WaitUtils;

void Vines::SetInfo(const RawRope& _ropeData) {
    if (hpBar) hpBar->SetActive(false);
    ropeData = _ropeData;
    obis.clear();
    // The order in which GetComponents returns the attachments becomes their ids, and Test relies
    // on 0 being the top and 1 the lower end.
    if (obiTrans)
        for (Engine::RopeAttachment* a : obiTrans->GetComponents<Engine::RopeAttachment>())
            obis.emplace_back(a);
    Hp = ropeData->Hp;
}

void Vines::SetObiTarget(std::int32_t id, Engine::SceneObject* target) {
    if (id < 0 || static_cast<std::size_t>(id) >= obis.size() ||
        !obis[static_cast<std::size_t>(id)])
        return;
    obis[static_cast<std::size_t>(id)]->SetTarget(target);
}

void Vines::SetProcess() {
    // The full hit points come from the record, so there is no percentage to show until SetInfo
    // has stored one.
    if (!ropeData) return;
    HitPointBar::Refresh(Hp, ropeData->Hp, hpTxt.Get(), hpProcess.Get(), hpBar.Get());
}

void Vines::TakeDamage(std::int32_t damage) {
    Hp = AfterDamage(Hp, damage);
    SetProcess();
    if (Hp <= 0) {
        MatchHooks::SupportBroke().Emit(SupportKind::Rope, GetSceneObject().tag);
        Test();
        // Returning here skips the routine, which would switch on the bar again after the refresh
        // at 0 or below had hidden it.
        return;
    }
    StartRoutine(IeTakeDamage(damage));
}

Engine::Routine Vines::IeTakeDamage(std::int32_t /*damage*/) {
    if (hpBar) hpBar->SetActive(true);
    co_await WaitUtils::Wait2Secs;
}

void Vines::Test() {
    Engine::RopeAttachment* top = obis.size() > 0 ? obis[0].Get() : nullptr;
    if (top && top->Target() && top->Target()->Parent())
        Engine::Log::Debug("<color=cyan>" + top->Target()->Parent()->name + "</color>");
    Engine::RopeAttachment* lower = obis.size() > 1 ? obis[1].Get() : nullptr;
    // The plank the first time, the current decoy after; gone once it fell through the kill
    // plane, and then there is no load left to replace.
    Engine::SceneObject* load = lower ? lower->Target() : nullptr;
    if (!load) return;
    Decoy::HangInPlace(pooler.get(), *lower, *load, Decoy::SeventyPercentOf(*load));
}
