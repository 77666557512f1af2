#include "combat/bar.h"

#include "battle/match_hooks.h"
#include "combat/fake_shepre.h"
#include "combat/hit_point_bar.h"
#include "combat/object_pooler.h"
#include "combat/shake_transform_s.h"
#include "combat/tags.h"
#include "core/utils/wait_utils.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/text_label.h"
#include "engine/rope/rope_attachment.h"
#include "engine/scene/scene_object.h"

using Corvane::Core::Runtime::Utils::WaitUtils;

namespace {

Bar::Attachments AttachmentsOn(const Engine::Ref<Engine::SceneObject>& point) {
    Bar::Attachments out;
    if (point)
        for (Engine::RopeAttachment* a : point->GetComponents<Engine::RopeAttachment>())
            out.emplace_back(a);
    return out;
}

Engine::RopeAttachment* At(const Bar::Attachments& list, std::size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
}

}  // namespace

void Bar::SetInfo(const RawBar& _barData, const Attachments& _obiParent) {
    rigid = GetSceneObject().GetComponent<Engine::RigidBody>();
    Hp = _barData.Hp;
    if (hpBar) hpBar->SetActive(false);
    barData = _barData;
    obiLefts = AttachmentsOn(posLeft);
    obiRights = AttachmentsOn(posRight);
    obiParent = _obiParent;
}

Engine::RigidBody* Bar::Rigid() const {
    return rigid.Get();
}

void Bar::SetProcess() {
    if (!barData) return;
    HitPointBar::Refresh(Hp, barData->Hp, hpTxt.Get(), hpProcess.Get(), hpBar.Get());
}

void Bar::TakeDamage(std::int32_t damage) {
    Hp = AfterDamage(Hp, damage);
    SetProcess();
    if (Hp <= 0) {
        MatchHooks::SupportBroke().Emit(SupportKind::Plank, GetSceneObject().tag);
        DestroyBar();
        return;
    }
    if (shakeTrans) shakeTrans->Begin();
    StartRoutine(IeTakeDamage(damage));
}

Engine::Routine Bar::IeTakeDamage(std::int32_t /*damage*/) {
    if (hpBar) hpBar->SetActive(true);
    co_await WaitUtils::Wait2Secs;
}

void Bar::AddForce() {
    if (shakeTrans) shakeTrans->Begin();
}

void Bar::DestroyBar() {
    if (pooler) pooler->SpawnEffect(EffectType::DayDut, GetTransform().Position(), nullptr);

    Engine::RopeAttachment* top = At(obiParent, 0);
    Engine::RopeAttachment* holding = At(obiParent, 1);
    Engine::SceneObject* anchor = top ? top->Target() : nullptr;
    // The carrying rope's top is gone (the plank above fell away) or the rope no longer holds
    // anything: no decoy can hang where there is no rope end.
    if (!anchor || !holding) return;

    // What the decoy weighs depends on where the rope above hangs: from the side container
    // its template mass; from one end of the plank above, 70 % of what hangs from that
    // plank's other end; anywhere else, 70 % of this plank.
    std::optional<float> mass;
    const Bar* above = anchor->Parent() ? anchor->Parent()->GetComponent<Bar>() : nullptr;
    auto oppositeEnd = [above](bool rightEnd) -> Engine::SceneObject* {
        if (!above) return nullptr;
        Engine::RopeAttachment* a = At(rightEnd ? above->obiRights : above->obiLefts, 1);
        return a ? a->Target() : nullptr;
    };
    if (anchor->name == Anchors::kSideContainer) {
        mass = std::nullopt;
    } else if (anchor->name == Anchors::kPlankLeft || anchor->name == Anchors::kPlankRight) {
        Engine::SceneObject* opposite = oppositeEnd(anchor->name == Anchors::kPlankLeft);
        Engine::RigidBody* body =
            opposite ? opposite->GetComponentInParent<Engine::RigidBody>() : nullptr;
        if (body) {
            rigid = body;
            mass = body->mass * 70.0f / 100.0f;
        }
    }
    if (!mass && anchor->name != Anchors::kSideContainer) {
        Engine::RigidBody* own = rigid.Get();
        if (own) mass = own->mass * 70.0f / 100.0f;
    }
    // The decoy takes the place of what the rope end holds now (this plank the first time, the
    // previous decoy after that), so the rope end stays where it was instead of flicking up to
    // the rope's top.
    const Engine::SceneObject* held = holding->Target();
    Decoy::HangInPlace(pooler.get(), *holding, held ? *held : GetSceneObject(), mass);
}

void Bar::Test() {
    Engine::RopeAttachment* right = At(obiRights, 1);
    Engine::SceneObject* held = right ? right->Target() : nullptr;
    if (!held) return;
    Decoy::HangInPlace(pooler.get(), *right, *held, Decoy::SeventyPercentOf(*held));
}
