// The answer box on a line edit.
#include "study/items/AnswerBoxAccess.h"

#include <QLineEdit>

QString LineEditAnswerBox::text() const
{
    return edit.text();
}

void LineEditAnswerBox::setText(const QString& text)
{
    edit.setText(text);
}

void LineEditAnswerBox::setCaret(int position)
{
    edit.setCursorPosition(position);
}
