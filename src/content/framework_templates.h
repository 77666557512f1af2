#pragma once
// The object templates the framework creates its own managers from, registered with the
// engine's Templates at start-up (what an editor would keep in the resource folder).

namespace Content {

// "UpdateManager": a scene object carrying the TickManager, so a tickable enabled in a scene
// without one still finds a manager.
void RegisterFrameworkTemplates();

}  // namespace Content
