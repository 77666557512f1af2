#pragma once
// The window game's panels around the campaign, laid out over the level scene's screen (what an
// editor would have laid out): the result's details (the stars rising, the difficulty, a
// two-player match's winner) on the result panel, the campaign-complete panel over everything,
// and the first-play lesson — the guide mask, its caption and SKIP on a canvas of their own
// under the panels', with the hand overlay showing the gesture. Only the window game (and a
// replay of one) builds them: a simulation's scene, and its digest, stay as they are.

#include "engine/scene/ref.h"

class CampaignPanel;
class LessonPanel;
class LevelProgressKeeper;
class ResultDetails;

namespace Scenes {

struct MatchScene;

struct ChallengePanels {
    Engine::Ref<ResultDetails> details;
    Engine::Ref<CampaignPanel> campaign;
    Engine::Ref<LessonPanel> lesson;
};

// Builds them into the current scene, after the match scene; `lessonAgain` shows the lesson
// at the first turn whether it was seen or not (play --lesson). Without a keeper (a picture)
// the campaign never ends; without `withLesson` there is no lesson.
ChallengePanels BuildChallengePanels(MatchScene& scene, LevelProgressKeeper* keeper,
                                     bool lessonAgain, bool withLesson = true);

}  // namespace Scenes
