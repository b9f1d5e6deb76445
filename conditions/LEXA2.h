// The practice-conditions screen, where the learner chooses what to practise before a drill.
#pragma once

#include "platform/forms/Form.h"

// The screen's controls and handlers are added with the conditions subsystem; until then the statistics
// screen can already hand over to it.
class LEXA2 : public platform::Form {
};
