// Prefilling the answer box, the time panels of the drill screen and the grid cell index.
#include "study/items/AnswerBox.h"

#include "platform/Clock.h"
#include "platform/text/VbText.h"
#include "study/state/CurrentItem.h"
#include "study/state/SessionClock.h"

namespace {

const QString errorCorrectionLead = QStringLiteral("次の英文に誤りがあれば訂正しなさい");
TimePanelsView* timePanels = nullptr;

QString minutesText(double seconds)
{
    return platform::Format(seconds / 60.0, QStringLiteral("###0")) + QStringLiteral("分");
}

}  // namespace

bool isErrorCorrectionQuestion(const QString& questionText)
{
    return questionText.left(17) == errorCorrectionLead;
}

QString sentenceToCorrect(const QString& questionText)
{
    const QString& q = questionText;
    qsizetype p = platform::InStr(12, q, QStringLiteral("％％"));
    if (p == 0)
        p = platform::InStr(12, q, QStringLiteral("％"));
    if (p == 0)
        p = 14;
    while (p <= q.size() && q[p - 1] == u'％')
        ++p;
    if (p >= q.size())
        return {};
    QString sentence = q.mid(p - 1);
    sentence.remove(u'[');
    sentence.remove(u']');
    sentence.remove(u'{');
    sentence.remove(u'}');
    return sentence;
}

void prepareAnswerBox(AnswerBoxAccess& box, const QString& questionText, int n)
{
    if (isErrorCorrectionQuestion(questionText)) {
        currentItem.answerPrefilled = true;
        box.setText(sentenceToCorrect(questionText));
        return;
    }
    currentItem.answerPrefilled = false;
    const bool valid = n >= 0 && n <= CurrentItem::maxParts;
    const QString hint = valid ? currentItem.正[n].left(qMax(0, currentItem.hintLen[n])) : QString();
    box.setText(hint);
    box.setCaret(int(hint.size()));
}

void setTimePanelsView(TimePanelsView* view)
{
    timePanels = view;
}

void updateTimePanels()
{
    const QDateTime now = platform::Clock::Now();
    const bool shown = timePanels && timePanels->drillScreenVisible();
    if (sessionClock.lastActivityTime.isValid()) {
        const qint64 idle = platform::Clock::secondsBetween(sessionClock.lastActivityTime, now);
        if (idle >= 60) {
            sessionClock.休憩時間 += idle;
            if (shown)
                timePanels->setPanelText(5, QStringLiteral("休憩時間  ") + minutesText(double(sessionClock.休憩時間)));
        }
    }
    if (shown) {
        const qint64 elapsed = sessionClock.開始時刻.isValid()
            ? platform::Clock::secondsBetween(sessionClock.開始時刻, now) : 0;
        timePanels->setPanelText(6, QStringLiteral("経過時間  ") + minutesText(double(elapsed)));
    }
}

qint32 gridCellIndex(int columns, int row, int column)
{
    return qint32(qint64(row) * columns + column);
}
