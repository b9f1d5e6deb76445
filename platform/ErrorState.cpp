// The program-wide error state.
#include "platform/ErrorState.h"

namespace platform {
namespace {
int gNumber = 0;
QString gDescription;
}  // namespace

int Err::Number() { return gNumber; }
QString Err::Description() { return gDescription; }

void Err::Raise(int number, const QString& description)
{
    gNumber = number;
    gDescription = description;
}

void Err::Clear()
{
    gNumber = 0;
    gDescription.clear();
}

}  // namespace platform
