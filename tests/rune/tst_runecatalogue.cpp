/*
 * Checks the rune table that RuneCatalogue::at serves, and the fixed texts of the main window. The
 * data slots build their rows from local tables sized to Last + 1, so a rune added or removed
 * without a matching row fails at compile time through static_assert. Index 0 is an empty slot,
 * and Blank at index 4 has an empty description. Descriptions are read through description(),
 * which decodes them as Latin-1, and isPlainAscii is applied to every long text. The last test
 * lays out Label61 in a bold, underlined Verdana at a fixed width and counts the wrapped lines.
 */
#include "rune/RuneCatalogue.h"
#include "ui/frmMainTexts.h"

#include <QFont>
#include <QFontDatabase>
#include <QSet>
#include <QTest>
#include <QTextLayout>

#include <climits>
#include <iterator>

namespace {
// Decodes the entry's description from Latin-1, matching how texts() reads the other fields. Every
// test that calls it also compares sizes and prefixes, so a wrong decoding shows up as a length
// mismatch.
QString description(int index)
{
    return QString::fromLatin1(RuneCatalogue::at(index).description);
}

// Every character a plain printable ASCII one: no line breaks, tabs or typographic quotes.
bool isPlainAscii(const QString& text)
{
    // Works on UTF-16 code units. The range 0x20..0x7e runs from space to tilde, so '\n' (0x0a), a
    // tab (0x09) or a typographic quote (0x2019) returns false. An empty text returns true, which
    // the empty slots need.
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}
} // namespace

// Each data slot pairs with the test slot of the same name through QTest's _data convention, and
// each row runs as its own case.
class TestRuneCatalogue : public QObject {
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void descriptions_data();
    void descriptions();
    void descriptionPieces_data();
    void descriptionPieces();
    void descriptionsAreDistinct();
    void indexOutsideTheTableIsEmpty_data();
    void indexOutsideTheTableIsEmpty();
    void mainWindowTexts_data();
    void mainWindowTexts();
    void cobrandShowsOneAmpersandAndNoAccessKey();
    void label61FitsOnTwoLines();
};

// Row i of the expected table is compared with catalogue index i, so the table must stay in
// catalogue order, with the empty slot first.
void TestRuneCatalogue::texts_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("keywords");
    QTest::addColumn<QString>("alternativeNames");

    const struct {
        const char* name;
        const char* keywords;
        const char* alternativeNames;
    } expected[] = {
        {"", "", ""},
        {"Algiz", "Spirit, Protection, Sanctuary, Refuge, Power, Divinity",
         "Algis, Elhaz, Eolh, Elgr"},
        {"Ansuz", "Rebirth, Knowledge, Communication, Justice", "Os, Ass, Ansur"},
        {"Berkano",
         "Nurturing, Rebirth, Growth, Transition, Spirit, Concealment, Protection, Ancestry",
         "Berkana, Bercna, Bjarkan, Beroc"},
        {"Blank", "", ""},
        {"Dagaz", "Light, Enlightenment, Polarity, Awakening, Intuition, Well being",
         "Daaz, Dagr, Daeg, Dagur"},
        {"Ehwas", "Duality, Movement, Partnership, Interaction, Harmony",
         "Eys, Ehol, Ior, Eoh, Eykur, Eh, Eol"},
        {"Eihwas", "Communication, Death, Regeneration, Knowledge, Dreaming", "Ezck, Yr, Eo"},
        {"Fehu", "Wealth, Mobility, Fulfillment, Intuition", "Faihu, Foeh, Fe"},
        {"Gebo", "Gift, Exchange, Interaction, Balance", "Geuua, Gipt, Giof, Geofu, Gjof"},
        {"Hagalaz", "Transformation, Change, Evolution, Protection", "Haal, Hagall, Hagl"},
        {"Ingwaz", "Energy, Gestation, Integration, Male Fertility, Protection",
         "Enguz, Ing, Ingvarr"},
        {"Isa", "Constraint, Massive Force, Gradual Integration, Delay", "Icz, Iss, Is"},
        {"Jera", "Cycles, Right Action, Completion, Fertility, Natural Law", "Gaar, Ar, Ger, Jara"},
        {"Kenaz", "Knowledge, Fire, Guiding Light, Fertility", "Kusma, Cen, Kaun, Kaunaz"},
        {"Laguz", "Fluidity, Life Force, Birth", "Laaz, Logr, Lagu, Logur, Laukr"},
        {"Mannaz", "Godhood, Humanity, Ancestors", "Manna, Madr, Mann, Madur"},
        {"Nauthiz", "Need, Help, Resistance, Love", "Noicz, Naud, Naudr, Nied"},
        {"Othala", "Ancestry, Prosperity, Inheritance, Family", "Utal, Odal, Otael"},
        {"Perthro", "Birth, Wisdom, Kinship, Manifestation, Chance, Luck", "Pertra, Peordh"},
        {"Raidho", "Rhythm, Movement, Travel, Spiritual", "Raidha, Rad, Raid"},
        {"Sowilo", "Partnership, Journey, Power, Transformation, Understanding",
         "Sugil, Sol, Sigel, Sulu, Sil, Sulhil, Sigo"},
        {"Thurisaz", "Protection, Action, Destruction, Willpower", "Thuith, Thorn, Thurs"},
        {"Tiwas", "Justice, Order, Victory, Support, Self-sacrifice, Faith, Loyalty",
         "Tys, Tyr, Tir, Tiw, Ty"},
        {"Uruz", "Beginnings, Spirituality, Opportunity, Harmony", "Uraz, Uros, Ur"},
        {"Wunjo", "Joy, Pleasure, Hope, Fellowship", "Uuinne, Vend, Wynn, Vin"},
    };
    // Ties the table to the catalogue's size. Without this assert, a larger Last would index
    // expected past its end in the loop below.
    static_assert(std::size(expected) == RuneCatalogue::Last + 1);

    for (int i = 0; i <= RuneCatalogue::Last; ++i) {
        // Index 0 gets a readable tag of its own, because its empty name would leave the row named
        // "0 " with nothing after the space.
        const QString row = i == 0 ? QStringLiteral("0 empty slot")
                                   : QStringLiteral("%1 %2").arg(i).arg(expected[i].name);
        QTest::newRow(qPrintable(row)) << i << QString::fromLatin1(expected[i].name)
                                       << QString::fromLatin1(expected[i].keywords)
                                       << QString::fromLatin1(expected[i].alternativeNames);
    }
}

