// Best scores for the demo students, so that the world's board is not empty on a first visit.
#pragma once

#include <ostream>

#include "api/accounts/AccountService.h"
#include "api/minigame/MinigameScores.h"

namespace kampus::api {

// Gives each demo student that exists its demo best score (a higher one they reached stays).
void seedDemoScores(MinigameScores& scores, AccountService& accounts, std::ostream& out);

}  // namespace kampus::api
