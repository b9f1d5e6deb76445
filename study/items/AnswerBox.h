// Around the asking of a question: prefilling the answer box, the break and elapsed-time panels, and
// the flat index of a grid cell.
#pragma once

#include "study/items/AnswerBoxAccess.h"

#include <QString>
#include <QtGlobal>

// Puts the hint of sentence part `n` (or, for an error-correction question, the sentence to correct)
// into `box`, and sets `currentItem.answerPrefilled`.
void prepareAnswerBox(AnswerBoxAccess& box, const QString& questionText, int n);
// Whether the question begins with the error-correction lead phrase, and the sentence it asks to
// correct, without its markup (the review screen puts it back by itself).
bool isErrorCorrectionQuestion(const QString& questionText);
QString sentenceToCorrect(const QString& questionText);

// The drill screen's status bar as the time panels see it; the drill screen installs itself.
class TimePanelsView {
public:
    virtual ~TimePanelsView() = default;
    virtual bool drillScreenVisible() const = 0;
    // Panels are numbered from 1.
    virtual void setPanelText(int panel, const QString& text) = 0;
};
void setTimePanelsView(TimePanelsView* view);

// Adds an idle period of 60 seconds or more to the break time and shows break and elapsed time.
void updateTimePanels();

// row × columns + column, in 32 bits.
qint32 gridCellIndex(int columns, int row, int column);
template <typename Grid>
    requires requires(const Grid& g) { g.Cols(); }
qint32 gridCellIndex(const Grid& grid, int row, int column)
{
    return gridCellIndex(int(grid.Cols()), row, column);
}