void TestRuneCatalogue::texts()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, keywords);
    QFETCH(QString, alternativeNames);

    // Entries hold C strings, so each field is decoded with fromLatin1 before comparing. Only the
    // exact text passes, including commas and spacing.
    const RuneEntry& entry = RuneCatalogue::at(index);
    QCOMPARE(QString::fromLatin1(entry.name), name);
    QCOMPARE(QString::fromLatin1(entry.keywords), keywords);
    QCOMPARE(QString::fromLatin1(entry.alternativeNames), alternativeNames);
}

void TestRuneCatalogue::descriptions_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("opening");

    // Lengths are exact character counts of the whole description, so even one added or removed
    // character fails. The opening only has to be a prefix.
    const struct {
        int length;
        const char* opening;
    } expected[] = {
        {0, ""},
        {298, "This rune means 'defense' and 'protection'"},
        {399, "This rune means 'god' or 'deity'."},
        {275, "This is the 'birch'rune."},
        {0, ""},
        {326, "This is the 'day' rune."},
        {233, "This is the 'horse' rune."},
        {343, "This is the 'yew' rune, the wood used in rune craft and making bows."},
        {592, "The meaning of the rune is 'cattle' or the main livelihood of the tribe."},
        {424, "This is the rune of 'exchange'."},
        {452, "This rune means 'hail' with respect to hailstones."},
        {361, "This is the 'fertility' rune."},
        {441, "This is the 'ice' rune."},
        {315, "This rune means the 'harvest'."},
        {343, "This is the 'fire' rune."},
        {451, "This is the rune of 'intuitive knowledge' or 'water'."},
        {306, "This is the 'man' rune, as an individual or as a race."},
        {280, "This is the 'need' rune."},
        {312, "This is the 'inheritance' rune."},
        {368, "This means a sudden dash of luck."},
        {438, "This rune represents the 'wheel of life'."},
        {268, "This is the 'sun' rune which indicates victory."},
        {662, "This is also known as the troll or 'thorn' rune."},
        {325, "This is the rune of the 'warrior'."},
        {490, "The rune represents 'aurochs' or wild bison like animals."},
        {318, "This rune is referred to as the 'wish card' and is the happiness rune."},
    };
    static_assert(std::size(expected) == RuneCatalogue::Last + 1);

    for (int i = 0; i <= RuneCatalogue::Last; ++i) {
        QTest::newRow(qPrintable(
            QStringLiteral("%1 %2").arg(i).arg(i == 0 ? "empty slot" : RuneCatalogue::at(i).name)))
            << i << expected[i].length << QString::fromLatin1(expected[i].opening);
    }
}

