/*
 * Drives the referral form through Referral::SubmitReferral and Referral::SendReferral, using
 * scripted message boxes and a recording browser, and checks what reaches each of them. Every row
 * starts from a fully valid form and changes one or two values, so each refusal can be traced to a
 * single check. A refused form must show exactly one stop message and open nothing. An accepted
 * form must open exactly one address whose query gives back every value, with only the spaces at
 * its ends trimmed. The length test ties the acceptance limit to Referral::MaxAddressLength,
 * measured on the finished address.
 */
#include "support/TestServices.h"
#include "web/PageLauncher.h"
#include "web/Referral.h"

#include <QTest>
#include <QUrlQuery>

namespace {
// Site root handed to every PageLauncher; the sent address is built under it and taf6 carries its
// folder address, so the host checked later is site.test.
const QString Base = QStringLiteral("https://site.test");

// A form that passes every check; rows change one or two values.
const ReferralValues Valid{"Ann", "ann@mail.test", "Hello", "Bob", "bob@mail.test"};

// Both recorders outlive a submit call, so repeated submits on one Outcome add up their messages
// and opened addresses.
struct Outcome {
    ScriptedMessageBoxes messages;
    RecordingBrowser browser;
};

// Builds a fresh PageLauncher over the outcome's browser on every call, so only what the recorders
// keep carries over between presses.
void submit(Outcome& outcome, const ReferralValues& values, bool direct = false)
{
    PageLauncher pages(outcome.browser, Base);
    if (direct)
        Referral::SendReferral(values, outcome.messages, pages);
    else
        Referral::SubmitReferral(values, outcome.messages, pages);
}
} // namespace

class TestReferral : public QObject {
    Q_OBJECT

private slots:
    void refusesWithOneStopMessage_data()
    {
        QTest::addColumn<ReferralValues>("values");
        QTest::addColumn<bool>("direct"); // SendReferral without the address checks before it
        QTest::addColumn<QString>("message");

        // Copies Valid and applies one change, so a row differs from a passing form only where its
        // lambda says.
        auto with = [](auto change) {
            ReferralValues values = Valid;
            change(values);
            return values;
        };
        // The form as first shown: every field at its placeholder, and the message with its
        // trailing CR LF.
        const ReferralValues untouched{"Your Name", "Your Email Address", "Your Message\r\n",
                                       "Friend's Name", "Friend's Email Address"};

        QTest::newRow("equal addresses") << with([](auto& v) { v.friendEmail = v.email; }) << false
                                         << "Please Enter Distinct Email Addresses";
        // Blanks around an address are trimmed before the comparison, so these two count as equal.
        QTest::newRow("equal once blanks are trimmed")
            << with([](auto& v) { v.friendEmail = "  " + v.email + " "; }) << false
            << "Please Enter Distinct Email Addresses";
        // Every field is untouched, yet the address message is the one shown, so the address check
        // runs before the name and message checks.
        QTest::newRow("both addresses at their placeholders")
            << untouched << false << "Please Enter Proper Email Address";
        QTest::newRow("friend's address without at sign")
            << with([](auto& v) { v.friendEmail = "bob.mail.test"; }) << false
            << "Please Enter Proper Email Address";
        QTest::newRow("own address with at sign but no point")
            << with([](auto& v) { v.email = "ann@mailtest"; }) << false
            << "Please Enter Proper Email Address";
        QTest::newRow("friend's address with at sign but no point")
            << with([](auto& v) { v.friendEmail = "bob@mailtest"; }) << false
            << "Please Enter Proper Email Address";
        // The placeholder is still recognised once the blanks around it are trimmed.
        QTest::newRow("name at its placeholder")
            << with([](auto& v) { v.name = " Your Name "; }) << false << "Please Enter Your Name";
        QTest::newRow("name only blanks")
            << with([](auto& v) { v.name = "   "; }) << false << "Please Enter Your Name";
        // Without the CR LF this text is not the exact untouched placeholder, yet it is still
        // refused; the exact text with its line break is sent, as a row of sendsEveryValueAsTyped
        // shows.
        QTest::newRow("message at its placeholder without line break")
            << with([](auto& v) { v.message = "Your Message"; }) << false
            << "Please Enter Your Message";
        QTest::newRow("message empty")
            << with([](auto& v) { v.message = ""; }) << false << "Please Enter Your Message";
        QTest::newRow("friend's name at its placeholder")
            << with([](auto& v) { v.friendName = "Friend's Name"; }) << false
            << "Please Enter Your Friend's Name";
        // Both names are empty, but only the first failing check is reported, and the user's own
        // name is checked first.
        QTest::newRow("name checked before the friend's name") << with([](auto& v) {
            v.name = "";
            v.friendName = "";
        }) << false << "Please Enter Your Name";
        // SendReferral still refuses a placeholder or empty address on its own, with wording that
        // differs from the checks SubmitReferral runs before it.
        QTest::newRow("send: own address at its placeholder")
            << with([](auto& v) { v.email = "Your Email Address"; }) << true
            << "Please Enter Your Email";
        QTest::newRow("send: friend's address empty") << with([](auto& v) { v.friendEmail = ""; })
                                                      << true << "Please Enter Your Friend's Email";
        // Each of these characters takes nine in the address.
        QTest::newRow("a message too long to hand to the browser")
            << with([](auto& v) { v.message = QString(20000, QChar(0x16A0)); }) << false
            << "The Text You Entered Is Too Long To Send. Please Shorten Your Message";
    }

