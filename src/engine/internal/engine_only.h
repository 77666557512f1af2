#pragma once
// The headers of this folder are the engine's own: only the engine library (and the engine's
// tests and benchmarks, which look inside it) has this folder on its include path and this
// definition. Game code includes the public headers of the other engine folders.

#ifndef RR_ENGINE_INTERNAL
#error "engine internals are private to the engine library; include its public headers"
#endif
