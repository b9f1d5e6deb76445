// The private-character font link with its remember-and-restore rules.
#include "study/records/EudcFont.h"

#include "platform/files/ProgramPaths.h"
#include "platform/fonts/EudcLink.h"
#include "study/state/EudcFontLink.h"

namespace {

void writeProgramLink()
{
    platform::EnableEUDC(false, eudcTypeface);
    platform::EudcLink::write(eudcTypeface, eudcFontFile());
}

}  // namespace

QString eudcFontFile()
{
    return platform::ProgramPaths::shipped(QStringLiteral("\\LexaGaiji.tte"));
}

void registerEudcFont()
{
    EudcFontLink& link = eudcFontLink;
    QString found;
    if (!platform::EudcLink::read(eudcTypeface, found)) {
        link.eudcPreviousLink = QString(QChar(0));
        link.eudcPreviousLength = 0;
        writeProgramLink();
        enableEudc();
        return;
    }
    link.eudcPreviousLink = found;
    link.eudcPreviousLength = int(found.size());
    if (found == eudcFontFile()) {
        // Left in place by an earlier run: nothing to write and nothing to put back. Still make it draw.
        link.eudcPreviousLength = 0;
        enableEudc();
        return;
    }
    writeProgramLink();
    enableEudc();
    // A copy of the program's own font elsewhere is not worth putting back.
    if (found.right(13).compare(QStringLiteral("LexaGaiji.tte"), Qt::CaseInsensitive) == 0)
        link.eudcPreviousLength = 0;
}

void restoreEudcFont()
{
    EudcFontLink& link = eudcFontLink;
    if (link.eudcPreviousLength <= 5)
        return;
    link.eudcPreviousLink += QChar(0);
    platform::EnableEUDC(false, eudcTypeface);
    platform::EudcLink::write(eudcTypeface, link.eudcPreviousLink);
    enableEudc();
}

void enableEudc()
{
    platform::EnableEUDC(true, eudcTypeface);
}