    // The longest message that fits is sent whole; one character more is refused.
    void theLongestAddressIsHandedOver()
    {
        ReferralValues values = Valid;
        values.message.clear();
        RecordingBrowser browser;
        const PageLauncher pages(browser, Base);
        // Measured with an empty message, so room is what the message may add; 'x' needs no
        // percent-encoding, so each one adds one character. If the empty-message address were 900
        // long and the limit 2000, room would be 1100.
        const qsizetype room =
            Referral::MaxAddressLength - Referral::ReferralAddress(values, pages).size();
        values.message = QString(room, QLatin1Char('x'));
        Outcome fits;
        submit(fits, values);
        QCOMPARE(fits.messages.texts(), QStringList());
        QCOMPARE(fits.browser.addresses().size(), 1);
        // An address exactly at the limit is accepted, so the limit is inclusive.
        QCOMPARE(fits.browser.addresses().first().size(), Referral::MaxAddressLength);

        // One more character crosses the limit, so the form is refused with one message and
        // nothing is opened.
        values.message += QLatin1Char('x');
        Outcome tooLong;
        submit(tooLong, values);
        QCOMPARE(tooLong.messages.shown.size(), 1);
        QVERIFY(tooLong.browser.opened.isEmpty());
    }

    void refusesWithOneStopMessage()
    {
        QFETCH(ReferralValues, values);
        QFETCH(bool, direct);
        QFETCH(QString, message);

        Outcome outcome;
        submit(outcome, values, direct);

        // Comparing with a one-item list requires exactly one message, and its text must match the
        // row.
        QCOMPARE(outcome.messages.texts(), QStringList{message});
        // Every refusal uses the OK/stop style and leaves the title empty.
        QCOMPARE(outcome.messages.shown.first().style, MessageStyle::OkStop);
        QVERIFY(outcome.messages.shown.first().title.isEmpty());
        QVERIFY(outcome.browser.opened.isEmpty());
    }

    void sendsEveryValueAsTyped_data()
    {
        QTest::addColumn<ReferralValues>("values");
        QTest::addColumn<QStringList>("expected"); // taf1 to taf5 after the browser hand-off

        QTest::newRow("plain") << Valid
                               << QStringList{"Ann", "ann@mail.test", "Hello", "Bob",
                                              "bob@mail.test"};
        // Addresses that differ only in letter case are accepted, so the distinctness check
        // compares case-sensitively.
        QTest::newRow("addresses differing only in case")
            << ReferralValues{"Ann", "Ann@Mail.test", "Hi", "Bob", "ann@mail.test"}
            << QStringList{"Ann", "Ann@Mail.test", "Hi", "Bob", "ann@mail.test"};
        // Any '@' and any '.' pass the address check; their order and position are not examined.
        QTest::newRow("at sign and point anywhere")
            << ReferralValues{"Ann", ".@", "Hi", "Bob", "@x."}
            << QStringList{"Ann", ".@", "Hi", "Bob", "@x."};
        QTest::newRow("untouched message with its line break")
            << ReferralValues{"Ann", "a@b.c", "Your Message\r\n", "Bob", "b@c.d"}
            << QStringList{"Ann", "a@b.c", "Your Message\r\n", "Bob", "b@c.d"};
        // The delimiters must be percent-encoded, or the name's '&taf5=' would start a second taf5
        // item and '#' would start a fragment.
        QTest::newRow("query delimiters in values")
            << ReferralValues{"Ann&taf5=evil@x.y", "a@b.c", "1+1=2 #tag", "Bo;b?", "b@c.d"}
            << QStringList{"Ann&taf5=evil@x.y", "a@b.c", "1+1=2 #tag", "Bo;b?", "b@c.d"};
        // A literal '%' is itself encoded, so '%41' decodes back to '%41' and not to 'A'.
        QTest::newRow("percent signs stay literal")
            << ReferralValues{"100%", "a@b.c", "%41%26", "Bob", "b@c.d"}
            << QStringList{"100%", "a@b.c", "%41%26", "Bob", "b@c.d"};
        // Only spaces at the two ends are trimmed: the leading tab and the inner CR LF survive,
        // while the space after the last line break is dropped.
        QTest::newRow("spaces trimmed, tabs and line breaks kept")
            << ReferralValues{"  Ann Lee  ", " a@b.c", "\tline one\r\nline two\r\n ", "Bob ",
                              "b@c.d "}
            << QStringList{"Ann Lee", "a@b.c", "\tline one\r\nline two\r\n", "Bob", "b@c.d"};
        // Letters beyond ASCII, and an emoji outside the basic plane, must come back unchanged
        // through UTF-8 percent-encoding.
        QTest::newRow("letters beyond ASCII")
            << ReferralValues{"Zoë Ångström", "zoë@bücher.test", "Привет, 你好 🌙", "Łukasz",
                              "ł@x.pl"}
            << QStringList{"Zoë Ångström", "zoë@bücher.test", "Привет, 你好 🌙", "Łukasz", "ł@x.pl"};
    }

