// F10: the listening play over the drill's items. The drill hides while it runs and takes up its own
// current item again afterwards; an automatic end the play ran out ends the drill.
#include "drill/LEXA3.h"

#include "listening/AutoEndRules.h"
#include "listening/LEXAEJ.h"
#include "platform/Clock.h"
#include "platform/forms/Forms.h"
#include "study/items/AnswerBox.h"
#include "study/items/ItemRecords.h"
#include "study/state/AutoEndSettings.h"
#include "study/state/CurrentItem.h"
#include "study/state/DrillItems.h"
#include "study/state/SessionClock.h"

using namespace platform;

void LEXA3::playListening()
{
    apStartPause = true;
    Timer1->setEnabled(false);
    Picture1->Cls();
    sessionClock.lastActivityTime = Clock::Now();

    Hide();
    Forms::get<LEXAEJ>()->Show(vbModal);
    if (Forms::ended() || !alive())
        return;
    Show();

    updateTimePanels();
    sessionClock.lastActivityTime = Clock::Now();
    // The play split other records meanwhile: the current item is split again before the answer box
    // takes the focus, so that a step it runs works on the drill's own item.
    DrillItems& d = drillItems;
    if (d.curItem >= 1 && d.curItem <= DrillItems::maxItems) {
        const size_t i = size_t(d.curItem);
        parseItemRecord(d.itemRecord[i], d.itemEnglish[i], d.文単熟[i], currentItem.curAnswer);
    }
    Text2->SetFocus();
    RichTextBox5->setText({});

    if (autoEndEndsDrill(autoEndSettings.autoEndAction)) {
        終了3 = true;
        Form_Unload(Cancel);
    }
}
