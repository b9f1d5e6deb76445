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

// Written form "#" spoken form "#", rows 1 to 192.
const char16_t pronunciationText[] =
    u"a coup d'etat#coup de tar#A magnet attracts iron.#a magnet attracts iron.#absolutism#abso-lutism#agricultural##"
    u"anticlockwise#anti-clockwise#antimony#antymoni#be envious of##be fatally wounded#be fatally woonded#"
    u"be wounded#be woonded#beefsteak#beef-steak#behindhand#behind hand#billing invoice##"
    u"biochemical#bi ochemical#brooch#brotch#caesium#seesium#carfare#car-fare#"
    u"cartoonist##chivalry##clamor##close game#cloass game#"
    u"closet#clozet#concert#con-cert#conform##consignee#consigh nee#"
    u"contents#con tents#contract of employment#con tract of employment#contrivance#contri-vance#controvert#con trovert#"
    u"corporate governance#corporate govenance#courier##cowgirl#cow-girl#cybercafe#cyber cafe#"
    u"datum#datam#desirous##despicable##discord#dis-cord#"
    u"doorbell##dove##Dr#doctor#Dr.#doctor#"
    u"ecosystem#ico-system#envious##era#eera#err##"
    u"excitable#exciteable#expedite##extra lead#extra led#extrovert#ex-trovert#"
    u"fiberboard#fiber board#fluorine#fluorin#fortuneteller#fortune-teller#getaway#ggetaway#"
    u"good-by##goodbye##groupism#groopism#guaranty#garanty#"
    u"heiress##heretic##hitherto#hither-too#hospitable#hos-pitable#"
    u"house allowance#hous allowance#hypocrite#hipocrit#hypocritical#hipocritical#identity#i-dentity#"
    u"illustrative##imitator##immigrate##impact#im-pact#"
    u"impious##incomparable##index##infantile#infant ile#"
    u"inferiority complex#inferiority ccomplex#inherently#in herently#interdisciplinary##interviewer##"
    u"introvert##intuition##invoice##koala##"
    u"learned#learnid#leather#leether#lifestyle#life-style#live on#live on#"
    u"lunatic##lutetium#luteeshum#manganese#manganeez#mayonnaise##"
    u"MBA#M.B.A.#melancholic#melancolic#minute#my-nute#mmm##"
    u"netiquette#netikett#nineteen##nosebleed#nose bleed#oases##"
    u"obstinacy#ob-stinacy#opportune##oriental##outbreak##"
    u"outburst##pageboy##paperwork#paper-work#parasol#para-sol#"
    u"partake in#per-take in#partake#per-take#passerby#passer-by#passersby#passers-by#"
    u"pathos##perfectly##perfume##perquisite#perr quisit#"
    u"perseverance#per-severe-rance#philosophic#philossophic#pickpocket#pick-pocket#predecessor##"
    u"prefecture##prefecture#prie-fecture#preferably##pretense#pre-tense#"
    u"privatization#pri-vatization#prohibition#pro-hibition#prologue##prosaic#prozaic#"
    u"racetrack#race-track#radon#raydon#read read read#read red red#reasonable excuse#reasonable excuess#"
    u"relay##reprimand#rreprimand#requisite#reqwizitt#resort#rezort#"
    u"resort to arms#rezort to arms#retina##retiree#retairee#retrospection#rretrospection#"
    u"reverie#rreverie#sarcasm#sarcazm#savagery##scarcity#scarrcity#"
    u"scarecrow#scarrcrow#seclude##segment#seg-ment#Sellotape#Selo-tape#"
    u"shakeup#shake-up#slightly#slightly#sociobiology#socio-biology#spontaneity#spontaneeity#"
    u"St.#saint#stably#staybly#status#sstatus#status report#staytus report#"
    u"strontium#stronshium#styrofoam#sty rofoam#Sun.#Sundy#Sunday#Sundy#"
    u"superfluous#ssuperfluous#superhuman#super-human#superiority complex#superiority ccomplex#supervise##"
    u"supervisor#super visor#sustenance#sus-tenance#takeaway#take-away#telesales#tele sales#"
    u"that parasol of my mother's#that para-sol of my mother's#the Meiji era#the Mayji eera#the Meiji Restoration#the Mayji Restoration#those present##"
    u"tigress##to excess##tombstone#tomb-stone#translate##"
    u"trifling#trifleing#tuition#tu ition#under the pretense of#under the pre-tense of#underground##"
    u"uneducated#un-educated#uneventful#un-eventful#unidentified#un-identified#uprising#up-rising#"
    u"USA#U.S.A.#via#vi-a#vs.#versus#vignette#vinette#"
    u"wind##withhold#with-hold#worldwide#world-wide#wound#woond#"
    u"xenon#xeenon#ZIP code#zip code#If A had pp, B might do#If A had \"pp\", B might do#If A had pp, B would have pp#If A had \"pp\", B would have \"pp\"#";

// Written phrase "#" spoken phrase "#", positions 1 to 16.
const char16_t phraseText[] =
    u"World War II#World War 2#World War Ⅱ#World War 2#World War Ⅲ#World War 3#have read#have red#"
    u"already read#already red#have ever read#have ever red#have once read#have once red#no live#no liiv#"
    u"Had you read#Had you red#have never read#have never red#a man lives#a man livs#have I read#have I red#"
    u"Most learned#Most learnid#The most learned#The most learnid#Ann read#Ann red#Bill read#Bill red#";

}  // namespace

QStringList hashSeparatedItems(const QString& text, qsizetype maxItems)
{
    QStringList items;
    qsizetype pos = 0;
    while (items.size() < maxItems) {
        const qsizetype hash = text.indexOf(u'#', pos);
        if (hash < 0)
            break;
        items.append(text.mid(pos, hash - pos));
        pos = hash + 1;
    }
    return items;
}

void fillSharedTables()
{
    SharedTables& t = sharedTables;
    t = SharedTables{};

    const QStringList contractions = hashSeparatedItems(QString::fromUtf16(contractionText), 182);
    for (qsizetype i = 0; i < contractions.size(); ++i)
        t.contractionList[i] = contractions[i];

    // Two items per row, column 1 then column 2, rows 1 up to 200.
    const QStringList pronunciations = hashSeparatedItems(QString::fromUtf16(pronunciationText), 2 * 200);
    for (qsizetype i = 0; i < pronunciations.size(); ++i)
        t.pronunciationTable[1 + i / 2][1 + i % 2] = pronunciations[i];

    const QStringList phrases = hashSeparatedItems(QString::fromUtf16(phraseText), 2 * 99);
    for (qsizetype i = 0; i < phrases.size(); ++i)
        (i % 2 == 0 ? t.phraseWritten : t.phraseSpoken)[1 + i / 2] = phrases[i];

    // Fixed-length names of 4 characters, indexed by the memory-state digit.
    t.memoryStateNames[0] = QStringLiteral("全然  ");
    t.memoryStateNames[1] = QStringLiteral("うろ覚え");
    t.memoryStateNames[2] = QStringLiteral("完全  ");
}
