// Handlers and procedures of the drill screen whose behaviour is still to come; each moves to its own
// unit (and out of this file) when it is written.
#include "drill/LEXA3.h"



// The review every N finished questions.
void LEXA3::checkReviewCycle() {}
