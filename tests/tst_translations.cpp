/*
 * Checks that the app's texts follow the locale. installTranslations picks a catalogue for a
 * QLocale, and the tests read translated strings back through QCoreApplication::translate. They
 * also render the sign-in page to look for Thai script, and scan the installed QML for
 * three-argument qsTr calls that every language must cover. Each test stores its translator in
 * m_translator, and cleanup removes and deletes it after every test function, so one language
 * never carries over into the next. The helpers in the anonymous namespace walk the visible item
 * tree for texts and pull context, source and comment out of plural qsTr calls.
 */
#include "app/qmlapplicationviewer.h"
#include "app/qmltypes.h"
#include "app/translationloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QQuickItem>
#include <QDirIterator>
#include <QQuickItemGrabResult>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void chosenBySystemLocale_data();
    void chosenBySystemLocale();
    void signInPageShowsTheLanguage_data();
    void signInPageShowsTheLanguage();
    void everyPluralTranslated_data();
    void everyPluralTranslated();
    void pluralForms_data();
    void pluralForms();

private:
    // Holds the translator installed by the current test until cleanup; it is null whenever
    // nothing is installed.
    QTranslator *m_translator = nullptr;
};

namespace {

bool hasThaiLetters(const QString &text)
{
    for (const QChar c : text) {
        // Any character from U+0E01 to U+0E5B, the assigned letters, marks and digits of the Thai
        // block, counts, and one such character is enough.
        if (c.unicode() >= 0x0E01 && c.unicode() <= 0x0E5B)
            return true;
    }
    return false;
}

// The texts of every visible Text item below the item.
void collectShownTexts(QQuickItem *item, QStringList *texts)
{
    // An invisible item hides its whole subtree, so the walk stops there instead of checking each
    // child.
    if (!item->isVisible())
        return;
    const QVariant text = item->property("text");
    // Only QQuickText items are collected; other items that have a text property are skipped,
    // though Text items inside them are still reached by the recursion.
    if (item->inherits("QQuickText") && !text.toString().isEmpty())
        texts->append(text.toString());
    for (QQuickItem *child : item->childItems())
        collectShownTexts(child, texts);
}

// One plural call site: the context is the file's base name, as qsTr uses in QML, and the source
// and comment are kept as UTF-8 bytes ready to pass to translate.
struct PluralText
{
    QString context;
    QByteArray source;
    QByteArray comment;
};

// Every qsTr("text", "comment", n) of the QML installed beside the tests.
QList<PluralText> qmlPluralTexts()
{
    // Matches qsTr followed by two string literals and a comma, that is, a call with a third
    // argument; qsTr("%n photo(s)", "", count) gives the source %n photo(s) and an empty comment,
    // and calls with one or two arguments do not match.
    static const QRegularExpression call(QStringLiteral(R"re(qsTr\("((?:[^"\\]|\\.)*)"\s*,\s*"((?:[^"\\]|\\.)*)"\s*,)re"));
    QList<PluralText> texts;
    // The installed QML sits at <applicationDir>/../qml/ui; both .qml and .js files are searched,
    // subfolders included.
    QDirIterator files(QCoreApplication::applicationDirPath() + QStringLiteral("/../qml/ui"),
                       {QStringLiteral("*.qml"), QStringLiteral("*.js")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // An unreadable file is skipped rather than failing the scan.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString code = QString::fromUtf8(file.readAll());
        for (auto match = call.globalMatch(code); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            // completeBaseName drops only the last suffix, so PeoplePage.qml gives the context
            // PeoplePage.
            texts.append({files.fileInfo().completeBaseName(), found.captured(1).toUtf8(), found.captured(2).toUtf8()});
        }
    }
    return texts;
}

} // namespace

void TestTranslations::initTestCase()
{
    registerQmlTypes();
}

void TestTranslations::cleanup()
{
    // A test that failed before installing anything leaves m_translator null, and delete on null
    // does nothing.
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator);
    delete m_translator;
    m_translator = nullptr;
}

void TestTranslations::chosenBySystemLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("twoPosted");
    // German is expected for both de_DE and de_AT; the English source text is expected for en_GB,
    // for fr_FR, which has no translation, and for the C locale.
    const QString english = "Your friends can see them in their timeline now.";
    const QString german = "Deine Freunde sehen sie jetzt in ihrer Zeitleiste.";
    const QString thai = "ตอนนี้เพื่อน ๆ ของคุณเห็นรูปภาพเหล่านี้ในไทม์ไลน์แล้ว";
    QTest::newRow("German") << "de_DE" << german << "2 Fotos veröffentlicht";
    QTest::newRow("German of Austria") << "de_AT" << german << "2 Fotos veröffentlicht";
    QTest::newRow("Thai") << "th_TH" << thai << "โพสต์รูปภาพแล้ว 2 รูป";
    QTest::newRow("English") << "en_GB" << english << "2 photos posted";
    QTest::newRow("no translation") << "fr_FR" << english << "2 photos posted";
    QTest::newRow("C") << "C" << english << "2 photos posted";
}

void TestTranslations::chosenBySystemLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, body);
    QFETCH(QString, twoPosted);
    // A translator must come back even for fr_FR and C, not only for locales with their own
    // catalogue.
    m_translator = installTranslations(QLocale(locale));
    QVERIFY(m_translator);
    QCOMPARE(QCoreApplication::translate("DesktopNotifier", "Your friends can see them in their timeline now."),
             body);
    // With n = 2 even the English rows expect "2 photos posted" rather than the source "%n
    // photo(s) posted", so the returned translator must supply English plural forms for fr_FR and
    // C as well.
    QCOMPARE(QCoreApplication::translate("DesktopNotifier", "%n photo(s) posted", nullptr, 2), twoPosted);
}

