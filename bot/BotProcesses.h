// Runs a kampus-bot load over several processes: one process pumps every bot's engine on one core,
// which saturates near 200 walking bots, so larger crowds are split and their reports merged.
#pragma once

#include "bot/BotOptions.h"
#include "bot/BotReport.h"

namespace kampus::bot {

// `options.processes` children, each with its share of the players (numbered on from the previous
// share), run at once; the merged report. One process runs in this one.
BotReport RunBotProcesses(const BotOptions& options);

}  // namespace kampus::bot
