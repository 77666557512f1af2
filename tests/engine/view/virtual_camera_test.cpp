// Virtual cameras and the blender: which one is live, how the main camera travels to it, and
// following targets.

#include "engine/view/virtual_camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/platform/application.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/view/camera.h"
#include "engine/view/camera_blender.h"

using namespace Engine;

namespace {
// The priority is written after the component is added, so the choice of the live camera has to go
// by the present value and not by the one at activation. Calls in a row activate the cameras in
// that order, which settles ties in the tests below.
VirtualCamera& MakeVcam(const char* name, glm::vec3 position, int priority, float lens = 5.0f) {
    auto& o = SceneObject::Create(name);
    o.transform.SetPosition(position);
    auto& v = o.AddComponent<VirtualCamera>();
    v.priority = priority;
    v.lens.orthographicSize = lens;
    return v;
}

// Borrowed pointers to two components of one scene object, good as long as that object lives.
struct Rig {
    Camera* camera;
    CameraBlender* blender;
};
Rig MakeMainCamera() {
    auto& o = SceneObject::Create("Main Camera");
    // The tag makes this camera the main one. The blender sits on the same object, so the
    // transform it moves is the camera's own.
    o.tag = "MainCamera";
    o.transform.SetPosition({0, 0, -10});
    auto& cam = o.AddComponent<Camera>();
    auto& blender = o.AddComponent<CameraBlender>();
    return {&cam, &blender};
}
}  // namespace