void TestTranslations::signInPageShowsTheLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("thai");
    QTest::newRow("Thai") << "th_TH" << true;
    QTest::newRow("English") << "en_US" << false;
}

void TestTranslations::signInPageShowsTheLanguage()
{
    QFETCH(QString, locale);
    QFETCH(bool, thai);
    // Without a Thai font the page would show empty boxes.
    QVERIFY(!QFontDatabase().families(QFontDatabase::Thai).isEmpty());
    m_translator = installTranslations(QLocale(locale));
    QVERIFY(m_translator);

    // No account file in a fresh working directory: the sign-in page.
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // The working directory is restored right after loading and before any check, so a failing
    // check leaves the process where it started.
    QDir::setCurrent(dir.path());
    QmlApplicationViewer view;
    view.resize(480, 854);
    view.loadMainQml(QStringLiteral("qml/ui/mainM.qml"));
    QDir::setCurrent(previous);
    QVERIFY(view.rootObject());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QStringList texts;
    collectShownTexts(view.rootObject(), &texts);
    QVERIFY2(!texts.isEmpty(), "the page shows no text");
    // One visible text with Thai letters is enough for Thai, while for English none may have any;
    // on failure every collected text is listed, joined by " | ".
    const bool anyThai = std::any_of(texts.cbegin(), texts.cend(), hasThaiLetters);
    QVERIFY2(anyThai == thai, qPrintable(texts.join(QLatin1String(" | "))));

    // Kept for a look: build/screenshots/signin-<locale>.png
    QSharedPointer<QQuickItemGrabResult> grab = view.rootObject()->grabToImage();
    QVERIFY(grab);
    // grabToImage delivers its result asynchronously, so the spy waits for ready before image() is
    // read.
    QSignalSpy ready(grab.data(), &QQuickItemGrabResult::ready);
    QVERIFY(ready.wait());
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    // mkpath also succeeds when the folder already exists, and save overwrites an earlier shot of
    // the same locale.
    QVERIFY(QDir().mkpath(shots));
    QVERIFY(grab->image().save(shots + QStringLiteral("/signin-") + locale + QStringLiteral(".png")));
}

void TestTranslations::everyPluralTranslated_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("English") << "en_GB";
    QTest::newRow("German") << "de_DE";
    QTest::newRow("Thai") << "th_TH";
}

// A plural text without its numerus entry shows "1 photo(s)" (or English).
void TestTranslations::everyPluralTranslated()
{
    QFETCH(QString, locale);
    m_translator = installTranslations(QLocale(locale));
    QVERIFY(m_translator);
    const QList<PluralText> texts = qmlPluralTexts();
    QVERIFY(!texts.isEmpty());
    for (const PluralText &text : texts) {
        // Each text is checked at counts 0, 1, 2 and 5, so singular and plural entries are both
        // exercised.
        for (const int n : {0, 1, 2, 5}) {
            // The untranslated shape: %n is filled in by hand, so %n photo(s) with n = 2 becomes 2
            // photo(s); the shown text must differ from that and must not be empty.
            const QString source = QString::fromUtf8(text.source).replace(QLatin1String("%n"), QString::number(n));
            const QString shown = QCoreApplication::translate(text.context.toUtf8().constData(), text.source.constData(),
                                                              text.comment.constData(), n);
            // The failure message names the context, the filled-in source and the count.
            QVERIFY2(shown != source && !shown.isEmpty(),
                     qPrintable(QStringLiteral("%1: \"%2\" for %3").arg(text.context, source).arg(n)));
        }
    }
}

void TestTranslations::pluralForms_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("shown");
    // Each row translates one call in one locale; the ProfileHeader rows use the comment counter
    // to pick another entry for the same kind of text, giving just the word, such as follower or
    // photos.
    QTest::newRow("one follower") << "en_GB" << "PeoplePage" << "%n follower(s)" << "" << 1 << "1 follower";
    // With n = 0, English takes the plural form, giving 0 followers.
    QTest::newRow("no followers") << "en_US" << "PeoplePage" << "%n follower(s)" << "" << 0 << "0 followers";
    QTest::newRow("counter of one") << "en_GB" << "ProfileHeader" << "follower(s)" << "counter" << 1 << "follower";
    QTest::newRow("counter of two") << "en_GB" << "ProfileHeader" << "photo(s)" << "counter" << 2 << "photos";
    QTest::newRow("German one comment") << "de_DE" << "PhotoPage" << "View all %n comment(s)" << "" << 1
                                        << "1 Kommentar ansehen";
    QTest::newRow("German comments") << "de_DE" << "PhotoPage" << "View all %n comment(s)" << "" << 4
                                     << "Alle 4 Kommentare ansehen";
    QTest::newRow("Thai photos") << "th_TH" << "PeoplePage" << "%n photo(s)" << "" << 3 << "3 รูป";
}

void TestTranslations::pluralForms()
{
    QFETCH(QString, locale);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, comment);
    QFETCH(int, n);
    QFETCH(QString, shown);
    m_translator = installTranslations(QLocale(locale));
    QVERIFY(m_translator);
    // translate takes char pointers, so the context, source and comment are converted to UTF-8
    // first; the comment picks between entries that share a source text.
    QCOMPARE(QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData(),
                                         comment.toUtf8().constData(), n),
             shown);
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
