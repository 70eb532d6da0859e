// The score upload's shared rules as this deployment sets them: the key word, the shadow factor and
// the countdown step, which kampus-api checks an upload against. Nothing is built in: without all
// three the client sends no upload.
#pragma once

#include "protocol/ScorePayload.h"

namespace kampus {

// From the settings (keys minigame_key, minigame_factor, minigame_step; environment
// KAMPUS_MINIGAME_KEY, KAMPUS_MINIGAME_FACTOR, KAMPUS_MINIGAME_STEP, which win). A number that
// does not read as a whole positive number counts as unset.
protocol::ScoreRules MiniGameScoreRules();

}  // namespace kampus
