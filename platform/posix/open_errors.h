#pragma once

#include "platform/open_outcome.h"

// What a failed open or listing of a file or folder means to the user, from the system's error.
OpenOutcome OutcomeOfOpenError(int error);