void TestRuneCatalogue::descriptions()
{
    QFETCH(int, index);
    QFETCH(int, length);
    QFETCH(QString, opening);

    const QString text = description(index);
    QCOMPARE(text.size(), length);
    // On failure this prints the text's actual start, cut to the expected opening's length, so the
    // two can be compared side by side.
    QVERIFY2(text.startsWith(opening), qPrintable(text.left(opening.size())));
    QVERIFY2(isPlainAscii(text), "only printable ASCII, no line breaks");
    QVERIFY2(!text.contains(QLatin1String("  ")), "no runs of blanks");
    // Empty slots skip this check, which only concerns texts that have content.
    if (length > 0)
        QVERIFY2(!text.endsWith(QLatin1Char(' ')), "no trailing blank");
}

void TestRuneCatalogue::descriptionPieces_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("begins");
    QTest::addColumn<QString>("ends");

    // The pieces chain without gaps. Fehu's run 0+358=358, then 358+109=467, then 467+125=592,
    // which is Fehu's full length in descriptions_data. Kenaz (170+173=343) and Uruz (295+195=490)
    // also add up to their full lengths.
    const QString fehuSecond = QStringLiteral(
        "It also increases intuitive abilities, increases the depth of knowledge and brings "
        "more focus into your life.");
    const QString fehuThird = QStringLiteral(
        "This rune may be linked to Frey or Freya thus making it a strong omen for fertility. "
        "This rune should never be taken lightly.");

    // A verbatim piece begins and ends with its whole text.
    QTest::newRow("8 Fehu first piece")
        << 8 << 0 << 358
        << "The meaning of the rune is 'cattle' or the main livelihood of the tribe."
        << "Good time to invest in buying and selling.";
    QTest::newRow("8 Fehu second piece right after 'selling.'")
        << 8 << 358 << 109 << fehuSecond << fehuSecond;
    QTest::newRow("8 Fehu third piece right after 'life.'")
        << 8 << 467 << 125 << fehuThird << fehuThird;
    QTest::newRow("14 Kenaz first piece") << 14 << 0 << 170 << "This is the 'fire' rune."
                                          << "the torch that brings illumination in the darkness.";
    QTest::newRow("14 Kenaz second piece ends without a full stop")
        << 14 << 170 << 173
        << "Also signifies improvement in relationships and increased fertility."
        << "better times are coming";
    QTest::newRow("24 Uruz first piece")
        << 24 << 0 << 295 << "The rune represents 'aurochs' or wild bison like animals."
        << "It also heals physical and mental illnesses.";
    QTest::newRow("24 Uruz second piece")
        << 24 << 295 << 195 << "This is the rune of inner strength, harmony and peace."
        << "new challenges and make new beginnings.";
}

void TestRuneCatalogue::descriptionPieces()
{
    QFETCH(int, index);
    QFETCH(int, offset);
    QFETCH(int, length);
    QFETCH(QString, begins);
    QFETCH(QString, ends);

    // mid() stops at the end of the text, so a piece reaching past the end comes back shorter, and
    // the size comparison below catches it.
    const QString piece = description(index).mid(offset, length);
    QCOMPARE(piece.size(), length);
    QVERIFY2(piece.startsWith(begins), qPrintable(piece));
    QVERIFY2(piece.endsWith(ends), qPrintable(piece));
}

void TestRuneCatalogue::descriptionsAreDistinct()
{
    QSet<QString> seen;
    // Adds one description for each index from First to Last. Each repeated text collapses into
    // one entry and leaves the set smaller than Last.
    for (int i = RuneCatalogue::First; i <= RuneCatalogue::Last; ++i)
        seen.insert(description(i));
    QCOMPARE(seen.size(), RuneCatalogue::Last);
}

