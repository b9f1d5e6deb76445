// The built-in texts of the shared tables and the filling of the tables from them.
#include "study/SharedTables.h"

namespace {

// Every item followed by "#": items 1 to 182.
const char16_t contractionText[] =
    u"I'm #I am #I'll #I will #I've #I have #"
    u"we're #we are #we'll #we will #we've #we have #"
    u"you're #you are #you'll #you will #you've #you have #"
    u"he'll #he will #she'll #she will #it'll #it will #"
    u"they're #they are #they'll #they will #they've #they have #"
    u"that'll #that will #here're #here are #here's #here is #"
    u"there're #there are #there's #there is #there'll #there will #"
    u"We're #We are #We'll#We will#We've #We have #"
    u"You're #You are #You'll#You will#You've #You have #"
    u"He'll#He will#She'll#She will#It'll#It will#"
    u"They're #They are #They'll#They will#They've #They have #"
    u"That'll#That will#Here're #Here are #Here's #Here is #"
    u"There're #There are #There's #There is #cannot#can not#"
    u"isn't#is not#wasn't#was not#aren't#are not#"
    u"weren't#were not#don't#do not#doesn't#does not#"
    u"didn't#did not#mustn't#must not#won't#will not#"
    u"wouldn't#would not#shouldn't#should not#can't#can not#"
    u"can't#cannot#couldn't#could not#haven't#have not#"
    u"hasn't#has not#hadn't#had not# aren't#'re not#"
    u" isn't#'s not#she is #she's #She is #She's #"
    u"he is #he's #He is #He's #it is #it's #"
    u"It is #It's #that is #that's #That is #That's #"
    u"What's#What is#What're#What are#Who is#Who's#"
    u"Who are#Who're#Where is#Where's#Where are#Where're#"
    u"I'd #I'd #I'd #we'd #we'd #we'd #"
    u"you'd #you'd #he's #he'd #he'd #she's #"
    u"she'd #she'd #it's #it'd #it'd #they'd #"
    u"they'd #there's #there'd #there'd #We'd #We'd #"
    u"We'd #You'd #You'd #He's #He'd #He'd #"
    u"She's #She'd #She'd #It's #It'd #It'd #"
    u"They'd #They'd #";

// Written form "#" spoken form "#", rows 1 to 192. A respelling is kept only where this system's English
// voice reads it closer to the word than the word itself; elsewhere the spoken form is the written one
// (rows 84 and 146 always were), so the row still counts as found. Rows 1, 93 and 135 have forms of our
// own, which this voice reads with the stress where a teacher puts it.
const char16_t pronunciationText[] =
    u"a coup d'etat#a kooday-tah#A magnet attracts iron.#a magnet attracts iron.#absolutism#absolutism#agricultural##"
    u"anticlockwise#anticlockwise#antimony#antimony#be envious of##be fatally wounded#be fatally wounded#"
    u"be wounded#be wounded#beefsteak#beefsteak#behindhand#behindhand#billing invoice##"
    u"biochemical#biochemical#brooch#brooch#caesium#caesium#carfare#carfare#"
    u"cartoonist##chivalry##clamor##close game#close game#"
    u"closet#closet#concert#concert#conform##consignee#consigh nee#"
    u"contents#contents#contract of employment#contract of employment#contrivance#contrivance#controvert#controvert#"
    u"corporate governance#corporate governance#courier##cowgirl#cowgirl#cybercafe#cybercafe#"
    u"datum#datum#desirous##despicable##discord#discord#"
    u"doorbell##dove##Dr#Dr#Dr.#Dr.#"
    u"ecosystem#ecosystem#envious##era#era#err##"
    u"excitable#excitable#expedite##extra lead#extra led#extrovert#extrovert#"
    u"fiberboard#fiberboard#fluorine#fluorine#fortuneteller#fortuneteller#getaway#getaway#"
    u"good-by##goodbye##groupism#groupism#guaranty#guaranty#"
    u"heiress##heretic##hitherto#hither-too#hospitable#hospitable#"
    u"house allowance#house allowance#hypocrite#hypocrite#hypocritical#hypocritical#identity#identity#"
    u"illustrative##imitator##immigrate##impact#impact#"
    u"impious##incomparable##index##infantile#infantile#"
    u"inferiority complex#inferiority complex#inherently#inherently#interdisciplinary##interviewer##"
    u"introvert##intuition##invoice##koala##"
    u"learned#learnid#leather#leather#lifestyle#lifestyle#live on#live on#"
    u"lunatic##lutetium#lutetium#manganese#manganese#mayonnaise##"
    u"MBA#MBA#melancholic#melancholic#minute#minute#mmm##"
    u"netiquette#netik-et#nineteen##nosebleed#nose bleed#oases##"
    u"obstinacy#obstinacy#opportune##oriental##outbreak##"
    u"outburst##pageboy##paperwork#paperwork#parasol#parasol#"
    u"partake in#partake in#partake#partake#passerby#passerby#passersby#passersby#"
    u"pathos##perfectly##perfume##perquisite#perquisite#"
    u"perseverance#perseverance#philosophic#philosophic#pickpocket#pickpocket#predecessor##"
    u"prefecture##prefecture#prefecture#preferably##pretense#pretense#"
    u"privatization#privatization#prohibition#pro-hibition#prologue##prosaic#prozaic#"
    u"racetrack#racetrack#radon#radon#read read read#read red red#reasonable excuse#reasonable excuse#"
    u"relay##reprimand#reprimand#requisite#requisite#resort#resort#"
    u"resort to arms#resort to arms#retina##retiree#retire-ee#retrospection#retrospection#"
    u"reverie#reverie#sarcasm#sarcasm#savagery##scarcity#scarcity#"
    u"scarecrow#scarecrow#seclude##segment#segment#Sellotape#Sellotape#"
    u"shakeup#shakeup#slightly#slightly#sociobiology#sociobiology#spontaneity#spontaneity#"
    u"St.#saint#stably#staybly#status#status#status report#status report#"
    u"strontium#strontium#styrofoam#styrofoam#Sun.#Sun.#Sunday#Sunday#"
    u"superfluous#superfluous#superhuman#super-human#superiority complex#superiority complex#supervise##"
    u"supervisor#supervisor#sustenance#sustenance#takeaway#takeaway#telesales#tele sales#"
    u"that parasol of my mother's#that parasol of my mother's#the Meiji era#the Meiji era#the Meiji Restoration#the Meiji Restoration#those present##"
    u"tigress##to excess##tombstone#tombstone#translate##"
    u"trifling#trifling#tuition#tuition#under the pretense of#under the pretense of#underground##"
    u"uneducated#uneducated#uneventful#uneventful#unidentified#unidentified#uprising#uprising#"
    u"USA#USA#via#via#vs.#vs.#vignette#vignette#"
    u"wind##withhold#withhold#worldwide#world-wide#wound#wound#"
    u"xenon#xenon#ZIP code#zip code#If A had pp, B might do#If A had pp, B might do#If A had pp, B would have pp#If A had pp, B would have pp#";

// Written phrase "#" spoken phrase "#", positions 1 to 16; as above, a respelling the voice reads no
// closer than the phrase itself is the phrase.
const char16_t phraseText[] =
    u"World War II#World War II#World War Ⅱ#World War 2#World War Ⅲ#World War 3#have read#have read#"
    u"already read#already red#have ever read#have ever read#have once read#have once read#no live#no live#"
    u"Had you read#Had you read#have never read#have never read#a man lives#a man livs#have I read#have I read#"
    u"Most learned#Most learnid#The most learned#The most learnid#Ann read#Ann red#Bill read#Bill red#";

}  // namespace

