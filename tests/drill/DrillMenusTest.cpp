// The compare-mode panel's click cycle and the reshuffle of the practice set from its start item.
#include "DrillRun.h"

#include "drill/Reshuffle.h"

using platform::mb::No;

namespace {

// Adds nothing to DrillRun; the derived class gives these menu scenarios their own suite name.
class DrillMenus : public DrillRun {};

// The expected texts end with the starting text, so four clicks on panel 3 make one full cycle of
// the compare modes.
TEST_F(DrillMenus, FourClicksOnTheComparePanelComeBackToTheStart)
{
    runWords(numberedWords(2));
    const QString first = f->StatusBar1->Panels(3).Text();
    ASSERT_EQ(first, "比較方法 ABCDE＝abcde");
    const QStringList expected = {"比較方法 ABCDE≠abcde", "比較方法 A-BCDE＝ab  c  de", "比較方法 A-BCDE＝AB  C  DE",
                                  "比較方法 ABCDE＝abcde"};
    for (const QString& panel : expected) {
        f->StatusBar1_PanelClick(3);
        EXPECT_EQ(f->StatusBar1->Panels(3).Text(), panel);
        // The four compare menus follow the panel, so exactly one of them is checked after every
        // click; the bools add into the int sum.
        const int checked = int(f->menu41->Checked()) + f->menu42->Checked() + f->menu43->Checked() + f->menu44->Checked();
        EXPECT_EQ(checked, 1);
    }
    // The full cycle writes the stored conditions back to compareCase "0" without ignoring spaces,
    // the pair that compareMenuFor maps to menu41.
    EXPECT_EQ(practiceConditions.compareCase, "0");
    EXPECT_FALSE(practiceConditions.ignoreSpaces);
    // A click on another panel leaves the compare text unchanged.
    f->StatusBar1_PanelClick(2);
    EXPECT_EQ(f->StatusBar1->Panels(3).Text(), first);
}

TEST_F(DrillMenus, ReshuffleAnsweredNoOrFromTheLastItemChangesNoOrder)
{
    runWords(numberedWords(3));
    // The queued No answers the question menu2_Click asks, and the items keep their order.
    dialogs->queueAnswer(No);
    f->menu2_Click();
    EXPECT_EQ(englishOfItems(), QStringList({"w001", "w002", "w003"}));
    EXPECT_NE(f->StatusBar1->Panels(8).Text(), "順不同出題");

    // With the start on the last of three items, only one item lies from the start on, so panel 8
    // changes but the order cannot.
    drillItems.startPos = 3;
    f->menu2_Click();
    EXPECT_EQ(f->StatusBar1->Panels(8).Text(), "順不同出題");
    EXPECT_EQ(englishOfItems(), QStringList({"w001", "w002", "w003"}));
}

TEST_F(DrillMenus, ReshuffleFromTheStartItemStartsAgainThere)
{
    runWords(numberedWords(4));
    drillItems.itemAsked[4] = true;
    // Only items from position 2 on are reshuffled, so w001 keeps first place.
    drillItems.startPos = 2;
    f->menu2_Click();
    const QStringList order = englishOfItems();
    EXPECT_EQ(order.first(), "w001");
    EXPECT_NE(order.last(), "w004");  // the last item never stays in place
    // The current item goes back to the start position, and the question is the meaning in that
    // slot: if w003 now stands second, right(3) gives "003" and the question must read 意味3.
    EXPECT_EQ(item(), 2);
    EXPECT_EQ(question(), "意味" + QString::number(order[1].right(3).toInt()));
    // The asked flag travelled with its item.
    EXPECT_TRUE(drillItems.itemAsked[size_t(order.indexOf("w004") + 1)]);
}

TEST(Reshuffle, TwoItemsAlwaysChangePlaces)
{
    for (double r : {0.0, 0.5, 0.99}) {
        DrillItems d;
        d.itemCount = 3;
        for (int i = 1; i <= 3; ++i)
            d.itemEnglish[size_t(i)] = QString::number(i);
        // Starting at item 2 of 3 moves only items 2 and 3, and since the last item never keeps
        // its place they swap for any draw: "1","2","3" becomes "132".
        reshuffleItems(d, 2, [r] { return r; });
        EXPECT_EQ(d.itemEnglish[1] + d.itemEnglish[2] + d.itemEnglish[3], "132");
    }
}

}  // namespace
