/*
 * Passes changes to an enabled attachment on to its rope as RebindEnd calls, so the rope chooses
 * afresh among the attachments that now qualify.
 */
#include "engine/rope/rope_attachment.h"

#include "engine/scene/scene_object.h"

namespace Engine {

RopeAttachment::RopeAttachment(RopeEnd end, SceneObject* target) : end_(end), target_(target) {}

Rope* RopeAttachment::GetRope() const {
    return GetSceneObject().GetComponentInParent<Rope>();
}

void RopeAttachment::Rebind(RopeEnd end, const RopeAttachment* leaving) {
    if (GetSceneObject().IsTemplate()) return;
    if (Rope* rope = GetRope()) rope->RebindEnd(end, leaving);
}

void RopeAttachment::SetTarget(SceneObject* target) {
    target_ = target;
    if (IsActiveAndEnabled()) Rebind(end_, nullptr);
}

void RopeAttachment::SetEnd(RopeEnd end) {
    if (end == end_) return;
    const RopeEnd old = end_;
    end_ = end;
    if (IsActiveAndEnabled()) {
        // Comes after end_ has changed: the old end then goes to another claimant or lets go, and
        // the new end can choose this attachment.
        Rebind(old, nullptr);
        Rebind(end_, nullptr);
    }
}

void RopeAttachment::OnEnable() {
    Rebind(end_, nullptr);
}

// Also runs when the object is destroyed, while it still counts as active: say so.
void RopeAttachment::OnDisable() {
    Rebind(end_, this);
}

}  // namespace Engine
