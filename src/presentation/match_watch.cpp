/*
 * Connects every watch, new or copied, to StatusChanged for itself; a copy also takes over the
 * status.
 */
#include "presentation/match_watch.h"

MatchWatch::MatchWatch()
    : changed_(MatchHooks::StatusChanged().Connect<&MatchWatch::OnChanged>(*this)) {}

MatchWatch::MatchWatch(const MatchWatch& other)
    : status_(other.status_),
      changed_(MatchHooks::StatusChanged().Connect<&MatchWatch::OnChanged>(*this)) {}
