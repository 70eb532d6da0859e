// Runs a kampus-bot load: N simulated players in one process, pumped in one loop with real time,
// measured once the last of them joined, and summed up in a BotReport.
#pragma once

#include "bot/BotOptions.h"
#include "bot/BotReport.h"

namespace kampus::bot {

// Runs the whole load (connect, walk, measure, leave); the report of what happened.
BotReport RunBots(const BotOptions& options);

}  // namespace kampus::bot