QStringList hashSeparatedItems(const QString& text, qsizetype maxItems)
{
    QStringList items;
    qsizetype pos = 0;
    // The cap is checked before each search, so once maxItems pieces are taken the rest of the
    // text is not scanned.
    while (items.size() < maxItems) {
        const qsizetype hash = text.indexOf(u'#', pos);
        if (hash < 0)
            break;
        items.append(text.mid(pos, hash - pos));
        // Scanning resumes just past the '#', which keeps that sign out of the next piece.
        pos = hash + 1;
    }
    return items;
}

void fillSharedTables()
{
    // t refers to the shared record itself, so every assignment below changes sharedTables
    // directly.
    SharedTables& t = sharedTables;
    // A fresh SharedTables first puts every member back to its start value. Entries the texts do
    // not reach, such as row 0, column 0 and unused rows, keep that value, and a second call gives
    // the same tables as the first.
    t = SharedTables{};

    const QStringList contractions = hashSeparatedItems(QString::fromUtf16(contractionText), 182);
    // Contractions are stored in order from index 0. The cap of 182 stops a longer text from
    // writing more than that many, so contractionList needs room for 182. A shorter text leaves
    // the remaining entries at their start values.
    for (qsizetype i = 0; i < contractions.size(); ++i)
        t.contractionList[i] = contractions[i];

    // Two items per row, column 1 then column 2, rows 1 up to 200.
    const QStringList pronunciations = hashSeparatedItems(QString::fromUtf16(pronunciationText), 2 * 200);
    // Item i goes to row 1 + i / 2, column 1 + i % 2: items 0 and 1 fill row 1, items 2 and 3 fill
    // row 2. An empty spoken form, as in "agricultural##", is stored as an empty string in column
    // 2, so every later pair keeps its row. The cap of 400 items keeps rows to 200 at most.
    for (qsizetype i = 0; i < pronunciations.size(); ++i)
        t.pronunciationTable[1 + i / 2][1 + i % 2] = pronunciations[i];

    const QStringList phrases = hashSeparatedItems(QString::fromUtf16(phraseText), 2 * 99);
    // Even items are written phrases and odd items their spoken forms, both at position 1 + i / 2:
    // items 0 and 1 give position 1, items 2 and 3 position 2. The cap of 198 items keeps
    // positions to 99 at most.
    for (qsizetype i = 0; i < phrases.size(); ++i)
        (i % 2 == 0 ? t.phraseWritten : t.phraseSpoken)[1 + i / 2] = phrases[i];

    // Fixed-length names of 4 characters, indexed by the memory-state digit.
    t.memoryStateNames[0] = QStringLiteral("全然  ");
    // The two-character names carry two blanks each, so all three names are four characters long.
    // Index 0, 1 and 2 hold 全然, うろ覚え and 完全.
    t.memoryStateNames[1] = QStringLiteral("うろ覚え");
    t.memoryStateNames[2] = QStringLiteral("完全  ");
}
