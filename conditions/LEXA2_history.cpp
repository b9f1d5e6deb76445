// The conditions screen's past conditions: the history list and the 前回 column it fills.
#include "conditions/LEXA2.h"

#include "conditions/ConditionHistory.h"
#include "study/state/PracticeConditions.h"
#include "study/state/SessionData.h"

using namespace platform;

// Without a history file, the list shows only its caption and condHistory is left as it was.
// Otherwise the lines are stored from index 1, so the nth entry in the list matches
// condHistory[n], and the newest (last) entry is shown.
void LEXA2::readConditions()
{
    PracticeConditions& c = practiceConditions;
    const ConditionHistoryList history = readConditionHistory(sessionData.condFilePathDefault);
    if (!history.fileFound) {
        Combo2->setText(pastConditionsCaption);
        return;
    }
    Combo2->Clear();
    for (int i = 0; i < history.lines.size(); ++i) {
        c.condHistory[i + 1] = history.lines[i];
        Combo2->AddItem(history.entries[i]);
    }
    if (!history.entries.isEmpty())
        Combo2->setText(history.entries.last());
}

// Only a text that names an entry gives an index above 0. Any other text leaves the 前回 column
// alone.
void LEXA2::Combo2_Click()
{
    const int n = historyIndexOfEntry(Combo2->Text());
    if (n > 0)
        showHistoryLine(practiceConditions.condHistory[n]);
}

// Every typed key is dropped, so the list text changes only by choosing an entry.
void LEXA2::Combo2_KeyPress(int& KeyAscii) { KeyAscii = 0; }

// Fields of the view with a negative index leave their options as they were. showingHistory is
// raised just before the method option is set, so Option1_Click keeps the range labels this line
// supplies.
void LEXA2::showHistoryLine(const QString& line)
{
    const HistoryLineView view = viewOfHistoryLine(line);
    Text17->setText({});
    Text1->setText({});
    for (Label* l : {Label14, Label16, Label17, Label19, Label11})
        l->setCaption({});
    if (view.course >= 0)
        Option10(view.course)->setValue(true);
    Text17->setText(view.specialistName);
    Frame2->setCaption(Combo2->Text());
    if (view.method >= 0) {
        showingHistory = true;
        Option1(view.method)->setValue(true);
    }
    Text1->setText(view.lessonFile);
    Label14->setCaption(view.wordFirst);
    Label16->setCaption(view.wordLast);
    Label17->setCaption(view.sentenceFirst);
    Label19->setCaption(view.sentenceLast);
    if (view.startOption >= 0)
        Option2(view.startOption)->setValue(true);
    Label11->setCaption(view.startItem);
    if (view.memoryFilter >= 0)
        Option3(view.memoryFilter)->setValue(true);
    Text4->setText(view.levelFrom);
    Text5->setText(view.levelTo);
}

// Takes the flag once and stops. A click by the learner instead rebuilds the range labels from the
// last run's first and final items for that method.
void LEXA2::Option1_Click(int Index)
{
    if (showingHistory) {
        showingHistory = false;
        return;
    }
    const PracticeConditions& c = practiceConditions;
    const LastRunLabels labels = lastRunLabels(Index, c.lastRunFirstItem, c.lastRunFinalItem);
    Label14->setCaption(labels.wordFirst);
    Label16->setCaption(labels.wordLast);
    Label17->setCaption(labels.sentenceFirst);
    Label19->setCaption(labels.sentenceLast);
}
