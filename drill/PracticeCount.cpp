// One practice counted in the item, the run and this month's statistics.
#include "drill/PracticeCount.h"

void countPractice(int& itemCount, int& runCounter, const QString& course, const QString& kind,
                   const QString& english, StatisticsCounters& s)
{
    itemCount = qMin(itemCount + 1, 99);
    ++runCounter;

    if (course == u"0")
        ++s.回数中学[0];
    else if (course == u"1")
        ++s.回数高校[0];
    else if (course == u"2")
        ++s.回数専門[0];
    else
        return;

    if (kind == u"B") {
        const QChar first = english.isEmpty() ? QChar() : english[0];
        if (first >= u'0' && first <= u'4')
            ++s.回数文中学[0];
        else if (first >= u'5' && first <= u'8')
            ++s.回数文高校[0];
        else if (first == u'9')
            ++s.回数文専門[0];
        return;
    }
    // The word tables of a course in their order: kind "1" is the course's own table.
    StatisticsCounters::Months* tables[3] = {};
    if (course == u"0")
        tables[0] = &s.回数単熟中学, tables[1] = &s.回数単熟高校;
    else if (course == u"1")
        tables[0] = &s.回数単熟高校, tables[1] = &s.回数単熟中学;
    else
        tables[0] = &s.回数単熟専門, tables[1] = &s.回数単熟高校, tables[2] = &s.回数単熟中学;
    const int k = kind == u"1" ? 0 : kind == u"2" ? 1 : kind == u"3" ? 2 : -1;
    if (k >= 0 && tables[k])
        ++(*tables[k])[0];
}
