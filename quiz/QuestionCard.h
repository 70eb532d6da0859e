// Filling one question card from its record, as both quiz screens show it: the question text, its
// picture from the bucket, and per letter a to e the picture variant (a picture marker with a path)
// or the text variant (the whole option text), which becomes the letter's selected variant.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "protocol/Quiz.h"
#include "quiz/SoalOptionHelper.h"

namespace kampus::quiz {

// Shows the card and returns its helper, or null when the template gave the card none. The pictures
// download from the bucket of the session service. `interactive`: the options can be switched.
SoalOptionHelper* FillQuestionCard(GameObject& card, const protocol::SoalJawabanQuis& question, bool interactive);

// Switches the selected variant of every letter off.
void SwitchAllOff(SoalOptionHelper& card);

}  // namespace kampus::quiz
