#pragma once
// The object templates the framework creates its own managers from, registered with the
// engine's Templates at start-up (what an editor would keep in the resource folder).

namespace Scenes {

// "UpdateManager": a scene object carrying the TickManager. A tick manager placed in a scene
// whose creation finds no live manager makes the kept one from this template; tickables do not
// create one (without a manager they say they are not registered).
void RegisterFrameworkTemplates();

}  // namespace Scenes
