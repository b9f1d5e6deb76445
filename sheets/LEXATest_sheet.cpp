// The test sheet drawn from the picked items.
#include "sheets/LEXATest.h"

#include "platform/forms/Forms.h"

using namespace platform;

void LEXATest::composeSheet()
{
    Picture1->Cls();
    Picture1->setFontName(QStringLiteral("ＭＳ ゴシック"));
    Picture1->setFontSize(10);
    Picture1->setCurrentY(800);
    for (int i = 1; i <= tstPickCount; ++i) {
        Picture1->setCurrentX(1134);
        Picture1->Print(QString::number(i) + QStringLiteral("、") + tstPick.at(i - 1));
    }
}