void TestRuneCatalogue::indexOutsideTheTableIsEmpty_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    // The expected tables have 26 rows, indexes 0..25, so Last is 25 and 26 is the first index
    // past the table.
    QTest::newRow("26, one past the last rune") << 26;
    QTest::newRow("1000") << 1000;
    // INT_MIN and INT_MAX check the extremes, where an index computed by adding or subtracting
    // could wrap around.
    QTest::newRow("INT_MIN") << INT_MIN;
    QTest::newRow("INT_MAX") << INT_MAX;
}

void TestRuneCatalogue::indexOutsideTheTableIsEmpty()
{
    QFETCH(int, index);
    const RuneEntry& entry = RuneCatalogue::at(index);
    // QCOMPARE on two const char* compares their contents, so this requires every field to be an
    // empty string, not merely non-null.
    QCOMPARE(entry.name, "");
    QCOMPARE(entry.description, "");
    QCOMPARE(entry.keywords, "");
    QCOMPARE(entry.alternativeNames, "");
}

void TestRuneCatalogue::mainWindowTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minLength");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("begins");
    QTest::addColumn<QString>("ends");

    // Label61's words are free, but it must stay a short line that ends on the invitation.
    QTest::newRow("Label61") << frmMainTexts::Label61 << 60 << 150 << QString()
                             << "Visit www.quorvane.example now!";
    // The size is that of the raw string, before the label turns "&&" into one shown '&', so the
    // pair counts as two of the 185 characters.
    QTest::newRow("lblCobrand, the doubled ampersand counted as two")
        << frmMainTexts::lblCobrand << 185 << 185 << "Co-brand this software for your site."
        << "Click Here for more info on co-branding.";
    QTest::newRow("lblFullBrand") << frmMainTexts::lblFullBrand << 161 << 161
                                  << "Home Business Opportunity."
                                  << "Click here for more details.";
}

void TestRuneCatalogue::mainWindowTexts()
{
    QFETCH(QString, text);
    QFETCH(int, minLength);
    QFETCH(int, maxLength);
    QFETCH(QString, begins);
    QFETCH(QString, ends);

    // On failure this prints the actual length, so it can be compared with the bounds in the row.
    QVERIFY2(text.size() >= minLength && text.size() <= maxLength,
             qPrintable(QString::number(text.size())));
    QVERIFY(text.startsWith(begins));
    QVERIFY(text.endsWith(ends));
    QVERIFY2(isPlainAscii(text), "only printable ASCII, no line breaks");
}

void TestRuneCatalogue::cobrandShowsOneAmpersandAndNoAccessKey()
{
    QString rest = frmMainTexts::lblCobrand;
    // Exactly one escaped pair is allowed. Once it is removed, any '&' left over would be a lone
    // one, which the label treats as an access-key marker.
    QCOMPARE(rest.count(QLatin1String("&&")), 1);
    // A lone '&' would underline the next letter and swallow itself.
    rest.remove(QLatin1String("&&"));
    QVERIFY(!rest.contains(QLatin1Char('&')));
    // The other two texts may not contain '&' at all, escaped or not.
    for (const QString& text : {frmMainTexts::Label61, frmMainTexts::lblFullBrand})
        QVERIFY2(!text.contains(QLatin1Char('&')), qPrintable(text));
}

void TestRuneCatalogue::label61FitsOnTwoLines()
{
    // The program stands in DejaVu Sans, whose widths are close to Verdana's, where Verdana
    // is missing; without it the font match may pick a narrower face and hide an overflow.
    if (!QFontDatabase::families().contains(QStringLiteral("Verdana")))
        QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    font.setUnderline(true);

    // 6600 / 15 gives 440.0, the width each wrapped line is given below.
    const qreal labelWidth = 6600 / 15.0;
    QTextLayout layout(frmMainTexts::Label61, font);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    // createLine() returns an invalid line once all the text is placed. Each line gets its width
    // before the next one is created, so the loop counts exactly the wrapped lines.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(labelWidth);
        ++lines;
    }
    layout.endLayout();
    // A text that wraps onto three or more lines at this width fails, with the count shown.
    QVERIFY2(lines <= 2, qPrintable(QStringLiteral("%1 lines").arg(lines)));
}

// QTEST_MAIN creates a GUI application, unlike the GUI-less runners, and the font database and
// QTextLayout in the last test need one.
QTEST_MAIN(TestRuneCatalogue)
#include "tst_runecatalogue.moc"
