// The mini-game's score calls under play/api/: the acting player's best score and upload (by the
// login token only), and the top of the board, which anyone may read.
#pragma once

#include "api/accounts/AccountService.h"
#include "api/http/Router.h"
#include "api/minigame/MinigameScores.h"

namespace kampus::api {

void addMinigameRoutes(Router& router, AccountService& accounts, MinigameScores& scores);

}  // namespace kampus::api