TEST(VirtualCamera, LiveIsTheHighestPriorityAndTheLatestActivatedOnATie) {
    struct Case {
        const char* what;
        std::vector<int> priorities;  // created and activated in this order
        int live;
    };
    const Case cases[] = {
        {"one above the rest", {10, 15, 10, 10}, 1},
        {"all on standby: the last activated", {10, 10, 10, 10}, 3},
        {"two live values: the later", {15, 10, 15, 10}, 2},
        {"negative priorities still count", {-5, -2, -9}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh application for each case: a camera of priority 15 left from an earlier case
        // would beat the negative ones.
        Application app;
        std::vector<VirtualCamera*> cams;
        for (int p : c.priorities) cams.push_back(&MakeVcam("v", {}, p));
        // No frame has run: Live answers from the present state and does not wait for an update.
        EXPECT_EQ(VirtualCamera::Live(), cams[c.live]);
    }
}

TEST(VirtualCamera, ReactivationWinsTiesAndInactiveCamerasNeverLive) {
    Application app;
    VirtualCamera& a = MakeVcam("a", {}, 10);
    VirtualCamera& b = MakeVcam("b", {}, 10);
    VirtualCamera& top = MakeVcam("top", {}, 20);
    EXPECT_EQ(VirtualCamera::Live(), &top);
    top.GetSceneObject().SetActive(false);  // an inactive object
    EXPECT_EQ(VirtualCamera::Live(), &b);
    a.SetEnabled(false);
    // The order of activation is now b, top, a, so a wins the tie at 10 although it was created
    // first.
    a.SetEnabled(true);  // activated again: now the latest
    EXPECT_EQ(VirtualCamera::Live(), &a);
    a.SetEnabled(false);  // a disabled component
    EXPECT_EQ(VirtualCamera::Live(), &b);
    b.priority = 9;  // a priority write is not an activation
    top.GetSceneObject().SetActive(true);
    // Now top and b both stand at 9 and a is disabled. The tie goes to top, which was activated
    // after b.
    top.priority = 9;
    EXPECT_EQ(VirtualCamera::Live(), &top);
    // DestroyNow takes effect within the call, so the next line must already see b without a frame
    // in between.
    DestroyNow(top.GetSceneObject());
    EXPECT_EQ(VirtualCamera::Live(), &b);
}

// 60 frames a second: a 1 s blend ends exactly 60 frames after the frame of the switch, and
// the ease in-out is halfway at half the time.
TEST(CameraBlender, BlendsPositionAndLensWithAnEaseInOutOverItsTime) {
    struct Case {
        float seconds;
        int frames;
    };
    for (const Case c : {Case{1.0f, 60}, Case{0.5f, 30}, Case{2.0f, 120}}) {
        SCOPED_TRACE(c.seconds);
        Application app;
        Rig rig = MakeMainCamera();
        rig.blender->blendSeconds = c.seconds;
        VirtualCamera& a = MakeVcam("a", {0, 0, -10}, 15, 5.0f);
        VirtualCamera& b = MakeVcam("b", {10, 20, -10}, 10, 8.8f);
        app.Frame();  // the first live camera is taken at once
        EXPECT_EQ(rig.camera->GetTransform().Position(), glm::vec3(0, 0, -10));
        EXPECT_EQ(rig.camera->orthographicSize, 5.0f);

        // No frame runs between these two writes, so the blender sees one switch from a to b and
        // not the tie at 15.
        b.priority = 15;
        a.priority = 10;
        app.Frame();  // the switch: the blend starts where the camera stands
        EXPECT_TRUE(rig.blender->IsBlending());
        EXPECT_EQ(rig.blender->LiveCamera(), &b);
        EXPECT_EQ(rig.camera->GetTransform().Position(), glm::vec3(0, 0, -10));

        // The ease is 3t² - 2t³: at t = 0.2 that is 0.12 - 0.016 = 0.104, and of the 10 units
        // between the cameras 1.04 are covered. The frame counts of the cases divide by five, so t
        // is exact.
        const int early = c.frames / 5;  // a fifth of the time: eased 0.104
        app.RunFrames(early);
        EXPECT_NEAR(rig.camera->GetTransform().Position().x, 1.04f, 1e-4f);
        app.RunFrames(c.frames / 2 - early);
        const glm::vec3 half = rig.camera->GetTransform().Position();
        EXPECT_NEAR(half.x, 5.0f, 1e-4f);
        EXPECT_NEAR(half.y, 10.0f, 1e-4f);
        // The lens runs on the same eased time as the position: halfway between 5.0 and 8.8 is
        // 6.9.
        EXPECT_NEAR(rig.camera->orthographicSize, 6.9f, 1e-4f);
        // Stops one frame short of the end, at frame 59 of 60 in the first case, to catch a blend
        // that finishes early.
        app.RunFrames(c.frames / 2 - 1);
        EXPECT_TRUE(rig.blender->IsBlending());
        EXPECT_LT(rig.camera->GetTransform().Position().x, 10.0f);
        app.Frame();
        EXPECT_FALSE(rig.blender->IsBlending());
        // Compared exactly, unlike the points on the way: the last frame must give the target's
        // own values, with no rounding left from the interpolation.
        EXPECT_EQ(rig.camera->GetTransform().Position(), glm::vec3(10, 20, -10));
        EXPECT_EQ(rig.camera->orthographicSize, 8.8f);
    }
}

TEST(CameraBlender, ASwitchMidBlendStartsFromWhereTheCameraStands) {
    Application app;
    Rig rig = MakeMainCamera();
    VirtualCamera& a = MakeVcam("a", {0, 0, -10}, 15);
    VirtualCamera& b = MakeVcam("b", {10, 0, -10}, 10);
    app.Frame();
    b.priority = 20;
    // The blend time is left at its default, and the numbers here rest on that being one second:
    // 30 frames after the switch t is 0.5, and half of 10 is 5.
    app.RunFrames(31);  // the switch frame and half a second
    const float mid = rig.camera->GetTransform().Position().x;
    EXPECT_NEAR(mid, 5.0f, 1e-4f);
    a.priority = 30;
    app.Frame();  // back to a, starting at the midpoint
    EXPECT_FLOAT_EQ(rig.camera->GetTransform().Position().x, mid);
    // The new blend runs from 5 to 0 and takes the full second again, though the way is half as
    // long. After 30 frames it is at 2.5, after 60 exactly at 0.
    app.RunFrames(30);
    EXPECT_NEAR(rig.camera->GetTransform().Position().x, 2.5f, 1e-4f);
    app.RunFrames(30);
    EXPECT_EQ(rig.camera->GetTransform().Position().x, 0.0f);
}

TEST(CameraBlender, CutAndAZeroBlendTimeJumpAtOnce) {
    Application app;
    Rig rig = MakeMainCamera();
    VirtualCamera& a = MakeVcam("a", {0, 0, -10}, 15, 5.0f);
    VirtualCamera& b = MakeVcam("b", {10, 0, -10}, 10, 8.8f);
    app.Frame();
    b.priority = 20;
    // Asked for before the frame that notices the switch. Without the cut that frame would start a
    // blend and leave the camera at x = 0.
    rig.blender->Cut();
    app.Frame();
    EXPECT_FALSE(rig.blender->IsBlending());
    EXPECT_EQ(rig.camera->GetTransform().Position(), glm::vec3(10, 0, -10));
    EXPECT_EQ(rig.camera->orthographicSize, 8.8f);

    rig.blender->blendSeconds = 0.0f;
    a.priority = 30;
    // With no blend time the switch frame itself lands on a.
    app.Frame();
    EXPECT_EQ(rig.camera->GetTransform().Position(), glm::vec3(0, 0, -10));

    // A cut in the middle of a blend ends it.
    rig.blender->blendSeconds = 1.0f;
    b.priority = 40;
    // The switch frame and nine more: t is 0.15, so the camera has barely left x = 0, and reaching
    // 10 on the next frame can come only from the cut.
    app.RunFrames(10);
    EXPECT_TRUE(rig.blender->IsBlending());
    // The live camera does not change here: a cut also ends a blend that is already under way.
    rig.blender->Cut();
    app.Frame();
    EXPECT_EQ(rig.camera->GetTransform().Position(), glm::vec3(10, 0, -10));
}

TEST(CameraBlender, WithNoLiveCameraTheCameraStaysAndTheNextOneBlendsIn) {
    Application app;
    Rig rig = MakeMainCamera();
    VirtualCamera& a = MakeVcam("a", {4, 0, -10}, 15);
    app.Frame();
    EXPECT_EQ(rig.camera->GetTransform().Position().x, 4.0f);
    a.SetEnabled(false);
    // The gap lasts several frames, so that b below is not confused with a direct switch from a.
    app.RunFrames(5);
    EXPECT_EQ(rig.camera->GetTransform().Position().x, 4.0f);
    EXPECT_EQ(rig.blender->LiveCamera(), nullptr);
    MakeVcam("b", {8, 0, -10}, 10);
    // Only the very first live camera is taken at once. After a gap the camera still has a place
    // to start from, x = 4, and halfway to 8 is 6.
    app.Frame();
    EXPECT_TRUE(rig.blender->IsBlending());
    app.RunFrames(30);
    EXPECT_NEAR(rig.camera->GetTransform().Position().x, 6.0f, 1e-4f);

    // A cut asked for while nothing is live waits for the next live camera.
    FindActive<VirtualCamera>()[0]->SetEnabled(false);
    rig.blender->Cut();
    // This frame has nothing live and must not use up the cut. Otherwise the frame after c appears
    // would begin a blend from where the camera stands.
    app.Frame();
    MakeVcam("c", {-3, 0, -10}, 10);
    app.Frame();
    EXPECT_FALSE(rig.blender->IsBlending());
    EXPECT_EQ(rig.camera->GetTransform().Position().x, -3.0f);
}

TEST(VirtualCamera, FollowsItsTargetInThePlaneAndKeepsItsDepth) {
    Application app;
    Rig rig = MakeMainCamera();
    auto& target = SceneObject::Create("Bullet");
    target.transform.SetPosition({3, 4, 7});
    VirtualCamera& v = MakeVcam("follow", {0, 0, -10}, 15);
    v.follow = Ref<SceneObject>(target);
    v.lookAt = Ref<SceneObject>(target);
    v.followOffset = {1, -2};
    app.Frame();
    // x is 3 + 1 and y is 4 - 2. The target's z of 7 is not taken over: the camera keeps its own
    // -10, or it could end up level with the target or behind it.
    EXPECT_EQ(v.GetTransform().Position(), glm::vec3(4, 2, -10));
    EXPECT_EQ(rig.camera->GetTransform().Position(), glm::vec3(4, 2, -10));

    target.transform.SetPosition({13, 4, 0});  // the camera goes along the same frame
    app.Frame();
    // Exact after a single frame, so the follow runs before the blender copies the result. In the
    // other order the main camera would trail the target by one frame.
    EXPECT_EQ(rig.camera->GetTransform().Position(), glm::vec3(14, 2, -10));

    Destroy(target);  // gone: the camera stays where it was
    // Destroy is not immediate, so frames have to pass before the references turn false. The
    // follow must then stop without going back to the origin.
    app.RunFrames(2);
    EXPECT_FALSE(v.follow);
    EXPECT_FALSE(v.lookAt);
    EXPECT_EQ(rig.camera->GetTransform().Position(), glm::vec3(14, 2, -10));
}

// Cameras at rest skip their work while nothing they read moved: every change of what they
// read must still reach them, with the cameras in a rig and the target in a formation.
TEST(VirtualCamera, AFollowAtRestAnswersEveryChangeOfWhatItReads) {
    struct Case {
        const char* what;
        std::function<void(SceneObject& target, SceneObject& rig, VirtualCamera& v, Camera& main)>
            change;
    };
    // Each change touches one thing that the follow or the blender reads or writes. The first case
    // changes nothing and shows that resting cameras hold their place.
    const Case cases[] = {
        {"nothing", [](SceneObject&, SceneObject&, VirtualCamera&, Camera&) {}},
        {"the target moves",
         [](SceneObject& t, SceneObject&, VirtualCamera&, Camera&) {
             t.transform.SetLocalPosition({2, 3, 0});
         }},
        {"the target's formation moves",
         [](SceneObject& t, SceneObject&, VirtualCamera&, Camera&) {
             t.Parent()->transform.SetLocalPosition({-4, 1, 0});
         }},
        {"the target goes to another formation",
         [](SceneObject& t, SceneObject&, VirtualCamera&, Camera&) {
             SceneObject& other = SceneObject::Create("Other formation");
             other.transform.SetPosition({6, 6, 0});
             t.SetParent(&other, false);
         }},
        {"the rig moves",
         [](SceneObject&, SceneObject& rig, VirtualCamera&, Camera&) {
             rig.transform.SetLocalPosition({1, 1, -3});
         }},
        {"code moves the virtual camera",
         [](SceneObject&, SceneObject&, VirtualCamera& v, Camera&) {
             v.GetTransform().SetPosition({9, 9, -10});
         }},
        {"code moves the main camera",
         [](SceneObject&, SceneObject&, VirtualCamera&, Camera& main) {
             // Nothing about the virtual camera changes here. The blender has to notice that its
             // own output was overwritten, and put back both the position and the size.
             main.GetTransform().SetPosition({-9, -9, -10});
             main.orthographicSize = 2.0f;
         }},
        {"a new offset",
         [](SceneObject&, SceneObject&, VirtualCamera& v, Camera&) {
             v.followOffset = {0, 5};
         }},
        {"a floor above the target",
         [](SceneObject&, SceneObject&, VirtualCamera& v, Camera&) { v.followMinY = 20.0f; }},
        {"another target",
         [](SceneObject&, SceneObject&, VirtualCamera& v, Camera&) {
             SceneObject& o = SceneObject::Create("Other target");
             o.transform.SetPosition({-1, -2, 0});
             v.follow = Ref<SceneObject>(o);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Application app;
        Rig rig = MakeMainCamera();
        // Without a blend the main camera must match within the one frame that follows a change.
        rig.blender->blendSeconds = 0.0f;
        SceneObject& formation = SceneObject::Create("Formation");
        formation.transform.SetPosition({3, 0, 0});
        SceneObject& target = formation.CreateChild("Shot point");
        // In the world the target is at (3, -1, 0), so with the offset of 1 the camera rests at
        // (4, -1, -10) before the change.
        target.transform.SetLocalPosition({0, -1, 0});
        SceneObject& cameras = SceneObject::Create("Cameras");
        cameras.transform.SetPosition({0, 0, 0});
        SceneObject& vo = cameras.CreateChild("Cam");
        vo.transform.SetPosition({0, 0, -10});
        VirtualCamera& v = vo.AddComponent<VirtualCamera>();
        v.priority = 15;
        v.lens.orthographicSize = 4.0f;
        v.follow = Ref<SceneObject>(target);
        v.followOffset = {1, 0};
        // Several frames, so that the cameras have settled and any skipping of work is in force
        // when the change comes.
        app.RunFrames(3);  // at rest
        c.change(target, cameras, v, *rig.camera);
        app.Frame();
        // Read after the frame and through v.follow, so the expectation fits a moved, reparented
        // or replaced target without numbers of its own for each case.
        const glm::vec3 aim = v.follow->transform.Position();
        const glm::vec3 at = v.GetTransform().Position();
        // The floor applies to the height with the offset added: -1 + 0 lies below 20, so that
        // case expects y = 20. Depth is left out here, since moving the rig by -3 in z takes the
        // camera along.
        EXPECT_EQ(glm::vec2(at), glm::vec2(aim.x + v.followOffset.x,
                                           std::max(aim.y + v.followOffset.y, v.followMinY)));
        // The whole position is compared, so a change of depth has to reach the main camera too.
        EXPECT_EQ(rig.camera->GetTransform().Position(), at);
        EXPECT_EQ(rig.camera->orthographicSize, 4.0f);
    }
}

// A blend toward a camera that follows a moving target lands on where that camera is at the
// end, not where it was when the blend began.
TEST(CameraBlender, ABlendTowardAMovingCameraEndsOnIt) {
    Application app;
    Rig rig = MakeMainCamera();
    MakeVcam("still", {0, 0, -10}, 15);
    auto& target = SceneObject::Create("Target");
    VirtualCamera& v = MakeVcam("follow", {0, 0, -10}, 10);
    v.follow = Ref<SceneObject>(target);
    app.Frame();
    v.priority = 20;
    // 61 frames: the one at i = 0 makes the switch and the blend ends at i = 60, when the target
    // is at 0.1 * 60 = 6. The target moves before each frame, so the last position counts.
    for (int i = 0; i <= 60; ++i) {  // the switch frame and one second
        target.transform.SetPosition({0.1f * static_cast<float>(i), 1, 0});
        app.Frame();
    }
    EXPECT_FALSE(rig.blender->IsBlending());
    // Exact, because the end of the blend takes the followed camera's present position. An end
    // point fixed at the switch would leave x at 0.
    EXPECT_EQ(rig.camera->GetTransform().Position(), v.GetTransform().Position());
    EXPECT_NEAR(rig.camera->GetTransform().Position().x, 6.0f, 1e-5f);
}

TEST(VirtualCamera, DampedFollowSettlesOnTheTarget) {
    // There is no main camera or blender in this test: a virtual camera follows its target without
    // them.
    Application app;
    auto& target = SceneObject::Create("Target");
    target.transform.SetPosition({3, 4, 0});
    VirtualCamera& v = MakeVcam("follow", {0, 0, -10}, 15);
    v.follow = Ref<SceneObject>(target);
    v.followDamping = 0.3f;
    v.followOffset = {1, 2};
    app.Frame();
    const glm::vec3 first = v.GetTransform().Position();
    // The goal is (3 + 1, 4 + 2). One frame must go part of the way: neither stand still nor jump
    // there as an undamped follow does.
    EXPECT_GT(first.x, 0.0f);
    EXPECT_LT(first.x, 4.0f);
    // Five seconds is more than sixteen times the damping of 0.3, long enough for the rest of the
    // way to fall below the tolerance.
    app.RunSeconds(5);
    EXPECT_NEAR(v.GetTransform().Position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(v.GetTransform().Position().y, 6.0f, 1e-4f);
    // Depth takes no part in the damping, so it is compared exactly.
    EXPECT_EQ(v.GetTransform().Position().z, -10.0f);
}
