// The drill screen's start: its settings row, the system's name, the review panel, the compare mode.
#include "drill/DrillStart.h"

#include "platform/text/VbText.h"
#include "study/database/StudyDb.h"
#include "study/saving/SessionSave.h"

DrillSettingsRow readDrillSettings(platform::Recordset* rsBDIC, AutoPlaySettings& settings)
{
    // A missing or closed recordset returns at once and leaves `settings` untouched.
    if (!rsBDIC || !rsBDIC->isOpen())
        return DrillSettingsRow::Unreadable;
    rsBDIC->Seek(QStringLiteral("="), drillSettingsRowKey);
    if (!rsBDIC->NoMatch()) {
        applyDrillSettingsRecord(rsBDIC->text(fld問正コ), settings);
        return DrillSettingsRow::Read;
    }
    // These defaults apply only when the row is missing. timeUpSetting 2 matches the entry that
    // LEXA3::buildMenus checks by default.
    settings.autoPlayCount = 10;
    settings.autoPlayKeySpeed = 50;
    settings.autoPlayEnterTime = 2000;
    settings.timeUpSetting = 2;
    // The row is written only when AddNew succeeds, but Created is returned either way.
    if (rsBDIC->AddNew()) {
        rsBDIC->setField(fld文番, drillSettingsRowKey);
        rsBDIC->setField(fld回数, QStringLiteral("67"));
        rsBDIC->setField(fld記憶, QStringLiteral("2"));
        rsBDIC->setField(fld問正コ, makeDrillSettingsRecord(settings));
        rsBDIC->Update();
    }
    return DrillSettingsRow::Created;
}

QString osNameCode(const QString& productName)
{
    // Older names must match exactly. Vista and 7 match by prefix, so an edition named after them
    // still gives the short code.
    if (productName == u"Microsoft Windows 95")
        return QStringLiteral("95");
    if (productName == u"Microsoft Windows 98")
        return QStringLiteral("98");
    if (productName == u"Microsoft Windows ME")
        return QStringLiteral("ME");
    if (productName == u"Microsoft Windows XP")
        return QStringLiteral("XP");
    if (productName.left(13) == u"Windows Vista")
        return QStringLiteral("Vista");
    if (productName.left(9) == u"Windows 7")
        return QStringLiteral("7");
    // An unrecognized name becomes the code itself, unchanged.
    return productName;
}

QString reviewPanelText(int reviewCycle)
{
    if (reviewCycle == 0)
        return QStringLiteral("復習なし");
    // "#0" gives at least one digit. Each digit then moves to its full-width form from U+FF10, so
    // 12 becomes "１２", and a minus sign becomes U+FF0D.
    QString digits = platform::Format(double(reviewCycle), QStringLiteral("#0"));
    for (QChar& c : digits)
        if (c >= u'0' && c <= u'9')
            c = QChar(c.unicode() - u'0' + 0xFF10);
        else if (c == u'-')
            c = QChar(0xFF0D);
    return QStringLiteral("復習は") + digits + QStringLiteral("問ごとに");
}

int compareMenuFor(const QString& compareCase, bool ignoreSpaces)
{
    // Case options "0" and "2" treat upper and lower case as equal. For example, "2" with
    // ignoreSpaces gives 43, and "1" without it gives 42.
    const bool caseIgnored = compareCase == u"0" || compareCase == u"2";
    if (caseIgnored)
        return ignoreSpaces ? 43 : 41;
    return ignoreSpaces ? 44 : 42;
}