    void sendsEveryValueAsTyped()
    {
        QFETCH(ReferralValues, values);
        QFETCH(QStringList, expected);

        Outcome outcome;
        submit(outcome, values);

        // If this fails, the shown texts are joined with '|' so the output says why the form was
        // refused.
        QVERIFY2(outcome.messages.shown.isEmpty(), qPrintable(outcome.messages.texts().join('|')));
        QCOMPARE(outcome.browser.opened.size(), 1);
        const QUrl url = outcome.browser.opened.first();
        QVERIFY(url.isValid());
        QCOMPARE(url.scheme(), "https");
        QCOMPARE(url.host(), "site.test");
        QCOMPARE(url.path(), "/zell-free-omenday/ssd.php");
        QVERIFY(!url.hasFragment());

        // FullyDecoded undoes all percent-encoding, so the values compare with the typed text; the
        // key order is fixed, with page first and then taf1 to taf6.
        const QList<std::pair<QString, QString>> items =
            QUrlQuery(url).queryItems(QUrl::FullyDecoded);
        QStringList keys, values6;
        for (const auto& [key, value] : items) {
            keys << key;
            values6 << value;
        }
        QCOMPARE(keys, (QStringList{"page", "taf1", "taf2", "taf3", "taf4", "taf5", "taf6"}));
        // The first and last items are fixed parts, so what remains must be the five form values
        // in order.
        QCOMPARE(values6.takeFirst(), "tovra-refer-a-friend");
        QCOMPARE(values6.takeLast(), "https://site.test/zell-free-omenday/");
        QCOMPARE(values6, expected);
    }

    void composesTheFixedPartsExactly()
    {
        Outcome outcome;
        // The friend's name holds '&' so the expected address shows it sent as %26.
        submit(outcome, {"Ann Lee", "a@b.c", "Hi\r\n", "Bo&b", "b@c.d"});

        // The whole address is compared: a space becomes %20, '@' becomes %40 and CR LF becomes
        // %0D%0A, and even the ':' and '/' inside taf6 are encoded.
        QCOMPARE(outcome.browser.addresses(),
                 QStringList{"https://site.test/zell-free-omenday/ssd.php?page=tovra-refer-a-friend"
                             "&taf1=Ann%20Lee&taf2=a%40b.c&taf3=Hi%0D%0A&taf4=Bo%26b&taf5=b%40c.d"
                             "&taf6=https%3A%2F%2Fsite.test%2Fzell-free-omenday%2F"});
    }

    void sendsAgainOnEveryPress()
    {
        Outcome outcome;
        submit(outcome, Valid);
        submit(outcome, Valid);
        // Two presses send twice with identical addresses; no state between calls holds back a
        // repeat.
        QCOMPARE(outcome.browser.opened.size(), 2);
        QCOMPARE(outcome.browser.opened.at(0), outcome.browser.opened.at(1));
    }
};

QTEST_GUILESS_MAIN(TestReferral)
#include "tst_referral.moc"
