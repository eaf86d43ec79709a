#pragma once

#include <string>
#include <vector>

#include "PlaceholderSounds.h"

// Writes the text of the two banks: "Init.bnk" with the game parameters and
// groups, "Main.bnk" with the sounds and the events that play them.
class BankWriter {
public:
    static std::string InitBank();
    static std::string MainBank(const std::vector<PlaceholderSound>& sounds);
};
