// Handlers of the test-sheet maker still to be written.
#include "sheets/LEXATest.h"

void LEXATest::Command2_Click()
{
    // Prints the composed sheet; the printout is not built yet.
}
